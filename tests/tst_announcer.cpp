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

} // namespace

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

// Each step is "say:TEXT" (news), "urgent:TEXT" (urgent news that cuts news
// short), "waits:TEXT" (urgent news that waits for the news being said),
// "reply:TEXT", "done" (what the reader was last given has been said), a
// key, or the window hidden or shown; what the reader was given, in order.
void TestAnnouncer::paces_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("spoken");
    QTest::newRow("idle: at once") << QStringList{"say:A"} << QStringList{"A"};
    QTest::newRow("busy: waits for the last") << QStringList{"say:A", "say:B"} << QStringList{"A"};
    QTest::newRow("then said") << QStringList{"say:A", "say:B", "done"} << QStringList{"A", "B"};
    QTest::newRow("the newest replaces the waiting")
        << QStringList{"say:A", "say:B", "say:C", "done"} << QStringList{"A", "C"};
    QTest::newRow("a pause, then at once") << QStringList{"say:A", "done", "say:B"} << QStringList{"A", "B"};
    QTest::newRow("nothing waiting") << QStringList{"say:A", "done", "done"} << QStringList{"A"};
    QTest::newRow("the same news twice") << QStringList{"say:A", "done", "say:A"} << QStringList{"A", "A"};
    QTest::newRow("hidden window: never, not even shown later") << QStringList{"hide", "say:A", "show"} << QStringList{};
    QTest::newRow("hidden window: no urgent news either")
        << QStringList{"hide", "urgent:W", "show", "done"} << QStringList{};
    QTest::newRow("hidden while waiting: dropped")
        << QStringList{"say:A", "say:B", "hide", "done", "show", "done"} << QStringList{"A"};
    QTest::newRow("a key: news waits for its answer") << QStringList{"key", "say:A"} << QStringList{};
    QTest::newRow("a key, then said") << QStringList{"key", "say:A", "done"} << QStringList{"A"};
    QTest::newRow("a key between news") << QStringList{"say:A", "done", "key", "say:B"} << QStringList{"A"};
    QTest::newRow("a key in another window") << QStringList{"key elsewhere", "say:A"} << QStringList{"A"};
    QTest::newRow("Shift alone is no key to answer") << QStringList{"shift", "say:A"} << QStringList{"A"};
    QTest::newRow("a reply: at once, over news") << QStringList{"say:A", "reply:R"} << QStringList{"A", "R"};
    QTest::newRow("a reply drops the waiting news")
        << QStringList{"say:A", "say:B", "reply:R", "done"} << QStringList{"A", "R"};
    QTest::newRow("news after a reply picks up")
        << QStringList{"reply:R", "say:A", "done"} << QStringList{"R", "A"};
    QTest::newRow("urgent: at once when free") << QStringList{"urgent:W"} << QStringList{"W"};
    QTest::newRow("urgent: cuts news short") << QStringList{"say:A", "urgent:W"} << QStringList{"A", "W"};
    QTest::newRow("urgent: or waits for it, when told to") << QStringList{"say:A", "waits:W"} << QStringList{"A"};
    QTest::newRow("urgent: then said") << QStringList{"say:A", "waits:W", "done"} << QStringList{"A", "W"};
    QTest::newRow("urgent: at once when free, told to wait or not") << QStringList{"waits:W"} << QStringList{"W"};
    QTest::newRow("urgent: waits for a reply") << QStringList{"reply:R", "urgent:W"} << QStringList{"R"};
    QTest::newRow("urgent: next, over older waiting news")
        << QStringList{"say:A", "say:B", "waits:W", "done", "done"} << QStringList{"A", "W"};
    QTest::newRow("urgent: never replaced by newer news")
        << QStringList{"say:A", "waits:W", "say:B", "say:C", "done", "done"} << QStringList{"A", "W", "C"};
    QTest::newRow("urgent: waits for a key's answer") << QStringList{"key", "urgent:W"} << QStringList{};
    QTest::newRow("urgent: said once the key is answered")
        << QStringList{"key", "urgent:W", "say:B", "done"} << QStringList{"W"};
    QTest::newRow("urgent: never dropped by a reply")
        << QStringList{"say:A", "waits:W", "reply:R", "say:B", "done", "done"} << QStringList{"A", "R", "W", "B"};
    QTest::newRow("urgent: two in turn")
        << QStringList{"say:A", "waits:W", "urgent:X", "done", "done"} << QStringList{"A", "W", "X"};
}

