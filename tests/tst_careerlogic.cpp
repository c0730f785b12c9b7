/*
 * Tests the career logic functions directly against a database, with no screens involved. Each
 * test creates a GameFolder with empty tables that lives for the whole test body. It seeds rows
 * with smallWorld and, where rounds matter, leagueFixtures, then calls one logic function and
 * reads the tables back through db::select, db::count and db::scalar. The career seeded by
 * smallWorld stands at week 3 with club 2 as the user's, and most expected numbers are worked out
 * from that. Several tests make one step fail and check that nothing the call wrote before that
 * step survives.
 */
#include "books.h"
#include "failingsql.h"
#include "gamedb.h"
#include "gamefolder.h"
#include "newcareer.h"
#include "preseason.h"
#include "random.h"
#include "season.h"
#include "typedtext.h"
#include "week.h"
#include "youth.h"
#include "vocab.h"

#include <QTest>

using namespace career;

namespace {

// A small world: four league clubs (ids 1..4, draw numbers 3,1,4,2), a
// foreign club, the youth squad and the released players, two players each.
void smallWorld()
{
    // The list index plus one is the club id, so F.C. BARCELONA is 1, BM CIUDAD REAL is 2 and CAJA
    // ESPAÑA ADEMAR DE LEÓN is 3; tests later look clubs up by these exact strings.
    const QStringList clubs = {"F.C. BARCELONA", "BM CIUDAD REAL", "CAJA ESPAÑA ADEMAR DE LEÓN", "BM ALTEA"};
    for (int i = 0; i < clubs.size(); ++i) {
        db::exec("insert into equipos values(?,?,1,1)", {i + 1, clubs[i]});
        // Every league club starts with a budget of 1000000, and the cash tests subtract their
        // charges from this figure.
        db::exec("insert into infoteams values(?,?)", {i + 1, 1000000});
        // Coach ids equal club ids, so starting a career with club 3 overwrites coach 3 while the
        // other three keep the name 'Viejo'.
        db::exec("insert into entrenadores values(?,'Viejo','Entrenador',3,3,3)", {i + 1});
    }
    // Club 20 is the only club with 2 in the third column, which is why countryClubs(2, …) returns
    // it alone; clubs 84 and 85 carry 0 there and never appear in a country list.
    db::exec("insert into equipos values(20,'HC Nordwald',2,2)");
    db::exec("insert into equipos values(84,'JUVENILES',0,5)");
    db::exec("insert into equipos values(85,'JUGADORES LIBRES',0,5)");
    // Draw numbers by club id: club 1 draws 3, club 2 draws 1, club 3 draws 4 and club 4 draws 2.
    // The fixtures in leagueFixtures refer to draw numbers, not club ids.
    const int draw[] = {3, 1, 4, 2};
    for (int i = 0; i < 4; ++i)
        db::exec("insert into asobal values(?,?,?,0,0,0,0,0,0)", {i + 1, draw[i], draw[i]});
    // Player ids run 1..14 in club order: club 1 holds 1 and 2, club 2 holds 3 and 4, club 3 holds
    // 5 and 6, club 4 holds 7 and 8, club 20 holds 9 and 10, club 84 holds 11 and 12, and club 85
    // holds 13 and 14.
    int id = 0;
    for (int club : {1, 2, 3, 4, 20, 84, 85})
        for (int k = 0; k < 2; ++k)
            db::exec("insert into jugadores values(?,?,'N','A',20,'Pivote',90,?,'España',35000,100000,0,0,0,0,0,2)",
                     {++id, club, k + 1});
    // The existing career: week 3 in column 0, name 'x', surname 'y', club 2 and its name. A
    // refused or undone call is detected by these values still being there.
    db::exec("insert into datos_jugador values(3,'x','y',2,'BM CIUDAD REAL')");
}

// League fixtures stored out of round order, with ids that do not follow the
// rounds either: readers must ask for round order.
void leagueFixtures()
{
    // round, id, home draw, away draw
    const int rows[][4] = {{3, 150, 4, 1}, {3, 151, 2, 3}, {1, 170, 1, 2}, {1, 171, 3, 4},
                           {2, 120, 3, 1}, {2, 121, 4, 2}};
    // Dates are 1 September 2004 plus seven days per round: round 1 falls on 2004-09-08, round 2
    // on 2004-09-15 and round 3 on 2004-09-22.
    for (const auto &r : rows)
        db::exec("insert into liga_asobal values(?,?,?,?,?,0,0)",
                 {r[1], r[0], QDate(2004, 9, 1).addDays(7 * r[0]).toString(Qt::ISODate), r[2], r[3]});
}

// Returns the calendar's match ids in week order, in the same shape as the expected lists of
// calendarWeekOrder.
QList<int> calendarIds()
{
    QList<int> ids;
    for (const QSqlRecord &r : db::select("select idpartido from calendario order by semana").value())
        ids << r.value(0).toInt();
    return ids;
}

} // namespace

