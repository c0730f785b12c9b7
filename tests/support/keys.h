#pragma once

// The keyboard as a player uses it: keys go to whatever has the focus, and
// a window just shown takes the keyboard as the game brings it to the front.

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QWidget>

namespace keys {

inline QWidget *focused() { return QApplication::focusWidget(); }

// A control as a failing test names it: its class, its caption and its name.
inline QString nameOf(const QWidget *w)
{
    if (!w)
        return QStringLiteral("nothing");
    QString out = QString::fromLatin1(w->metaObject()->className());
    if (auto *b = qobject_cast<const QAbstractButton *>(w); b && !b->text().isEmpty())
        out += QStringLiteral(" \"%1\"").arg(b->text());
    if (!w->accessibleName().isEmpty())
        out += QStringLiteral(" (%1)").arg(w->accessibleName());
    return out;
}

// A window just shown gets the keyboard, as the game brings it to the front:
// true once it is active, its own activation and not its owner's (which
// counts for a box), with the focus on one of its controls.
inline bool settle(QWidget *window)
{
    if (!window)
        return false;
    if (QApplication::activeWindow() != window)
        window->activateWindow();
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }) && focused()
        && focused()->window() == window;
}

// One key, pressed and released on whatever has the keyboard focus.
inline bool key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *w = focused();
    if (!w)
        return false;
    QTest::keyClick(w, Qt::Key(k), modifiers);
    return true;
}

// Tab until `target` has the focus: false when the window's whole chain
// goes round without reaching it.
inline bool tabTo(QWidget *target)
{
    for (int i = 0; i < 120 && focused() != target; ++i)
        if (!key(Qt::Key_Tab))
            return false;
    if (focused() != target)
        qWarning("Tab never reached %s; it stopped on %s", qPrintable(nameOf(target)), qPrintable(nameOf(focused())));
    return focused() == target;
}

} // namespace keys
