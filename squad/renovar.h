#pragma once

#include "contractscreen.h"

#include <QLabel>
#include <QPushButton>

// One of the user's players: renew, dismiss, list for sale.
class Renovar : public ContractScreen {
    Q_OBJECT

public:
    platform::Ctl<QLabel> lbltr{this};
    platform::Ctl<QPushButton> cmdfichar{this};
    platform::Ctl<QPushButton> cmdDespedir{this};
    platform::Ctl<QPushButton> cmdTransferir{this};
    platform::Ctl<QPushButton> cmdCancelar{this};

    bool m_enVenta = false;
    // The player the screen was filled for. Its buttons act on him, whatever
    // the squad screen shows meanwhile (it may have been closed or reloaded).
    int m_idjugador = 0;
    // His contract's years left, which only the squad's grid shows.
    int m_yearsLeft = 0;

    // A pick in the squad screen: the screen afresh, filled for that player.
    void showPlayer(int idjugador);

protected:
    void build(QWidget *form) override;
    void Form_Load() override;

private:
    void fill(int idjugador);
    void showListing();
    bool hasPlayer();
    void cmdfichar_Click();
    void cmdDespedir_Click();
    void cmdTransferir_Click();
    void cmdCancelar_Click();
};
