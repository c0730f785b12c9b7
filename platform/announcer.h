#pragma once

#include "timer.h"

#include <QString>
#include <QWidget>

#include <functional>

namespace platform {

// News for a screen reader, wherever the keyboard focus is: a notification
// that is never drawn and never takes the focus. Each piece of news becomes
// the notification's name and the notification is shown anew, which a
// screen reader speaks at once (Orca speaks a notification as it appears).
//
// A screen reader cuts itself off for every new notification, so news is
// given no faster than it can be said: while the reader is taken to be
// busy, the newest news waits, and a newer one replaces it. The reader is
// busy with the last news given, and with the answer to the player's own
// key: the control a key or a move of the focus reaches, or a reply. The
// player's answers are never cut short, and news picks up once they have
// been said.
class Announcer : public QWidget {
    Q_OBJECT

public:
    explicit Announcer(QWidget *parent);

    void announce(const QString &text);
    // News that must be heard, and heard on time: it closes a stretch of
    // news (a half of a match) and goes before any other news; newer news
    // never replaces it and no reply drops it. It waits for the answer to
    // the player's key, and for the first news of its stretch if that is
    // still being said, so that a stretch is never heard with nothing in
    // it; any later news it cuts short. News still waiting from before it
    // is dropped: it is older. `before` runs just before it is said, so
    // that what it does (a move of the focus) is heard first and the news
    // last.
    void announceUrgent(const QString &text, std::function<void()> before = {});
    // The answer to the player's own key, said at once: whatever news was
    // waiting is dropped, the player has moved on. Urgent news waits for it.
    void reply(const QString &text);

    // The window's announcer, made the first time it is asked for.
    static Announcer &of(QWidget *window);

    // The news waiting for the reader; empty when none waits.
    const QString &waiting() const { return m_waiting; }
    // Ticks once the reader is taken to be free again. In test mode it
    // never ticks by itself: a test fires it.
    Timer &pace() { return m_pace; }

    // How long a screen reader is taken to need to say `text`, in ms.
    static int speakingMs(const QString &text);

signals:
    // The reader is taken to be busy for `ms` from now, until the pace ticks.
    void busy(int ms);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Urgent {
        QString text;
        std::function<void()> before;
    };
    // What the reader is taken to be saying.
    enum class Saying { Nothing, Answer, News, Urgent };

    bool free() const { return !m_pace.isEnabled(); }
    bool urgentMayCut() const;
    void say(const QString &text, Saying what);
    void sayUrgent(Urgent news);
    void hold(int ms, Saying what);
    void answer(QWidget *control);
    void focusMoved(QWidget *old, QWidget *now);
    void spoken();
    bool listened() const;

    Timer m_pace;
    Saying m_saying = Saying::Nothing;
    // News given since the last urgent news: its stretch so far.
    int m_newsInStretch = 0;
    QString m_waiting;
    QList<Urgent> m_urgent;
};

} // namespace platform
