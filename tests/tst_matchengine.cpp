/*
 * Drives the match engine through scripted and seeded matches to check its commentary lines,
 * scores, shot counts, possession rounding, whistles and squad exchanges. Scripted tests give the
 * engine a ScriptedDraws, so each random draw comes from a list built by attack() and
 * quietCalls(). They then check both the resulting Step and the requests the draws recorded.
 * Statistical tests seed rnd instead and play whole matches on the engine's own draws, checking
 * invariants over many runs. Database tests open a GameFolder, fill a career through matchfixture
 * and build setups with readSetup or MatchEngine::fromDatabase.
 */
#include "engine.h"
#include "gamedb.h"
#include "gamefolder.h"
#include "matchfixture.h"
#include "random.h"
#include "scripteddraws.h"

#include <QTest>
#include <map>

using namespace matchday;

namespace {

// Fifteen spaces that the user's 7-m lines end with; the rival's 7-m goal line has none, as the
// rows of outcomeLines expect.
const QString kPad(15, u' ');

// A panel of fourteen named players, all rated `rating`, with a rival side of
// three field players and a keeper.
MatchSetup fixture(int rating = 100, bool userAtHome = true)
{
    MatchSetup s;
    s.home = "LOCAL";
    s.away = "VISITANTE";
    s.userAtHome = userAtHome;
    // Every row gets the same rating, so which row shoots never changes whether a shot scores; the
    // last field is the row's goals text, goals over shots.
    for (int i = 0; i < SquadRows; ++i)
        s.rows[std::size_t(i)] = {QStringLiteral("Jugador %1").arg(i), "Central", QString::number(rating), "0/0"};
    // Rival shooters are all rated 90, so in a scripted rival attack a threshold of 90 scores and
    // 91 does not.
    s.rivalShooters = {{11, "Rival Once", 90}, {12, "Rival Doce", 90}, {13, "Rival Trece", 90}};
    s.rivalKeeper = "Portero Rival";
    return s;
}

// One attack's draws: side, shooter, clock (1 keeps the minute), threshold,
// then the goal kind or the miss.
QList<int> attack(bool user, int shooter, int clock, int threshold, int outcome)
{
    // A threshold at or under the shooter's rating scores: with fixture(100), 100 gives a goal and
    // 101 a save. A clock of 2 or 3 moves the minute on by one, so "user save" (clock 1) reads (0)
    // and "user miss" (clock 3) reads (1).
    return {user ? 1 : 2, shooter, clock, threshold, outcome};
}

// Calls that only move the clock: the user's missed shots.
QList<int> quietCalls(int n)
{
    QList<int> out;
    for (int i = 0; i < n; ++i)
        out << attack(true, 1, 2, 155, 2);
    return out;
}

// Counts read from a match's lines: goal lines per side, indexed by the Home/Away value, and how
// many half-time and full-time whistles appeared.
struct Tally {
    int goalLines[2] = {0, 0};
    int halfTime = 0;
    int final = 0;
};

} // namespace

class TestMatchEngine : public QObject {
    Q_OBJECT

private slots:
    // Seeds rnd before any test runs, so draws taken before a test sets its own seed repeat from
    // run to run.
    void initTestCase() { rnd::seed(9); }

    void outcomeLines_data();
    void outcomeLines();
    void missWithoutOutcomeCountsAShot();
    void ratingDecidesTheShot_data();
    void ratingDecidesTheShot();
    void possessionRoundsHalvesToEven_data();
    void possessionRoundsHalvesToEven();
    void whistles();
    void keeperAndBenchNeverShoot();
    void substituteShootsAfterExchange();
    void keeperExchangeNamesTheNewKeeper();
    void noRivalShooterPlaysNoRivalAttack();
    void noRivalKeeperGivesAnEmptyName();
    void rivalShootersFromTheDatabase();
    void rivalShooterIsUniform();
    void sidesByNameIgnoringCase_data();
    void sidesByNameIgnoringCase();
    void shippedMatchesKeepTheirInvariants();
    void sameSeedSameMatch();
};