// QTest runs each private slot as a test. A slot ending in _data supplies rows for the slot of the
// same name, which then runs once per row.
class TestCareerLogic : public QObject {
    Q_OBJECT

private slots:
    void newCareerWritesCareer();
    void newCareerStoresNamesAsTyped_data();
    void newCareerStoresNamesAsTyped();
    void newCareerIsOneUnit();
    void namesThatWouldNotComeBack_data();
    void namesThatWouldNotComeBack();
    void friendliesSideBySlot();
    void countryListLeavesOutOwnClub();
    void clubByNameIgnoresCase();
    void calendarWeekOrder_data();
    void calendarWeekOrder();
    void calendarCopiesDates();
    void openingDrawsExclusions();
    void wageShareRounding_data();
    void wageShareRounding();
    void openBooksCashRow();
    void openBooksIsOneUnit();
    void cashBookings_data();
    void cashBookings();
    void fixtureHeader_data();
    void fixtureHeader();
    void fixtureBeyondCalendar();
    void weekStartOpensTheWeek();
    void weekStartIsOneUnit();
    void youthCreation();
    void youthRefusals_data();
    void youthRefusals();
    void youthIdRange();
};

// Fills every table a new career must empty with a leftover row and flags every player for sale.
// It then checks that startNewCareer clears all of it and writes the career row for club 3 at week
// 0.
void TestCareerLogic::newCareerWritesCareer()
{
    GameFolder folder(GameFolder::EmptyTables);
    smallWorld();
    db::exec("insert into pretemporada values(1,20,3,'2004-08-01')");
    db::exec("insert into calendario values(1,1,'2004-08-01')");
    db::exec("insert into caja (semana) values(1)");
    db::exec("insert into selects values('x',1,0,0,0,0,' ',' ')");
    db::exec("insert into jugar values(2,1,'a','b',90,'Pivote',6)");
    // Every player is flagged, so any single flag left after the start shows the flags were not
    // all cleared.
    db::exec("update jugadores set venta=1");

    QVERIFY(startNewCareer("Ana", "Ruiz", 3, "CAJA ESPAÑA ADEMAR DE LEÓN").ok());
    for (const char *table : {"pretemporada", "calendario", "caja", "selects", "jugar"})
        QCOMPARE(db::count(QString("select * from %1").arg(table)).value(), 0);
    QCOMPARE(db::count("select * from jugadores where venta=1").value(), 0);
    auto career = db::select("select * from datos_jugador").value();
    QCOMPARE(career.count(), 1);
    // Column 0 is the week, and a new career starts at 0; column 3 is the club id and column 4 the
    // club's name.
    QCOMPARE(career.first(0).toInt(), 0);
    QCOMPARE(career.first(3).toInt(), 3);
    QCOMPARE(career.first(4).toString(), QString("CAJA ESPAÑA ADEMAR DE LEÓN"));
    auto coach = db::select("select * from entrenadores where idEntrenador=3").value();
    QCOMPARE(coach.first("nombre").toString(), QString("Ana"));
    // The chosen club's coach takes the player's name and gets confianza_publico 5.
    QCOMPARE(coach.first("confianza_publico").toInt(), 5);
    // Four clubs minus the one taken leaves three coaches with the seeded name.
    QCOMPARE(db::count("select * from entrenadores where nombre='Viejo'").value(), 3);
    // The league table and budgets are left alone.
    QCOMPARE(db::scalar("select presupuesto from infoteams where idequipo=3").value().toInt(), 1000000);
}

// Names must come back exactly as typed: leading and trailing blanks are not trimmed, and quotes,
// percent signs and SQL-like text are stored as plain values.
void TestCareerLogic::newCareerStoresNamesAsTyped_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("apellidos");
    QTest::newRow("blanks kept") << " Luis " << "  de la Fuente";
    QTest::newRow("apostrophe") << "D'Artagnan" << "O'Brien";
    QTest::newRow("quotes and percent") << "\"Pepe\" 100%" << "Gil_Ruiz; drop table equipos";
    QTest::newRow("accents") << "Íñigo" << "Muñoz Güell";
}

