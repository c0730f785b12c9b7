// What a screen reader is given to say, and when: each window's queue
// gives the answer to the player's key first, then urgent news, then news,
// no faster than the reader can say it; a hidden window says nothing; a
// press that closes its own window is answered by the window the focus
// goes to, once that window's focus is told.

#include "announcer.h"
#include "keys.h"
#include "readerlog.h"
#include "runtime.h"
#include "screen.h"
#include "speaker.h"
#include "speechstate.h"
#include "testmode.h"
#include "webview.h"

#include <QAccessible>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <functional>

using keys::focused;
using keys::settle;
namespace testing = platform::testing;

namespace {

platform::News urgent(bool waitsForNews = false)
{
    platform::News how;
    how.urgent = true;
    how.waitsForNews = waitsForNews;
    return how;
}

// The window whose notification said `told`.
QWidget *windowOf(const ReaderLog::Told &told)
{
    auto *notification = qobject_cast<QWidget *>(told.object.data());
    return notification ? notification->window() : nullptr;
}

// What a row does to the speaker's window, in turn.
enum class Act {
    Say,          // news
    UrgentCuts,   // urgent news, which cuts news short
    UrgentWaits,  // urgent news that waits for the news being said
    Reply,
    Done,         // what the reader was last given has been said
    Hide,
    Show,
    Key,          // a key on the window's button
    KeyElsewhere, // a key on another window's
    Shift,        // Shift alone on the window's button
};

struct Step {
    Act act;
    QString text; // what news and replies give the reader
};
using Steps = QList<Step>;

// The steps as the rows write them.
namespace step {
Step say(const QString &text) { return {Act::Say, text}; }
Step urgentCuts(const QString &text) { return {Act::UrgentCuts, text}; }
Step urgentWaits(const QString &text) { return {Act::UrgentWaits, text}; }
Step reply(const QString &text) { return {Act::Reply, text}; }
const Step done{Act::Done, {}};
const Step hide{Act::Hide, {}};
const Step show{Act::Show, {}};
const Step key{Act::Key, {}};
const Step keyElsewhere{Act::KeyElsewhere, {}};
const Step shift{Act::Shift, {}};
} // namespace step

// How a pressed window closes before its press is answered.
enum class Closes { Hidden, Unloaded, WhileUnloading };

// What a test leaves behind for the reset to clear.
enum class Left { HandedOn, QueuedAnswer, Urgent, Waiting, BoxAnswer, BoxScript };

} // namespace

Q_DECLARE_METATYPE(Steps)
Q_DECLARE_METATYPE(Closes)
Q_DECLARE_METATYPE(Left)

class TestAnnouncer : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testmode::on(); }
    void cleanup() { testing::reset(); }

    void paces_data();
    void paces();
    void keyHoldsForItsAnswer_data();
    void keyHoldsForItsAnswer();
    void neverSeenNorFocused();
    void newsCutShortIsNotReadInNewerWords();
    void closingPressAnsweredWhereTheFocusGoes_data();
    void closingPressAnsweredWhereTheFocusGoes();
    void closingPressAnsweredByTheWindowAlreadyFocused();
    void nothingLeftOverAfterReset_data();
    void nothingLeftOverAfterReset();
};