void TestMatchEngine::outcomeLines_data()
{
    QTest::addColumn<QList<int>>("draws");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("colour");
    // Colours are held as ints so the data table can carry them.
    const int user = int(LineColour::User), rival = int(LineColour::Rival);
    // Threshold 100 equals the rating, so outcome 1 is a goal with code 0; shooter 3 is user row
    // 3.
    QTest::newRow("user goal") << attack(true, 3, 2, 100, 1) << 0 << "(1)->Gol de Jugador 3" << user;
    // Under the rating, outcome 2 gives the 7-m goal, code 4, and its line carries kPad.
    QTest::newRow("user 7-m goal") << attack(true, 6, 2, 1, 2) << 4 << "(1)->Gol de 7m. de Jugador 6" + kPad << user;
    // 101 is one over the rating, so outcome 1 becomes a save, code 1, and clock 1 leaves the
    // minute at 0.
    QTest::newRow("user save") << attack(true, 2, 1, 101, 1) << 1 << "(0)->Parada de Portero Rival" << user;
    QTest::newRow("user miss") << attack(true, 2, 3, 155, 2) << 2 << "(1)->Lanzamiento fallado por Jugador 2" << user;
    QTest::newRow("user keeper stops")
        << attack(true, 4, 2, 155, 3) << 3 << "(1)->Portero Rival para el Lanzamiento de Jugador 4" << user;
    QTest::newRow("user 7-m stopped")
        << attack(true, 5, 2, 155, 5) << 5 << "(1)->Portero Rival para 7m de Jugador 5" + kPad << user;
    // Rival shooter draws count from 1 in the list: 1 is Rival Once, 2 Rival Doce, 3 Rival Trece.
    QTest::newRow("rival goal") << attack(false, 2, 2, 90, 1) << 0 << "(1)->Gol de Rival Doce" << rival;
    QTest::newRow("rival 7-m goal") << attack(false, 1, 2, 5, 2) << 4 << "(1)->Gol de 7m. de Rival Once" << rival;
    // One over the rival's 90: unlike the user's save, this line names the rival shooter rather
    // than a keeper.
    QTest::newRow("rival save names its own shooter")
        << attack(false, 3, 2, 91, 1) << 1 << "(1)->Parada de Rival Trece" << rival;
    // When a rival shot is stopped, the keeper named is the player in user row 0.
    QTest::newRow("rival keeper stops")
        << attack(false, 1, 2, 155, 3) << 3 << "(1)->Jugador 0 para el Lanzamiento de Rival Once" << rival;
    QTest::newRow("rival 7-m stopped")
        << attack(false, 2, 2, 155, 5) << 5 << "(1)->Jugador 0 para 7m de Rival Doce" << rival;
}

void TestMatchEngine::outcomeLines()
{
    QFETCH(QList<int>, draws);
    QFETCH(int, code);
    QFETCH(QString, line);
    QFETCH(int, colour);
    ScriptedDraws d;
    d.script = draws;
    MatchEngine e(fixture(100), &d);
    const Step s = e.step();
    // The step must use up every scripted draw.
    QVERIFY(d.script.isEmpty());
    // ScriptedDraws records each request, and the first value of the side, clock and threshold
    // requests must be 2, 3 and 155.
    QCOMPARE(d.asked.first().first, 2);
    QCOMPARE(d.asked.at(2).first, 3);
    QCOMPARE(d.asked.at(3).first, 155);
    QVERIFY(s.attack);
    QCOMPARE(s.code, code);
    QVERIFY(s.line);
    QCOMPARE(s.line->text, line);
    QCOMPARE(int(s.line->colour), colour);
    const bool goal = code == 0 || code == 4;
    // A first draw of 1 means the user attacked.
    const int side = draws.first() == 1 ? e.userSide() : e.rivalSide();
    // What the news is built from: the attacking side, and whether it scored.
    QCOMPARE(s.side, side);
    QCOMPARE(s.goal, goal);
    // One attack decides the whole state: one shot for the attacking side, a goal only for codes 0
    // and 4, and all of the possession.
    QCOMPARE(e.score(side), goal ? 1 : 0);
    QCOMPARE(e.goalsText(side), QString(goal ? "1/1" : "0/1"));
    QCOMPARE(e.goalsText(1 - side), QString("0/0"));
    QCOMPARE(e.possession(side), 100);
    QCOMPARE(e.possession(1 - side), 0);
    // Only user rows keep per-player goals text, and the shooter draw indexes the row directly.
    if (draws.first() == 1)
        QCOMPARE(e.row(draws.at(1)).goals, QString(goal ? "1/1" : "0/1"));
}

