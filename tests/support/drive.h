#pragma once

// Driving screens the way a person does, and reading what they showed.

#include "runtime.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QStringList>
#include <QTest>

namespace drive {

inline void click(QWidget *w)
{
    QVERIFY(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

inline void type(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    // Letters beyond ASCII (á, ñ) arrive as typed text, as a keyboard layout sends them.
    for (const QChar ch : text) {
        if (ch.unicode() < 128) {
            QTest::keyClick(edit, ch.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Press, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
    }
}

inline void choose(QComboBox *box, const QString &entry)
{
    const int i = box->findText(entry, Qt::MatchExactly);
    QVERIFY2(i >= 0, qPrintable(entry));
    box->setCurrentIndex(i);
}

inline QStringList messages()
{
    QStringList out;
    for (const auto &m : platform::testing::shownMessages())
        out << m.text;
    return out;
}

} // namespace drive

#include <QDir>
#include <QPixmap>

namespace drive {

// For looking at the screens: with DORU_SHOTS naming a folder, a test saves
// what a screen shows there as a PNG.
inline void snapshot(QWidget *w, const QString &name)
{
    const QString folder = qEnvironmentVariable("DORU_SHOTS");
    if (!folder.isEmpty() && w)
        w->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

} // namespace drive
