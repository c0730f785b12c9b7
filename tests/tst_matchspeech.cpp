// The match as a screen reader hears it: JUGAR says that the half is under
// way, then each half tells at least one goal with its club and the score,
// then its whistle with the score, wherever the focus is and no faster than
// it can be said; the player's own keys are answered first and the news
// picks up after them; JUGAR leaves the focus where Return does no harm and
// each whistle hands it to the button that carries on; substitutions are
// told pick by pick. The commentary is read line by line with the club of
// each goal, the score and the minute by their names, and the screen opens
// on JUGAR.

#include "alinear.h"
#include "drive.h"
#include "gamefolder.h"
#include "keys.h"
#include "matchfixture.h"
#include "newcareer.h"
#include "panel_control_manager.h"
#include "partido.h"
#include "preseason.h"
#include "random.h"
#include "readerlog.h"
#include "season.h"
#include "testmode.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

using platform::screen;
namespace testing = platform::testing;
using keys::focused;
using keys::settle;

namespace {

constexpr int kClub = 3; // CAJA ESPAÑA ADEMAR DE LEÓN
constexpr int kTickMs = partido::TickMs;

// A reader listening to one window in time that the test lets pass: the
// reader is let finish whenever the time it was taken to be busy for has
// run out, as its pace would. Each piece of news is kept with the moment
// it was given, where the focus was then, and what `context` said then.
class Reader : public ReaderLog {
public:
    struct Said {
        QString text;
        int at = 0;
        QWidget *focus = nullptr;
        QString context;
    };

    explicit Reader(QWidget *window) : m_window(window)
    {
        testing::watchReader([this](QWidget *w, int ms) {
            if (w != m_window)
                return;
            m_busy = true;
            m_freeAt = m_now + ms;
        });
    }
    ~Reader() override { testing::watchReader({}); }

    QList<Said> heard;
    std::function<QString()> context;

    int now() const { return m_now; }
    bool busy() const { return m_busy; }
    int freeAt() const { return m_freeAt; }
    void pass(int ms)
    {
        const int until = m_now + ms;
        while (m_busy && m_freeAt <= until) {
            m_now = m_freeAt;
            m_busy = false;
            testing::readerDone(m_window);
        }
        m_now = until;
    }
    // Until the reader has said all it was given.
    void finish()
    {
        for (int i = 0; i < 100 && busy(); ++i)
            pass(m_freeAt - m_now);
    }
    QList<Said> since(int at) const
    {
        QList<Said> out;
        for (const Said &h : heard)
            if (h.at >= at)
                out << h;
        return out;
    }

protected:
    void caught(const Told &told) override
    {
        if (told.kind == Told::Said)
            heard.append({told.text, m_now, QApplication::focusWidget(), context ? context() : QString()});
    }

private:
    QWidget *m_window;
    // Whatever the reader was saying before this one listened ends at once.
    bool m_busy = true;
    int m_now = 0;
    int m_freeAt = 0;
};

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

// Plays what is left of the match, both halves if need be, to the final whistle.
void playOut(partido &p)
{
    while (!p.matchOver()) {
        p.cmdStart->click();
        while (p.Timer1->isEnabled())
            p.Timer1->fire();
    }
}

// The same, with a reader listening that has already told the window and
// JUGAR, the focus it opens on.
void onMatchHeard(const std::function<void(partido &, Reader &)> &play)
{
    onMatch([&play](partido &p) {
        Reader reader(p.window());
        reader.pass(10000);
        play(p, reader);
    });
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

// The goal news due now, from what the screen shows: the club of the
// newest goal line in the commentary, then its own count on the
// scoreboard, then the other's.
QString goalNewsShown(const partido &p)
{
    for (int row = 0; row < p.list2->count(); ++row)
        if (isGoalLine(p.list2->lineText(row))) {
            const QString club = clubOf(p.list2->lineColor(row), p);
            const bool home = club == p.lblEquipoLoc[0]->text();
            const QString own = p.lblMarcador[home ? 0 : 1]->text();
            const QString other = p.lblMarcador[home ? 1 : 0]->text();
            return club + ", " + own + " a " + other;
        }
    return QString();
}

bool isWhistle(const QString &news) { return news.startsWith("Descanso: ") || news.startsWith("Final: "); }

// A key pressed in simulated time: the reader hears its answer first.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QVERIFY(keys::key(key, modifiers));
}

// The running half, tick by tick as the match's timer gives them, until its
// whistle; `onTick` runs after each. The moment of the whistle, or -1.
int playToWhistle(partido &p, Reader &reader, const std::function<void(int tick)> &onTick = {})
{
    for (int tick = 1; p.Timer1->isEnabled() && tick < 1000; ++tick) {
        reader.pass(kTickMs);
        p.Timer1->fire();
        if (!p.Timer1->isEnabled())
            return reader.now();
        if (onTick)
            onTick(tick);
    }
    return -1;
}

// What a half must let the reader hear, from JUGAR on, with no key between:
// JUGAR's answer `kickOff`, that the half is under way; then at least one
// goal, said whole before the whistle, each with the score of its moment;
// then the whistle with the score, last, once the focus has moved on to
// `next`.
QString checkHalf(QList<Reader::Said> half, const QString &kickOff, const QString &whistle, QWidget *next,
                  int whistleAt)
{
    if (half.isEmpty() || half.first().text != kickOff)
        return "JUGAR was not answered with \"" + kickOff + "\" first";
    half.removeFirst();
    if (half.isEmpty() || half.last().text != whistle)
        return "the half did not end on its whistle \"" + whistle + "\"";
    const Reader::Said &end = half.last();
    if (end.focus != next)
        return "the whistle was given before the focus moved on";
    int goalsWhole = 0;
    for (qsizetype i = 0; i + 1 < half.size(); ++i) {
        const Reader::Said &h = half.at(i);
        if (isWhistle(h.text))
            return "a second whistle: " + h.text;
        if (h.text != h.context)
            return QString("stale or wrong goal news: \"%1\" while the screen showed \"%2\"").arg(h.text, h.context);
        if (h.at + platform::Announcer::speakingMs(h.text) <= end.at)
            ++goalsWhole;
    }
    if (goalsWhole == 0)
        return "no goal was said whole before the whistle";
    // The whistle waits only for the half's first goal, if that is still
    // being said; a later one it cuts short.
    const int firstEnds = half.first().at + platform::Announcer::speakingMs(half.first().text);
    if (end.at > (half.size() == 2 ? std::max(whistleAt, firstEnds) : whistleAt))
        return QString("the whistle came late, at %1 ms for one at %2 ms").arg(end.at).arg(whistleAt);
    return QString();
}

} // namespace

