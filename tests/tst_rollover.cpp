/*
 * Tests the end-of-season rollover of a career: when it is due, how it renumbers the league and
 * clears the season's tables, how it settles the pending offers and stadium works stored in
 * selects, that a failed rollover undoes every step, and what its summary reports. It also feeds
 * the invariants checker rows that each break one rule. Most tests open a fresh GameFolder, bring
 * a career to week 1 through careerInWeekOne, and write the rows they need with raw SQL. They then
 * call rollover::roll or invariants::check and read the database back. init reseeds the generator
 * before every test, so any draw the setup makes repeats from run to run.
 */
#include "dbsnapshot.h"
#include "gamedb.h"
#include "gamefolder.h"
#include "invariants.h"
#include "newcareer.h"
#include "pending.h"
#include "preseason.h"
#include "random.h"
#include "rollover.h"
#include "season.h"
#include "week.h"
#include "works.h"

#include <QTest>

using namespace career;

namespace {

// The club the career manages: every budget read, works row and offer is written for it.
constexpr int User = 1;
constexpr int Wanted = 69; // Álvaro, of club 5: wage 45500, release clause 268450

// Reads the user's budget from infoteams; value() is taken unchecked, so the row must exist.
qint64 budget() { return db::scalar("select presupuesto from infoteams where idequipo=?", {User}).value().toLongLong(); }

// A career of club 1 with five friendlies and its calendar, in week 1.
void careerInWeekOne()
{
    // Friendlies must be added before season::start, which builds the calendar from them. Slot n
    // is given 16 + n, so slots 1 to 5 get 17 to 21. The week is then advanced to 1.
    QVERIFY(startNewCareer("Ana", "Ruiz", User, "F.C. BARCELONA").ok());
    for (int slot = 1; slot <= 5; ++slot)
        QVERIFY(preseason::addFriendly(slot, 16 + slot, User).ok());
    QVERIFY(season::start(User).ok());
    QVERIFY(week::advance().ok());
    // Week 1's books are opened because the checker flags a week without them (rule caja.semanas),
    // and shippedCareerPassesChecks expects no violation at all.
    QVERIFY(week::openBooks(1).ok());
}

// Writes one pending transfer row into selects: the stored statement, then fee, clause, wage and
// player. Its second value is 1, against the works row's 30; settlement's first row shows works
// are settled however many weeks remain.
void offer(qint64 fee, qint64 wage, qint64 clause, int player = Wanted, bool goodStatement = true)
{
    // With goodStatement false, the stored statement is a delete that is no signing. The rollover
    // must refuse it with refusedOfferText (row "bad offer statement") rather than run it.
    const QString statement = goodStatement ? pending::offerStatement({User, 7, wage, clause, 3, player})
                                            : QStringLiteral("delete from jugadores");
    EXEC_OK("insert into selects values(?,1,?,?,?,?,' ',' ')", {statement, fee, clause, wage, player});
}

void works(const char *text, bool goodStatement = true)
{
    // The works entry is looked up by its text; an unknown text fails the test before any row is
    // written.
    const stadium::WorksEntry *e = stadium::worksByText(QString::fromLatin1(text));
    QVERIFY(e);
    // The bad variant stores an update of focos that does not match the entry. The rollover must
    // refuse it with refusedWorksText and leave focos at 2.
    const QString statement = goodStatement ? stadium::facilityStatement(*e, User, stadium::finishedValue(*e, 9800))
                                            : QStringLiteral("update estadios set focos=3");
    // The row carries the facility statement, the works text and the budget statement for the
    // user's club.
    EXEC_OK("insert into selects values(?,30,0,0,0,0,?,?)", {statement, QString::fromLatin1(text), stadium::budgetStatement(*e, User)});
}

// The tables a season's end writes to, its pending orders' too, so that a
// failed one is seen to leave each of them as it was.
QStringList dump()
{
    return dbsnapshot::asText({"asobal", "liga_asobal", "calendario", "caja", "selects", "datos_jugador", "infoteams",
                               "pretemporada", "jugadores", "estadios"});
}

// Runs the checker for a Moment and keeps only the violated rules' names, so tests compare names
// and not whole violations. value() is read unchecked, so a failing check aborts the test rather
// than returning an empty list.
QStringList rules(const invariants::Moment &m = {})
{
    QStringList out;
    for (const auto &v : invariants::check(m).value())
        out << v.rule;
    return out;
}

} // namespace

