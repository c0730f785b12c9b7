#pragma once

// Driving screens the way a person does, and reading what they showed.

#include "runtime.h"
#include "testseam.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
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

// A list's row pressed and released with the mouse, as a person picks it.
inline void pressRow(QListWidget *list, int row)
{
    QListWidgetItem *item = list->item(row);
    QVERIFY(item);
    const QPoint at = list->visualItemRect(item).center();
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
}

// A click on the row whose first column holds `id`, in cell `column`.
inline void pickById(QAbstractItemView *view, int id, int column = 0)
{
    QAbstractItemModel *m = view->model();
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, 0).data().toInt() == id) {
            const QModelIndex cell = m->index(r, column);
            view->scrollTo(cell);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
            return;
        }
    QFAIL(qPrintable(QString("no row %1 in the view").arg(id)));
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
