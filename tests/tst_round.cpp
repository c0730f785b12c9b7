/*
 * Tests matchday::recordResult, which writes the score of the user's league fixture, draws scores
 * for the rest of its round and updates the league table. It also tests clubStrength and
 * drawScore. userFixture reads club 1's fixture from the shipped liga_asobal, league wraps it into
 * a MatchResult of kind "LIGA", and dump snapshots the two tables a recording may write, so tests
 * can prove a call changed nothing. Each test opens a fresh GameFolder, and init seeds the
 * generator, so drawn scores repeat.
 */
#include "dbsnapshot.h"
#include "gamedb.h"
#include "gamefolder.h"
#include "newcareer.h"
#include "random.h"
#include "result.h"
#include "scoredraw.h"

#include <QTest>

using matchday::MatchResult;

namespace {

// One fixture of club 1: its idpartido, both club names, both club ids and its round.
struct UserFixture {
    QString id;
    QString home;
    QString away;
    int homeClub = 0;
    int awayClub = 0;
    int round = 0;
};

// The first-round fixture of club 1, read from the shipped league.
UserFixture userFixture(int round = 1)
{
    // Fixtures name clubs by draw number, so each side is joined through asobal.puesto_anterior to
    // a club id, and then to equipos for the name.
    auto r = db::select(
        "select l.idpartido, eh.NombreEquipo, ea.NombreEquipo, ah.teams, aa.teams from liga_asobal l "
        "join asobal ah on ah.puesto_anterior = l.pos_equipo_local join equipos eh on eh.idequipo = ah.teams "
        "join asobal aa on aa.puesto_anterior = l.pos_equipo_visitante join equipos ea on ea.idequipo = aa.teams "
        "where l.jornada = ? and (ah.teams = 1 or aa.teams = 1)",
        {round});
    // The first row is taken unchecked; a round without a fixture for club 1 would fail here.
    const QSqlRecord row = r.value().at(0);
    return {row.value(0).toString(), row.value(1).toString(), row.value(2).toString(),
            row.value(3).toInt(),    row.value(4).toInt(),    round};
}

// The round's fixtures and the league table, each in its own key's order:
// all that recording a result may write.
QStringList dump() { return dbsnapshot::asText({{"liga_asobal", "idpartido"}, {"asobal", "teams"}}); }

// Returns the six tallies in the order the userScore rows use: won, drawn, lost, for, against,
// points. The first column's name contains a space, hence the brackets.
QList<int> tableRow(int club)
{
    const QSqlRecord r = db::select("select [Partidos_ Ganados], Partidos_Empatados, Partidos_Perdidos, Goles_Favor, "
                                    "Goles_Contra, Puntos from asobal where teams=?",
                                    {club})
                             .value()
                             .at(0);
    QList<int> out;
    for (int i = 0; i < 6; ++i)
        out << r.value(i).toInt();
    return out;
}

// The kind is exactly "LIGA"; onlyExactlyLeague shows that any other spelling records nothing.
// Goals are passed as text.
MatchResult league(const UserFixture &f, const QString &homeGoals, const QString &awayGoals)
{
    return {QStringLiteral("LIGA"), f.id, f.home, f.away, homeGoals, awayGoals};
}

// Replaces club 17's players by two of the given ratings.
void ratings(int a, int b)
{
    // Club 17's players are deleted first, so its strength depends only on the two inserted.
    EXEC_OK("delete from jugadores where idequipo=17");
    // The placeholder binds the rating; the two rows differ in id and in the value after the
    // rating.
    EXEC_OK("insert into jugadores values(9001,17,'A','B',20,'Pivote',?,1,'España',1,1,0,0,0,0,0,1)", {a});
    EXEC_OK("insert into jugadores values(9002,17,'C','D',20,'Pivote',?,2,'España',1,1,0,0,0,0,0,1)", {b});
}

} // namespace

class TestRound : public QObject {
    Q_OBJECT

private slots:
    // Seed 11 before each test makes the other fixtures' drawn scores repeat.
    void init() { rnd::seed(11); }

    void userScore_data();
    void userScore();
    void wholeRoundScored();
    void onlyExactlyLeague_data();
    void onlyExactlyLeague();
    void secondCallChangesNothing();
    void failureMidwayChangesNothing();
    void clubFoundIgnoringCase();
    void strength_data();
    void strength();
    void strongerSideScores21To41_data();
    void strongerSideScores21To41();
    void sameSeedSameRound();
};

