/*
 * Tests the runtime that gives screens a form-style life cycle: platform::screen hands out one
 * object per screen type, touching a screen loads it, loads and unloads run the Form_ handlers,
 * and each load rebuilds the controls through build while plain members keep their values. Screens
 * can also be shown modally, with test-mode scripts answering modal screens and message boxes. The
 * file also covers timers, endProgram, the toolkit's button texts, the rnd generator and
 * divRoundEven. CountingScreen counts every handler and offers hooks that tests fill; OtherScreen
 * is the second screen. cleanup resets the runtime and flushes deferred deletions after each test.
 */
#include "modalanswers.h"
#include "numbers.h"
#include "random.h"
#include "runtime.h"
#include "screen.h"
#include "testmode.h"
#include "timer.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <optional>

using platform::Ctl;
using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;
using platform::Screen;
using platform::Timer;

namespace {

// A screen with a caption, a text box, a button and a timer that counts how
// often each of its handlers ran. Tests plug behaviour into its handlers.
class CountingScreen : public Screen {
public:
    // Members no handler sets: they must survive every unload.
    int kept = 0;
    QString keptText;
    // Set by the load handler, at every load.
    int setByLoad = 0;

    // Handler counters; paints is never reset, so it counts over the screen's whole life.
    int loads = 0;
    int queryUnloads = 0;
    int unloads = 0;
    int paints = 0;
    int ticks = 0;
    // True only once Form_Load's body has finished, so Form_Paint can tell whether its first paint
    // came after the load.
    bool loadFinished = false;
    bool firstPaintAfterLoad = false;
    // Form_QueryUnload returns its opposite, so setting it vetoes unloads.
    bool refuseUnload = false;
    // The mode of the last query-unload; it keeps its default Code when no query ran.
    platform::UnloadMode lastMode = platform::UnloadMode::Code;

    // Hooks the tests fill; each handler calls its hook only when it is set.
    std::function<void()> onLoad;
    std::function<void()> onClick;
    std::function<void()> onTick;

    // Read through ->, a control loads its screen; peek returns it without loading, and null when
    // the screen is unloaded (see unload).
    Ctl<QLabel> caption{this};
    Ctl<QLineEdit> entry{this};
    Ctl<QPushButton> button{this};
    Ctl<Timer> timer{this};

protected:
    // Runs at every load, giving new controls their design values: the texts shown and a 1000 ms
    // timer that membersSurviveReload expects to start disabled.
    void build(QWidget *form) override
    {
        form->resize(240, 120);
        caption.create(QStringLiteral("Diseño"), form);
        entry.create(QStringLiteral("texto de diseño"), form)->move(0, 30);
        QPushButton *b = button.create(QStringLiteral("Aceptar"), form);
        b->move(0, 70);
        // With the screen as context, the connection goes with the screen object rather than
        // outliving it.
        connect(b, &QPushButton::clicked, this, [this] {
            if (onClick)
                onClick();
        });
        Timer *t = timer.create(form, 1000, false);
        connect(t, &Timer::tick, this, [this] {
            ++ticks;
            if (onTick)
                onTick();
        });
    }
    void Form_Load() override
    {
        ++loads;
        loadFinished = false;
        // Reset at every load, so a value set between loads is overwritten; membersSurviveReload
        // checks this.
        setByLoad = 7;
        if (onLoad)
            onLoad();
        loadFinished = true;
    }
    bool Form_QueryUnload(platform::UnloadMode mode) override
    {
        ++queryUnloads;
        lastMode = mode;
        return !refuseUnload;
    }
    void Form_Unload() override { ++unloads; }
    void Form_Paint(QPainter &) override
    {
        // Only the first paint is recorded, against whether the load had finished by then.
        if (paints++ == 0)
            firstPaintAfterLoad = loadFinished;
    }
};

// A second screen: the one shown modally, or whose events run meanwhile.
class OtherScreen : public Screen {
    Q_OBJECT

public:
    int loads = 0;
    int unloads = 0;
    std::function<void()> onClick;
    std::function<void()> onTick;

