#include "testseam.h"

#include "announcer.h"
#include "screen.h"
#include "speechstate.h"

#include <QEventLoop>
#include <QQueue>
#include <QTimer>

#include <utility>

namespace platform::testing {

namespace {

struct Seam {
    bool testMode = false;
    std::function<void(const QString &)> fail;
    QQueue<MsgAnswer> answers;
    QList<ShownMessage> shown;
    QQueue<std::function<void(Screen &)>> modalScripts;
    std::function<void(QWidget &)> boxScript;
    int unscriptedModals = 0;
};

Seam &seam()
{
    static Seam s;
    return s;
}

} // namespace

bool holdsTimers() { return seam().testMode; }

std::optional<MsgAnswer> answerBox(const ShownMessage &box, std::function<void(QWidget &)> &whileUp)
{
    whileUp = std::exchange(seam().boxScript, nullptr);
    if (!seam().testMode)
        return std::nullopt;
    seam().shown.append(box);
    if (whileUp)
        return std::nullopt;
    return seam().answers.isEmpty() ? detail::unanswered(box.buttons) : seam().answers.dequeue();
}

void modalShown(Screen &screen, QEventLoop &loop)
{
    if (!seam().testMode)
        return;
    if (!seam().modalScripts.isEmpty()) {
        QTimer::singleShot(0, &loop, [&screen, script = seam().modalScripts.dequeue()] {
            script(screen);
            if (screen.isShownModal())
                screen.hide();
        });
        return;
    }
    // A person would have to answer it: the test did not.
    ++seam().unscriptedModals;
    const QString why = QStringLiteral("%1 was shown modally, and the test has no script for it")
                            .arg(QLatin1String(screen.metaObject()->className()));
    if (seam().fail)
        seam().fail(why);
    else
        qFatal("%s", qPrintable(why));
    QTimer::singleShot(0, &loop, [&screen] { screen.hide(); });
}

bool holdsProgramEnd() { return seam().testMode; }
bool offline() { return seam().testMode; }

void readerBusy(QWidget *window, int ms)
{
    if (SpeechState *speech = SpeechState::current(); speech && speech->readerWatch)
        speech->readerWatch(window, ms);
}

void noticeSent(QObject *object, QAccessible::Event change)
{
    if (SpeechState *speech = SpeechState::current(); speech && speech->noticeWatcher)
        speech->noticeWatcher(object, change);
}

void setTestMode(bool on) { seam().testMode = on; }
bool testMode() { return seam().testMode; }
void failWith(std::function<void(const QString &)> fail) { seam().fail = std::move(fail); }
void answerNext(MsgAnswer answer) { seam().answers.enqueue(answer); }
const QList<ShownMessage> &shownMessages() { return seam().shown; }
void clearMessages() { seam().shown.clear(); }
void onNextModal(std::function<void(Screen &)> script) { seam().modalScripts.enqueue(std::move(script)); }
void onNextMessageBox(std::function<void(QWidget &)> script) { seam().boxScript = std::move(script); }
void dropModalScripts() { seam().modalScripts.clear(); }
int unscriptedModals() { return seam().unscriptedModals; }
bool programEnded() { return detail::runEnded(); }
int endCode() { return detail::runEndCode(); }

void watchReader(std::function<void(QWidget *window, int ms)> busy)
{
    SpeechState::get().readerWatch = std::move(busy);
}

bool readerDone(QWidget *window)
{
    Announcer *news = Announcer::find(window->window());
    if (!news || news->free())
        return false;
    news->m_pace.fire();
    return true;
}

void watchNotices(NoticeWatcher watcher) { SpeechState::get().noticeWatcher = std::move(watcher); }

void reset()
{
    detail::resetRun();
    Seam &s = seam();
    s = Seam{s.testMode, std::move(s.fail)};
    if (SpeechState *speech = SpeechState::current())
        speech->clear();
}

} // namespace platform::testing