class TestMatchSpeech : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testmode::on(); }
    void init() { rnd::seed(17); }
    void cleanup() { testing::reset(); }

    void opensOnJugar();
    void jugarLeavesTheFocusWhereReturnIsHarmless();
    void eachHalfTellsAGoalThenItsWhistle_data();
    void eachHalfTellsAGoalThenItsWhistle();
    void newsPicksUpAfterAKey();
    void whistleWaitsOnlyForTheKeysAnswer();
    void focusMovedByThePlayerStays();
    void linesReadWithTheirClub();
    void scoreAndMinuteReadByName();
    void substitutionHeardByKeys();
    void cambiarSaysWhatIsMissing_data();
    void cambiarSaysWhatIsMissing();
};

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
        playOut(p);
        p.window()->close();
    });
}

// JUGAR turns itself off and hands the focus to the defence combo, not to
// the line-up's first row: Return there, right after, picks nobody and
// changes nothing.
void TestMatchSpeech::jugarLeavesTheFocusWhereReturnIsHarmless()
{
    GameFolder folder;
    startSeason();
    onMatch([](partido &p) {
        QCOMPARE(focused(), static_cast<QWidget *>(p.cmdStart));
        press(Qt::Key_Return);
        QVERIFY(p.Timer1->isEnabled());
        QVERIFY(!p.cmdStart->isEnabled());
        QCOMPARE(focused(), static_cast<QWidget *>(p.Combo1));
        const QString system = p.Combo1->currentText();
        const int lines = p.list2->count();
        press(Qt::Key_Return);
        QCOMPARE(focused(), static_cast<QWidget *>(p.Combo1));
        QCOMPARE(p.pickedCourtRow(), -1);
        QCOMPARE(p.pickedBenchRow(), -1);
        QCOMPARE(p.Combo1->currentText(), system);
        QVERIFY(!p.Combo1->view()->isVisible());
        QCOMPARE(p.list2->count(), lines);
        QVERIFY(p.Timer1->isEnabled());
        QVERIFY(testing::shownMessages().isEmpty());
        playOut(p);
        p.window()->close();
    });
}