    Ctl<QPushButton> button{this};
    Ctl<Timer> timer{this};

protected:
    void build(QWidget *form) override
    {
        form->resize(160, 60);
        QPushButton *b = button.create(QStringLiteral("Otra"), form);
        connect(b, &QPushButton::clicked, this, [this] {
            if (onClick)
                onClick();
        });
        // A 500 ms timer, created with true where CountingScreen's passes false.
        Timer *t = timer.create(form, 500, true);
        connect(t, &Timer::tick, this, [this] {
            if (onTick)
                onTick();
        });
    }
    void Form_Load() override { ++loads; }
    void Form_Unload() override { ++unloads; }
};

// Each call returns the runtime's object for that type; membersSurviveReload checks it is the same
// object after a reload.
CountingScreen &counting() { return platform::screen<CountingScreen>(); }
OtherScreen &other() { return platform::screen<OtherScreen>(); }

// A player who notes each modal screen he answers.
class NotingAnswers : public ModalAnswers {
public:
    // Holds a reference to the log, which must outlive the object.
    explicit NotingAnswers(QStringList &log) : m_log(log) {}

protected:
    // Logs its answer so modalAnswersGoWithTheirObject can see whether this object or the test
    // answered.
    void answer(Screen &) override { m_log << QStringLiteral("the player"); }

private:
    QStringList &m_log;
};

// Deletes the windows whose deletion the runtime deferred.
void flushDeletions() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Selectors for the data-driven tests; each case is played out in a switch in its test.
enum class Touch { Show, Hide, Window, ReadCaption, ReadEntry, ReadButton, ReadTimer };
enum class Reload { UnloadThenLoad, ReloadHidden, FrameCloseThenShow };
enum class Ending { Hide, Unload, FrameClose, EndProgram, ScriptReturns };
enum class Reentry { ReloadHiddenInClick, UnloadInClickThenTouch, ModalUnloadsCaller, ModalReloadsCaller,
                     ModalUnloadsItself };

} // namespace

// QTest columns and QFETCH need these types registered with the meta-type system.
Q_DECLARE_METATYPE(Touch)
Q_DECLARE_METATYPE(Reload)
Q_DECLARE_METATYPE(Ending)
Q_DECLARE_METATYPE(Reentry)
Q_DECLARE_METATYPE(platform::MsgAnswer)
Q_DECLARE_METATYPE(platform::MsgButtons)
Q_DECLARE_METATYPE(platform::MsgIcon)

class TestRuntime : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void membersSurviveReload_data();
    void membersSurviveReload();
    void touchLoads_data();
    void touchLoads();
    void unload_data();
    void unload();
    void reloadInsideOwnHandler_data();
    void reloadInsideOwnHandler();
    void modalShowEnds_data();
    void modalShowEnds();
    void modalWaitKeepsEventsRunning();
    void unscriptedModalFailsItsTest();
    void unscriptedModalNamesItsTest_data();
    void unscriptedModalNamesItsTest();
    void modalAnswersGoWithTheirObject_data();
    void modalAnswersGoWithTheirObject();
    void endProgramRunsNoHandler();
    void loadRunsBeforeFirstPaint();
    void timerArmedInLoadTicksAfterIt();
    void msgBox_data();
    void msgBox();
    void timerFires_data();
    void timerFires();
    void unloadStopsTimers();
    void standardButtonsInSpanish_data();
    void standardButtonsInSpanish();

    void uniformMatchesFormula_data();
    void uniformMatchesFormula();
    void seedRepeatsSequence();
    void reseedContinuesSequence();
    void divRoundEven_data();
    void divRoundEven();
};

void TestRuntime::initTestCase() { testmode::on(); }

void TestRuntime::cleanup()
{
    // Resets the runtime and deletes the windows it deferred, so no test sees another's screens or
    // scripts.
    platform::testing::reset();
    flushDeletions();
}

void TestRuntime::membersSurviveReload_data()
{
    QTest::addColumn<Reload>("how");
    QTest::newRow("unload, then load") << Reload::UnloadThenLoad;
    QTest::newRow("reload hidden") << Reload::ReloadHidden;
    QTest::newRow("frame close, then show") << Reload::FrameCloseThenShow;
}

void TestRuntime::membersSurviveReload()
{
    QFETCH(Reload, how);
    CountingScreen &s = counting();
    // A screen starts with its members at zero, before any load.
    QCOMPARE(s.kept, 0);
    QVERIFY(s.keptText.isEmpty());
    QCOMPARE(s.setByLoad, 0);

    // Showing loads the screen, running Form_Load once.
    s.show();
    s.kept = 5;
    s.keptText = QStringLiteral("guardado");
    // The load handler will overwrite 99 with 7, unlike the plain members.
    s.setByLoad = 99;
    s.caption->setText(QStringLiteral("cambiado"));
    s.entry->setText(QStringLiteral("escrito"));
    // The timer is enabled so that the rebuilt one can be seen back at its disabled design value.
    s.timer->setEnabled(true);

    switch (how) {
    case Reload::UnloadThenLoad:
        QVERIFY(s.unload());
        s.load();
        break;
    case Reload::ReloadHidden:
        s.reloadHidden();
        break;
    case Reload::FrameCloseThenShow:
        // Closing the frame unloads the screen (see unload); the show then loads it again.
        s.window()->close();
        s.show();
        break;
    }

    // Reloading replaces the controls, not the screen object.
    QCOMPARE(&counting(), &s);
    QCOMPARE(s.loads, 2);
    QCOMPARE(s.unloads, 1);
    QCOMPARE(s.kept, 5);
    QCOMPARE(s.keptText, QStringLiteral("guardado"));
    QCOMPARE(s.setByLoad, 7);
    // The controls are new, with their design values.
    QCOMPARE(s.caption->text(), QStringLiteral("Diseño"));
    QCOMPARE(s.entry->text(), QStringLiteral("texto de diseño"));
    QVERIFY(!s.timer->isEnabled());
    QCOMPARE(s.timer->interval(), 1000);
}

