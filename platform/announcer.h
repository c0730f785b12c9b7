#pragma once

#include "timer.h"

#include <QWidget>

namespace platform {

// News for a screen reader, wherever the keyboard focus is: a notification
// that is never drawn and never takes the focus. Each piece of news becomes
// the notification's name and the notification is shown anew, which a
// screen reader speaks at once (Orca speaks a notification as it appears).
//
// A screen reader cuts itself off for every new notification, so news is
// given no faster than it can be said: while the last one is taken to be
// still speaking, the newest waits, and a newer one replaces it. A key
// pressed in the window has the reader tell the control it reached, which
// news waits for as well: the player's own answers are never cut short.
class Announcer : public QWidget {
    Q_OBJECT

public:
    explicit Announcer(QWidget *parent);

    void announce(const QString &text);
    // The answer to the player's own key, said at once: whatever news was
    // waiting is dropped, the player has moved on.
    void reply(const QString &text);

    // The window's announcer, made the first time it is asked for.
    static Announcer &of(QWidget *window);

    // The news waiting for the last one to be said; empty when none waits.
    const QString &waiting() const { return m_waiting; }
    // Ticks once the last news is taken to have been said. In test mode it
    // never ticks by itself: a test fires it.
    Timer &pace() { return m_pace; }

    // How long a screen reader is taken to need to say `text`, in ms.
    static int speakingMs(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void say(const QString &text);
    void yieldToKey();
    void spoken();

    Timer m_pace;
    QString m_waiting;
};

} // namespace platform
