#pragma once

// The tests' side of the test seam: the test takes the place of a person
// and of time, and a modal screen that it has no script for fails it,
// naming the screen, where a player would have had to answer it.

#include "testseam.h"

#include <QTest>

namespace testmode {

// What an unscripted modal's failure says: the test function and its row,
// then the seam's `why`, which names the screen.
inline QString unscripted(const QString &why)
{
    const QString row = QString::fromUtf8(QTest::currentDataTag());
    return QStringLiteral("%1(%2): %3").arg(QString::fromUtf8(QTest::currentTestFunction()), row, why);
}

inline void failTest(const QString &why)
{
    if (!QTest::currentTestFunction())
        qFatal("%s", qPrintable(why));
    // No file and line: the only ones known here are this header's, and the
    // fault is in the test that showed the screen. Qt Test reports it
    // against the running function and row.
    QTest::qFail(unscripted(why).toUtf8().constData(), nullptr, 0);
}

inline void on()
{
    platform::testing::setTestMode(true);
    platform::testing::failWith(&failTest);
}

} // namespace testmode