void TestRuntime::touchLoads_data()
{
    QTest::addColumn<Touch>("touch");
    QTest::addColumn<bool>("loadedBefore");
    QTest::addColumn<bool>("visible");
    // Each touch is tried on an unloaded screen and on one loaded but hidden; only show makes it
    // visible.
    const struct {
        const char *name;
        Touch touch;
        bool visible;
    } touches[] = {
        {"show", Touch::Show, true},
        {"hide", Touch::Hide, false},
        {"window", Touch::Window, false},
        {"read caption", Touch::ReadCaption, false},
        {"read text box", Touch::ReadEntry, false},
        {"read button", Touch::ReadButton, false},
        {"read timer", Touch::ReadTimer, false},
    };
    for (const auto &t : touches) {
        QTest::addRow("%s, unloaded", t.name) << t.touch << false << t.visible;
        QTest::addRow("%s, loaded hidden", t.name) << t.touch << true << t.visible;
    }
}

void TestRuntime::touchLoads()
{
    QFETCH(Touch, touch);
    QFETCH(bool, loadedBefore);
    QFETCH(bool, visible);
    CountingScreen &s = counting();
    if (loadedBefore)
        s.load();

    QString read;
    switch (touch) {
    case Touch::Show:
        s.show();
        break;
    case Touch::Hide:
        s.hide();
        break;
    case Touch::Window:
        read = s.window()->windowTitle();
        break;
    case Touch::ReadCaption:
        read = s.caption->text();
        break;
    case Touch::ReadEntry:
        read = s.entry->text();
        break;
    case Touch::ReadButton:
        read = s.button->text();
        break;
    case Touch::ReadTimer:
        read = QString::number(s.timer->interval());
        break;
    }

    // Loaded once, whether the touch loaded it or found it loaded.
    QCOMPARE(s.loads, 1);
    QVERIFY(s.isLoaded());
    QCOMPARE(s.isShown(), visible);
    QCOMPARE(s.window()->isVisible(), visible);
    // peek does not load, but the screen is loaded by now, so it returns the caption with its
    // design text.
    QCOMPARE(s.caption.peek()->text(), QStringLiteral("Diseño"));
    QCOMPARE(s.unloads, 0);
}

void TestRuntime::unload_data()
{
    QTest::addColumn<bool>("byFrame");
    QTest::addColumn<bool>("loadedBefore");
    QTest::addColumn<bool>("shownBefore");
    QTest::addColumn<bool>("refuse");
    QTest::addColumn<int>("queryUnloads");
    QTest::addColumn<bool>("stillLoaded");
    // byFrame, loaded, shown, refuse -> query-unload runs, still loaded
    QTest::newRow("shown") << false << true << true << false << 1 << false;
    QTest::newRow("hidden") << false << true << false << false << 1 << false;
    QTest::newRow("refused") << false << true << true << true << 1 << true;
    QTest::newRow("not loaded") << false << false << false << false << 0 << false;
    // Closing the frame runs the query in Frame mode, and it can be refused too.
    QTest::newRow("frame close") << true << true << true << false << 1 << false;
    QTest::newRow("frame close refused") << true << true << true << true << 1 << true;
}

