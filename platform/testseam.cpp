/*
 * Every hook reads one static Seam record. In the game testMode is false, so the hooks return at
 * once or answer no. Under a test, the answers, scripts, watchers and fetcher stored by the
 * test-side setters decide what they do. answerBox records each box and takes the next queued
 * answer. modalShown takes the next script and runs it inside the modal wait. reset() swaps in a
 * fresh Seam, keeping the mode, the fail handler and the last script id, then clears the speech
 * state. A test must queue answers and scripts before the code that shows the box or screen runs.
 */
#include "testseam.h"

#include "announcer.h"
#include "screen.h"
#include "speechstate.h"
#include "webview.h"

#include <QEventLoop>
#include <QQueue>
#include <QTimer>

#include <utility>

namespace platform::testing {

namespace {

// The id travels with the script so that dropModalScript can remove just this one from the queue.
struct QueuedScript {
    ModalScript id;
    std::function<void(Screen &)> run;
};

// Everything a test leaves; reset() starts it afresh whole, keeping only
// the mode, the way a test fails and the last name given to a script.
struct Seam {
    bool testMode = false;
    std::function<void(const QString &)> fail;
    QQueue<MsgAnswer> answers;
    QList<ShownMessage> shown;
    QQueue<QueuedScript> modalScripts;
    ModalScript lastScript = 0;
    std::function<void(QWidget &)> boxScript;
    int unscriptedModals = 0;
    std::function<void(QWidget *, int)> readerWatch;
    NoticeWatcher noticeWatcher;
    PageFetcher fetcher;
};

// A function-local static, built on first use and shared by every hook and setter here.
Seam &seam()
{
    static Seam s;
    return s;
}

} // namespace

bool holdsTimers() { return seam().testMode; }

std::optional<MsgAnswer> answerBox(const ShownMessage &box, std::function<void(QWidget &)> &whileUp)
{
    // The box script is taken even in the game, so it serves exactly one box. While it is set the
    // box is really shown, so no answer is returned.
    whileUp = std::exchange(seam().boxScript, nullptr);
    if (!seam().testMode)
        return std::nullopt;
    seam().shown.append(box);
    if (whileUp)
        return std::nullopt;
    // With nothing queued, detail::unanswered picks the answer from the box's buttons.
    return seam().answers.isEmpty() ? detail::unanswered(box.buttons) : seam().answers.dequeue();
}

void modalShown(Screen &screen, QEventLoop &loop)
{
    if (!seam().testMode)
        return;
    if (!seam().modalScripts.isEmpty()) {
        // The script leaves the queue now, so a modal shown from inside it takes the next one.
        // With the loop as context, the zero timer runs once the loop is waiting, and not at all
        // if the loop is gone.
        QTimer::singleShot(0, &loop, [&screen, script = seam().modalScripts.dequeue().run] {
            script(screen);
            // A script that left the screen modal has its wait ended by hide().
            if (screen.isShownModal())
                screen.hide();
        });
        return;
    }
    // A person would have to answer it: the test did not.
    ++seam().unscriptedModals;
    // className is that of the most derived class, so the message names the actual screen.
    const QString why = QStringLiteral("%1 was shown modally, and the test has no script for it")
                            .arg(QLatin1String(screen.metaObject()->className()));
    if (seam().fail)
        seam().fail(why);
    else
        qFatal("%s", qPrintable(why));
    // Reached when fail returns. The wait is ended so that the run goes on.
    QTimer::singleShot(0, &loop, [&screen] { screen.hide(); });
}

bool holdsProgramEnd() { return seam().testMode; }

bool fetchOffline(const QUrl &url, const std::function<void(const FetchedPage &)> &done)
{
    if (!seam().testMode)
        return false;
    // True either way, whether done is called now or later, so the caller never asks the network.
    if (seam().fetcher)
        seam().fetcher(url, done);
    else
        done(FetchedPage{.error = QStringLiteral("sin conexión (las pruebas no usan la red).")});
    return true;
}

void readerBusy(QWidget *window, int ms)
{
    if (seam().readerWatch)
        seam().readerWatch(window, ms);
}

void noticeSent(QObject *object, QAccessible::Event change)
{
    if (seam().noticeWatcher)
        seam().noticeWatcher(object, change);
}

void setTestMode(bool on) { seam().testMode = on; }
bool testMode() { return seam().testMode; }
void failWith(std::function<void(const QString &)> fail) { seam().fail = std::move(fail); }
void answerNext(MsgAnswer answer) { seam().answers.enqueue(answer); }
const QList<ShownMessage> &shownMessages() { return seam().shown; }
void clearMessages() { seam().shown.clear(); }

ModalScript onNextModal(std::function<void(Screen &)> script)
{
    // Pre-increment: ids start at 1 and rise, e.g. lastScript 3 gives id 4.
    const ModalScript id = ++seam().lastScript;
    seam().modalScripts.enqueue({id, std::move(script)});
    return id;
}

void dropModalScript(ModalScript script)
{
    // An id already run, dropped or never given matches nothing, and the queue is unchanged.
    seam().modalScripts.removeIf([script](const QueuedScript &queued) { return queued.id == script; });
}

void onNextMessageBox(std::function<void(QWidget &)> script) { seam().boxScript = std::move(script); }
int unscriptedModals() { return seam().unscriptedModals; }
bool programEnded() { return detail::runEnded(); }
int endCode() { return detail::runEndCode(); }

void watchReader(std::function<void(QWidget *window, int ms)> busy) { seam().readerWatch = std::move(busy); }

// The announcer is kept per top-level window, hence window(). It returns false when that window
// has no announcer or it is free; otherwise its pace is fired now.
bool readerDone(QWidget *window)
{
    Announcer *news = Announcer::find(window->window());
    if (!news || news->free())
        return false;
    news->m_pace.fire();
    return true;
}

void watchNotices(NoticeWatcher watcher) { seam().noticeWatcher = std::move(watcher); }
void fetchPagesWith(PageFetcher fetcher) { seam().fetcher = std::move(fetcher); }

void reset()
{
    detail::resetRun();
    Seam &s = seam();
    // A default Seam clears every field, including any added later. fail is moved, not copied.
    Seam fresh;
    fresh.testMode = s.testMode;
    fresh.fail = std::move(s.fail);
    // A script's name is never given twice: a handle kept over the reset
    // drops none of the scripts queued after it.
    fresh.lastScript = s.lastScript;
    s = std::move(fresh);
    // current(), not get(): no speech state is made only to be cleared.
    if (SpeechState *speech = SpeechState::current())
        speech->clear();
}

} // namespace platform::testing