// Each _data slot supplies rows to the slot of the same name; every test builds its own
// GameFolder, so no database state passes between tests.
class TestRollover : public QObject {
    Q_OBJECT

private slots:
    // Seeding with 5 before each test makes any random draw taken while building the career or
    // rolling over repeat identically.
    void init() { rnd::seed(5); }

    void trigger_data();
    void trigger();
    void renumbersAndClears();
    void settlement_data();
    void settlement();
    void rowsNeitherWorksNorOfferStay();
    void failureLeavesDatabaseAsItWas();
    void summaryNamesTheSeason();
    void shippedCareerPassesChecks();
    void checkerAllowsWhatTheWeekStillSettles_data();
    void checkerAllowsWhatTheWeekStillSettles();
    void checkerCatches_data();
    void checkerCatches();
};

void TestRollover::trigger_data()
{
    QTest::addColumn<int>("friendlies"); // -1: no calendar at all
    QTest::addColumn<int>("week");
    QTest::addColumn<bool>("due");
    // The career's week as the panel's load finds it, before it opens the next.
    QTest::newRow("35 weeks, week 34") << 5 << 34 << false;
    // Five friendlies give a 35-week calendar, so the rollover is due exactly at week 35: not the
    // week before, and not once past it.
    QTest::newRow("35 weeks, week 35") << 5 << 35 << true;
    QTest::newRow("35 weeks, week 36") << 5 << 36 << false;
    // Three friendlies make the calendar two weeks shorter, so 33 is the last week and 35 is
    // already beyond it.
    QTest::newRow("33 weeks, week 33") << 3 << 33 << true;
    QTest::newRow("33 weeks, week 35") << 3 << 35 << false;
    // With no calendar there is no last week, so the rollover is never due.
    QTest::newRow("empty calendar, week 1") << -1 << 1 << false;
}

void TestRollover::trigger()
{
    QFETCH(int, friendlies);
    QFETCH(int, week);
    QFETCH(bool, due);
    GameFolder folder;
    QVERIFY(startNewCareer("Ana", "Ruiz", User, "F.C. BARCELONA").ok());
    // A friendlies value of -1 skips season::start as well, leaving the career without a calendar.
    if (friendlies >= 0) {
        for (int slot = 1; slot <= friendlies; ++slot)
            QVERIFY(preseason::addFriendly(slot, 16 + slot, User).ok());
        QVERIFY(season::start(User).ok());
    }
    // The week is written directly rather than advanced to, so only due()'s comparison against the
    // calendar is tested.
    EXEC_OK("update datos_jugador set jornada=?", {week});
    QCOMPARE(rollover::due().value(), due);
}