void TestRuntime::unload()
{
    QFETCH(bool, byFrame);
    QFETCH(bool, loadedBefore);
    QFETCH(bool, shownBefore);
    QFETCH(bool, refuse);
    QFETCH(int, queryUnloads);
    QFETCH(bool, stillLoaded);
    CountingScreen &s = counting();
    s.refuseUnload = refuse;
    if (loadedBefore)
        s.load();
    if (shownBefore)
        s.show();
    // QPointers become null when the caption and window are deleted, so the test can see whether
    // they went.
    const QPointer<QLabel> caption = s.caption.peek();
    // window() would itself load an unloaded screen, so it is taken only when the row loaded it.
    const QPointer<QWidget> window = loadedBefore ? s.window() : nullptr;

    if (byFrame)
        window->close();
    else
        QCOMPARE(s.unload(), !refuse);

    QCOMPARE(s.queryUnloads, queryUnloads);
    QCOMPARE(s.lastMode, byFrame ? platform::UnloadMode::Frame : platform::UnloadMode::Code);
    // Form_Unload runs only for a loaded screen whose query did not refuse.
    QCOMPARE(s.unloads, loadedBefore && !refuse ? 1 : 0);
    QCOMPARE(s.isLoaded(), stillLoaded);
    QCOMPARE(s.isShown(), stillLoaded && shownBefore);
    // The controls of an unloaded screen are never handed out, and go.
    QCOMPARE(s.caption.peek() != nullptr, stillLoaded);
    // Deletion is deferred; after the flush, a refused unload has kept both the caption and the
    // window.
    flushDeletions();
    QCOMPARE(caption.isNull(), !stillLoaded);
    QCOMPARE(window.isNull(), !stillLoaded);
    QCOMPARE(s.loads, loadedBefore ? 1 : 0);
}

void TestRuntime::reloadInsideOwnHandler_data()
{
    QTest::addColumn<Reentry>("reentry");
    QTest::addColumn<int>("loads");
    QTest::addColumn<int>("unloads");
    QTest::newRow("reload hidden in its click") << Reentry::ReloadHiddenInClick << 2 << 1;
    QTest::newRow("unload in its click, then touch") << Reentry::UnloadInClickThenTouch << 2 << 1;
    QTest::newRow("modal screen unloads the caller") << Reentry::ModalUnloadsCaller << 2 << 1;
    QTest::newRow("modal screen reloads the caller") << Reentry::ModalReloadsCaller << 2 << 1;
    QTest::newRow("modal screen unloads itself") << Reentry::ModalUnloadsItself << 1 << 0;
}

void TestRuntime::reloadInsideOwnHandler()
{
    QFETCH(Reentry, reentry);
    QFETCH(int, loads);
    QFETCH(int, unloads);
    CountingScreen &s = counting();
    OtherScreen &o = other();
    s.show();
    // Taken while loaded; it lets the test see whether the clicked button outlives its own click.
    const QPointer<QPushButton> clicked = s.button.get();

    // Inside a modal wait the event loop may run the deferred deletions at any
    // moment; the scripts run them at once, right after the unload.
    bool clickedAliveInHandler = false;
    s.onClick = [&] {
        switch (reentry) {
        case Reentry::ReloadHiddenInClick:
            s.reloadHidden();
            break;
        case Reentry::UnloadInClickThenTouch:
            s.unload();
            break;
        case Reentry::ModalUnloadsCaller:
            // The script runs when OtherScreen is shown modally, unloading the caller from inside
            // its click.
            platform::testing::onNextModal([&](Screen &) {
                s.unload();
                flushDeletions();
            });
            o.showModal();
            break;
        case Reentry::ModalReloadsCaller:
            platform::testing::onNextModal([&](Screen &) {
                s.reloadHidden();
                flushDeletions();
            });
            o.showModal();
            break;
        case Reentry::ModalUnloadsItself:
            platform::testing::onNextModal([&](Screen &modal) {
                // The modal screen unloads itself, which ends its show and leaves the caller
                // untouched: one load, no unload.
                modal.unload();
                flushDeletions();
            });
            o.showModal();
            break;
        }
        // The button whose click this is lives on until the click is over.
        clickedAliveInHandler = !clicked.isNull();
        // The handler goes on with the screen's controls after all that.
        s.caption->setText(QStringLiteral("después"));
        s.button->setText(QStringLiteral("otra vez"));
    };
    QTest::mouseClick(clicked, Qt::LeftButton);

    QVERIFY(clickedAliveInHandler);
    QCOMPARE(s.loads, loads);
    QCOMPARE(s.unloads, unloads);
    // Touching s.caption after an unload loads the screen again, so every row ends loaded.
    QVERIFY(s.isLoaded());
    QCOMPARE(s.caption->text(), QStringLiteral("después"));
    QCOMPARE(s.button->text(), QStringLiteral("otra vez"));
    // Every modal screen shown here had a script, so none went unscripted.
    QCOMPARE(platform::testing::unscriptedModals(), 0);
    QVERIFY(!o.isShownModal());
    flushDeletions();
    // The clicked button went with its load, once its click was over.
    QCOMPARE(clicked.isNull(), unloads > 0);
}