void TestMatchEngine::missWithoutOutcomeCountsAShot()
{
    ScriptedDraws d;
    // Outcome 4 after a missed threshold gives a shot with no line and code -1; the second attack
    // is the rival's.
    d.script = attack(true, 2, 2, 155, 4) + attack(false, 1, 2, 155, 4);
    MatchEngine e(fixture(), &d);
    const Step first = e.step();
    QVERIFY(first.attack);
    QVERIFY(!first.line);
    QCOMPARE(first.code, -1);
    QVERIFY(!first.goal);
    QCOMPARE(first.side, Home);
    QCOMPARE(e.goalsText(Home), QString("0/1"));
    QCOMPARE(e.row(2).goals, QString("0/1"));
    QCOMPARE(e.possession(Home), 100);
    e.step();
    QCOMPARE(e.goalsText(Away), QString("0/1"));
    // One attack each splits possession 50/50.
    QCOMPARE(e.possession(Home), 50);
    QCOMPARE(e.possession(Away), 50);
}

void TestMatchEngine::ratingDecidesTheShot_data()
{
    QTest::addColumn<int>("rating");
    QTest::addColumn<bool>("alwaysScores");
    QTest::addColumn<bool>("neverScores");
    // Ratings at or over 155 must turn every shot into a goal, and ratings at or under 0 must turn
    // none, including values past both ends.
    QTest::newRow("155 always") << 155 << true << false;
    QTest::newRow("200 always") << 200 << true << false;
    QTest::newRow("0 never") << 0 << false << true;
    QTest::newRow("-5 never") << -5 << false << true;
}

void TestMatchEngine::ratingDecidesTheShot()
{
    QFETCH(int, rating);
    QFETCH(bool, alwaysScores);
    QFETCH(bool, neverScores);
    rnd::seed(77);
    // Twenty whole matches on one seed. Each must have at least one user shot, or the score
    // comparisons would prove nothing.
    for (int match = 0; match < 20; ++match) {
        MatchEngine e(fixture(rating));
        playWholeMatch(e);
        const int us = e.userSide();
        QVERIFY(e.shots(us) > 0);
        if (alwaysScores)
            QCOMPARE(e.score(us), e.shots(us));
        if (neverScores)
            QCOMPARE(e.score(us), 0);
    }
}

void TestMatchEngine::possessionRoundsHalvesToEven_data()
{
    QTest::addColumn<int>("userAttacks");
    QTest::addColumn<int>("allAttacks");
    QTest::addColumn<int>("userShare");
    // Halves round to even: 1 of 8 is 12.5% and gives 12, 3 of 8 is 37.5% and gives 38, and 5 of 8
    // is 62.5% and gives 62; 1 of 3 is 33.3% and rounds down to 33.
    QTest::newRow("1 of 8") << 1 << 8 << 12;
    QTest::newRow("3 of 8") << 3 << 8 << 38;
    QTest::newRow("1 of 3") << 1 << 3 << 33;
    QTest::newRow("5 of 8") << 5 << 8 << 62;
    QTest::newRow("1 of 1") << 1 << 1 << 100;
}

void TestMatchEngine::possessionRoundsHalvesToEven()
{
    QFETCH(int, userAttacks);
    QFETCH(int, allAttacks);
    QFETCH(int, userShare);
    // Each case runs in both orders of user and rival attacks, so the share can't depend on order.
    // When every attack is the user's, the reverse is skipped because it would change nothing.
    for (bool userLast : {true, false}) {
        ScriptedDraws d;
        QList<bool> order;
        for (int i = 0; i < allAttacks; ++i)
            order << (i < userAttacks);
        if (!userLast && userAttacks < allAttacks)
            std::reverse(order.begin(), order.end());
        for (bool user : order)
            d.script << attack(user, 1, 1, 155, 2);
        // The user plays away here, so shares are read through userSide() and rivalSide(); every
        // attack misses, so no score changes.
        MatchEngine e(fixture(50, false), &d);
        for (int i = 0; i < allAttacks; ++i)
            e.step();
        QCOMPARE(e.possession(e.userSide()), userShare);
        QCOMPARE(e.possession(e.rivalSide()), 100 - userShare);
    }
}