void TestRound::userScore_data()
{
    QTest::addColumn<QString>("homeGoals");
    QTest::addColumn<QString>("awayGoals");
    // won, drawn, lost, for, against, points of the home club, then the away club
    QTest::addColumn<QList<int>>("home");
    QTest::addColumn<QList<int>>("away");
    // A win gives the winner 2 points and the loser 0; a draw gives each side 1.
    QTest::newRow("30-25 home win") << "30" << "25" << QList<int>{1, 0, 0, 30, 25, 2} << QList<int>{0, 0, 1, 25, 30, 0};
    // Compared as text, "9" would beat "10"; the recording compares numbers, so the away side
    // wins.
    QTest::newRow("9-10 away win, compared as numbers") << "9" << "10" << QList<int>{0, 0, 1, 9, 10, 0}
                                                       << QList<int>{1, 0, 0, 10, 9, 2};
    // A 0-0 still counts as a played draw for both clubs.
    QTest::newRow("0-0 draw") << "0" << "0" << QList<int>{0, 1, 0, 0, 0, 1} << QList<int>{0, 1, 0, 0, 0, 1};
    QTest::newRow("25-25 draw") << "25" << "25" << QList<int>{0, 1, 0, 25, 25, 1} << QList<int>{0, 1, 0, 25, 25, 1};
}

void TestRound::userScore()
{
    QFETCH(QString, homeGoals);
    QFETCH(QString, awayGoals);
    QFETCH(QList<int>, home);
    QFETCH(QList<int>, away);
    GameFolder folder;
    const UserFixture f = userFixture();
    QVERIFY(matchday::recordResult(league(f, homeGoals, awayGoals)).ok());
    const QSqlRecord stored = db::select("select goles_equipo_local, goles_equipo_visitante from liga_asobal where idpartido=?",
                                         {f.id}).value().at(0);
    // Goals are stored exactly as passed.
    QCOMPARE(stored.value(0).toString(), homeGoals);
    QCOMPARE(stored.value(1).toString(), awayGoals);
    QCOMPARE(tableRow(f.homeClub), home);
    QCOMPARE(tableRow(f.awayClub), away);
}

void TestRound::wholeRoundScored()
{
    GameFolder folder;
    const UserFixture f = userFixture(4);
    // A 0-0 for the user's fixture tells it apart: drawn scores never go below 1.
    QVERIFY(matchday::recordResult(league(f, "0", "0")).ok());
    const Rows round = db::select("select idpartido, goles_equipo_local, goles_equipo_visitante from liga_asobal "
                                  "where jornada=4").value();
    // Sixteen clubs make eight fixtures a round.
    QCOMPARE(round.count(), 8);
    for (const QSqlRecord &r : round) {
        const int h = r.value(1).toInt(), a = r.value(2).toInt();
        if (r.value(0).toString() == f.id) {
            // The user's own fixture keeps the scoreboard, never a draw.
            QCOMPARE(h, 0);
            QCOMPARE(a, 0);
            continue;
        }
        // Drawn scores stay between 1 and 41, with at least one side on 21 or more.
        QVERIFY(h >= 1 && h <= 41 && a >= 1 && a <= 41);
        QVERIFY(h >= 21 || a >= 21);
    }
    // Each of the 8 fixtures gives out 2 points, as 2+0 or 1+1, so the whole table holds 16.
    QCOMPARE(db::scalar("select sum(Puntos) from asobal").value().toInt(), 16);
    // Every goal is one club's for and another's against, so the totals balance.
    QCOMPARE(db::scalar("select sum(Goles_Favor) - sum(Goles_Contra) from asobal").value().toInt(), 0);
    // Only round 4 is scored; every other round stays at zero.
    QCOMPARE(db::scalar("select count(*) from liga_asobal where jornada<>4 and goles_equipo_local+goles_equipo_visitante>0")
                 .value().toInt(), 0);
}

void TestRound::onlyExactlyLeague_data()
{
    QTest::addColumn<QString>("kind");
    // Each of these kinds returns success but writes nothing.
    QTest::newRow("friendly") << "AMISTOSO";
    QTest::newRow("lower case") << "liga";
    QTest::newRow("empty") << "";
}

void TestRound::onlyExactlyLeague()
{
    QFETCH(QString, kind);
    GameFolder folder;
    const UserFixture f = userFixture();
    const QStringList before = dump();
    MatchResult r = league(f, "30", "20");
    r.kind = kind;
    QVERIFY(matchday::recordResult(r).ok());
    QCOMPARE(dump(), before);
}

void TestRound::secondCallChangesNothing()
{
    GameFolder folder;
    const UserFixture f = userFixture();
    QVERIFY(matchday::recordResult(league(f, "30", "20")).ok());
    const QStringList once = dump();
    // Recording the same result again changes nothing: no tally is counted twice and no other
    // score is drawn anew.
    QVERIFY(matchday::recordResult(league(f, "30", "20")).ok());
    QCOMPARE(dump(), once);
}

