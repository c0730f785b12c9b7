/*
 * Checks how a home match's crowd, advertising boards and takings are worked out and booked into
 * the week's cash book. Each test opens a fresh GameFolder, and prepare makes club 1 the user's
 * with a ticket price of 10 and 1000 per board, a week-1 cash row holding 500, and the categories,
 * league places and stadium the row asks for. Draws come from a ScriptedDraws script and are
 * checked against what was asked. aforos works out and books, while workOutAttendance only works
 * out; books() then reads week 1 back to see what landed.
 */
#include "attendance.h"
#include "gamedb.h"
#include "gamefolder.h"
#include "matchfixture.h"
#include "scripteddraws.h"

#include <QTest>

using namespace matchday;

namespace {

// One week's cash row as books() reads it, in the order the tests compare it: gate, advertising
// and cafeteria takings, total income, then balance.
struct Books {
    qint64 taquilla, publi, tienda, ingresos, caja;
};

Books books(int week = 1)
{
    auto r = db::select("select * from caja where semana=?", {week}).value();
    return {r.first("ingresos_Taquilla").toLongLong(), r.first("Ingresos_Publi").toLongLong(),
            r.first("Ingresos_Tienda").toLongLong(), r.first("Ingresos").toLongLong(), r.first("Caja").toLongLong()};
}

// Read before and after a load to show that booking leaves the budget alone.
qint64 budget(int club) { return db::scalar("select presupuesto from infoteams where idequipo=?", {club}).value().toLongLong(); }

// The user manages club 1; clubs 1 and 2 get the categories and places asked for.
bool prepare(int homeCat, int awayCat, int homePlace, int awayPlace, int capacity, bool cafeteria)
{
    // The cash row's last value, 500, is the opening balance the expected Caja adds to. The
    // stadium update gives clubs 1 and 2 the same capacity and cafeteria, so whichever one plays
    // at home uses them.
    return matchfixture::setCareer(1) && matchfixture::setPrices(10, 1000)
        && db::exec("insert into caja values(1,0,0,0,0,0,0,0,0,0,0,0,0,0,500)").ok()
        && db::exec("update equipos set categoria=? where idequipo=1", {homeCat}).ok()
        && db::exec("update equipos set categoria=? where idequipo=2", {awayCat}).ok()
        && db::exec("update asobal set Puesto_Actual=? where teams=1", {homePlace}).ok()
        && db::exec("update asobal set Puesto_Actual=? where teams=2", {awayPlace}).ok()
        && db::exec("update estadios set min_gradas=?, cafeteria=? where idequipo in (1,2)", {capacity, cafeteria ? 1 : 0}).ok();
}

} // namespace

class TestAttendance : public QObject {
    Q_OBJECT

private slots:
    void crowdAndReceipts_data();
    void crowdAndReceipts();
    void captions();
    void secondLoadBooksNothing();
    void noStadiumRowShowsAndBooksNothing();
};