void TestRollover::renumbersAndClears()
{
    GameFolder folder;
    careerInWeekOne();
    // Clubs 4 and 9 level on points: fewer goals against ranks higher.
    // Clubs 6 and 2 level on both: the lower id first.
    EXEC_OK("update asobal set Puntos=teams, Goles_Contra=100");
    // The best-ranked club gets draw number 16, the next 15, and so on. Club 9 (40 points, 250
    // against) gets 16; club 4 (40 points, 300 against) gets 15. Of 2 and 6 (30 points, 200
    // against), 2 gets 14 and 6 gets 13.
    EXEC_OK("update asobal set Puntos=40, Goles_Contra=300 where teams=4");
    EXEC_OK("update asobal set Puntos=40, Goles_Contra=250 where teams=9");
    EXEC_OK("update asobal set Puntos=30, Goles_Contra=200 where teams in (6, 2)");
    // Scores are given to rounds 1 and 2 so that their clearing can be observed.
    EXEC_OK("update liga_asobal set goles_equipo_local=20, goles_equipo_visitante=19 where jornada<3");
    QVERIFY(rollover::roll().ok());
    QCOMPARE(db::scalar("select teams from asobal where puesto_anterior=16").value().toInt(), 9);
    QCOMPARE(db::scalar("select teams from asobal where puesto_anterior=15").value().toInt(), 4);
    QCOMPARE(db::scalar("select teams from asobal where puesto_anterior=14").value().toInt(), 2);
    QCOMPARE(db::scalar("select teams from asobal where puesto_anterior=13").value().toInt(), 6);
    // After the rollover the current place equals the new draw number for every club.
    QCOMPARE(db::scalar("select count(*) from asobal where Puesto_Actual<>puesto_anterior").value().toInt(), 0);
    // Sixteen distinct numbers between 1 and 16 make the draw numbers a permutation, with no club
    // left out or doubled.
    QCOMPARE(db::scalar("select count(distinct puesto_anterior) from asobal where puesto_anterior between 1 and 16").value().toInt(), 16);
    // Summing every tally column over all clubs gives 0 only when each tally was reset.
    QCOMPARE(db::scalar("select sum([Partidos_ Ganados]+Partidos_Empatados+Partidos_Perdidos+Goles_Favor+Goles_Contra+Puntos) from asobal")
                 .value().toInt(), 0);
    QCOMPARE(db::scalar("select sum(goles_equipo_local+goles_equipo_visitante) from liga_asobal").value().toInt(), 0);
    // The calendar, the books, the friendlies and the pending orders are all emptied.
    for (const char *t : {"calendario", "caja", "pretemporada", "selects"})
        QCOMPARE(db::scalar(QStringLiteral("select count(*) from %1").arg(QLatin1String(t))).value().toInt(), 0);
    QCOMPARE(week::current().value(), 0);
    // After the rollover the checker runs with the same Moment that checkerCatches uses for its
    // after-rollover row, and must find nothing.
    QVERIFY(rules({true, true}).isEmpty());
}

void TestRollover::settlement_data()
{
    QTest::addColumn<QString>("rows");        // letters, one pending row each, in stored order
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<qint64>("charged");
    QTest::addColumn<int>("wantedClub");      // the wanted player's club afterwards
    // Messages are compared as exact strings, spelling included, so any change to a message text
    // breaks these rows.
    const QString done = "Si Tenías Obras de Mejora del Estadio se Han terminado";
    const QString signed_ = "Has Fichado a Álvaro del BM VALLADOLID";
    // The works row stores 30 in its second column, yet it is finished and charged 120000 at the
    // season's end.
    QTest::newRow("works, however many weeks left") << "W" << QStringList{done} << qint64(120000) << 5;
    // A fee of 268449 is one below the clause of 268450 that settlement sets, so the selling club
    // refuses and nothing is charged.
    QTest::newRow("fee below the clause") << "F" << QStringList{"El BM VALLADOLID Ha rechazado su Oferta"} << qint64(0) << 5;
    // A wage of 40000 is below the player's 45500, so the player refuses.
    QTest::newRow("wage too low") << "G" << QStringList{"Álvaro Ha rechazado su Oferta porque no está deacuedo con su Ficha"}
                                  << qint64(0) << 5;
    // A clause of 536901, one more than twice the current 268450, is refused by the player.
    QTest::newRow("clause too high") << "C"
                                     << QStringList{"Álvaro Ha rechazado su Oferta porque no está deacuedo con su Clausula de Rescisión"}
                                     << qint64(0) << 5;
    // The accepted fee of 300000 is charged in full, and the player moves to the user's club.
    QTest::newRow("accepted") << "A" << QStringList{signed_} << qint64(300000) << User;
    // The second offer is judged against the player the first one signed:
    // his wage is now 50000, so 46000, enough before, falls short.
    QTest::newRow("two offers for one player") << "AH" << QStringList{signed_, "Álvaro Ha rechazado su Oferta porque no está deacuedo con su Ficha"}
                                               << qint64(300000) << User;
    // Charges add up in stored order: 120000 for the works plus 300000 for the signing gives
    // 420000.
    QTest::newRow("works then offer") << "WA" << QStringList{done, signed_} << qint64(420000) << User;
    // Refused rows charge nothing and leave the player at club 5. The expected text comes from the
    // same helper the code uses, so only the reason is pinned here.
    QTest::newRow("bad offer statement") << "B" << QStringList{pending::refusedOfferText("Álvaro", "la orden guardada no es la de un fichaje")}
                                         << qint64(0) << 5;
    QTest::newRow("bad works statement") << "X" << QStringList{pending::refusedWorksText("focos 1 120000 6", "la orden guardada no corresponde a la obra")}
                                         << qint64(0) << 5;
}