void TestCareerLogic::newCareerStoresNamesAsTyped()
{
    QFETCH(QString, nombre);
    QFETCH(QString, apellidos);
    GameFolder folder(GameFolder::EmptyTables);
    smallWorld();
    QVERIFY(startNewCareer(nombre, apellidos, 1, "F.C. BARCELONA").ok());
    auto career = db::select("select * from datos_jugador").value();
    QCOMPARE(career.first(1).toString(), nombre);
    QCOMPARE(career.first(2).toString(), apellidos);
    QCOMPARE(db::scalar("select apellidos from entrenadores where idEntrenador=1").value().toString(), apellidos);
    // There are still seven clubs (the four league clubs, 20, 84 and 85), so the surname holding
    // 'drop table equipos' was stored, not run.
    QCOMPARE(db::count("select * from equipos").value(), 7);
}

// Expected typedtext faults for a name. Control covers tab, NUL and U+2028. Invalid covers a lone
// high surrogate, the byte-order mark and U+FFFF. A complete surrogate pair (the emoji) and a
// right-to-left override are accepted.
void TestCareerLogic::namesThatWouldNotComeBack_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<int>("fault");
    using F = typedtext::Fault;
    QTest::newRow("tab") << "Ana\tGil" << int(F::Control);
    QTest::newRow("nul") << QString("An") + QChar(0) + "a" << int(F::Control);
    QTest::newRow("line separator") << QString::fromUtf8("Ana\u2028") << int(F::Control);
    QTest::newRow("lone half") << QString("Ana") + QChar(0xD83D) << int(F::Invalid);
    QTest::newRow("byte-order mark") << QString(QChar(0xFEFF)) + "Ana" << int(F::Invalid);
    QTest::newRow("non-character") << QString("Ana") + QChar(0xFFFF) << int(F::Invalid);
    // Length is counted in UTF-16 units, and these two rows pin the limit between 254 (accepted)
    // and 255 (TooLong).
    QTest::newRow("255 units") << QString(255, u'a') << int(F::TooLong);
    QTest::newRow("254 units") << QString(254, u'a') << int(F::None);
    QTest::newRow("emoji") << QString::fromUtf8("Ana 😀") << int(F::None);
    QTest::newRow("right to left") << QString::fromUtf8("\u202Eانا") << int(F::None);
}

void TestCareerLogic::namesThatWouldNotComeBack()
{
    // What the screens' boxes never pass is refused by the logic too,
    // before anything is written.
    QFETCH(QString, nombre);
    QFETCH(int, fault);
    GameFolder folder(GameFolder::EmptyTables);
    smallWorld();
    // The classifier itself must agree with the table before its two callers are checked.
    QCOMPARE(int(typedtext::nameFault(nombre)), fault);
    const bool fine = fault == int(typedtext::Fault::None);
    // The name goes in as the surname. A refused start returns an error equal to faultText of that
    // fault and leaves the surname 'y' from smallWorld.
    const Status started = startNewCareer("Ana", nombre, 1, "F.C. BARCELONA");
    QCOMPARE(started.ok(), fine);
    QCOMPARE(db::scalar("select apellidos from datos_jugador").value().toString(), fine ? nombre : QString("y"));
    if (!fine)
        QCOMPARE(started.error(), typedtext::faultText(typedtext::Fault(fault)));
    // The player count is taken here so the youth check below can tell whether a row was added.
    const int players = db::count("select * from jugadores").value();
    // The same text is used as a youth's first name. create still returns ok(), and a refusal
    // travels inside its value as BadName, not as an error.
    auto youth = squad::youth::create({nombre, "Gil", "Portero", "España", 16, 1}, {"España"});
    QVERIFY(youth.ok());
    QCOMPARE(youth.value().refusal, fine ? squad::youth::Refusal::None : squad::youth::Refusal::BadName);
    QCOMPARE(db::count("select * from jugadores").value(), players + (fine ? 1 : 0));
}

// startNewCareer runs its statements as one unit, so when a later statement fails, the clears and
// updates made before it must be undone.
void TestCareerLogic::newCareerIsOneUnit()
{
    GameFolder folder(GameFolder::EmptyTables);
    smallWorld();
    db::exec("insert into pretemporada values(1,20,3,'2004-08-01')");
    db::exec("drop table selects"); // the seventh statement will fail
    Status s = startNewCareer("Ana", "Ruiz", 3, "CAJA ESPAÑA ADEMAR DE LEÓN");
    QVERIFY(!s.ok());
    // Each of these three values would be changed by an earlier statement of a successful start,
    // so finding them intact shows the whole start was undone.
    QCOMPARE(db::count("select * from pretemporada").value(), 1);
    QCOMPARE(db::scalar("select nombre from datos_jugador").value().toString(), QString("x"));
    QCOMPARE(db::scalar("select nombre from entrenadores where idEntrenador=3").value().toString(), QString("Viejo"));
}

