#pragma once

// The one seam between the game's code and its tests. A test takes the
// place of a person and of time: message boxes take their answers from a
// script and are recorded, modal screens run the script queued for them,
// timers tick only when a test fires them, the reader's pace passes when a
// test says, pages are never fetched from the network, and the program's
// end is kept for the test to see instead of leaving the event loop.
//
// The game's code asks nothing of a test anywhere else: each place where it
// behaves otherwise under a test calls one of the functions of the first
// part below, which do nothing (or say no) in the game.

#include "runtime.h"

#include <QAccessible>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QEventLoop;
class QObject;
class QUrl;
class QWidget;

namespace platform {

class Screen;
struct FetchedPage;

namespace testing {

struct ShownMessage {
    QString text;
    QString title;
    MsgIcon icon;
    MsgButtons buttons;
};

// --- where the game's code meets a test -----------------------------------

// Timers never tick by themselves: a test fires them.
bool holdsTimers();
// A message box about to show: recorded, and answered from the script with
// no box at all, unless a script waits to run while it is up (`whileUp` is
// then set, and the box is shown).
std::optional<MsgAnswer> answerBox(const ShownMessage &box, std::function<void(QWidget &)> &whileUp);
// A screen shown modally, about to wait in `loop`: the script queued for it
// runs inside the wait. A modal show that no test scripted fails the test,
// naming the screen, and is ended so that the run goes on.
void modalShown(Screen &screen, QEventLoop &loop);
// The program's end is kept for the test to see; the event loop goes on.
bool holdsProgramEnd();
// No page is fetched from the network: the test's fetcher brings `url`,
// or the fetch fails at once. False in the game, where the network is asked.
bool fetchOffline(const QUrl &url, const std::function<void(const FetchedPage &)> &done);
// The reader of `window` is taken to be busy anew, for `ms` from now.
void readerBusy(QWidget *window, int ms);
// The game tells the bridge that what `object` says has changed.
void noticeSent(QObject *object, QAccessible::Event change);

// --- what a test does -------------------------------------------------------

void setTestMode(bool on);
bool testMode();
// How a modal show that no test scripted fails the running test; with none,
// it ends the program with that message.
void failWith(std::function<void(const QString &why)> fail);

// Answers for the next message boxes, in order; unanswered boxes get OK
// (or No for a Yes/No box).
void answerNext(MsgAnswer answer);
const QList<ShownMessage> &shownMessages();
void clearMessages();

// The next modal show runs `script` inside its wait; when the script returns
// with the screen still shown modally, the show is ended for it. What is
// returned names the script to dropModalScript().
using ModalScript = quint64;
ModalScript onNextModal(std::function<void(Screen &)> script);
// The script, if still queued, is dropped: what it was for did not come.
// The scripts queued beside it stay.
void dropModalScript(ModalScript script);
// Modal shows that found no script (each failed its test).
int unscriptedModals();

// The next message box is shown as in play, and `script` runs while it is
// up (to look at it, or answer it with keys); a box the script leaves open
// is closed with no answer. It is recorded like every other box.
void onNextMessageBox(std::function<void(QWidget &box)> script);

bool programEnded();
int endCode();

// `busy` is told each time the reader of a window is taken to be busy
// anew, for `ms` from now; an empty one stops telling. The reader's pace
// never runs out by itself under a test.
void watchReader(std::function<void(QWidget *window, int ms)> busy);
// The reader of `window` has said what it was given, as its pace would
// have it; false when it was saying nothing.
bool readerDone(QWidget *window);

// Sees every notice the game sends, before the bridge does: the bridge only
// listens while a screen reader is running, which a test cannot start. An
// empty watcher stops watching.
using NoticeWatcher = std::function<void(QObject *object, QAccessible::Event change)>;
void watchNotices(NoticeWatcher watcher);

// Brings every web view's pages in place of the network, calling `done`
// once, now or later; with none, a fetch fails at once.
using PageFetcher = std::function<void(const QUrl &url, const std::function<void(const FetchedPage &)> &done)>;
void fetchPagesWith(PageFetcher fetcher);

// Back to a fresh run: every screen discarded, scripts, records and
// watchers cleared, and nothing left of the speech layer's queues or answers.
void reset();

} // namespace testing

} // namespace platform