void TestRollover::settlement()
{
    QFETCH(QString, rows);
    QFETCH(QStringList, messages);
    QFETCH(qint64, charged);
    QFETCH(int, wantedClub);
    GameFolder folder;
    careerInWeekOne();
    // The wanted player and the user's floodlights as the rows expect them.
    EXEC_OK("update jugadores set Nombre='Álvaro', idequipo=5, Ficha=45500, Clausula_Recision=268450 where idjugador=?",
            {Wanted});
    EXEC_OK("update estadios set focos=2 where idequipo=?", {User});
    // Each letter writes one pending row, in order, and stored order is the order of settlement.
    for (const QChar r : rows) {
        switch (r.toLatin1()) {
        case 'W': works("focos 1 120000 6"); break;
        case 'X': works("focos 1 120000 6", false); break;
        case 'F': offer(268449, 50000, 300000); break;
        case 'G': offer(300000, 40000, 300000); break;
        case 'H': offer(300000, 46000, 300000); break;
        case 'C': offer(300000, 50000, 536901); break;
        case 'A': offer(300000, 50000, 300000); break;
        case 'B': offer(300000, 50000, 300000, Wanted, false); break;
        // An unknown letter fails the test rather than silently writing fewer rows.
        default: QFAIL(qPrintable(QStringLiteral("no pending row is written '%1'").arg(r)));
        }
    }
    const qint64 before = budget();
    // Every other club's budget is summed, so the check below shows the fee is charged to the user
    // and credited to no one.
    const qint64 otherBudgets = db::scalar("select sum(presupuesto) from infoteams where idequipo<>?", {User}).value().toLongLong();
    auto told = rollover::roll();
    // On failure the rollover's error text is printed with the test's failure.
    QVERIFY2(told.ok(), qPrintable(told.error()));
    QStringList texts;
    for (const Message &m : told.value())
        texts << m.text;
    QCOMPARE(texts, messages);
    QCOMPARE(before - budget(), charged);
    QCOMPARE(db::scalar("select sum(presupuesto) from infoteams where idequipo<>?", {User}).value().toLongLong(), otherBudgets);
    QCOMPARE(db::scalar("select idequipo from jugadores where idjugador=?", {Wanted}).value().toInt(), wantedClub);
    // Settled and refused rows are removed alike.
    QCOMPARE(db::scalar("select count(*) from selects").value().toInt(), 0);
    // Focos becomes 1 only when a good works row ran; the bad row 'X' leaves it at 2.
    QCOMPARE(db::scalar("select focos from estadios where idequipo=?", {User}).value().toInt(), rows.contains('W') ? 1 : 2);
}

void TestRollover::rowsNeitherWorksNorOfferStay()
{
    GameFolder folder;
    careerInWeekOne();
    // A row with zero amounts, no player and blank works text is neither an offer nor works. The
    // rollover reports nothing for it and leaves it in place.
    EXEC_OK("insert into selects values('x',1,0,0,0,0,' ',' ')");
    auto told = rollover::roll();
    QVERIFY(told.ok());
    QVERIFY(told.value().isEmpty());
    QCOMPARE(db::scalar("select count(*) from selects").value().toInt(), 1);
}