void TestMatchEngine::whistles()
{
    ScriptedDraws d;
    // Twenty-nine missed user shots move the minute from 0 to 29.
    d.script = quietCalls(29);
    // The half-time call: its side and shooter are dropped.
    d.script << 2 << 1 << 2;
    MatchEngine e(fixture(), &d);
    for (int i = 0; i < 29; ++i)
        e.step();
    QCOMPARE(e.minute(), 29);
    QCOMPARE(e.goalsText(Home), QString("0/29"));
    Step half = e.step();
    QCOMPARE(half.whistle, Whistle::HalfTime);
    QVERIFY(!half.attack);
    QVERIFY(!half.goal);
    QCOMPARE(half.side, -1);
    QCOMPARE(half.line->text, QString("(30)-> Descanso :0-0"));
    QCOMPARE(half.line->colour, LineColour::Whistle);
    // The half-time call itself moves the minute: the whistle is stamped (30) and minute() already
    // reads 31.
    QCOMPARE(e.minute(), 31);
    QCOMPARE(e.clock(), 30);
    QCOMPARE(e.goalsText(Away), QString("0/0"));
    QCOMPARE(e.goalsText(Home), QString("0/29"));

    // The clock stands: the next line reads 31 while the board shows 30.
    d.script = attack(false, 1, 1, 1, 1);
    Step next = e.step();
    QCOMPARE(next.line->text, QString("(31)->Gol de Rival Once"));
    QCOMPARE(next.whistle, Whistle::None);
    QVERIFY(next.goal);
    QCOMPARE(next.side, Away);
    QCOMPARE(e.clock(), 30);
    QVERIFY(!e.over());

    // Twenty-eight more calls bring the minute to 59, and the full-time call, like half-time,
    // takes only side, shooter and clock.
    d.script = quietCalls(28);
    for (int i = 0; i < 28; ++i)
        e.step();
    QCOMPARE(e.minute(), 59);
    // The full-time line at 60 carries the 0-1 from the rival goal.
    d.script = {1, 1, 2};
    Step final = e.step();
    QCOMPARE(final.whistle, Whistle::FullTime);
    QCOMPARE(final.line->text, QString("(60)-> Final :0-1"));
    QVERIFY(!final.goal);
    // The word a whistle's news gives it is the one its line shows.
    QVERIFY(half.line->text.contains("-> " + whistleWord(half.whistle) + " :"));
    QVERIFY(final.line->text.contains("-> " + whistleWord(final.whistle) + " :"));
    QVERIFY(whistleWord(Whistle::None).isEmpty());
    QVERIFY(e.over());
    // Size of the request log before one more step, compared after it.
    const int asked = d.asked.size();
    QVERIFY(!e.step().line);
    QCOMPARE(d.asked.size(), asked); // nothing after the final whistle
}

void TestMatchEngine::keeperAndBenchNeverShoot()
{
    rnd::seed(3);
    for (int match = 0; match < 30; ++match) {
        // Alternates userAtHome so that both home and away user sides are played.
        MatchEngine e(fixture(120, match % 2 == 0));
        playWholeMatch(e);
        int goals = 0, shots = 0;
        for (int i = 0; i < SquadRows; ++i) {
            const QStringList gs = e.row(i).goals.split('/');
            // Row 0 and every row from CourtRows on must stay at 0/0; only the rows between may
            // shoot, and their totals must equal the side's score and shots.
            if (i == 0 || i >= CourtRows) {
                QCOMPARE(e.row(i).goals, QString("0/0"));
                continue;
            }
            goals += gs[0].toInt();
            shots += gs[1].toInt();
        }
        QCOMPARE(goals, e.score(e.userSide()));
        QCOMPARE(shots, e.shots(e.userSide()));
    }
}

