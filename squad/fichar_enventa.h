#pragma once

#include "playergrids.h"

#include <QPushButton>

// Every listed player, whatever his club, by position group. Its `lbl` is
// the handoff: the picked player's id, read by the offer screen.
class Fichar_EnVenta : public PlayerGrids {
    Q_OBJECT

public:
    platform::Ctl<QPushButton> cmdOfertas{this};
    platform::Ctl<QPushButton> cmdSecretario{this};

protected:
    void build(QWidget *form) override;
    void Form_Load() override;
    void open(int idjugador) override;

private:
    void cmdOfertas_Click();
    void cmdSecretario_Click();
};