// When the match isn't big, the first draw sets the crowd and the last sets the boards. At
// capacity 2000, draw 501 gives 2000 spectators and 491 gives 1990, one spectator per step; a
// boards draw of 1 gives 10 boards, 11 gives 20 and 21 gives 30. Share is boards out of 30, so 11
// is 36.7 and shows as 37. Fill rounds halves to the even percent: 1990 of 2000 is 99.5 → 100,
// 1970 is 98.5 → 98, and 1950 is 97.5 → 98. Big rows draw nothing and fill the house with 30
// boards.
void TestAttendance::crowdAndReceipts_data()
{
    QTest::addColumn<int>("home");
    QTest::addColumn<int>("away");
    QTest::addColumn<QList<int>>("cats");   // home, away
    QTest::addColumn<QList<int>>("places"); // home, away
    QTest::addColumn<int>("capacity");
    QTest::addColumn<bool>("cafeteria");
    QTest::addColumn<QList<int>>("draws");
    QTest::addColumn<bool>("big");
    QTest::addColumn<int>("spectators");
    QTest::addColumn<int>("fill");
    QTest::addColumn<int>("boards");
    QTest::addColumn<int>("share");
    QTest::addColumn<bool>("booked");

    const QList<int> apart{1, 2}, same{1, 1}, p57{5, 7}, p56{5, 6};
    // Club 1 is the visitor here, so everything is worked out, but booked stays false and week 1
    // keeps its 500.
    QTest::newRow("away: nothing booked") << 2 << 1 << apart << p57 << 2000 << true << QList<int>{501, 11} << false
                                          << 2000 << 100 << 20 << 67 << false;
    QTest::newRow("same category: full house") << 1 << 2 << same << p57 << 3000 << true << QList<int>{} << true << 3000
                                               << 100 << 30 << 100 << true;
    QTest::newRow("places 5 and 6") << 1 << 2 << apart << p56 << 3000 << false << QList<int>{} << true << 3000 << 100
                                    << 30 << 100 << true;
    QTest::newRow("places 5 and 7") << 1 << 2 << apart << p57 << 3000 << true << QList<int>{1, 1} << false << 1500
                                    << 50 << 10 << 33 << true;
    QTest::newRow("foreign club") << 1 << 17 << apart << p57 << 3000 << true << QList<int>{} << true << 3000 << 100
                                  << 30 << 100 << true;
    QTest::newRow("capacity 1500") << 1 << 2 << apart << p57 << 1500 << true << QList<int>{1, 2} << false << 1500
                                   << 100 << 11 << 37 << true;
    // No crowd draw is taken at capacity 1200: the one scripted value, 2, is the boards draw, and
    // the crowd is the whole 1200.
    QTest::newRow("capacity under 1500") << 1 << 2 << apart << p57 << 1200 << true << QList<int>{2} << false << 1200
                                         << 100 << 11 << 37 << true;
    QTest::newRow("1990 of 2000") << 1 << 2 << apart << p57 << 2000 << false << QList<int>{491, 11} << false << 1990
                                  << 100 << 20 << 67 << true;
    QTest::newRow("1970 of 2000") << 1 << 2 << apart << p57 << 2000 << false << QList<int>{471, 21} << false << 1970
                                  << 98 << 30 << 100 << true;
    QTest::newRow("1950 of 2000") << 1 << 2 << apart << p57 << 2000 << false << QList<int>{451, 6} << false << 1950
                                  << 98 << 15 << 50 << true;
}

void TestAttendance::crowdAndReceipts()
{
    QFETCH(int, home);
    QFETCH(int, away);
    QFETCH(QList<int>, cats);
    QFETCH(QList<int>, places);
    QFETCH(int, capacity);
    QFETCH(bool, cafeteria);
    QFETCH(QList<int>, draws);
    QFETCH(bool, big);
    QFETCH(int, spectators);
    QFETCH(int, fill);
    QFETCH(int, boards);
    QFETCH(int, share);
    QFETCH(bool, booked);
    GameFolder folder;
    QVERIFY(prepare(cats[0], cats[1], places[0], places[1], capacity, cafeteria));
    const qint64 budgetBefore = budget(1);
    ScriptedDraws d;
    d.script = draws;
    auto a = aforos(matchfixture::clubName(home), matchfixture::clubName(away), &d);
    QVERIFY2(a.ok(), qPrintable(a.error()));
    // An unused script value means aforos asked for fewer draws than the row expects.
    QVERIFY(d.script.isEmpty());
    // The crowd draw's range grows by one per seat above MinCrowd, so a capacity equal to MinCrowd
    // still draws from a range of 1.
    if (!big && capacity >= MinCrowd)
        QCOMPARE(d.asked.first().first, capacity - MinCrowd + 1);
    // The boards draw ranges over 21 values, giving 10 to 30 boards.
    if (!big)
        QCOMPARE(d.asked.last().first, 21);
    const Attendance &r = a.value();
    QVERIFY(r.stadiumFound);
    QCOMPARE(r.bigMatch, big);
    QCOMPARE(r.spectators, qint64(spectators));
    QCOMPARE(r.fillText(), QStringLiteral("%1%").arg(fill));
    QCOMPARE(r.boards, boards);
    QCOMPARE(r.boardsShareText(), QStringLiteral("%1%").arg(share));
    QCOMPARE(r.gate, qint64(spectators) * 10);
    QCOMPARE(r.advertising, qint64(boards) * 1000);
    QCOMPARE(r.booked, booked);
    const Books b = books();
    // The cafeteria adds 2 per spectator, and only when the load books and the stadium has one.
    const qint64 cafe = booked && cafeteria ? 2 * qint64(spectators) : 0;
    QCOMPARE(b.taquilla, booked ? r.gate : 0);
    QCOMPARE(b.publi, booked ? r.advertising : 0);
    QCOMPARE(b.tienda, cafe);
    QCOMPARE(b.ingresos, booked ? r.gate + r.advertising + cafe : 0);
    // The balance is prepare's 500 plus whatever got booked.
    QCOMPARE(b.caja, 500 + (booked ? r.gate + r.advertising + cafe : 0));
    QCOMPARE(budget(1), budgetBefore);
}