void TestAnnouncer::paces()
{
    QFETCH(QStringList, steps);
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
    for (const QString &step : steps) {
        if (step.startsWith("say:"))
            s.tell(step.mid(4));
        else if (step.startsWith("urgent:"))
            s.tell(step.mid(7), urgent());
        else if (step.startsWith("waits:"))
            s.tell(step.mid(6), urgent(true));
        else if (step.startsWith("reply:"))
            s.reply(step.mid(6));
        else if (step == "done")
            testing::readerDone(s.window());
        else if (step == "hide")
            s.hide();
        else if (step == "show")
            s.show();
        else if (step == "key")
            QTest::keyClick(s.button, Qt::Key_Space);
        else if (step == "key elsewhere")
            QTest::keyClick(&elsewhere, Qt::Key_Space);
        else if (step == "shift")
            QTest::keyClick(s.button, Qt::Key_Shift, Qt::ShiftModifier);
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
    QTest::addColumn<QString>("closes");
    QTest::newRow("hidden") << "hidden";
    QTest::newRow("unloaded") << "unloaded";
    // Said by its unload handler, the window still on view.
    QTest::newRow("while unloading") << "while unloading";
}

void TestAnnouncer::closingPressAnsweredWhereTheFocusGoes()
{
    QFETCH(QString, closes);
    Speaker below;
    Speaker above;
    below.show();
    QVERIFY(settle(below.window()));
    above.show();
    QVERIFY(settle(above.window()));
    testing::readerDone(below.window());
    testing::readerDone(above.window());
    above.onPress = [&] {
        if (closes == "while unloading") {
            above.onUnload = [&] { above.reply("Hecho"); };
            above.unload();
            return;
        }
        if (closes == "unloaded")
            above.unload();
        else
            above.hide();
        above.reply("Hecho");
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
    QTest::addColumn<QString>("left");
    QTest::newRow("answer handed on, no window focused") << "handed on";
    QTest::newRow("answer queued behind a window's answer") << "queued answer";
    QTest::newRow("urgent news behind a window's answer") << "urgent";
    QTest::newRow("news waiting behind a window's answer") << "waiting";
    QTest::newRow("an answer for the next box") << "box answer";
    QTest::newRow("a script for the next box") << "box script";
}

void TestAnnouncer::nothingLeftOverAfterReset()
{
    QFETCH(QString, left);
    // A window of no screen, which the reset leaves standing.
    QWidget window;
    window.resize(200, 100);
    auto *button = new QPushButton("Primero", &window);
    new platform::Announcer(&window);
    QWidget closed;
    closed.resize(100, 100);
    if (left != "handed on") {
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
    if (left == "handed on" || left == "queued answer") {
        // A press of a window that closed is answered by the one with the focus.
        platform::Announcer::reply(&closed, "Hecho");
        QCOMPARE(platform::SpeechState::get().run.handedOn.isEmpty(), left == "queued answer");
    } else if (left == "urgent") {
        platform::Announcer::tell(&window, "Urgente", urgent());
    } else if (left == "waiting") {
        platform::Announcer::tell(&window, "Antes");
    } else if (left == "box answer") {
        testing::answerNext(platform::MsgAnswer::Yes);
    } else if (left == "box script") {
        testing::onNextMessageBox([&](QWidget &) { boxShown = true; });
    }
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
