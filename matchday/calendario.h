#pragma once

#include "screen.h"

#include <QLabel>
#include <QPushButton>

// The user's matches of this week and the five after it.
class Calendario : public platform::Screen {
    Q_OBJECT

public:
    platform::CtlArray<QLabel, 6> lblEquiposHoy{this};
    platform::CtlArray<QLabel, 5> lblTipo{this};
    platform::CtlArray<QLabel, 5> lblTipo2{this};
    platform::CtlArray<QLabel, 4> lblFecha{this};
    platform::Ctl<QPushButton> cmdVOLVER{this};

protected:
    void build(QWidget *form) override;
    void Form_Load() override;

private:
    void cmdVOLVER_Click();
};