// Slots 1 to 4 are played at the foreign club and slot 5 at home. Dates are fixed: slot 1 falls on
// 1 August 2004 and slot n above 1 on day 7·(n−1) of August, so slot 5 falls on the 28th.
void TestCareerLogic::friendliesSideBySlot()
{
    GameFolder folder(GameFolder::EmptyTables);
    smallWorld();
    for (int slot = 1; slot <= 5; ++slot)
        QVERIFY(preseason::addFriendly(slot, 20, 2).ok());
    // Ordering by idpartido gives slot order, because a friendly's match id is its slot number
    // (the calendar tests expect ids 1..5 for slots 1..5).
    auto rows = db::select("select * from pretemporada order by idpartido").value();
    QCOMPARE(rows.count(), 5);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(rows.value(i, "equipo_local").toInt(), 20);
        QCOMPARE(rows.value(i, "equipo_visitante").toInt(), 2);
    }
    QCOMPARE(rows.value(4, "equipo_local").toInt(), 2);
    QCOMPARE(rows.value(4, "equipo_visitante").toInt(), 20);
    const int days[] = {1, 7, 14, 21, 28};
    for (int i = 0; i < 5; ++i)
        QCOMPARE(rows.value(i, "fecha").toString(), QDate(2004, 8, days[i]).toString(Qt::ISODate));

    // slotRow turns the stored club ids into names, with the home side first, and returns the
    // slot's date.
    auto slot5 = preseason::slotRow(5).value();
    QCOMPARE(slot5.home, QString("BM CIUDAD REAL"));
    QCOMPARE(slot5.away, QString("HC Nordwald"));
    QCOMPARE(slot5.date, QDate(2004, 8, 28));

    QVERIFY(preseason::removeFriendly(5).ok());
    QCOMPARE(db::count("select * from pretemporada").value(), 4);
    QVERIFY(preseason::removeFriendly(5).ok()); // nothing left to delete is no error
}

// countryClubs(country, ownClub) returns a query rather than rows; the lambda runs it and keeps
// the first column, the club name.
void TestCareerLogic::countryListLeavesOutOwnClub()
{
    GameFolder folder(GameFolder::EmptyTables);
    smallWorld();
    auto names = [](const preseason::Query &q) {
        QStringList out;
        for (const QSqlRecord &r : db::select(q.sql, q.values).value())
            out << r.value(0).toString();
        return out;
    };
    // Country 1 holds clubs 1 to 4. Club 2 is left out and the rest come in id order. Country 3
    // has no clubs and gives an empty list.
    QCOMPARE(names(preseason::countryClubs(1, 2)),
             QStringList({"F.C. BARCELONA", "CAJA ESPAÑA ADEMAR DE LEÓN", "BM ALTEA"}));
    QCOMPARE(names(preseason::countryClubs(2, 2)), QStringList({"HC Nordwald"}));
    QVERIFY(names(preseason::countryClubs(3, 2)).isEmpty());
}

void TestCareerLogic::clubByNameIgnoresCase()
{
    GameFolder folder(GameFolder::EmptyTables);
    smallWorld();
    // Matching ignores case for non-ASCII letters too, so ñ and ó find Ñ and Ó.
    QCOMPARE(preseason::clubIdByName("caja españa ademar de león").value(), std::optional<int>(3));
    QCOMPARE(preseason::clubIdByName("HC NORDWALD").value(), std::optional<int>(20));
    // An apostrophe and a lone '%' both give an empty result, not an error and not a match, so '%'
    // does not act as a wildcard.
    QCOMPARE(preseason::clubIdByName("O'Nadie").value(), std::optional<int>());
    QCOMPARE(preseason::clubIdByName("%").value(), std::optional<int>());
}

// Friendlies come first in slot order, then the league fixtures of draw number 1 in round order.
// These are 170 in round 1 (home to draw 2), 120 in round 2 (away at draw 3) and 150 in round 3
// (away at draw 4). Fixtures 171, 121 and 151 do not involve draw 1 and are left out.
void TestCareerLogic::calendarWeekOrder_data()
{
    QTest::addColumn<QList<int>>("played");
    QTest::addColumn<QList<int>>("expected");
    // The user's club (id 2) has draw number 1: fixtures 170 (round 1), 120 (round 2), 150 (round 3).
    QTest::newRow("five friendlies") << QList<int>{1, 2, 3, 4, 5} << QList<int>{1, 2, 3, 4, 5, 170, 120, 150};
    QTest::newRow("slots 1 and 3") << QList<int>{1, 3} << QList<int>{1, 3, 170, 120, 150};
    QTest::newRow("only the presentation") << QList<int>{5} << QList<int>{5, 170, 120, 150};
    QTest::newRow("none played") << QList<int>{} << QList<int>{170, 120, 150};
}