void TestMatchEngine::substituteShootsAfterExchange()
{
    ScriptedDraws d;
    // Threshold 1 with outcome 1 scores for whoever sits in row 3.
    d.script = attack(true, 3, 2, 1, 1);
    MatchEngine e(fixture(), &d);
    e.step();
    QCOMPARE(e.row(3).goals, QString("1/1"));
    // exchange swaps the two rows whole, name and goals text alike.
    e.exchange(3, 9);
    QCOMPARE(e.row(3).name, QString("Jugador 9"));
    QCOMPARE(e.row(9).goals, QString("1/1")); // his goal goes with him to the bench
    d.script = attack(true, 3, 2, 1, 1);
    const Step s = e.step();
    QCOMPARE(s.line->text, QString("(2)->Gol de Jugador 9"));
    // Row 3's goals text now counts Jugador 9's own goal, while row 9 keeps Jugador 3's.
    QCOMPARE(e.row(3).goals, QString("1/1"));
    QCOMPARE(e.row(9).goals, QString("1/1"));
    QCOMPARE(e.score(e.userSide()), 2);
    // Two exchanges of one pair put both rows back.
    e.exchange(3, 9);
    e.exchange(3, 9);
    // Row 3 ends as it was after the first exchange, holding Jugador 9.
    QCOMPARE(e.row(3).name, QString("Jugador 9"));
}

void TestMatchEngine::keeperExchangeNamesTheNewKeeper()
{
    ScriptedDraws d;
    d.script = attack(false, 1, 2, 155, 3);
    MatchEngine e(fixture(), &d);
    // Row 0 is the keeper row, so the rival's keeper-stop line names whoever sits there now.
    e.exchange(0, 8);
    QCOMPARE(e.step().line->text, QString("(1)->Jugador 8 para el Lanzamiento de Rival Once"));
    // The old keeper now on court can shoot.
    e.exchange(4, 8);
    // Row 8 held Jugador 0 after the first exchange; swapping it with row 4 puts him where shooter
    // draw 4 finds him.
    d.script = attack(true, 4, 2, 1, 1);
    QCOMPARE(e.step().line->text, QString("(2)->Gol de Jugador 0"));
}

void TestMatchEngine::noRivalShooterPlaysNoRivalAttack()
{
    MatchSetup s = fixture();
    s.rivalShooters.clear();
    ScriptedDraws d;
    d.script = {2, 2}; // rival side: no shooter draw, the clock moves
    MatchEngine e(s, &d);
    const Step step = e.step();
    QVERIFY(!step.attack);
    QVERIFY(!step.line);
    QCOMPARE(e.minute(), 1);
    // Only the side and clock draws were requested.
    QCOMPARE(d.asked.size(), 2);
    rnd::seed(5);
    MatchEngine whole(s);
    playWholeMatch(whole);
    QVERIFY(whole.over());
    // Over a whole match the rival never shoots, so the user holds all the possession.
    QCOMPARE(whole.shots(whole.rivalSide()), 0);
    QVERIFY(whole.shots(whole.userSide()) > 0);
    QCOMPARE(whole.possession(whole.userSide()), 100);
}

void TestMatchEngine::noRivalKeeperGivesAnEmptyName()
{
    MatchSetup s = fixture();
    s.rivalKeeper.clear();
    ScriptedDraws d;
    d.script = attack(true, 1, 2, 155, 1) + attack(true, 1, 2, 155, 3);
    MatchEngine e(s, &d);
    // Threshold 155 misses at rating 100. Outcome 1 then gives a save naming the empty keeper, and
    // outcome 3 gives a keeper-stop line that starts with the empty name.
    QCOMPARE(e.step().line->text, QString("(1)->Parada de "));
    QCOMPARE(e.step().line->text, QString("(2)-> para el Lanzamiento de Jugador 1"));
}

