#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace platform {

class Announcer;

// What the speech layer keeps from one call to the next: the announcers
// and what waits to be said, the watchers of keys, focus and shows, and the
// record of the interfaces made. One object, a child of the application
// object: it goes with the application, so nothing of it points into a
// dead one, and the next application object starts afresh and has the
// game's interfaces and watchers installed again. testing::reset() clears
// it, so nothing said in one test is heard in the next.
class SpeechState : public QObject {
public:
    // The application's, made at its first need.
    static SpeechState &get();
    // The application's, or none when it has made none (or is gone).
    static SpeechState *current();

    // What a run leaves behind, and nothing else: clear() starts it afresh
    // whole, so a field added here needs no line of its own there.
    struct Run {
        // The answer of a press whose window closed, until a window gets the focus.
        QString handedOn;
    };
    Run run;

    // Each window's announcer, by its window.
    QHash<const QWidget *, Announcer *> announcers;
    // The one watcher of keys and focus that answers for every window.
    QObject *listener = nullptr;

    // The widgets that have an interface now, by address, each with a guard
    // that tells whether it still lives (see noteInterface()).
    struct Interfaced {
        QHash<QObject *, QPointer<QObject>> widgets;
        qsizetype sweepAt = 64;
    };
    Interfaced interfaced;
    // The game's interfaces and the watcher of shows are in place.
    bool accessibilityInstalled = false;

    // Back to a fresh run: nothing handed on or queued. The announcers, the
    // listener and the installed interfaces stay, as the windows and the
    // toolkit keep them; so does the record of interfaces for the widgets
    // still alive, since the toolkit keeps theirs.
    void clear();

private:
    explicit SpeechState(QObject *application);
};

} // namespace platform
