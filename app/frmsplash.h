/*
 * Declares the title screen. build makes a one-shot timer of ShowMs, Form_Load starts the
 * animation and the timer, and the tick hides the splash and shows the menu.
 */
#pragma once

#include "movieplayer.h"
#include "screen.h"
#include "timer.h"

// The title animation, five seconds, then the main menu.
class frmSplash : public platform::Screen {
    Q_OBJECT

public:
    // Five seconds, in milliseconds, given to Timer1 in build.
    static constexpr int ShowMs = 5000;

    platform::Ctl<platform::MoviePlayer> flash{this};
    platform::Ctl<platform::Timer> Timer1{this};

protected:
    void build(QWidget *form) override;
    void Form_Load() override;
    bool Form_QueryUnload(platform::UnloadMode mode) override;

private:
    void Timer1_Timer();
};