// Each step is news, urgent news that cuts news short or waits for it, a
// reply, the reader done with what it was last given, a key, or the window
// hidden or shown; what the reader was given, in order.
void TestAnnouncer::paces_data()
{
    using namespace step;
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<QStringList>("spoken");
    QTest::newRow("idle: at once") << Steps{say("A")} << QStringList{"A"};
    QTest::newRow("busy: waits for the last") << Steps{say("A"), say("B")} << QStringList{"A"};
    QTest::newRow("then said") << Steps{say("A"), say("B"), done} << QStringList{"A", "B"};
    QTest::newRow("the newest replaces the waiting")
        << Steps{say("A"), say("B"), say("C"), done} << QStringList{"A", "C"};
    QTest::newRow("a pause, then at once") << Steps{say("A"), done, say("B")} << QStringList{"A", "B"};
    QTest::newRow("nothing waiting") << Steps{say("A"), done, done} << QStringList{"A"};
    QTest::newRow("the same news twice") << Steps{say("A"), done, say("A")} << QStringList{"A", "A"};
    QTest::newRow("hidden window: never, not even shown later") << Steps{hide, say("A"), show} << QStringList{};
    QTest::newRow("hidden window: no urgent news either")
        << Steps{hide, urgentCuts("W"), show, done} << QStringList{};
    QTest::newRow("hidden while waiting: dropped")
        << Steps{say("A"), say("B"), hide, done, show, done} << QStringList{"A"};
    QTest::newRow("a key: news waits for its answer") << Steps{key, say("A")} << QStringList{};
    QTest::newRow("a key, then said") << Steps{key, say("A"), done} << QStringList{"A"};
    QTest::newRow("a key between news") << Steps{say("A"), done, key, say("B")} << QStringList{"A"};
    QTest::newRow("a key in another window") << Steps{keyElsewhere, say("A")} << QStringList{"A"};
    QTest::newRow("Shift alone is no key to answer") << Steps{shift, say("A")} << QStringList{"A"};
    QTest::newRow("a reply: at once, over news") << Steps{say("A"), reply("R")} << QStringList{"A", "R"};
    QTest::newRow("a reply drops the waiting news")
        << Steps{say("A"), say("B"), reply("R"), done} << QStringList{"A", "R"};
    QTest::newRow("news after a reply picks up")
        << Steps{reply("R"), say("A"), done} << QStringList{"R", "A"};
    QTest::newRow("urgent: at once when free") << Steps{urgentCuts("W")} << QStringList{"W"};
    QTest::newRow("urgent: cuts news short") << Steps{say("A"), urgentCuts("W")} << QStringList{"A", "W"};
    QTest::newRow("urgent: or waits for it, when told to") << Steps{say("A"), urgentWaits("W")} << QStringList{"A"};
    QTest::newRow("urgent: then said") << Steps{say("A"), urgentWaits("W"), done} << QStringList{"A", "W"};
    QTest::newRow("urgent: at once when free, told to wait or not") << Steps{urgentWaits("W")} << QStringList{"W"};
    QTest::newRow("urgent: waits for a reply") << Steps{reply("R"), urgentCuts("W")} << QStringList{"R"};
    QTest::newRow("urgent: next, over older waiting news")
        << Steps{say("A"), say("B"), urgentWaits("W"), done, done} << QStringList{"A", "W"};
    QTest::newRow("urgent: never replaced by newer news")
        << Steps{say("A"), urgentWaits("W"), say("B"), say("C"), done, done} << QStringList{"A", "W", "C"};
    QTest::newRow("urgent: waits for a key's answer") << Steps{key, urgentCuts("W")} << QStringList{};
    QTest::newRow("urgent: said once the key is answered")
        << Steps{key, urgentCuts("W"), say("B"), done} << QStringList{"W"};
    QTest::newRow("urgent: never dropped by a reply")
        << Steps{say("A"), urgentWaits("W"), reply("R"), say("B"), done, done} << QStringList{"A", "R", "W", "B"};
    QTest::newRow("urgent: two in turn")
        << Steps{say("A"), urgentWaits("W"), urgentCuts("X"), done, done} << QStringList{"A", "W", "X"};
}