// A whole match by keys, with no key but Return at each start: each half
// tells a goal with its club and the score before its whistle, then the
// whistle with the score; Return right after "Descanso" starts the second
// half, and Return right after "Final" leaves. Several matches, so that
// every half of each is checked against the announcer's schedule.
void TestMatchSpeech::eachHalfTellsAGoalThenItsWhistle_data()
{
    QTest::addColumn<int>("seed");
    for (int seed : {17, 5, 99, 2024, 31337, 8})
        QTest::addRow("seed %d", seed) << seed;
}

void TestMatchSpeech::eachHalfTellsAGoalThenItsWhistle()
{
    QFETCH(int, seed);
    GameFolder folder;
    startSeason();
    rnd::seed(quint64(seed));
    int recorded = 0;
    screen<partido>().resultRecorder = [&](const matchday::MatchResult &) { ++recorded; return Status(); };
    onMatchHeard([&](partido &p, Reader &reader) {
        reader.context = [&p] { return goalNewsShown(p); };
        int halves = 0;
        for (const QString &word : {QStringLiteral("Descanso"), QStringLiteral("Final")}) {
            QPushButton *next = word == "Descanso" ? p.cmdStart.get() : p.cmdSalir.get();
            const QString kickOff = word == "Descanso" ? "Primera parte en juego" : "Segunda parte en juego";
            const int start = reader.now();
            press(Qt::Key_Return);
            QVERIFY(p.Timer1->isEnabled());
            QCOMPARE(focused(), static_cast<QWidget *>(p.Combo1));
            const int whistleAt = playToWhistle(p, reader);
            QVERIFY(whistleAt >= 0);
            const QString whistle = word + ": " + score(p);
            reader.finish();
            const QString wrong = checkHalf(reader.since(start), kickOff, whistle, next, whistleAt);
            QVERIFY2(wrong.isEmpty(), qPrintable(QString("%1: %2").arg(word, wrong)));
            QCOMPARE(focused(), static_cast<QWidget *>(next));
            ++halves;
        }
        QCOMPARE(halves, 2);
        QVERIFY(p.matchOver());
        // Return right after "Final" leaves.
        press(Qt::Key_Return);
        QCOMPARE(recorded, 1);
        QVERIFY(!p.isShown());
    });
    QCOMPARE(recorded, 1);
}

// Down on the defence combo during play is answered at once, and the goals
// are told again after that answer, before the whistle.
void TestMatchSpeech::newsPicksUpAfterAKey()
{
    GameFolder folder;
    startSeason();
    onMatchHeard([](partido &p, Reader &reader) {
        reader.context = [&p] { return goalNewsShown(p); };
        press(Qt::Key_Return);
        QCOMPARE(focused(), static_cast<QWidget *>(p.Combo1));
        const QString before = p.Combo1->currentText();
        int answeredAt = -1;
        const int whistleAt = playToWhistle(p, reader, [&](int tick) {
            if (tick == 10) {
                press(Qt::Key_Down);
                answeredAt = reader.now();
            }
        });
        QVERIFY(whistleAt > 0);
        QVERIFY(p.Combo1->currentText() != before);
        reader.finish();
        const QList<Reader::Said> after = reader.since(answeredAt);
        QVERIFY(after.size() >= 3);
        QCOMPARE(after.first().text, p.Combo1->currentText());
        const int free = answeredAt + platform::Announcer::speakingMs(after.first().text);
        QCOMPARE(after.at(1).at, free);
        QCOMPARE(after.at(1).text, after.at(1).context);
        QVERIFY2(after.at(1).at + platform::Announcer::speakingMs(after.at(1).text) <= after.last().at,
                 "the goal after the key was cut short by the whistle");
        QCOMPARE(after.last().text, "Descanso: " + score(p));
        p.window()->close();
    });
}

