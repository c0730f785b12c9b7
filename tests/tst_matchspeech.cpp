// The match as a screen reader hears it: the goals with the club that
// scored and the whistles with the score, spoken wherever the focus is and
// no faster than they can be said; the commentary read line by line with
// the club a colour shows; the score and the minute read by their names;
// and the screen opening on JUGAR.

#include "alinear.h"
#include "drive.h"
#include "gamefolder.h"
#include "matchfixture.h"
#include "newcareer.h"
#include "panel_control_manager.h"
#include "partido.h"
#include "preseason.h"
#include "random.h"
#include "season.h"

#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QSet>
#include <QTest>

using platform::screen;
namespace testing = platform::testing;

namespace {

constexpr int kClub = 3; // CAJA ESPAÑA ADEMAR DE LEÓN

// What a screen reader is given to speak on its own: a notification that
// appears. Caught as it is shown (the moment the bridge is told of it) and
// read then through its accessible interface, as the bridge reads it. The
// offscreen platform has no bridge to listen at.
class Listener : public QObject {
public:
    Listener() { qApp->installEventFilter(this); }
    ~Listener() override { qApp->removeEventFilter(this); }
    Listener(const Listener &) = delete;
    Listener &operator=(const Listener &) = delete;

    QStringList spoken;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(watched);
            if (iface && iface->role() == QAccessible::Notification)
                spoken << iface->text(QAccessible::Name);
        }
        return false;
    }
};

QWidget *focused() { return QApplication::focusWidget(); }

bool settle(QWidget *window)
{
    if (QApplication::activeWindow() != window)
        window->activateWindow();
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }) && focused()
        && focused()->window() == window;
}

// A new season of the club at its first week, the squad filled and the
// rival's seven on court; the panel shows the week.
void startSeason()
{
    QVERIFY(career::startNewCareer("Ana", "Ruiz", kClub, matchfixture::clubName(kClub)).ok());
    QVERIFY(career::preseason::addFriendly(career::preseason::PresentationSlot, 17, kClub).ok());
    QVERIFY(career::season::start(kClub).ok());
    QVERIFY(matchfixture::fillSquad(kClub));
    Panel_Control_Manager &panel = screen<Panel_Control_Manager>();
    panel.show();
    QVERIFY(matchfixture::fillRival(panel.idrival));
}

// Opens the match from squad selection's JUGAR->, as the player does, and
// runs `play` on it while it is shown.
void onMatch(const std::function<void(partido &)> &play)
{
    drive::click(screen<Panel_Control_Manager>().cmdAlineacion);
    Alinear &a = screen<Alinear>();
    QVERIFY(a.isShown());
    bool played = false;
    testing::onNextModal([&](platform::Screen &) {
        partido &p = screen<partido>();
        QVERIFY(settle(p.window()));
        play(p);
        played = true;
    });
    drive::click(a.cmdJugar);
    QVERIFY2(played, "the match never opened");
}

QString clubOf(const QColor &colour, const partido &p)
{
    const matchday::MatchEngine &e = *p.engine();
    const int side = colour == QColor(255, 0, 0) ? e.userSide() : e.rivalSide();
    return side == matchday::Home ? e.setup().home : e.setup().away;
}

bool isGoalLine(const QString &text) { return text.contains(QStringLiteral("->Gol de ")); }

// The line's text as the list's own accessible interface gives it.
QString lineRead(platform::ColorList *list, int row)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(list);
    if (!iface)
        return QString();
    // The list's children are its cells, one a row, after no header.
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface *cell = iface->child(i);
        if (cell && cell->tableCellInterface() && cell->tableCellInterface()->rowIndex() == row)
            return cell->text(QAccessible::Name);
    }
    return QString();
}

QString score(const partido &p)
{
    return QStringLiteral("%1 %2, %3 %4")
        .arg(p.lblEquipoLoc[0]->text(), p.lblMarcador[0]->text(), p.lblEquipoVis[0]->text(), p.lblMarcador[1]->text());
}

} // namespace