void TestAnnouncer::paces()
{
    QFETCH(Steps, steps);
    QFETCH(QStringList, spoken);
    Speaker s;
    QPushButton elsewhere("E");
    elsewhere.show();
    s.show();
    QVERIFY(settle(s.window()));
    QCOMPARE(focused(), static_cast<QWidget *>(s.button));
    // The reader has told the button the window opened on.
    QVERIFY(testing::readerDone(s.window()));
    QVERIFY(!testing::readerDone(s.window()));
    ReaderLog listener;
    for (const Step &step : steps) {
        switch (step.act) {
        case Act::Say:
            s.tell(step.text);
            continue;
        case Act::UrgentCuts:
            s.tell(step.text, urgent());
            continue;
        case Act::UrgentWaits:
            s.tell(step.text, urgent(true));
            continue;
        case Act::Reply:
            s.reply(step.text);
            continue;
        case Act::Done:
            testing::readerDone(s.window());
            continue;
        case Act::Hide:
            s.hide();
            continue;
        case Act::Show:
            s.show();
            continue;
        case Act::Key:
            QTest::keyClick(s.button, Qt::Key_Space);
            continue;
        case Act::KeyElsewhere:
            QTest::keyClick(&elsewhere, Qt::Key_Space);
            continue;
        case Act::Shift:
            QTest::keyClick(s.button, Qt::Key_Shift, Qt::ShiftModifier);
            continue;
        }
        QFAIL(qPrintable(QStringLiteral("a step of no act: %1").arg(int(step.act))));
    }
    QCOMPARE(listener.said(), spoken);
}

// How long a key holds the news: the answer the reader gives for it, from
// the control the key reaches; a reply is the whole answer.
void TestAnnouncer::keyHoldsForItsAnswer_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("answer");
    QTest::newRow("Tab: the next control") << int(Qt::Key_Tab) << "Segundo botón";
    QTest::newRow("Return: the control the focus stays on") << int(Qt::Key_Return) << "Primero";
    QTest::newRow("Down on a combo: its choice, said as a reply") << int(Qt::Key_Down) << "Dos";
    QTest::newRow("Backtab into a list: its name and its row") << int(Qt::Key_Backtab) << "Lista Fila dos";
}

void TestAnnouncer::keyHoldsForItsAnswer()
{
    QFETCH(int, key);
    QFETCH(QString, answer);
    QWidget window;
    window.resize(300, 100);
    auto *first = new QPushButton("Primero", &window);
    auto *second = new QPushButton("Segundo botón", &window);
    second->move(100, 0);
    auto *combo = new QComboBox(&window);
    combo->addItems({"Uno", "Dos"});
    combo->move(200, 0);
    auto *list = new QListWidget(&window);
    list->addItems({"Fila uno", "Fila dos"});
    list->setCurrentRow(1);
    list->setAccessibleName("Lista");
    list->setGeometry(0, 40, 200, 60);
    new platform::Announcer(&window);
    window.show();
    QVERIFY(settle(&window));
    if (key == Qt::Key_Down)
        combo->setFocus();
    else
        first->setFocus();
    testing::readerDone(&window);
    QList<int> held;
    testing::watchReader([&](QWidget *w, int ms) {
        if (w == &window)
            held << ms;
    });
    QVERIFY(keys::key(key));
    testing::watchReader({});
    QVERIFY(!held.isEmpty());
    QCOMPARE(held.last(), platform::Announcer::speakingMs(answer));
    // Held until the reader is done with it.
    QVERIFY(testing::readerDone(&window));
}

void TestAnnouncer::neverSeenNorFocused()
{
    Speaker s;
    s.show();
    QVERIFY(settle(s.window()));
    testing::readerDone(s.window());
    ReaderLog listener;
    s.tell("A");
    QCOMPARE(listener.said(), QStringList{"A"});
    auto *news = qobject_cast<QWidget *>(listener.all().first().object.data());
    QVERIFY(news);
    QVERIFY(news->isVisible());
    QCOMPARE(news->size(), QSize(0, 0));
    QCOMPARE(news->focusPolicy(), Qt::NoFocus);
    QCOMPARE(focused(), static_cast<QWidget *>(s.button));
    QTest::keyClick(s.button, Qt::Key_Tab);
    QCOMPARE(focused(), static_cast<QWidget *>(s.button));
    // Said and done, it is gone: a window shown again does not repeat it.
    testing::readerDone(s.window());
    QVERIFY(!news->isVisible());
    listener.clear();
    s.hide();
    s.show();
    QVERIFY(listener.said().isEmpty());
}