void TestCareerLogic::calendarWeekOrder()
{
    QFETCH(QList<int>, played);
    QFETCH(QList<int>, expected);
    GameFolder folder(GameFolder::EmptyTables);
    smallWorld();
    leagueFixtures();
    // Friendlies stored in reverse slot order.
    for (auto it = played.rbegin(); it != played.rend(); ++it)
        preseason::addFriendly(*it, 20, 2);
    // writeCalendar(2) takes club 2, and so draw number 1. Insertion order gives no help, because
    // both the friendlies and the fixtures were stored out of order.
    QVERIFY(season::writeCalendar(2).ok());
    QCOMPARE(calendarIds(), expected);
    auto weeks = db::select("select semana from calendario order by semana").value();
    // Weeks are numbered 1, 2, 3 and so on without gaps, even when slots are skipped. For example,
    // the 'slots 1 and 3' row gives weeks 1..5 for ids 1, 3, 170, 120 and 150.
    for (int i = 0; i < weeks.count(); ++i)
        QCOMPARE(weeks.value(i, 0).toInt(), i + 1);
}

// Each calendar row takes its date from the friendly or fixture it names; the two left joins let
// the comparison pick whichever table holds the id.
void TestCareerLogic::calendarCopiesDates()
{
    GameFolder folder(GameFolder::EmptyTables);
    smallWorld();
    leagueFixtures();
    preseason::addFriendly(2, 20, 2);
    QVERIFY(season::writeCalendar(2).ok());
    auto rows = db::select("select c.fecha, coalesce(p.fecha, l.fecha) from calendario c "
                           "left join pretemporada p on p.idpartido=c.idpartido "
                           "left join liga_asobal l on l.idpartido=c.idpartido order by c.semana").value();
    QCOMPARE(rows.count(), 4);
    // Slot 2 falls on 7 August 2004, and as the only friendly it becomes week 1.
    QCOMPARE(rows.value(0, 0).toString(), QString("2004-08-07"));
    for (const QSqlRecord &r : rows)
        QCOMPARE(r.value(0).toString(), r.value(1).toString());
}

void TestCareerLogic::openingDrawsExclusions()
{
    GameFolder folder(GameFolder::EmptyTables);
    smallWorld();
    db::exec("update jugadores set venta=1 where idjugador=1"); // listed before: stays
    // A fixed seed makes the draw repeatable, so the exact counts below do not change from run to
    // run.
    rnd::seed(20041);
    QVERIFY(season::drawOpeningTransferList(2).ok());
    // Players 3,4 are the user's (club 2), 11..14 youth and released.
    QCOMPARE(db::count("select * from jugadores where venta=1 and idequipo in (2,84,85)").value(), 0);
    // Player 1 was listed before the draw and keeps its flag. The expected total of 8 is every
    // player of clubs 1, 3, 4 and 20 (ids 1, 2 and 5 to 10).
    QCOMPARE(db::scalar("select venta from jugadores where idjugador=1").value().toInt(), 1);
    // 76 draws over 14 players reach every other player.
    QCOMPARE(db::count("select * from jugadores where venta=1").value(), 8);
}

// wageShare divides a wage bill by the number of calendar weeks and rounds half to even. So
// 36150/35 = 1032.86 gives 1033, 70/28 = 2.5 gives 2, and 126/36 = 3.5 gives 4. Zero weeks gives 0
// instead of dividing by zero, and a zero bill gives 0.
void TestCareerLogic::wageShareRounding_data()
{
    QTest::addColumn<qint64>("bill");
    QTest::addColumn<qint64>("weeks");
    QTest::addColumn<qint64>("share");
    QTest::newRow("36150 over 35") << qint64(36150) << qint64(35) << qint64(1033);
    QTest::newRow("half to even, down") << qint64(70) << qint64(28) << qint64(2);
    QTest::newRow("half to even, up") << qint64(126) << qint64(36) << qint64(4);
    QTest::newRow("exact") << qint64(3000) << qint64(30) << qint64(100);
    QTest::newRow("no calendar") << qint64(36150) << qint64(0) << qint64(0);
    QTest::newRow("no players") << qint64(0) << qint64(35) << qint64(0);
}

void TestCareerLogic::wageShareRounding()
{
    QFETCH(qint64, bill);
    QFETCH(qint64, weeks);
    QFETCH(qint64, share);
    QCOMPARE(week::wageShare(bill, weeks), share);
}

