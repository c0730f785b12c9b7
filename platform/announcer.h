#pragma once

#include "timer.h"

#include <QObject>
#include <QString>

#include <array>
#include <functional>

class QWidget;

namespace platform {

class Notification;

// The test seam's stand-in for the reader's pace (testseam.h).
namespace testing {
bool readerDone(QWidget *window);
}

// How a piece of news goes out.
struct News {
    // News that must be heard, and heard on time: it goes before any other
    // news, and neither newer news nor a reply drops it. It still waits for
    // the answer to the player's key.
    bool urgent = false;
    // Urgent news cuts short the news being said, unless it is to wait for it.
    bool waitsForNews = false;
    // Runs as the news is said, just before the reader is given it: what it
    // does (a move of the focus) is heard first and the news last.
    std::function<void()> onSaid;
};

// What a screen reader is given to say on its own, wherever the keyboard
// focus is: each piece of news is a notification of the window, shown to
// be said.
//
// A screen reader cuts itself off for every new notification, so each
// window keeps a queue and gives the reader no more than it can say: first
// the answer to the player's own key (the control a key or a move of the
// focus reaches, or a reply), then urgent news, then news. Only the newest
// news waits: a newer one replaces it, and a reply drops it, since the
// player has moved on. A hidden window has nobody listening and says
// nothing.
class Announcer : public QObject {
    Q_OBJECT

public:
    // The answer to a press, said at once by the reader of `from`'s window
    // while that window is on view. Nobody listens to a window that is
    // hidden, gone (`from` none) or `closing` (its screen unloading): the
    // answer is handed on to the window that has the focus, or else to the
    // next one that gets it, and said once that window's own focus is told.
    static void reply(QWidget *from, const QString &text, bool closing = false);
    static void tell(QWidget *from, const QString &text, News how = {});

    // How long a screen reader is taken to need to say `text`, in ms.
    static int speakingMs(const QString &text);

    // Every screen's window has one from the start, so that the answer to
    // its first focus is heard out before its first news; any other window
    // gets one when it is first spoken through.
    explicit Announcer(QWidget *window);
    ~Announcer() override;

    // Drops whatever it was saying or waits to be said (a fresh run).
    void silence();

private:
    // What the reader is taken to be saying.
    enum class Saying { Nothing, Answer, News, Urgent };
    struct Piece {
        QString text;
        std::function<void()> onSaid;
        bool waitsForNews = false;
    };
    friend class Listener;
    friend bool testing::readerDone(QWidget *window);

    static Announcer *of(QWidget *window);
    static Announcer *find(const QWidget *window);

    bool free() const { return !m_pace.isEnabled(); }
    QWidget *window() const;
    bool listened() const;
    void hideNotes();
    void answerNow(const QString &text);
    void answerNext(const QString &text);
    void tellNews(Piece news);
    void tellUrgent(Piece news);
    void say(const QString &text, Saying what);
    void sayPiece(Piece piece, Saying what);
    void hold(int ms, Saying what);
    void answer(QWidget *control);
    void spoken();

    Timer m_pace;
    // What a run leaves behind, and nothing else: silence() starts it afresh
    // whole, so a field added here needs no line of its own there.
    struct Run {
        Saying saying = Saying::Nothing;
        // An answer handed on from a window that closed, said after this
        // window's own answer.
        QString answer;
        QList<Piece> urgent;
        Piece waiting;
        // The notification the next piece is said by.
        std::size_t next = 0;
    };
    Run m_run;
    // Said in turn, so that the one just said keeps its words while the
    // next is said.
    std::array<Notification *, 2> m_notes{};
};

} // namespace platform
