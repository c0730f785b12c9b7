#pragma once

#include "contractscreen.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The bid for a player picked in the transfer list, the foreign leagues, the
// player search or the youth squad.
class Fichar_Jugadores : public ContractScreen {
    Q_OBJECT

public:
    platform::Ctl<QLabel> lblNotas{this};
    platform::Ctl<QLabel> lblOferta{this};
    platform::Ctl<QLineEdit> txtOferta{this};
    platform::Ctl<platform::StepButton> bajaoferta{this};
    platform::Ctl<platform::StepButton> subeoferta{this};
    platform::Ctl<QPushButton> cmdfichar{this};
    platform::Ctl<QPushButton> cmdCancelar{this};

    // The two handoff labels as they stood when the screen loaded.
    QString m_idFichar;
    QString m_idEnVenta;

    // The player the screen is about: the foreign-leagues pick first.
    QString shownId() const { return m_idFichar.isEmpty() ? m_idEnVenta : m_idFichar; }
    // True when the load took the transfer list's (or youth squad's) pick.
    bool transferListMode() const { return m_idFichar.isEmpty(); }

    // Every pick loads the screen afresh for the player just handed over.
    static void openForPick();
    // A pick from the player search or the youth squad, which have no
    // handoff of their own: it travels through `handoff`'s label, and that
    // screen is left closed afterwards, even if it was open before.
    static void openThrough(platform::Screen &handoff, const platform::Ctl<QLabel> &label, const QString &id);

protected:
    void build(QWidget *form) override;
    void Form_Load() override;

private:
    void showPlayer();
    void cmdfichar_Click();
    void cmdCancelar_Click();
};