// Only the user's club (2) is charged. Its two players at 18075 each make a bill of 36150, which
// is spread over the 35 calendar weeks written below.
void TestCareerLogic::openBooksCashRow()
{
    GameFolder folder(GameFolder::EmptyTables);
    smallWorld();
    db::exec("update jugadores set Ficha=18075 where idequipo=2"); // wage bill 36150
    for (int w = 1; w <= 35; ++w)
        db::exec("insert into calendario values(?,?,'2004-09-01')", {w, 100 + w});
    // openBooks(1) writes the cash row of week 1 and takes that week's charges from the budget.
    QVERIFY(week::openBooks(1).ok());
    auto row = db::select("select * from caja").value();
    QCOMPARE(row.count(), 1);
    // Columns by index: 0 is the week, 8 the wage share 1033, 10 a further 1000, 13 the total
    // 2033, and 14 the budget left, 1000000 − 2033 = 997967.
    const QList<int> expected = {1, 0, 0, 0, 0, 0, 0, 0, 1033, 0, 1000, 0, 0, 2033, 1000000 - 2033};
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(row.value(0, i).toInt(), expected[i]);
    // The budget in infoteams drops by the same 2033, while club 1 keeps its 1000000.
    QCOMPARE(db::scalar("select presupuesto from infoteams where idequipo=2").value().toInt(), 1000000 - 2033);
    QCOMPARE(db::scalar("select presupuesto from infoteams where idequipo=1").value().toInt(), 1000000);
}

// A cash row for week 4 already exists, so opening week 4 fails. The budget must not be charged
// and no second row may appear.
void TestCareerLogic::openBooksIsOneUnit()
{
    GameFolder folder(GameFolder::EmptyTables);
    smallWorld();
    db::exec("insert into caja (semana) values(4)");
    QVERIFY(!week::openBooks(4).ok()); // the week's row exists already
    QCOMPARE(db::scalar("select presupuesto from infoteams where idequipo=2").value().toInt(), 1000000);
    QCOMPARE(db::count("select * from caja").value(), 1);
}

// Each row gives the expected header for one week: both names shown, the kind, the league match id
// (empty for friendlies) and the rival's club id.
void TestCareerLogic::fixtureHeader_data()
{
    QTest::addColumn<int>("week");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("away");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("leagueId");
    QTest::addColumn<int>("rival");
    // Calendar of club 2 (draw 1): week 1 away friendly, week 2 home friendly,
    // week 3 fixture 170 (draw 1 at home to draw 2: club 2 v club 4),
    // week 4 fixture 120 (draw 3 at home to draw 1: club 1 v club 2).
    QTest::newRow("away friendly") << 1 << "HC Nordwald" << "BM CIUDAD REAL" << "AMISTOSO" << "" << 20;
    QTest::newRow("home friendly") << 2 << "BM CIUDAD REAL" << "HC Nordwald" << "AMISTOSO" << "" << 20;
    QTest::newRow("league at home") << 3 << "BM CIUDAD REAL" << "BM ALTEA" << "LIGA" << "170" << 4;
    QTest::newRow("league away") << 4 << "F.C. BARCELONA" << "BM CIUDAD REAL" << "LIGA" << "120" << 1;
}

void TestCareerLogic::fixtureHeader()
{
    QFETCH(int, week);
    QFETCH(QString, home);
    QFETCH(QString, away);
    QFETCH(QString, kind);
    QFETCH(QString, leagueId);
    QFETCH(int, rival);
    GameFolder folder(GameFolder::EmptyTables);
    smallWorld();
    leagueFixtures();
    preseason::addFriendly(1, 20, 2);
    preseason::addFriendly(5, 20, 2);
    db::exec("insert into calendario values(1,1,'2004-08-01'),(2,5,'2004-08-28'),(3,170,'2004-09-08'),"
             "(4,120,'2004-09-15')");
    auto f = week::fixture(QString::number(week));
    QVERIFY(f.ok());
    // Missing optionals are replaced by fixed defaults, so one comparison covers both present and
    // absent values.
    QCOMPARE(f.value().home.value_or("-"), home);
    QCOMPARE(f.value().away.value_or("-"), away);
    QCOMPARE(f.value().kind, kind);
    QCOMPARE(f.value().leagueId.value_or(""), leagueId);
    QCOMPARE(f.value().rivalId.value_or(0), rival);
    // Asking again gives the same values.
    QCOMPARE(week::fixture(QString::number(week)).value().home, f.value().home);
}

