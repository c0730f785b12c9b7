#pragma once

// The panel's weekly turn, one tick of its timer, as a player meets it:
// when television buys the match, its notice is answered with ACEPTAR.

#include "drive.h"
#include "panel_control_manager.h"
#include "tele.h"
#include "testseam.h"

#include <QTest>

// True when television bought the match.
inline bool weeklyTurn(Panel_Control_Manager &panel)
{
    bool televised = false;
    const auto notice = platform::testing::onNextModal([&televised](platform::Screen &s) {
        QVERIFY2(&s == &platform::screen<Tele>(),
                 qPrintable(QLatin1String(s.metaObject()->className()) + " came up in the weekly turn"));
        televised = true;
        drive::click(platform::screen<Tele>().cmdOK);
    });
    panel.Timer1->fire();
    if (!televised)
        platform::testing::dropModalScript(notice);
    return televised;
}