void TestRollover::failureLeavesDatabaseAsItWas()
{
    GameFolder folder;
    careerInWeekOne();
    works("focos 1 120000 6");
    offer(300000, 50000, 300000);
    // Nonzero points give the renumbering a visible effect for the rollback to undo.
    EXEC_OK("update asobal set Puntos=teams");
    // The season's friendlies cannot be deleted: the last step fails.
    EXEC_OK("create trigger keep before delete on pretemporada begin select raise(abort, 'no'); end");
    // The snapshot includes the pending works and offer rows, so an equal dump afterwards shows
    // that the works, the signing and the renumbering were all undone.
    const QStringList before = dump();
    QVERIFY(!rollover::roll().ok());
    QCOMPARE(dump(), before);
}

void TestRollover::summaryNamesTheSeason()
{
    GameFolder folder;
    careerInWeekOne();
    // Ranked by points this way, the clubs finish in id order: 1st is club 1, 15th is club 15 and
    // last is club 16.
    EXEC_OK("update asobal set Puntos=100-teams"); // club 1 first, club 16 last
    QVERIFY(rollover::roll().ok());
    const rollover::Summary s = rollover::summary().value();
    QCOMPARE(s.champion, QStringLiteral("F.C. BARCELONA"));
    QCOMPARE(s.fifteenth, QStringLiteral("J.D. ARRATE"));
    QCOMPARE(s.last, QStringLiteral("ALMERIA 2005"));
    // Club 1 has 99 points, the most, so the user's place is 1.
    QCOMPARE(s.userPlace, 1);
}

void TestRollover::shippedCareerPassesChecks()
{
    GameFolder folder;
    // Even before any career exists, the shipped database passes the default Moment; the career in
    // week 1 must then pass as well.
    QVERIFY(rules().isEmpty());
    careerInWeekOne();
    QCOMPARE(rules(), QStringList());
}

void TestRollover::checkerCatches_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("rule");
    QTest::addColumn<bool>("afterRollover");
    // Each row breaks one rule with a single statement on top of a career in week 1 and names the
    // rule expected among those found. afterRollover becomes the Moment's second flag.
    QTest::newRow("points") << "update asobal set Puntos=3 where teams=1" << "liga.puntos" << false;
    QTest::newRow("played") << "update asobal set Partidos_Empatados=1, Puntos=1 where teams=1" << "liga.pj" << false;
    QTest::newRow("won and lost") << "update asobal set [Partidos_ Ganados]=1, Puntos=2" << "liga.ganados_perdidos" << false;
    QTest::newRow("goals of a club") << "update asobal set Goles_Favor=5 where teams=2" << "liga.goles_club" << false;
    QTest::newRow("draw numbers") << "update asobal set puesto_anterior=1 where teams=2" << "liga.sorteo" << false;
    QTest::newRow("a later round scored") << "update liga_asobal set goles_equipo_local=5 where jornada=30" << "liga.futuras" << false;
    // Slots 1 and 2 both get the club's lowest player id, so one player fills two slots.
    QTest::newRow("slot twice") << "update miequipo set idjugador=(select min(idjugador) from jugadores where idequipo=1) where orden in (1,2)"
                                << "plantilla.repetido" << false;
    // Player 69 is the wanted player of club 5, not the user's.
    QTest::newRow("slot of another club") << "update miequipo set idjugador=69 where orden=3" << "plantilla.club" << false;
    // Removing slot 14 leaves thirteen slots.
    QTest::newRow("thirteen slots") << "delete from miequipo where orden=14" << "plantilla.puestos" << false;
    QTest::newRow("line-up") << "insert into jugar values(2,30,'a','b',20,'Pivote',6),(2,31,'c','d',20,'Pivote',6)"
                             << "jugar.posicion" << false;
    QTest::newRow("club gone") << "update jugadores set idequipo=99 where idjugador=1" << "jugadores.club" << false;
    QTest::newRow("player id gap") << "delete from jugadores where idjugador=10" << "ids.jugadores" << false;
    // Moving club 40 to 86 leaves a gap in the club ids.
    QTest::newRow("club id gap") << "update equipos set idequipo=86 where idequipo=40" << "ids.equipos" << false;
    QTest::newRow("calendar gap") << "delete from calendario where semana=3" << "ids.calendario" << false;
    QTest::newRow("balance") << "update caja set Caja=Caja+1" << "caja.saldo" << false;
    QTest::newRow("income sum") << "update caja set Ingresos=5" << "caja.ingresos" << false;
    QTest::newRow("expense sum") << "update caja set Gastos_Despido=5" << "caja.gastos" << false;
    QTest::newRow("a week without books") << "update datos_jugador set jornada=2" << "caja.semanas" << false;
    // An offer stored at -2 is the one due this very week. Checked with the week played, it counts
    // as overdue; compare checkerAllowsWhatTheWeekStillSettles.
    QTest::newRow("offer overdue") << "insert into selects values('x',-2,5,5,5,69,' ',' ')" << "pendientes.oferta" << false;
    // Works at -5 are likewise due this week and flagged once the week is played.
    QTest::newRow("works overdue") << "insert into selects values('x',-5,0,0,0,0,'focos 1 120000 6',' ')" << "pendientes.obra" << false;
    QTest::newRow("neither") << "insert into selects values('x',1,0,0,0,0,' ',' ')" << "pendientes.otra" << false;
    // After the rollover selects should be empty, so any pending offer trips pendientes.fin.
    QTest::newRow("pending after the season") << "insert into selects values('x',1,5,5,5,69,' ',' ')" << "pendientes.fin" << true;
}

