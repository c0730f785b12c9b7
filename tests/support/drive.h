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
    QTest::keyClicks(edit, text);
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