// Week 7 has no calendar row and gives an empty AMISTOSO header. A calendar row whose id matches
// no friendly is treated as a league match: it keeps the id but gets no teams or rival.
void TestCareerLogic::fixtureBeyondCalendar()
{
    GameFolder folder(GameFolder::EmptyTables);
    smallWorld();
    db::exec("insert into calendario values(1,999,'2004-08-01')");
    auto beyond = week::fixture("7").value();
    QCOMPARE(beyond.kind, QString("AMISTOSO"));
    QVERIFY(!beyond.home && !beyond.away && !beyond.rivalId && !beyond.leagueId);
    // A match id that names neither a friendly nor a fixture.
    auto unknown = week::fixture("1").value();
    QCOMPARE(unknown.kind, QString("LIGA"));
    QCOMPARE(unknown.leagueId.value_or(""), QString("999"));
    QVERIFY(!unknown.home && !unknown.away && !unknown.rivalId);
}

// week::start moves the career from week 3 to week 4, opens the cash row of week 4, empties jugar
// and returns week 4's fixture.
void TestCareerLogic::weekStartOpensTheWeek()
{
    GameFolder folder(GameFolder::EmptyTables);
    smallWorld(); // the career stands at week 3
    leagueFixtures();
    db::exec("insert into calendario values(4,120,'2004-09-15')");
    db::exec("insert into jugar values(1,1,'N','A',90,'Pivote',1)");
    auto started = week::start();
    QVERIFY2(started.ok(), qPrintable(started.error()));
    QCOMPARE(started.value().week, 4);
    QCOMPARE(db::scalar("select jornada from datos_jugador").value().toInt(), 4);
    QCOMPARE(db::scalar("select semana from caja").value().toInt(), 4);
    QCOMPARE(db::count("select * from jugar").value(), 0);
    QCOMPARE(started.value().fixture.kind, QString("LIGA"));
    // Week 4 is fixture 120, draw 3 at home to draw 1, which is club 1 against club 2, so the
    // rival is 1.
    QCOMPARE(started.value().fixture.rivalId.value_or(0), 1);
}

// Same set-up as the previous test, but the final fixture read is refused. Every earlier step must
// be undone: the week stays 3, there is no cash row, the budget is unchanged and the jugar row is
// kept.
void TestCareerLogic::weekStartIsOneUnit()
{
    GameFolder folder(GameFolder::EmptyTables);
    smallWorld();
    db::exec("insert into calendario values(4,120,'2004-09-15')");
    db::exec("insert into jugar values(1,1,'N','A',90,'Pivote',1)");
    // The last step, the fixture, cannot be read.
    failing::denyRead("calendario", "semana");
    QVERIFY(!week::start().ok());
    failing::denyRead({}, {});
    QCOMPARE(db::scalar("select jornada from datos_jugador").value().toInt(), 3);
    QCOMPARE(db::count("select * from caja").value(), 0);
    QCOMPARE(db::scalar("select presupuesto from infoteams where idequipo=2").value().toInt(), 1000000);
    QCOMPARE(db::count("select * from jugar").value(), 1);
}

// There is no smallWorld here, so jugadores is empty; the first youth gets id 1 and the next gets
// id 2.
void TestCareerLogic::youthCreation()
{
    GameFolder folder(GameFolder::EmptyTables);
    const QStringList countries = {"España", "Serbia Montenegro"};
    // Apostrophes in both names are kept as typed, just like the career names.
    squad::youth::NewYouth y{"Jose'Mari", "O'Connor", "Extremo Derecho", "Serbia Montenegro", 18, 77};
    auto first = squad::youth::create(y, countries);
    QVERIFY2(first.ok(), qPrintable(first.error()));
    QCOMPARE(first.value().id, 1); // an empty table starts at 1
    auto second = squad::youth::create(y, countries);
    QCOMPARE(second.value().id, 2);
    auto row = db::select("select * from jugadores where idjugador=1").value();
    // The expected row holds squad 84, the given names, age, position and country, then 95, the
    // last NewYouth field 77, 36150, 1000, five zeros and 5. Values are compared as text so ints
    // and strings can share one list.
    const QVariantList expected = {1, 84, "Jose'Mari", "O'Connor", 18, "Extremo Derecho", 95, 77,
                                   "Serbia Montenegro", 36150, 1000, 0, 0, 0, 0, 0, 5};
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(row.value(0, i).toString(), expected[i].toString());
}

// The position must match a known name exactly, case included, so 'portero' is refused. The
// country must be in the list passed to create. Age 20 is refused while 19 is accepted.
void TestCareerLogic::youthRefusals_data()
{
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("country");
    QTest::addColumn<int>("age");
    QTest::addColumn<int>("refusal");
    QTest::newRow("typed position") << "Delantero" << "España" << 16 << int(squad::youth::Refusal::UnknownPosition);
    QTest::newRow("position other case") << "portero" << "España" << 16 << int(squad::youth::Refusal::UnknownPosition);
    QTest::newRow("typed country") << "Portero" << "Narnia" << 16 << int(squad::youth::Refusal::UnknownNationality);
    QTest::newRow("too old") << "Portero" << "España" << 20 << int(squad::youth::Refusal::BadAge);
    QTest::newRow("fine") << "Portero" << "España" << 19 << int(squad::youth::Refusal::None);
}