// At the whistle, with a goal still being said, the player goes on to JUGAR
// by keys and starts the second half: the whistle is said once the last key
// is answered, before any goal of the second half, and never lost.
void TestMatchSpeech::whistleWaitsOnlyForTheKeysAnswer()
{
    GameFolder folder;
    startSeason();
    onMatchHeard([](partido &p, Reader &reader) {
        press(Qt::Key_Return);
        QVERIFY(playToWhistle(p, reader) > 0);
        const QString whistle = "Descanso: " + score(p);
        const int said = reader.heard.size();
        // The keys come before the whistle could be said.
        QVERIFY2(reader.heard.last().text != whistle, "the whistle came with the reader free: pick another seed");
        QCOMPARE(focused(), static_cast<QWidget *>(p.Combo1));
        press(Qt::Key_Tab);
        press(Qt::Key_Tab);
        QCOMPARE(focused(), static_cast<QWidget *>(p.cmdStart));
        press(Qt::Key_Return);
        QVERIFY(p.Timer1->isEnabled());
        const int keyAt = reader.now();
        const int answered = reader.freeAt();
        // Return's answer is JUGAR's: the second half is under way.
        const QString kickOff = "Segunda parte en juego";
        QCOMPARE(answered, keyAt + platform::Announcer::speakingMs(kickOff));
        QCOMPARE(reader.heard.size(), said + 1);
        QCOMPARE(reader.heard.last().text, kickOff);
        const int whistleAt = playToWhistle(p, reader);
        QVERIFY(whistleAt > 0);
        reader.finish();
        const QList<Reader::Said> heard = reader.since(keyAt);
        QVERIFY(heard.size() >= 3);
        QCOMPARE(heard.at(1).text, whistle);
        QCOMPARE(heard.at(1).at, answered);
        // Play had gone on: the whistle leaves the focus where JUGAR put it.
        QCOMPARE(heard.at(1).focus, static_cast<QWidget *>(p.Combo1));
        QCOMPARE(heard.last().text, "Final: " + score(p));
        QCOMPARE(focused(), static_cast<QWidget *>(p.cmdSalir));
        int whistles = 0;
        for (const Reader::Said &h : reader.heard)
            whistles += isWhistle(h.text);
        QCOMPARE(whistles, 2);
        p.window()->close();
    });
}