class TestMatchSpeech : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testing::setTestMode(true); }
    void init() { rnd::seed(17); }
    void cleanup() { testing::reset(); }

    void announcerPaces_data();
    void announcerPaces();
    void announcerIsNeverSeenNorFocused();
    void opensOnJugar();
    void eachHalfIsHeardToItsWhistle();
    void linesReadWithTheirClub();
    void scoreAndMinuteReadByName();
    void substitutionKeepsTheFocus();
};

// The announcer on a window of its own: each step is "say:TEXT" or "done"
// (the last news has had time to be said); what the reader was given.
void TestMatchSpeech::announcerPaces_data()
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
    QTest::newRow("a key: news waits for its answer") << QStringList{"key", "say:A"} << QStringList{};
    QTest::newRow("a key, then said") << QStringList{"key", "say:A", "done"} << QStringList{"A"};
    QTest::newRow("a key between news") << QStringList{"say:A", "done", "key", "say:B"} << QStringList{"A"};
    QTest::newRow("a key in another window") << QStringList{"key elsewhere", "say:A"} << QStringList{"A"};
}

void TestMatchSpeech::announcerPaces()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, spoken);
    QWidget window;
    window.resize(200, 100);
    auto *button = new QPushButton("B", &window);
    auto *news = new platform::Announcer(&window);
    window.show();
    QPushButton elsewhere("E");
    elsewhere.show();
    Listener listener;
    for (const QString &step : steps) {
        if (step.startsWith("say:"))
            news->announce(step.mid(4));
        else if (step == "done")
            news->pace().fire();
        else if (step == "hide")
            window.hide();
        else if (step == "show")
            window.show();
        else if (step == "key")
            QTest::keyClick(button, Qt::Key_Space);
        else if (step == "key elsewhere")
            QTest::keyClick(&elsewhere, Qt::Key_Space);
    }
    QCOMPARE(listener.spoken, spoken);
}

void TestMatchSpeech::announcerIsNeverSeenNorFocused()
{
    QWidget window;
    window.resize(200, 100);
    auto *button = new QPushButton("B", &window);
    auto *news = new platform::Announcer(&window);
    window.show();
    QVERIFY(settle(&window));
    QCOMPARE(focused(), static_cast<QWidget *>(button));
    news->announce("A");
    QVERIFY(news->isVisible());
    QCOMPARE(news->size(), QSize(0, 0));
    QCOMPARE(news->focusPolicy(), Qt::NoFocus);
    QCOMPARE(focused(), static_cast<QWidget *>(button));
    QTest::keyClick(button, Qt::Key_Tab);
    QCOMPARE(focused(), static_cast<QWidget *>(button));
    // Said and done, it is gone: a window shown again does not repeat it.
    news->pace().fire();
    QVERIFY(!news->isVisible());
    Listener listener;
    window.hide();
    window.show();
    QVERIFY(listener.spoken.isEmpty());
}

void TestMatchSpeech::opensOnJugar()
{
    GameFolder folder;
    startSeason();
    onMatch([](partido &p) {
        QCOMPARE(focused(), static_cast<QWidget *>(p.cmdStart));
        // Tab goes on down the line-up; back from JUGAR, past the disabled SALIR.
        QTest::keyClick(focused(), Qt::Key_Tab);
        QCOMPARE(focused(), static_cast<QWidget *>(p.lblPosicion[0]));
        QTest::keyClick(focused(), Qt::Key_Backtab);
        QCOMPARE(focused(), static_cast<QWidget *>(p.cmdStart));
        QTest::keyClick(focused(), Qt::Key_Backtab);
        QCOMPARE(focused(), static_cast<QWidget *>(p.DataCombo1));
        while (!p.matchOver()) {
            p.cmdStart->click();
            while (p.Timer1->isEnabled())
                p.Timer1->fire();
        }
        p.window()->close();
    });
}