// A reader comes to each show of the notification a little late, and
// reads then what it is told of the object shown. A goal cut short by the
// whistle must not be read in the whistle's words, or the whistle is heard
// twice: the object the goal was shown as is gone, or still says the goal.
void TestAnnouncer::newsCutShortIsNotReadInNewerWords()
{
    Speaker s;
    s.show();
    QVERIFY(settle(s.window()));
    testing::readerDone(s.window());
    ReaderLog listener;
    s.tell("Gol");
    QCOMPARE(listener.said(), QStringList{"Gol"});
    QAccessibleInterface *shown = QAccessible::queryAccessibleInterface(listener.all().last().object);
    QVERIFY(shown);
    const QAccessible::Id goal = QAccessible::uniqueId(shown);
    s.tell("Descanso", urgent());
    QCOMPARE(listener.said(), (QStringList{"Gol", "Descanso"}));
    QAccessibleInterface *late = QAccessible::accessibleInterface(goal);
    const QString readLate = late ? late->text(QAccessible::Name) : QString();
    QVERIFY2(late && readLate == "Gol", qPrintable("the goal's show read late says \"" + readLate + '"'));
}

// A press that closes its own window is answered after the window closes,
// by the window the focus goes to, once that window's focus has been told:
// the closed window says nothing.
void TestAnnouncer::closingPressAnsweredWhereTheFocusGoes_data()
{
    QTest::addColumn<Closes>("closes");
    QTest::newRow("hidden") << Closes::Hidden;
    QTest::newRow("unloaded") << Closes::Unloaded;
    // Said by its unload handler, the window still on view.
    QTest::newRow("while unloading") << Closes::WhileUnloading;
}

void TestAnnouncer::closingPressAnsweredWhereTheFocusGoes()
{
    QFETCH(Closes, closes);
    Speaker below;
    Speaker above;
    below.show();
    QVERIFY(settle(below.window()));
    above.show();
    QVERIFY(settle(above.window()));
    testing::readerDone(below.window());
    testing::readerDone(above.window());
    above.onPress = [&] {
        switch (closes) {
        case Closes::Hidden:
            above.hide();
            above.reply("Hecho");
            return;
        case Closes::Unloaded:
            above.unload();
            above.reply("Hecho");
            return;
        case Closes::WhileUnloading:
            above.onUnload = [&] { above.reply("Hecho"); };
            above.unload();
            return;
        }
        QFAIL("the press closes its window in no known way");
    };
    ReaderLog listener;
    QVERIFY(keys::key(Qt::Key_Space));
    QVERIFY(!above.isShown());
    QVERIFY(listener.said().isEmpty());
    // The window below gets the focus, as the desktop gives it.
    QVERIFY(settle(below.window()));
    QCOMPARE(focused(), static_cast<QWidget *>(below.button));
    QVERIFY2(listener.said().isEmpty(), "the answer cut the focus short");
    QVERIFY(testing::readerDone(below.window()));
    QCOMPARE(listener.said(), QStringList{"Hecho"});
    QCOMPARE(windowOf(listener.all().last()), below.window());
    // Said once.
    while (testing::readerDone(below.window())) {
    }
    QVERIFY(settle(below.window()));
    QCOMPARE(listener.said(), QStringList{"Hecho"});
}

// The focus already went on to another window when the answer comes: that
// window says it, after its focus.
void TestAnnouncer::closingPressAnsweredByTheWindowAlreadyFocused()
{
    Speaker below;
    Speaker above;
    below.show();
    above.show();
    QVERIFY(settle(above.window()));
    above.hide();
    QVERIFY(settle(below.window()));
    ReaderLog listener;
    above.reply("Hecho");
    QVERIFY(listener.said().isEmpty());
    QVERIFY(testing::readerDone(below.window()));
    QCOMPARE(listener.said(), QStringList{"Hecho"});
    QCOMPARE(windowOf(listener.all().last()), below.window());
}