void TestRound::failureMidwayChangesNothing()
{
    GameFolder folder;
    const UserFixture f = userFixture();
    // The round's last fixture names a draw number no club holds: the
    // recording fails after the user's match and six others.
    const QString last = db::scalar("select max(idpartido) from liga_asobal where jornada=1 and idpartido<>?", {f.id})
                             .value().toString();
    // Draw number 99 belongs to no club, so looking up that fixture's home side fails.
    EXEC_OK("update liga_asobal set pos_equipo_local=99 where idpartido=?", {last});
    const QStringList before = dump();
    QVERIFY(!matchday::recordResult(league(f, "30", "20")).ok());
    // The user's match and the fixtures recorded before the failure are undone as well.
    QCOMPARE(dump(), before);
}

void TestRound::clubFoundIgnoringCase()
{
    GameFolder folder;
    // Ademar's name carries accented capitals; the caption may come in any case.
    EXEC_OK("update equipos set NombreEquipo='Caja España Ademar de León' where idequipo=3");
    const UserFixture f = userFixture();
    MatchResult r = league(f, "20", "21");
    // Whichever side is club 3 gets the name in capitals; then the home name is lowercased, so at
    // least one side arrives in a case other than the stored one.
    if (f.homeClub == 3)
        r.home = "CAJA ESPAÑA ADEMAR DE LEÓN";
    if (f.awayClub == 3)
        r.away = "CAJA ESPAÑA ADEMAR DE LEÓN";
    r.home = r.home.toLower();
    QVERIFY(matchday::recordResult(r).ok());
    // The away side won 21-20, so finding it gives it 2 points.
    QCOMPARE(tableRow(f.awayClub).at(5), 2);
    const QStringList before = dump();
    // A round 2 fixture with a home name no club has must fail and write nothing.
    MatchResult unknown = league(userFixture(2), "1", "2");
    unknown.home = "NADIE";
    QVERIFY(!matchday::recordResult(unknown).ok());
    QCOMPARE(dump(), before);
}

void TestRound::strength_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("strength");
    // Strength is the mean of the ratings rounded half to even: 25.5 becomes 26 and 24.5 becomes
    // 24.
    QTest::newRow("25.5 goes up to 26") << 25 << 26 << 26;
    QTest::newRow("24.5 goes down to 24") << 24 << 25 << 24;
    QTest::newRow("exact") << 30 << 30 << 30;
}

void TestRound::strength()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, strength);
    GameFolder folder;
    ratings(a, b);
    QCOMPARE(matchday::clubStrength(17).value(), strength);
    EXEC_OK("delete from jugadores where idequipo=17");
    // A club with no players has strength 0.
    QCOMPARE(matchday::clubStrength(17).value(), 0);
}

void TestRound::strongerSideScores21To41_data()
{
    QTest::addColumn<int>("home");
    QTest::addColumn<int>("away");
    QTest::addColumn<bool>("homeStronger");
    // 26 against 25: home is stronger. 24 against 24: equal, and the visitor takes the stronger
    // side's range.
    QTest::newRow("25/26 against 25: home") << 26 << 25 << true;
    QTest::newRow("24/25 against 24: equal, visitor") << 24 << 24 << false;
    QTest::newRow("weaker home") << 20 << 25 << false;
}

void TestRound::strongerSideScores21To41()
{
    QFETCH(int, home);
    QFETCH(int, away);
    QFETCH(bool, homeStronger);
    QSet<int> weakSeen;
    // No GameFolder is needed: drawScore reads no table. Four hundred draws check both sides'
    // ranges.
    for (int i = 0; i < 400; ++i) {
        const matchday::Score s = matchday::drawScore(home, away);
        const int strong = homeStronger ? s.home : s.away, weak = homeStronger ? s.away : s.home;
        QVERIFY(strong >= 21 && strong <= 41);
        QVERIFY(weak >= 1 && weak <= 41);
        weakSeen.insert(weak);
    }
    // The weaker side's goals cover the whole range, so it can win.
    QVERIFY(weakSeen.contains(1) && weakSeen.contains(41));
}

void TestRound::sameSeedSameRound()
{
    QStringList first;
    for (int run = 0; run < 2; ++run) {
        GameFolder folder;
        // Seeding after opening the folder overrides init's seed, so both runs draw from 99
        // against the same fresh data.
        rnd::seed(99);
        QVERIFY(matchday::recordResult(league(userFixture(), "28", "27")).ok());
        if (run == 0)
            first = dump();
        else
            QCOMPARE(dump(), first);
    }
}

// The GUI-less main creates no widget application; these tests touch only the database and the
// generator.
QTEST_GUILESS_MAIN(TestRound)
#include "tst_round.moc"