// A player who takes the focus elsewhere during play keeps it there at the
// whistles, which are told all the same.
void TestMatchSpeech::focusMovedByThePlayerStays()
{
    GameFolder folder;
    startSeason();
    onMatchHeard([](partido &p, Reader &reader) {
        for (const QString &word : {QStringLiteral("Descanso"), QStringLiteral("Final")}) {
            for (int i = 0; i < 30 && focused() != p.cmdStart; ++i)
                press(Qt::Key_Tab);
            QCOMPARE(focused(), static_cast<QWidget *>(p.cmdStart));
            press(Qt::Key_Return);
            QCOMPARE(focused(), static_cast<QWidget *>(p.Combo1));
            press(Qt::Key_Tab);
            QCOMPARE(focused(), static_cast<QWidget *>(p.DataCombo1));
            QVERIFY(playToWhistle(p, reader) > 0);
            reader.finish();
            QCOMPARE(reader.heard.last().text, word + ": " + score(p));
            QCOMPARE(focused(), static_cast<QWidget *>(p.DataCombo1));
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
        // Reviewed by keys afterwards, back from wherever the match left the focus.
        for (int i = 0; i < 30 && focused() != p.list2; ++i)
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
// The home digits say the whole score, clubs and all: the away digits and
// the clubs' plates on that line say nothing again.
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
            for (QLabel *l : {p.lblMarcador[0], p.lblmin.get()}) {
                const QString read = QAccessible::queryAccessibleInterface(l)->text(QAccessible::Name);
                const QString wanted = l == p.lblmin ? minute : score;
                if (read != wanted || l->accessibleName() != wanted)
                    return QString("read \"%1\", named \"%2\", not \"%3\"").arg(read, l->accessibleName(), wanted);
            }
            for (QLabel *l : {p.lblMarcador[1], p.lblEquipoLoc[0], p.lblEquipoVis[0]})
                if (const QString read = QAccessible::queryAccessibleInterface(l)->text(QAccessible::Name);
                    !read.isEmpty())
                    return QString("\"%1\" said again beside the score").arg(read);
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

// A substitution made by keys while the match runs: each pick is told with
// its row and player, CAMBIAR with one pick says what is missing and
// changes nothing, and with both tells who came on for whom; the focus
// stays where each key put it and no box is shown.
void TestMatchSpeech::substitutionHeardByKeys()
{
    GameFolder folder;
    startSeason();
    onMatchHeard([](partido &p, Reader &reader) {
        press(Qt::Key_Return);
        QVERIFY(p.Timer1->isEnabled());
        const QString keeper = p.row(0)[0]->text();
        const QString sub = p.row(7)[0]->text();
        // A key, then a tick of play: what the key was answered with, if
        // the announcer answered it.
        const auto keyThenTick = [&](Qt::Key k) -> QString {
            const int before = reader.heard.size();
            press(k);
            QWidget *const on = focused();
            const int at = reader.now();
            reader.pass(kTickMs);
            p.Timer1->fire();
            [&] { QCOMPARE(focused(), on); }();
            for (const Reader::Said &h : reader.heard.mid(before))
                if (h.at == at)
                    return h.text;
            return QString();
        };
        keyThenTick(Qt::Key_Tab);
        keyThenTick(Qt::Key_Tab);
        QCOMPARE(focused(), static_cast<QWidget *>(p.lblPosicion[0]));
        QCOMPARE(keyThenTick(Qt::Key_Return), "PORTERO: " + keeper);
        QCOMPARE(p.pickedCourtRow(), 0);
        for (int i = 0; i < 14; ++i)
            keyThenTick(Qt::Key_Tab);
        QCOMPARE(focused(), static_cast<QWidget *>(p.cmdCambiar));
        QCOMPARE(keyThenTick(Qt::Key_Return), QString("Falta el suplente que entra."));
        QCOMPARE(p.row(0)[0]->text(), keeper);
        for (int i = 0; i < 7; ++i)
            keyThenTick(Qt::Key_Backtab);
        QCOMPARE(focused(), static_cast<QWidget *>(p.lblPosicion[7]));
        QCOMPARE(keyThenTick(Qt::Key_Return), "SUPLENTE 1: " + sub);
        for (int i = 0; i < 7; ++i)
            keyThenTick(Qt::Key_Tab);
        QCOMPARE(focused(), static_cast<QWidget *>(p.cmdCambiar));
        QCOMPARE(keyThenTick(Qt::Key_Return), QString("PORTERO: entra %1 por %2").arg(sub, keeper));
        QCOMPARE(p.row(0)[0]->text(), sub);
        QCOMPARE(p.row(7)[0]->text(), keeper);
        QCOMPARE(focused(), static_cast<QWidget *>(p.cmdCambiar));
        QVERIFY(testing::shownMessages().isEmpty());
        playOut(p);
        p.window()->close();
    });
}

// CAMBIAR without both picks changes nothing and says what is still missing.
void TestMatchSpeech::cambiarSaysWhatIsMissing_data()
{
    QTest::addColumn<int>("court");
    QTest::addColumn<int>("bench");
    QTest::addColumn<QString>("said");
    QTest::newRow("a court row only") << 3 << -1 << "Falta el suplente que entra.";
    QTest::newRow("a substitute only") << -1 << 12 << "Falta el titular que sale.";
    QTest::newRow("nothing picked") << -1 << -1 << "Faltan el titular que sale y el suplente que entra.";
}

void TestMatchSpeech::cambiarSaysWhatIsMissing()
{
    QFETCH(int, court);
    QFETCH(int, bench);
    QFETCH(QString, said);
    GameFolder folder;
    startSeason();
    onMatchHeard([&](partido &p, Reader &reader) {
        QStringList names;
        for (int i = 0; i < matchday::SquadRows; ++i)
            names << p.row(i)[0]->text();
        for (int row : {court, bench})
            if (row >= 0) {
                drive::click(p.lblPosicion[std::size_t(row)]);
                reader.pass(100);
            }
        reader.finish();
        drive::click(p.cmdCambiar);
        QCOMPARE(reader.heard.last().text, said);
        for (int i = 0; i < matchday::SquadRows; ++i)
            QCOMPARE(p.row(i)[0]->text(), names.at(i));
        QCOMPARE(p.pickedCourtRow(), court);
        QCOMPARE(p.pickedBenchRow(), bench);
        QVERIFY(testing::shownMessages().isEmpty());
        playOut(p);
        p.window()->close();
    });
}

QTEST_MAIN(TestMatchSpeech)
#include "tst_matchspeech.moc"