// After each JUGAR, with no other key: the goals with the club that scored,
// the newest one whenever the reader is free again, then the whistle with
// the score; the focus stays where JUGAR left it.
void TestMatchSpeech::eachHalfIsHeardToItsWhistle()
{
    GameFolder folder;
    startSeason();
    onMatch([](partido &p) {
        for (const QString whistle : {QStringLiteral("Descanso"), QStringLiteral("Final")}) {
            Listener listener;
            // The reader is taken to be free again every fifth tick: then it
            // is given the newest goal of the ticks between, if any. It
            // starts busy, telling where JUGAR's key left the focus.
            QStringList expected;
            QString newest;
            bool busy = true;
            int goals = 0;
            int seen = p.list2->count();
            const auto look = [&] {
                if (p.list2->count() > seen && isGoalLine(p.list2->lineText(0))) {
                    ++goals;
                    const QString line = p.list2->lineText(0);
                    newest = line.mid(line.indexOf("->") + 2).trimmed() + ", " + clubOf(p.list2->lineColor(0), p);
                    if (!busy) {
                        expected << std::exchange(newest, QString());
                        busy = true;
                    }
                }
                seen = p.list2->count();
            };

            QCOMPARE(focused(), static_cast<QWidget *>(p.cmdStart));
            QTest::keyClick(focused(), Qt::Key_Return);
            QWidget *const leftOn = focused();
            QVERIFY(leftOn && leftOn != p.cmdStart);
            look();
            for (int tick = 1; p.Timer1->isEnabled() && tick < 1000; ++tick) {
                p.Timer1->fire();
                QCOMPARE(focused(), leftOn);
                look();
                if (tick % 5 == 0 && p.Timer1->isEnabled()) {
                    p.Locutor->pace().fire();
                    busy = !newest.isEmpty();
                    if (busy)
                        expected << std::exchange(newest, QString());
                }
            }
            QVERIFY2(goals > 2, "too few goals in a half to show the pace: pick another seed");
            // The whistle replaces a goal still waiting and comes once the
            // last news has been said.
            expected << whistle + ": " + score(p);
            if (busy)
                p.Locutor->pace().fire();
            QCOMPARE(listener.spoken, expected);
            QVERIFY2(expected.size() - 1 < goals, "every goal was said: the pace held none back");
            // The whistle said, the reader is free when JUGAR is pressed again.
            p.Locutor->pace().fire();
            QVERIFY(p.Locutor->waiting().isEmpty());
            if (whistle == "Descanso") {
                // JUGAR is back, one Shift+Tab away.
                QVERIFY(p.cmdStart->isEnabled());
                QTest::keyClick(focused(), Qt::Key_Backtab);
            }
        }
        QVERIFY(p.matchOver());
        p.window()->close();
    });
}

// Each goal line names, to a reader, the club its colour shows; the other
// lines read as shown; no line is ever selected or changes colour.
void TestMatchSpeech::linesReadWithTheirClub()
{
    GameFolder folder;
    startSeason();
    onMatch([](partido &p) {
        QMap<QString, QColor> colours;
        while (!p.matchOver()) {
            p.cmdStart->click();
            while (p.Timer1->isEnabled()) {
                p.Timer1->fire();
                const QString newest = p.list2->lineText(0);
                if (!colours.contains(newest))
                    colours.insert(newest, p.list2->lineColor(0));
            }
        }
        int goals = 0;
        for (int row = 0; row < p.list2->count(); ++row) {
            const QString shown = p.list2->lineText(row);
            const QColor colour = p.list2->lineColor(row);
            QCOMPARE(colour, colours.value(shown, colour));
            QVERIFY(!p.list2->item(row)->isSelected());
            if (isGoalLine(shown)) {
                ++goals;
                QCOMPARE(lineRead(p.list2, row), shown.trimmed() + ", " + clubOf(colour, p));
            } else {
                QCOMPARE(lineRead(p.list2, row), shown);
            }
            if (shown.contains("-> Descanso :") || shown.contains("-> Final :"))
                QCOMPARE(colour, QColor(0, 255, 0));
        }
        QVERIFY(goals > 0);
        // Reviewed by keys afterwards: SALIR, the two combos, then the list.
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(focused(), Qt::Key_Backtab);
        QCOMPARE(focused(), static_cast<QWidget *>(p.list2));
        for (int i = 0; i < 5; ++i) {
            QTest::keyClick(focused(), Qt::Key_Down);
            QVERIFY(p.list2->currentIndex().isValid());
            QVERIFY(p.list2->selectedItems().isEmpty());
        }
        QCOMPARE(p.list2->lineColor(0), QColor(0, 255, 0));
        p.window()->close();
    });
}

