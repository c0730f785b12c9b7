#pragma once

// The tests' side of the test seam: the test takes the place of a person
// and of time, and a modal screen that it has no script for fails it,
// naming the screen, where a player would have had to answer it.

#include "testseam.h"

#include <QTest>

namespace testmode {

inline void on()
{
    platform::testing::setTestMode(true);
    platform::testing::failWith([](const QString &why) { QTest::qFail(qPrintable(why), __FILE__, __LINE__); });
}

} // namespace testmode