void TestRuntime::modalShowEnds_data()
{
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<bool>("modalAfterEnding");
    QTest::addColumn<bool>("stillLoaded");
    QTest::addColumn<int>("unloadHandlers");
    // Hiding ends the show but keeps the screen loaded; no unload handler runs.
    QTest::newRow("hide") << Ending::Hide << false << true << 0;
    // Unloading, or closing the frame, runs query-unload and unload: two handlers.
    QTest::newRow("unload") << Ending::Unload << false << false << 2;
    QTest::newRow("frame close") << Ending::FrameClose << false << false << 2;
    // Ending the program unloads without running any handler.
    QTest::newRow("end of program") << Ending::EndProgram << false << false << 0;
    // The script left it shown: the test runtime ends the show (by a hide).
    QTest::newRow("script returns") << Ending::ScriptReturns << true << true << 0;
}

void TestRuntime::modalShowEnds()
{
    QFETCH(Ending, ending);
    QFETCH(bool, modalAfterEnding);
    QFETCH(bool, stillLoaded);
    QFETCH(int, unloadHandlers);
    CountingScreen &s = counting();
    QStringList log;
    // The script receives the screen shown modally and sees it visible while the show waits.
    platform::testing::onNextModal([&](Screen &modal) {
        QCOMPARE(&modal, &s);
        log << QStringLiteral("modal") << (s.isShown() ? QStringLiteral("visible") : QStringLiteral("hidden"));
        switch (ending) {
        case Ending::Hide:
            s.hide();
            break;
        case Ending::Unload:
            s.unload();
            break;
        case Ending::FrameClose:
            s.window()->close();
            break;
        case Ending::EndProgram:
            platform::endProgram(2);
            break;
        case Ending::ScriptReturns:
            break;
        }
        // Records whether the show is still modal right after the script's action.
        log << (s.isShownModal() ? QStringLiteral("still modal") : QStringLiteral("ended"));
    });

    log << QStringLiteral("before");
    s.showModal();
    log << QStringLiteral("after");

    const QString afterEnding = modalAfterEnding ? QStringLiteral("still modal") : QStringLiteral("ended");
    // "after" comes last, so showModal returns only once the script and the ending are done.
    QCOMPARE(log, QStringList({"before", "modal", "visible", afterEnding, "after"}));
    QVERIFY(!s.isShownModal());
    QVERIFY(!s.isShown());
    QCOMPARE(s.isLoaded(), stillLoaded);
    QCOMPARE(s.queryUnloads + s.unloads, unloadHandlers);
    QCOMPARE(platform::testing::programEnded(), ending == Ending::EndProgram);
}

void TestRuntime::modalWaitKeepsEventsRunning()
{
    CountingScreen &s = counting();
    OtherScreen &o = other();
    QStringList log;
    o.onTick = [&] { log << QStringLiteral("tick"); };
    s.onClick = [&] { log << QStringLiteral("click"); };
    s.show();
    // Queued before the modal show: it runs while the show waits.
    QMetaObject::invokeMethod(&s, [&] { log << QStringLiteral("queued"); }, Qt::QueuedConnection);
    platform::testing::onNextModal([&](Screen &) {
        log << QStringLiteral("modal");
        // The timer is fired directly, and its tick is logged within the modal wait.
        o.timer->fire();
        QTest::mouseClick(s.button.get(), Qt::LeftButton);
        // Hiding ends OtherScreen's modal show, so the handler that made it goes on.
        o.hide();
    });
    // The modal show waits inside the handler that made it.
    o.onClick = [&] {
        log << QStringLiteral("handler");
        o.showModal();
        log << QStringLiteral("handler goes on");
    };
    o.load();
    QTest::mouseClick(o.button.get(), Qt::LeftButton);

    // "queued" comes before "modal": the modal wait runs pending events before the script.
    QCOMPARE(log, QStringList({"handler", "queued", "modal", "tick", "click", "handler goes on"}));
    // The hide that ended the show leaves OtherScreen loaded.
    QVERIFY(o.isLoaded());
    QVERIFY(!o.isShown());
}

// A modal screen that no test scripted is one a player would have to
// answer: the test fails, naming the screen, and the show ends so that the
// run goes on.
void TestRuntime::unscriptedModalFailsItsTest()
{
    QStringList failures;
    // Failures are collected in a list instead of failing this test.
    platform::testing::failWith([&](const QString &why) { failures << why; });
    OtherScreen &o = platform::screen<OtherScreen>();
    const int unscripted = platform::testing::unscriptedModals();
    o.showModal();
    testmode::on();
    QCOMPARE(failures.size(), 1);
    // The failure begins with the screen's class name and a space.
    QVERIFY2(failures.first().startsWith("OtherScreen "), qPrintable(failures.first()));
    QVERIFY(!o.isShown());
    QCOMPARE(platform::testing::unscriptedModals(), unscripted + 1);
}