// The score and the minute, reached by a reader's review, say what they are,
// and a change is told to the bridge so that its copy of the name is fresh.
void TestMatchSpeech::scoreAndMinuteReadByName()
{
    GameFolder folder;
    startSeason();
    onMatch([](partido &p) {
        QSet<QString> minutes;
        QSet<QString> scores;
        // What is read must be the label's own name, whose every change the
        // toolkit tells the bridge: a reader's copy of it never lags.
        const auto mismatch = [&]() -> QString {
            const QString score = "Marcador: " + ::score(p);
            const QString minute = "Minuto: " + p.lblmin->text();
            for (QLabel *l : {p.lblMarcador[0], p.lblMarcador[1], p.lblmin.get()}) {
                const QString read = QAccessible::queryAccessibleInterface(l)->text(QAccessible::Name);
                const QString wanted = l == p.lblmin ? minute : score;
                if (read != wanted || l->accessibleName() != wanted)
                    return QString("read \"%1\", named \"%2\", not \"%3\"").arg(read, l->accessibleName(), wanted);
            }
            minutes << p.lblmin->text();
            scores << score;
            return QString();
        };
        QString wrong = mismatch();
        while (wrong.isEmpty() && !p.matchOver()) {
            p.cmdStart->click();
            wrong = mismatch();
            while (wrong.isEmpty() && p.Timer1->isEnabled()) {
                p.Timer1->fire();
                wrong = mismatch();
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        QVERIFY(minutes.contains("60"));
        QVERIFY(scores.size() > 10);
        p.window()->close();
    });
}

// A substitution made by keys while the match runs: the goals are told and
// the focus stays where each key put it.
void TestMatchSpeech::substitutionKeepsTheFocus()
{
    GameFolder folder;
    startSeason();
    onMatch([](partido &p) {
        Listener listener;
        QTest::keyClick(focused(), Qt::Key_Return);
        QVERIFY(p.Timer1->isEnabled());
        QCOMPARE(focused(), static_cast<QWidget *>(p.lblPosicion[0]));
        const QString keeper = p.row(0)[0]->text();
        const QString sub = p.row(7)[0]->text();
        const auto keyThenTicks = [&](Qt::Key k) {
            QTest::keyClick(focused(), k);
            QWidget *const on = focused();
            for (int tick = 0; tick < 2; ++tick) {
                p.Timer1->fire();
                p.Locutor->pace().fire();
                QCOMPARE(focused(), on);
            }
        };
        keyThenTicks(Qt::Key_Return);
        for (int i = 0; i < 7; ++i)
            keyThenTicks(Qt::Key_Tab);
        QCOMPARE(focused(), static_cast<QWidget *>(p.lblPosicion[7]));
        keyThenTicks(Qt::Key_Return);
        for (int i = 0; i < 7; ++i)
            keyThenTicks(Qt::Key_Tab);
        QCOMPARE(focused(), static_cast<QWidget *>(p.cmdCambiar));
        QVERIFY(p.Timer1->isEnabled());
        keyThenTicks(Qt::Key_Return);
        QCOMPARE(p.row(0)[0]->text(), sub);
        QCOMPARE(p.row(7)[0]->text(), keeper);
        QVERIFY(!listener.spoken.isEmpty());
        while (!p.matchOver()) {
            p.cmdStart->click();
            while (p.Timer1->isEnabled())
                p.Timer1->fire();
        }
        p.window()->close();
    });
}

QTEST_MAIN(TestMatchSpeech)
#include "tst_matchspeech.moc"