void TestMatchEngine::rivalShootersFromTheDatabase()
{
    GameFolder folder;
    QVERIFY(folder.ok());
    QVERIFY(matchfixture::setCareer(1));
    QVERIFY(matchfixture::fillSquad(1));
    // The players' row count, used below to build an id past every player's id.
    const int n = db::scalar("select count(*) from jugadores").value().toInt();
    EXEC_OK("delete from jugar");
    // Of these rows only Bea and Cris become shooters. Ana, the capitals keeper, gives the keeper
    // name. Fran's lower-case keeper row is not a shooter, Dani's duplicated id drops both his
    // rows, and Eva's id is out of range.
    const QVariantList rows[] = {
        {2, 5, "Ana", "Keeper", 80, "PORTERO", 1},          // a keeper in capitals
        {2, 6, "Bea", "Uno", 81, "Pivote", 6},
        {2, 7, "Cris", "Dos", 82, "Central", 7},
        {2, 8, "Dani", "Doble", 83, "Lateral Derecho", 5},
        {2, 8, "Dani", "Copia", 83, "Extremo Derecho", 3},  // two rows for one id: no one
        {2, n + 1, "Eva", "Fuera", 84, "Lateral Izquierdo", 4}, // beyond the players' ids
        {2, 9, "Fran", "Minúsculas", 85, "portero", 1},     // another keeper, lower case
    };
    for (const QVariantList &r : rows)
        EXEC_OK("insert into jugar values(?,?,?,?,?,?,?)", r);
    auto setup = readSetup(matchfixture::clubName(1), matchfixture::clubName(2));
    QVERIFY2(setup.ok(), qPrintable(setup.error()));
    QStringList names;
    for (const RivalPlayer &p : setup.value().rivalShooters)
        names << p.name;
    QCOMPARE(names, QStringList({"Bea Uno", "Cris Dos"}));
    QCOMPARE(setup.value().rivalKeeper, QString("Ana Keeper"));
    // Club 1 is the career's club and is passed as home.
    QVERIFY(setup.value().userAtHome);
    QCOMPARE(setup.value().rows[0].goals, QString("0/0"));
    // Squad rows follow miequipo's orden, so row 13 is orden 14.
    QCOMPARE(setup.value().rows[13].name,
             db::scalar("select Nombre || ' ' || Apellidos from miequipo where orden=14").value().toString());
}

void TestMatchEngine::rivalShooterIsUniform()
{
    rnd::seed(11);
    MatchSetup s = fixture();
    std::map<QString, int> seen;
    for (int match = 0; match < 100; ++match) {
        MatchEngine e(s);
        while (!e.over()) {
            const Step step = e.step();
            // The rival line kinds in outcomeLines end with the shooter's name, so endsWith
            // credits each line to exactly one shooter.
            if (step.line && step.line->colour == LineColour::Rival)
                for (const RivalPlayer &p : s.rivalShooters)
                    if (step.line->text.endsWith(p.name))
                        ++seen[p.name];
        }
    }
    int total = 0;
    for (const auto &[name, count] : seen)
        total += count;
    QCOMPARE(int(seen.size()), 3);
    for (const auto &[name, count] : seen) {
        const double share = double(count) / total;
        // With three shooters each share should be near one third; 0.30 to 0.37 over 100 matches
        // leaves room for chance.
        QVERIFY2(share > 0.30 && share < 0.37, qPrintable(QString("%1: %2").arg(name).arg(share)));
    }
}

void TestMatchEngine::sidesByNameIgnoringCase_data()
{
    QTest::addColumn<QString>("home");
    QTest::addColumn<bool>("userAtHome");
    // The name matches ignoring case, accented letters included, so the lower-case form still puts
    // the user's club at home.
    QTest::newRow("same") << "CAJA ESPAÑA ADEMAR DE LEÓN" << true;
    QTest::newRow("lower, accents") << "caja españa ademar de león" << true;
    QTest::newRow("other club") << "F.C. BARCELONA" << false;
}

void TestMatchEngine::sidesByNameIgnoringCase()
{
    QFETCH(QString, home);
    QFETCH(bool, userAtHome);
    GameFolder folder;
    QVERIFY(matchfixture::setCareer(3));
    QVERIFY(matchfixture::fillSquad(3));
    auto setup = readSetup(home, "BM ALTEA");
    QVERIFY(setup.ok());
    QCOMPARE(setup.value().userAtHome, userAtHome);
    MatchEngine e(setup.value());
    QCOMPARE(e.userSide(), userAtHome ? Home : Away);
}