// Draws 501 and 1 give 2000 spectators and 10 boards, so the gate is 2000 × 10 = 20000 and
// advertising is 10 × 1000 = 10000, each captioned with its amount and unit.
void TestAttendance::captions()
{
    GameFolder folder;
    QVERIFY(prepare(1, 2, 5, 7, 2000, false));
    ScriptedDraws d;
    d.script = {501, 1};
    auto a = workOutAttendance(matchfixture::clubName(1), matchfixture::clubName(2), &d).value();
    QCOMPARE(a.stadium, db::scalar("select Nombre from estadios where idequipo=1").value().toString());
    QCOMPARE(a.capacityText(), QString("AFORO: 2000 Espectadores"));
    QCOMPARE(a.crowdText(), QString("ENTRADA: 2000 Espectadores"));
    QCOMPARE(a.gateText(), QString("RECAUDACIÓN: 20000 €"));
    QCOMPARE(a.advertisingText(), QString("RECAUDACIÓN: 10000 €"));
    QCOMPARE(books().taquilla, 0); // working it out writes nothing
}

// The first call uses the default draws and books. The second names the home club "f.c. barcelona"
// and is still taken as the user at home, but it books nothing, so cash, shop and gate stay as the
// first call left them.
void TestAttendance::secondLoadBooksNothing()
{
    GameFolder folder;
    QVERIFY(prepare(1, 2, 5, 7, 2000, true));
    auto first = aforos(matchfixture::clubName(1), matchfixture::clubName(2));
    QVERIFY(first.ok() && first.value().booked);
    const Books once = books();
    auto again = aforos("f.c. barcelona", matchfixture::clubName(2));
    QVERIFY(again.ok());
    QVERIFY(again.value().userAtHome);
    QVERIFY(!again.value().booked);
    const Books twice = books();
    QCOMPARE(twice.caja, once.caja);
    QCOMPARE(twice.tienda, once.tienda);
    QCOMPARE(twice.taquilla, once.taquilla);
}

// With club 1's stadium row gone, aforos still succeeds, reports no stadium and 0 spectators, and
// the balance stays at 500.
void TestAttendance::noStadiumRowShowsAndBooksNothing()
{
    GameFolder folder;
    QVERIFY(prepare(1, 2, 5, 7, 2000, true));
    EXEC_OK("delete from estadios where idequipo=1");
    auto a = aforos(matchfixture::clubName(1), matchfixture::clubName(2));
    QVERIFY(a.ok());
    QVERIFY(!a.value().stadiumFound);
    QCOMPARE(a.value().spectators, 0);
    QCOMPARE(books().caja, 500);
}

QTEST_GUILESS_MAIN(TestAttendance)
#include "tst_attendance.moc"