// Inside a week the turn has not yet answered the offers or finished the
// works due this very week; those older still are overdue all the same.
void TestRollover::checkerAllowsWhatTheWeekStillSettles_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("settled");
    QTest::addColumn<bool>("flagged");
    // Offers at -2 and works at -5 are due this week; at -3 and -6 they are a week older.
    const QString dueOffer = "insert into selects values('x',-2,5,5,5,69,' ',' ')";
    const QString olderOffer = "insert into selects values('x',-3,5,5,5,69,' ',' ')";
    const QString dueWorks = "insert into selects values('x',-5,0,0,0,0,'focos 1 120000 6',' ')";
    const QString olderWorks = "insert into selects values('x',-6,0,0,0,0,'focos 1 120000 6',' ')";
    QTest::newRow("offer due, not yet answered") << dueOffer << false << false;
    // Once the turn has answered, a due row still present is flagged.
    QTest::newRow("offer due, answered") << dueOffer << true << true;
    QTest::newRow("offer a week overdue") << olderOffer << false << true;
    QTest::newRow("works due, not yet finished") << dueWorks << false << false;
    QTest::newRow("works due, finished") << dueWorks << true << true;
    QTest::newRow("works a week overdue") << olderWorks << false << true;
}

void TestRollover::checkerAllowsWhatTheWeekStillSettles()
{
    QFETCH(QString, sql);
    QFETCH(bool, settled);
    QFETCH(bool, flagged);
    GameFolder folder;
    careerInWeekOne();
    EXEC_OK(sql);
    invariants::Moment m;
    // weekPlayed false puts the check inside the week; settled sets both answered flags together.
    m.weekPlayed = false;
    m.offersAnswered = settled;
    m.worksFinished = settled;
    const QStringList found = rules(m);
    // Only the two pending rules decide the row; other rules the inserted row may trip are
    // ignored.
    const bool pending = found.contains("pendientes.oferta") || found.contains("pendientes.obra");
    QVERIFY2(pending == flagged, qPrintable(found.join(u',')));
}

void TestRollover::checkerCatches()
{
    QFETCH(QString, sql);
    QFETCH(QString, rule);
    QFETCH(bool, afterRollover);
    GameFolder folder;
    careerInWeekOne();
    EXEC_OK(sql);
    // contains, not equality: one broken row may trip further rules besides the expected one.
    const QStringList found = rules({true, afterRollover});
    QVERIFY2(found.contains(rule), qPrintable(found.join(u',')));
}

// The GUI-less main creates no widget application; these tests touch only the database.
QTEST_GUILESS_MAIN(TestRollover)
#include "tst_rollover.moc"
