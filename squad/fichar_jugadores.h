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

// The bid for a player picked in the transfer list, the foreign leagues, the
// player search or the youth squad.
class Fichar_Jugadores : public platform::Screen {
    Q_OBJECT

public:
    platform::Ctl<QLabel> lblNombre{this};
    platform::CtlArray<QLabel, 5> lblEdad{this};
    platform::Ctl<QLabel> lblEquipo{this};
    platform::Ctl<QLabel> lbl{this};
    platform::Ctl<QLabel> lblNotas{this};
    platform::Ctl<QLabel> lblOferta{this};
    platform::Ctl<QLabel> lblFicha{this};
    platform::Ctl<QLabel> lblClausula{this};
    platform::Ctl<QLabel> lblAnos{this};
    platform::Ctl<QLineEdit> txtOferta{this};
    platform::Ctl<QLineEdit> txtficha{this};
    platform::Ctl<QLineEdit> txtclausula{this};
    platform::Ctl<QLineEdit> txtaños{this};
    platform::Ctl<QScrollBar> HScroll4{this};
    platform::Ctl<platform::StepButton> bajaoferta{this};
    platform::Ctl<platform::StepButton> subeoferta{this};
    platform::Ctl<platform::StepButton> bajaficha{this};
    platform::Ctl<platform::StepButton> subeficha{this};
    platform::Ctl<platform::StepButton> bajaclausula{this};
    platform::Ctl<platform::StepButton> subleclausula{this};
    platform::Ctl<platform::Timer> Timer1{this};
    platform::Ctl<QCheckBox> Check2{this};
    platform::Ctl<QCheckBox> Check1{this};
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

protected:
    void build(QWidget *form) override;
    void Form_Load() override;

private:
    void showPlayer();
    void tellWhomFor();
    void cmdfichar_Click();
    void cmdCancelar_Click();

    QPointer<AmountEntry> m_entry;
};
