/*
 * Declares the league-table screen: one label array per table column, each sized by Clubs, plus
 * the headings and the back button.
 */
#pragma once

#include "screen.h"

#include <QLabel>
#include <QPushButton>

// The league table, ranked; every load also stores each club's place.
class Clasificacion : public platform::Screen {
    Q_OBJECT

public:
    // build creates exactly this many rows per column, and Form_Load fills no more.
    static constexpr int Clubs = 16;

    // One heading per column, matching the nine entries of the build's column table.
    platform::CtlArray<QLabel, 9> lblLabel{this};
    platform::CtlArray<QLabel, Clubs> lblPos{this};
    platform::CtlArray<QLabel, Clubs> lblEquipo{this};
    platform::CtlArray<QLabel, Clubs> lblPJ{this};
    platform::CtlArray<QLabel, Clubs> lblPG{this};
    platform::CtlArray<QLabel, Clubs> lblPE{this};
    platform::CtlArray<QLabel, Clubs> lblPP{this};
    platform::CtlArray<QLabel, Clubs> lbGF{this};
    platform::CtlArray<QLabel, Clubs> lbGC{this};
    platform::CtlArray<QLabel, Clubs> lblPtos{this};
    platform::Ctl<QPushButton> cmdVOLVER{this};

protected:
    void build(QWidget *form) override;
    void Form_Load() override;

private:
    void cmdVOLVER_Click();
};
