#pragma once

#include "playergrids.h"

#include <QPushButton>

// The user's squad by position group; a pick opens the player's contract
// and shows his id in `lbl`, above JUVENILES.
class Plantilla : public PlayerGrids {
    Q_OBJECT

public:
    platform::Ctl<QPushButton> cmdJuveniles{this};

protected:
    void build(QWidget *form) override;
    void Form_Load() override;
    void open(int idjugador) override;

private:
    void cmdJuveniles_Click();
};