// Under a test's own failure handling, that failure is reported against
// the test function and its row, and names them and the screen; never a
// line of the tests' support, which is not where the script was forgotten.
void TestRuntime::unscriptedModalNamesItsTest_data()
{
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("failure");
    // The helper program named by UNSCRIPTED_MODAL runs the named function, with ":row" picking
    // one data row. Each row gives the one FAIL! line expected, with test, row and screen named.
    QTest::newRow("a row") << "shows:second"
                           << "FAIL!  : UnscriptedModal::shows(second) shows(second): Lone was shown modally, "
                              "and the test has no script for it";
    QTest::newRow("no rows") << "showsOnce"
                             << "FAIL!  : UnscriptedModal::showsOnce() showsOnce(): Lone was shown modally, "
                                "and the test has no script for it";
}

void TestRuntime::unscriptedModalNamesItsTest()
{
    QFETCH(QString, function);
    QFETCH(QString, failure);
    QProcess test;
    test.start(QStringLiteral(UNSCRIPTED_MODAL), {function});
    // Waits up to the default timeout; a hang fails here.
    QVERIFY(test.waitForFinished());
    const QString output = QString::fromUtf8(test.readAllStandardOutput());
    // Exit code 1 counts a single failing test.
    QCOMPARE(test.exitCode(), 1);
    QCOMPARE(output.split(u'\n').filter("FAIL!"), QStringList{failure});
    // The output must name no file of the test support, so the failure points at the test itself.
    QVERIFY2(!output.contains("testmode.h"), qPrintable(output));
}

// The answer a player queued goes with him: the next modal screen is
// answered by the script the test queued beside it, even when a reset came
// between his queueing and his going.
void TestRuntime::modalAnswersGoWithTheirObject_data()
{
    QTest::addColumn<bool>("resetBetween");
    QTest::newRow("gone") << false;
    QTest::newRow("gone after a reset") << true;
}

void TestRuntime::modalAnswersGoWithTheirObject()
{
    QFETCH(bool, resetBetween);
    QStringList log;
    // Its room outlives it: a script it left behind would run into what is
    // left of it, not into whatever came to live there.
    std::optional<NotingAnswers> player(std::in_place, log);
    // arm queues this player's answer ahead of the test's script.
    player->arm();
    if (resetBetween)
        platform::testing::reset();
    platform::testing::onNextModal([&](Screen &) { log << QStringLiteral("the test"); });
    // Destroying the player must withdraw its queued answer, so the test's script answers the next
    // modal screen.
    player.reset();
    const int unscripted = platform::testing::unscriptedModals();
    other().showModal();
    QCOMPARE(log, QStringList{"the test"});
    // The test's script answered, so the unscripted count stays the same.
    QCOMPARE(platform::testing::unscriptedModals(), unscripted);
}

void TestRuntime::endProgramRunsNoHandler()
{
    CountingScreen &s = counting();
    OtherScreen &o = other();
    s.show();
    o.load();
    const QPointer<QWidget> window = s.window();

    // Both screens are unloaded, the shown one and the hidden one, with no handler run; the code
    // is kept for endCode.
    platform::endProgram(3);

    QVERIFY(!s.isLoaded());
    QVERIFY(!o.isLoaded());
    QCOMPARE(s.queryUnloads, 0);
    QCOMPARE(s.unloads, 0);
    QCOMPARE(o.unloads, 0);
    QVERIFY(platform::testing::programEnded());
    QCOMPARE(platform::testing::endCode(), 3);
    // Nothing shows again once the program is ending.
    s.show();
    QVERIFY(!s.isShown());
    flushDeletions();
    // The window is deleted once deferred deletions run.
    QVERIFY(window.isNull());
}

void TestRuntime::loadRunsBeforeFirstPaint()
{
    CountingScreen &s = counting();
    // A load handler that lets events run cannot get the screen painted.
    s.onLoad = [&] {
        QCoreApplication::processEvents();
        s.window()->repaint();
    };
    // The show runs the load; after it, events are processed and the window is repainted.
    s.show();
    QCoreApplication::processEvents();
    s.window()->repaint();
    QVERIFY(s.paints > 0);
    // There were paints, and the first came only after the load had finished.
    QVERIFY(s.firstPaintAfterLoad);
}

void TestRuntime::timerArmedInLoadTicksAfterIt()
{
    CountingScreen &s = counting();
    int ticksInLoad = -1;
    s.onLoad = [&] {
        // A 1 ms interval with events processed inside the load still gives no tick before the
        // load ends.
        s.timer->setInterval(1);
        s.timer->setEnabled(true);
        QCoreApplication::processEvents();
        ticksInLoad = s.ticks;
    };
    s.show();
    QCOMPARE(ticksInLoad, 0);
    // Fired after the load, the timer ticks exactly once.
    s.timer->fire();
    QCOMPARE(s.ticks, 1);
}

