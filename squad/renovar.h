#pragma once

#include "screen.h"
#include "stepbutton.h"
#include "timer.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>

class AmountEntry;

// One of the user's players: renew, dismiss, list for sale.
class Renovar : public platform::Screen {
    Q_OBJECT

public:
    platform::Ctl<QLabel> lblNombre{this};
    platform::CtlArray<QLabel, 5> lblEdad{this};
    platform::Ctl<QLabel> lblEquipo{this};
    platform::Ctl<QLabel> lbltr{this};
    platform::Ctl<QLabel> lbl{this};
    platform::Ctl<QLabel> lblFicha{this};
    platform::Ctl<QLabel> lblClausula{this};
    platform::Ctl<QLabel> lblAnos{this};
    platform::Ctl<QLineEdit> txtclausula{this};
    platform::Ctl<QLineEdit> txtficha{this};
    platform::Ctl<QLineEdit> txtaños{this};
    platform::Ctl<QScrollBar> HScroll4{this};
    platform::Ctl<platform::StepButton> bajaficha{this};
    platform::Ctl<platform::StepButton> subeficha{this};
    platform::Ctl<platform::StepButton> bajaclausula{this};
    platform::Ctl<platform::StepButton> subleclausula{this};
    platform::Ctl<platform::Timer> Timer1{this};
    platform::Ctl<QCheckBox> Check2{this};
    platform::Ctl<QCheckBox> Check1{this};
    platform::Ctl<QPushButton> cmdfichar{this};
    platform::Ctl<QPushButton> cmdDespedir{this};
    platform::Ctl<QPushButton> cmdTransferir{this};
    platform::Ctl<QPushButton> cmdCancelar{this};

    bool m_enVenta = false;
    QString m_nombre;
    // The player the screen was filled for. Its buttons act on him, whatever
    // the squad screen shows meanwhile (it may have been closed or reloaded).
    int m_idjugador = 0;

    // A pick in the squad screen: the screen afresh, filled for that player.
    void showPlayer(int idjugador);

protected:
    void build(QWidget *form) override;
    void Form_Load() override;

private:
    void fill(int idjugador);
    void cmdfichar_Click();
    void cmdDespedir_Click();
    void cmdTransferir_Click();
    void cmdCancelar_Click();

    QPointer<AmountEntry> m_entry;
};