void TestCareerLogic::youthRefusals()
{
    QFETCH(QString, position);
    QFETCH(QString, country);
    QFETCH(int, age);
    QFETCH(int, refusal);
    GameFolder folder(GameFolder::EmptyTables);
    auto r = squad::youth::create({"A", "B", position, country, age, 1}, {"España"});
    QVERIFY(r.ok());
    QCOMPARE(int(r.value().refusal), refusal);
    // A row is written only for an accepted youth; this check relies on Refusal::None converting
    // to 0.
    QCOMPARE(db::count("select * from jugadores").value(), refusal == 0 ? 1 : 0);
}

// A youth already holds id 32767, the largest 16-bit signed value. create refuses with NoFreeId
// and writes nothing, so ids do not go past 32767.
void TestCareerLogic::youthIdRange()
{
    GameFolder folder(GameFolder::EmptyTables);
    db::exec("insert into jugadores values(32767,84,'A','B',16,'Portero',95,1,'España',36150,1000,0,0,0,0,0,5)");
    auto r = squad::youth::create({"C", "D", "Portero", "España", 16, 1}, {"España"});
    QVERIFY(r.ok());
    QCOMPARE(r.value().refusal, squad::youth::Refusal::NoFreeId);
    QCOMPARE(db::count("select * from jugadores").value(), 1);
}

// Each entry is booked into its own caja column, and the last column says whether it counts as
// income or as an expense.
void TestCareerLogic::cashBookings_data()
{
    using career::books::Entry;
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("column");
    QTest::addColumn<bool>("income");
    QTest::newRow("gate") << int(Entry::Gate) << "ingresos_Taquilla" << true;
    QTest::newRow("advertising") << int(Entry::Advertising) << "Ingresos_Publi" << true;
    QTest::newRow("television") << int(Entry::Television) << "ingresos_TV" << true;
    QTest::newRow("player sold") << int(Entry::PlayerSale) << "Ingresos_Venta_Jugador" << true;
    QTest::newRow("shop") << int(Entry::Shop) << "Ingresos_Tienda" << true;
    QTest::newRow("transfer fee") << int(Entry::Transfer) << "Gastos_Fichajes" << false;
    QTest::newRow("dismissal") << int(Entry::Dismissal) << "Gastos_Despido" << false;
    QTest::newRow("works") << int(Entry::Works) << "Gastos_Remodelaciones" << false;
}

void TestCareerLogic::cashBookings()
{
    QFETCH(int, entry);
    QFETCH(QString, column);
    QFETCH(bool, income);
    GameFolder folder(GameFolder::EmptyTables);
    // Week 5 starts with Gastos 3000 and Caja 47000. Week 4 is there only to show that other
    // weeks' rows are untouched.
    EXEC_OK("insert into caja values(4,0,0,0,0,0,0,0,2000,0,1000,0,0,3000,50000)");
    EXEC_OK("insert into caja values(5,0,0,0,0,0,0,0,2000,0,1000,0,0,3000,47000)");
    // book returns the number of rows changed, here 1. For income, Ingresos goes from 0 to 700 and
    // Caja to 47000 + 700 = 47700. For an expense, Gastos becomes 3000 + 700 = 3700 and Caja 47000
    // − 700 = 46300.
    auto booked = career::books::book(5, career::books::Entry(entry), 700);
    QVERIFY2(booked.ok(), qPrintable(booked.error()));
    QCOMPARE(booked.value(), 1);
    const QSqlRecord row = db::select("select * from caja where semana=5").value().at(0);
    QCOMPARE(row.value(column).toLongLong(), 700);
    QCOMPARE(row.value("Ingresos").toLongLong(), income ? 700 : 0);
    QCOMPARE(row.value("Gastos").toLongLong(), income ? 3000 : 3700);
    QCOMPARE(row.value("Caja").toLongLong(), income ? 47700 : 46300);
    // Other weeks keep their rows; a week without a row takes nothing.
    QCOMPARE(db::scalar("select Caja from caja where semana=4").value().toLongLong(), 50000);
    QCOMPARE(career::books::book(9, career::books::Entry(entry), 700).value(), 0);
}

// A main without a GUI is enough, since nothing in these tests shows a screen.
QTEST_GUILESS_MAIN(TestCareerLogic)
#include "tst_careerlogic.moc"