void TestRuntime::msgBox_data()
{
    QTest::addColumn<MsgButtons>("buttons");
    QTest::addColumn<MsgIcon>("icon");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("shownTitle");
    QTest::addColumn<QList<MsgAnswer>>("queued");
    QTest::addColumn<QList<MsgAnswer>>("answers");
    // An empty title shows the runtime's default title.
    QTest::newRow("ok, default title") << MsgButtons::Ok << MsgIcon::Information << QString() << "Doru Rodorad"
                                       << QList<MsgAnswer>{} << QList<MsgAnswer>{MsgAnswer::Ok};
    // Queued answers are taken in order, one per box.
    QTest::newRow("yes/no, in order") << MsgButtons::YesNo << MsgIcon::Question << "Fichajes" << "Fichajes"
                                      << QList<MsgAnswer>{MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Yes}
                                      << QList<MsgAnswer>{MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Yes};
    // With one answer queued, the second box goes unanswered and returns No.
    QTest::newRow("yes/no unanswered") << MsgButtons::YesNo << MsgIcon::Exclamation << QString() << "Doru Rodorad"
                                       << QList<MsgAnswer>{MsgAnswer::Yes}
                                       << QList<MsgAnswer>{MsgAnswer::Yes, MsgAnswer::No};
    // An unanswered Ok box returns Ok.
    QTest::newRow("critical") << MsgButtons::Ok << MsgIcon::Critical << "Error" << "Error" << QList<MsgAnswer>{}
                              << QList<MsgAnswer>{MsgAnswer::Ok, MsgAnswer::Ok};
}

void TestRuntime::msgBox()
{
    QFETCH(MsgButtons, buttons);
    QFETCH(MsgIcon, icon);
    QFETCH(QString, title);
    QFETCH(QString, shownTitle);
    QFETCH(QList<MsgAnswer>, queued);
    QFETCH(QList<MsgAnswer>, answers);
    // Queues each answer before any box is shown.
    for (MsgAnswer a : queued)
        platform::testing::answerNext(a);

    for (int i = 0; i < answers.size(); ++i) {
        const QString text = QStringLiteral("Mensaje %1").arg(i);
        QCOMPARE(platform::msgBox(text, buttons, icon, title), answers.at(i));
        // Each shown box is recorded with its text, title, icon and buttons, in order.
        const platform::testing::ShownMessage &shown = platform::testing::shownMessages().at(i);
        QCOMPARE(shown.text, text);
        QCOMPARE(shown.title, shownTitle);
        QCOMPARE(shown.icon, icon);
        QCOMPARE(shown.buttons, buttons);
    }
    QCOMPARE(platform::testing::shownMessages().size(), answers.size());
}

void TestRuntime::timerFires_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("ticks");
    QTest::newRow("enabled") << true << 250 << 1;
    QTest::newRow("disabled") << false << 250 << 0;
    // Interval 0 gives no tick even when enabled.
    QTest::newRow("interval 0") << true << 0 << 0;
    QTest::newRow("disabled, interval 0") << false << 0 << 0;
}

void TestRuntime::timerFires()
{
    QFETCH(bool, enabled);
    QFETCH(int, interval);
    QFETCH(int, ticks);
    CountingScreen &s = counting();
    // From the opposite state, so each setting is a change.
    s.timer->setEnabled(!enabled);
    s.timer->setInterval(interval);
    s.timer->setEnabled(enabled);
    QCOMPARE(s.timer->isEnabled(), enabled);
    QCOMPARE(s.timer->interval(), interval);
    // Firing ticks only when the timer is enabled with a positive interval.
    s.timer->fire();
    QCOMPARE(s.ticks, ticks);
}

void TestRuntime::unloadStopsTimers()
{
    CountingScreen &s = counting();
    // Touching the timer loads the screen.
    s.timer->setEnabled(true);
    const QPointer<Timer> timer = s.timer.peek();
    QVERIFY(s.unload());
    QVERIFY(timer); // its deletion is deferred
    // The unload disables the old timer, so firing it runs no tick.
    QVERIFY(!timer->isEnabled());
    timer->fire();
    QCOMPARE(s.ticks, 0);
    // The next load has a new timer, as designed.
    QVERIFY(!s.timer->isEnabled());
    // Reading the timer again loads the screen anew, with a new, disabled timer.
    QVERIFY(s.timer.get() != timer.data());
}