void TestMatchEngine::shippedMatchesKeepTheirInvariants()
{
    GameFolder folder;
    QVERIFY(folder.ok());
    rnd::seed(2024);
    long long goals = 0;
    int sides = 0;
    for (int club = 1; club <= 16; ++club) {
        // Each club meets the next one, with 16 wrapping around to 1.
        const int rival = club % 16 + 1;
        QVERIFY(matchfixture::setCareer(club));
        QVERIFY(matchfixture::fillSquad(club));
        QVERIFY(matchfixture::fillRival(rival));
        for (int match = 0; match < 6; ++match) {
            // Even-numbered matches are at home and odd ones away, three of each.
            const bool home = match % 2 == 0;
            auto engine = MatchEngine::fromDatabase(matchfixture::clubName(home ? club : rival),
                                                    matchfixture::clubName(home ? rival : club));
            QVERIFY(engine.ok());
            MatchEngine e = std::move(engine).value();
            QCOMPARE(e.userSide(), home ? Home : Away);
            Tally t;
            int attacks = 0;
            while (!e.over()) {
                // Scores before the step, so the step's goal flag can be checked against the
                // change.
                const int before[2] = {e.score(Home), e.score(Away)};
                const Step s = e.step();
                attacks += s.attack;
                // A step's goal and side are exactly the score's change.
                QCOMPARE(s.attack, s.side == Home || s.side == Away);
                for (int side : {Home, Away})
                    QCOMPARE(e.score(side) - before[side], s.goal && s.side == side ? 1 : 0);
                QCOMPARE(s.goal, s.code == 0 || s.code == 4);
                if (!s.line)
                    continue;
                if (s.whistle == Whistle::HalfTime)
                    ++t.halfTime;
                if (s.whistle == Whistle::FullTime)
                    ++t.final;
                // Goal lines are credited by colour: User colour goes to userSide(), any other to
                // rivalSide().
                if (s.line->text.contains("->Gol de")) {
                    const bool user = s.line->colour == LineColour::User;
                    ++t.goalLines[user ? e.userSide() : e.rivalSide()];
                }
            }
            QCOMPARE(t.halfTime, 1);
            QCOMPARE(t.final, 1);
            // Every attacking step counts as exactly one shot, and the two possession shares must
            // add up to 100.
            QCOMPARE(e.shots(Home) + e.shots(Away), attacks);
            QCOMPARE(e.possession(Home) + e.possession(Away), 100);
            for (int side : {Home, Away}) {
                QCOMPARE(t.goalLines[side], e.score(side));
                // A side's goals text is its score over attacks().
                QCOMPARE(e.goalsText(side), QStringLiteral("%1/%2").arg(e.score(side)).arg(e.attacks(side)));
                goals += e.score(side);
                ++sides;
            }
            int rowGoals = 0, rowShots = 0;
            // Court rows from 1 to below CourtRows, skipping keeper row 0.
            for (int i = 1; i < CourtRows; ++i) {
                rowGoals += e.row(i).goals.section('/', 0, 0).toInt();
                rowShots += e.row(i).goals.section('/', 1, 1).toInt();
            }
            QCOMPARE(rowGoals, e.score(e.userSide()));
            QCOMPARE(rowShots, e.shots(e.userSide()));
        }
    }
    const double mean = double(goals) / sides;
    // Mean goals per side over all 96 matches, which must fall between 20 and 32.
    QVERIFY2(mean >= 20 && mean <= 32, qPrintable(QString::number(mean)));
}

void TestMatchEngine::sameSeedSameMatch()
{
    GameFolder folder;
    QVERIFY(matchfixture::setCareer(5));
    QVERIFY(matchfixture::fillSquad(5));
    QVERIFY(matchfixture::fillRival(8));
    // Builds a fresh engine from the database on each call and collects every line, so two runs
    // compare whole commentaries.
    const auto play = [] {
        QStringList lines;
        auto e = MatchEngine::fromDatabase(matchfixture::clubName(5), matchfixture::clubName(8)).value();
        while (!e.over())
            if (auto s = e.step(); s.line)
                lines << s.line->text;
        return lines;
    };
    rnd::seed(42);
    const QStringList first = play();
    rnd::seed(42);
    QCOMPARE(play(), first);
    rnd::seed(43);
    // A different seed must change the commentary, showing that the draws come from rnd.
    QVERIFY(play() != first);
}

QTEST_GUILESS_MAIN(TestMatchEngine)
#include "tst_matchengine.moc"