// Nothing a test leaves is heard, watched or answered in the next: not an
// answer handed on with no window to take it, nor one queued behind a
// window's own answer, nor urgent news or news waiting behind it, nor an
// answer or a script left for the next message box, nor what watches the
// reader and the notices or brings the pages in place of the network.
void TestAnnouncer::nothingLeftOverAfterReset_data()
{
    QTest::addColumn<Left>("left");
    QTest::newRow("answer handed on, no window focused") << Left::HandedOn;
    QTest::newRow("answer queued behind a window's answer") << Left::QueuedAnswer;
    QTest::newRow("urgent news behind a window's answer") << Left::Urgent;
    QTest::newRow("news waiting behind a window's answer") << Left::Waiting;
    QTest::newRow("an answer for the next box") << Left::BoxAnswer;
    QTest::newRow("a script for the next box") << Left::BoxScript;
}

void TestAnnouncer::nothingLeftOverAfterReset()
{
    QFETCH(Left, left);
    // A window of no screen, which the reset leaves standing.
    QWidget window;
    window.resize(200, 100);
    auto *button = new QPushButton("Primero", &window);
    new platform::Announcer(&window);
    QWidget closed;
    closed.resize(100, 100);
    if (left != Left::HandedOn) {
        window.show();
        QVERIFY(settle(&window));
        button->setFocus();
        testing::readerDone(&window);
        // The focus comes back: its answer is being said.
        button->clearFocus();
        button->setFocus();
    }
    ReaderLog before;
    bool boxShown = false;
    const auto leave = [&] {
        switch (left) {
        case Left::HandedOn:
        case Left::QueuedAnswer:
            // A press of a window that closed is answered by the one with the focus.
            platform::Announcer::reply(&closed, "Hecho");
            QCOMPARE(platform::SpeechState::get().run.handedOn.isEmpty(), left == Left::QueuedAnswer);
            return;
        case Left::Urgent:
            platform::Announcer::tell(&window, "Urgente", urgent());
            return;
        case Left::Waiting:
            platform::Announcer::tell(&window, "Antes");
            return;
        case Left::BoxAnswer:
            testing::answerNext(platform::MsgAnswer::Yes);
            return;
        case Left::BoxScript:
            testing::onNextMessageBox([&](QWidget &) { boxShown = true; });
            return;
        }
        QFAIL("a row that leaves nothing behind");
    };
    leave();
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(before.said().isEmpty(), "said before the reset");
    QStringList watched;
    testing::watchReader([&](QWidget *, int) { watched << "reader"; });
    testing::watchNotices([&](QObject *, QAccessible::Event) { watched << "notices"; });
    testing::fetchPagesWith([&](const QUrl &, const platform::WebView::Done &) { watched << "pages"; });

    testing::reset();
    QCOMPARE(platform::SpeechState::get().run.handedOn, QString());
    platform::notify(button, QAccessible::NameChanged);
    platform::WebView page;
    page.navigate("https://www.example.com/");
    QVERIFY2(!page.lastError().isEmpty(), "the page came from the test's fetcher");
    ReaderLog listener;
    if (!window.isVisible()) {
        window.show();
        QVERIFY(settle(&window));
    }
    // The focus told anew: whatever was left would be said once its answer is.
    button->clearFocus();
    button->setFocus();
    while (testing::readerDone(&window)) {
    }
    platform::Announcer::tell(&window, "Después");
    while (testing::readerDone(&window)) {
    }
    QVERIFY2(listener.said() == QStringList{"Después"}, qPrintable("heard: " + listener.said().join(", ")));
    // A question finds no answer nor script left for it: No, and no box shown.
    QCOMPARE(platform::msgBox("¿Seguro?", platform::MsgButtons::YesNo, platform::MsgIcon::Question),
             platform::MsgAnswer::No);
    QVERIFY2(!boxShown, "the box was shown, for the script left before the reset");
    QVERIFY2(watched.isEmpty(), qPrintable("still watching: " + watched.join(", ")));
}

QTEST_MAIN(TestAnnouncer)
#include "tst_announcer.moc"