void TestRuntime::uniformMatchesFormula_data()
{
    QTest::addColumn<quint64>("seed");
    QTest::addColumn<int>("n");
    QTest::newRow("die") << quint64(1) << 6;
    QTest::newRow("one") << quint64(42) << 1;
    QTest::newRow("hundred") << quint64(2024) << 100;
    // 32767 is the largest n tried here.
    QTest::newRow("whole16") << quint64(987654321) << 32767;
}

void TestRuntime::uniformMatchesFormula()
{
    QFETCH(quint64, seed);
    QFETCH(int, n);
    // The same seed replays the same draws, so each uniform(n) can be checked against the next()
    // it used. For example, u = 0.5 and n = 6 give int(4.0) = 4.
    rnd::seed(seed);
    QList<double> draws;
    for (int i = 0; i < 2000; ++i)
        draws << rnd::next();
    rnd::seed(seed);
    for (double u : draws) {
        const int v = rnd::uniform(n);
        QCOMPARE(v, int(u * n + 1));
        QVERIFY(v >= 1 && v <= n);
    }
}

void TestRuntime::seedRepeatsSequence()
{
    rnd::seed(77);
    QList<int> first;
    for (int i = 0; i < 50; ++i)
        first << rnd::uniform(1000);
    rnd::seed(77);
    QList<int> again;
    for (int i = 0; i < 50; ++i)
        again << rnd::uniform(1000);
    // Reseeding with the same value repeats the sequence exactly.
    QCOMPARE(again, first);
}

void TestRuntime::reseedContinuesSequence()
{
    rnd::seed(5);
    QList<double> expected;
    for (int i = 0; i < 4; ++i)
        expected << rnd::next();
    rnd::seed(5);
    QList<double> got;
    got << rnd::next() << rnd::next();
    // reseed with no argument keeps the place in the sequence: the two draws after it are the
    // third and fourth of seed 5.
    rnd::reseed();
    got << rnd::next() << rnd::next();
    QCOMPARE(got, expected);
}

void TestRuntime::divRoundEven_data()
{
    QTest::addColumn<qint64>("num");
    QTest::addColumn<qint64>("den");
    QTest::addColumn<qint64>("result");
    // 70/28 = 2.5, a half, goes to even 2.
    QTest::newRow("70/28") << qint64(70) << qint64(28) << qint64(2);
    // 36150/35 = 1032.86, which rounds to 1033.
    QTest::newRow("36150/35") << qint64(36150) << qint64(35) << qint64(1033);
    // 5/2 = 2.5 goes down to 2 and 7/2 = 3.5 goes up to 4, both to the even neighbour.
    QTest::newRow("5/2 half to even down") << qint64(5) << qint64(2) << qint64(2);
    QTest::newRow("7/2 half to even up") << qint64(7) << qint64(2) << qint64(4);
    QTest::newRow("3/2") << qint64(3) << qint64(2) << qint64(2);
    // Halves round to even whatever the sign of either operand: -2.5 goes to -2 and -3.5 to -4.
    QTest::newRow("-5/2") << qint64(-5) << qint64(2) << qint64(-2);
    QTest::newRow("5/-2") << qint64(5) << qint64(-2) << qint64(-2);
    QTest::newRow("-7/2") << qint64(-7) << qint64(2) << qint64(-4);
    // 7/5 = 1.4 rounds down to 1.
    QTest::newRow("below half") << qint64(7) << qint64(5) << qint64(1);
    QTest::newRow("exact") << qint64(36) << qint64(4) << qint64(9);
}

void TestRuntime::divRoundEven()
{
    QFETCH(qint64, num);
    QFETCH(qint64, den);
    QFETCH(qint64, result);
    // The global function is called explicitly with the :: prefix.
    QCOMPARE(::divRoundEven(num, den), result);
}

void TestRuntime::standardButtonsInSpanish_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("text");
    QTest::newRow("yes") << int(QMessageBox::Yes) << QString("Sí");
    QTest::newRow("no") << int(QMessageBox::No) << QString("No");
    QTest::newRow("ok") << int(QMessageBox::Ok) << QString("Aceptar");
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << QString("Cancelar");
}

void TestRuntime::standardButtonsInSpanish()
{
    QFETCH(int, button);
    QFETCH(QString, text);
    // Installs the toolkit's Spanish texts and must report success.
    QVERIFY(platform::installSpanishToolkitTexts());
    QMessageBox box;
    box.setStandardButtons(QMessageBox::StandardButton(button));
    // The & marking the shortcut key is removed before comparing.
    QCOMPARE(box.button(QMessageBox::StandardButton(button))->text().remove(u'&'), text);
}

// QTEST_MAIN creates a widget application, which the screens' windows and message boxes need.
QTEST_MAIN(TestRuntime)
#include "tst_runtime.moc"
