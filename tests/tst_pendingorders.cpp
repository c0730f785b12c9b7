/*
 * Tests career::answerOffers, which answers pending transfer offers, and career::finishWorks,
 * which completes stadium works. Each test makes a GameFolder with empty tables, builds a small
 * world with offersWorld, and adds pending rows to the selects table with offer or works. It then
 * runs the call under test with ScriptedMessages, which records the messages shown. Finally it
 * checks the texts, icons, player clubs, ledger amounts and the rows left in selects. Offer and
 * works rows share the one table, and each call must leave the other kind's rows untouched.
 */
#include "gamefolder.h"
#include "offerreplies.h"
#include "pending.h"
#include "scriptedmessages.h"
#include "turnworld.h"
#include "works.h"
#include "worksdone.h"

#include <QTest>

using namespace turnworld;
using career::Icon;

namespace {

constexpr int Wanted = 30; // F.C. BARCELONA's player, wage 30000, clause 100000

QString offerSql(int club, int shirt, qint64 wage, qint64 clause, int years, int player)
{
    // The braced fields follow the builder's order: club, shirt, wage, clause, years, player.
    // Tests call it directly so they can build statements that disagree with the row they are
    // stored in.
    return career::pending::offerStatement({club, shirt, wage, clause, years, player});
}

void offer(int week, qint64 fee, qint64 clause, qint64 wage, int player = Wanted, QString sql = {})
{
    // Only a default-constructed QString is null. An explicit altered statement, even " ", is
    // stored as given instead of being replaced by a correct one.
    if (sql.isNull())
        sql = offerSql(UserClub, 15, wage, clause, 3, player);
    // Columns in order: statement, week, fee, clause, wage, player, then two blank text columns. A
    // single blank in the first text column marks an offer row, as worksDue counts.
    db::exec("insert into selects values(?,?,?,?,?,?,' ',' ')", {sql, week, fee, clause, wage, player});
}

void works(int week, const QString &text, QString sql = {})
{
    if (sql.isNull()) {
        const stadium::WorksEntry *e = stadium::worksByText(text);
        // 5000 is the stadium's seat count in this world. finishedValue turns the order into the
        // absolute value the facility will have when done.
        sql = stadium::facilityStatement(*e, UserClub, stadium::finishedValue(*e, 5000));
    }
    // The works text goes in the text column. The last column holds a statement that would zero
    // the budget. worksDue checks the budget is still 1000000, so that column is never executed.
    db::exec("insert into selects values(?,?,0,0,0,0,?,'update infoteams set presupuesto=0')", {sql, week, text});
}

// The two rival players are the ones bid for. Player 40 already belongs to the user's club.
void offersWorld(int week = Week)
{
    world(week);
    add({Wanted, Rival, "Pivote", 85, "Raúl", "Entrerríos", 7, 30000, 100000});
    add({31, Rival, "Central", 80, "Iker", "Romero", 8, 50000, 200000});
    add({40, UserClub, "Portero", 70, "Mío", "Uno", 14});
}

// Counts offer and works rows together, so tests that mix both expect the sum.
int pendingRows() { return db::count("select * from selects").value(); }

} // namespace

class TestPendingOrders : public QObject {
    Q_OBJECT

private slots:
    void verdicts_data();
    void verdicts();
    void answeredThreeWeeksLater_data();
    void answeredThreeWeeksLater();
    void feeZeroAndWorksLeftAlone();
    void mixedOutcomesInStoredOrder();
    void twoBidsForOnePlayer();
    void messageSeesCommittedChange();
    void alteredOfferRefused_data();
    void alteredOfferRefused();
    void bookingFailureKeepsTheOffer();
    void worksDue_data();
    void worksDue();
    void twoWorksDueTogether();
    void seatsAreAbsoluteCapacity();
    void alteredWorksRefused_data();
    void alteredWorksRefused();
    void worksBookingFailure();
    void shopPays_data();
    void shopPays();
};

void TestPendingOrders::verdicts_data()
{
    QTest::addColumn<qint64>("fee");
    QTest::addColumn<qint64>("wage");
    QTest::addColumn<qint64>("clause");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("icon");
    const int info = int(Icon::Information), none = int(Icon::None);
    // The outcomes follow three limits checked against the player's current terms. The fee must
    // reach the current clause (100000), or the club refuses. The wage must reach the current wage
    // (30000). The new clause may be at most twice the old one (200000), or the player refuses.
    QTest::newRow("all at the limits") << qint64(100000) << qint64(30000) << qint64(200000)
                                       << "Has Fichado a Raúl del F.C. BARCELONA" << info;
    QTest::newRow("fee 1 below, wage low too") << qint64(99999) << qint64(1) << qint64(200000)
                                               << "El F.C. BARCELONA Ha rechazado su Oferta" << info;
    QTest::newRow("wage 1 below") << qint64(100000) << qint64(29999) << qint64(200000)
                                  << "Raúl Ha rechazado su Oferta porque no está deacuedo con su Ficha" << none;
    QTest::newRow("clause 1 above twice")
        << qint64(100000) << qint64(30000) << qint64(200001)
        << "Raúl Ha rechazado su Oferta porque no está deacuedo con su Clausula de Rescisión" << none;
}

void TestPendingOrders::verdicts()
{
    QFETCH(qint64, fee);
    QFETCH(qint64, wage);
    QFETCH(qint64, clause);
    QFETCH(QString, message);
    QFETCH(int, icon);
    // Each test builds its own folder, so no rows or ledger entries carry over between rows.
    GameFolder folder(GameFolder::EmptyTables);
    offersWorld();
    offer(Week - 3, fee, clause, wage);
    ScriptedMessages messages;
    career::answerOffers(Week, messages);
    QCOMPARE(messages.texts(), QStringList{message});
    QCOMPARE(int(messages.shown.first().icon), icon);
    QCOMPARE(pendingRows(), 0);
    const bool accepted = message.startsWith("Has Fichado");
    QCOMPARE(clubOf(Wanted), accepted ? UserClub : Rival);
    QCOMPARE(cash("Caja"), OpeningCash - (accepted ? fee : 0));
    QCOMPARE(cash("Gastos_Fichajes"), accepted ? fee : 0);
    // 6000 is the expenses already in the world. An accepted signing adds the fee on top.
    QCOMPARE(cash("Gastos"), 6000 + (accepted ? fee : 0));
    // Signing pays from the ledger only and leaves the club budget unchanged.
    QCOMPARE(db::scalar("select presupuesto from infoteams where idequipo=?", {UserClub}).value().toInt(), 1000000);
    if (accepted) {
        auto p = db::select("select * from jugadores where idjugador=?", {Wanted}).value();
        QCOMPARE(p.first("Dorsal").toInt(), 15);
        QCOMPARE(p.first("Ficha").toLongLong(), wage);
        QCOMPARE(p.first("Clausula_Recision").toLongLong(), clause);
        QCOMPARE(p.first("venta").toInt(), 0);
        QCOMPARE(p.first("Años_Contrato").toInt(), 3);
    }
}

void TestPendingOrders::answeredThreeWeeksLater_data()
{
    QTest::addColumn<int>("week");
    QTest::addColumn<int>("offerWeek");
    QTest::addColumn<bool>("answered");
    // The answer comes exactly three weeks after the offer. Week 10 answers an offer from week 7,
    // but not from week 8 (too early) or week 6 (late), and those rows stay.
    QTest::newRow("W-3") << 10 << 7 << true;
    QTest::newRow("W-2") << 10 << 8 << false;
    QTest::newRow("W-4") << 10 << 6 << false;
    // With the offer made in week 1, weeks 1 to 3 leave it pending. The next row shows week 4 = 1
    // + 3 answering it.
    for (int w = 1; w <= 3; ++w)
        QTest::newRow(qPrintable(QString("week %1").arg(w))) << w << 1 << false;
    QTest::newRow("week 4") << 4 << 1 << true;
}

void TestPendingOrders::answeredThreeWeeksLater()
{
    QFETCH(int, week);
    QFETCH(int, offerWeek);
    QFETCH(bool, answered);
    GameFolder folder(GameFolder::EmptyTables);
    offersWorld(week);
    offer(offerWeek, 100000, 100000, 30000);
    ScriptedMessages messages;
    career::answerOffers(week, messages);
    QCOMPARE(messages.shown.size(), answered ? 1 : 0);
    QCOMPARE(pendingRows(), answered ? 0 : 1);
    QCOMPARE(clubOf(Wanted), answered ? UserClub : Rival);
}

void TestPendingOrders::feeZeroAndWorksLeftAlone()
{
    GameFolder folder(GameFolder::EmptyTables);
    offersWorld();
    // A zero fee is never answered, and the row remains. The works row is outside answerOffers'
    // scope, so two rows remain.
    offer(Week - 3, 0, 100000, 30000);
    works(Week - 3, "marcadores 3 240000 3");
    ScriptedMessages messages;
    career::answerOffers(Week, messages);
    QVERIFY(messages.shown.isEmpty());
    QCOMPARE(pendingRows(), 2);
    QCOMPARE(clubOf(Wanted), Rival);
    QCOMPARE(cash("Caja"), OpeningCash);
}

void TestPendingOrders::mixedOutcomesInStoredOrder()
{
    GameFolder folder(GameFolder::EmptyTables);
    offersWorld();
    // Player 31's clause is 200000, so a 150000 fee is refused by the club. The next row is still
    // handled, and messages follow insertion order.
    offer(Week - 3, 150000, 250000, 60000, 31); // club refuses: clause 200000
    offer(Week - 3, 100000, 100000, 30000);
    ScriptedMessages messages;
    career::answerOffers(Week, messages);
    QCOMPARE(messages.texts(), (QStringList{"El F.C. BARCELONA Ha rechazado su Oferta",
                                            "Has Fichado a Raúl del F.C. BARCELONA"}));
    QCOMPARE(clubOf(31), Rival);
    QCOMPARE(clubOf(Wanted), UserClub);
    QCOMPARE(cash("Gastos_Fichajes"), 100000);
    QCOMPARE(pendingRows(), 0);
}

void TestPendingOrders::twoBidsForOnePlayer()
{
    GameFolder folder(GameFolder::EmptyTables);
    offersWorld();
    // The first bid succeeds and rewrites the player's terms. Only after that is the second bid
    // checked.
    offer(Week - 3, 100000, 150000, 40000);
    // Tested against the terms the first one left: clause 150000, wage 40000.
    offer(Week - 3, 150000, 300000, 40000);
    ScriptedMessages messages;
    career::answerOffers(Week, messages);
    QCOMPARE(messages.texts(), (QStringList{"Has Fichado a Raúl del F.C. BARCELONA",
                                            "Has Fichado a Raúl del BM CIUDAD REAL"}));
    QCOMPARE(cash("Gastos_Fichajes"), 250000);
    QCOMPARE(db::scalar("select Clausula_Recision from jugadores where idjugador=?", {Wanted}).value().toInt(), 300000);
}

void TestPendingOrders::messageSeesCommittedChange()
{
    GameFolder folder(GameFolder::EmptyTables);
    offersWorld();
    offer(Week - 3, 100000, 100000, 30000);
    ScriptedMessages messages;
    bool checked = false;
    // The hook runs when the message is shown. It proves that by then the signing is committed,
    // booked and removed from the table.
    messages.onAsk = [&](const career::Message &) {
        checked = true;
        QVERIFY(committed());
        QCOMPARE(clubOf(Wanted), UserClub);
        QCOMPARE(cash("Gastos_Fichajes"), 100000);
        QCOMPARE(pendingRows(), 0);
    };
    career::answerOffers(Week, messages);
    QVERIFY(checked);
}

void TestPendingOrders::alteredOfferRefused_data()
{
    QTest::addColumn<QString>("sql");
    // good is exactly what offerStatement builds for the row. Each case below changes one thing,
    // and the stored text must match the row's values byte for byte.
    const QString good = offerSql(UserClub, 15, 30000, 100000, 3, Wanted);
    QTest::newRow("second statement") << good + "; delete from caja";
    QTest::newRow("other club") << offerSql(3, 15, 30000, 100000, 3, Wanted);
    QTest::newRow("other player") << offerSql(UserClub, 15, 30000, 100000, 3, 31);
    QTest::newRow("wage not the row's") << offerSql(UserClub, 15, 1, 100000, 3, Wanted);
    QTest::newRow("clause not the row's") << offerSql(UserClub, 15, 30000, 99999999, 3, Wanted);
    // Years 0 and 7 both lie outside the accepted contract length. Three is accepted.
    QTest::newRow("years 0") << offerSql(UserClub, 15, 30000, 100000, 0, Wanted);
    QTest::newRow("years 7") << offerSql(UserClub, 15, 30000, 100000, 7, Wanted);
    QTest::newRow("years 2.5") << QString(good).replace("años_contrato=3", "años_contrato=2.5");
    QTest::newRow("blank") << " ";
    QTest::newRow("extra blanks") << QString(good).replace("venta=0 ,", "venta=0  ,");
    QTest::newRow("a comment") << good + " --";
    // 40000 does not fit in a 16-bit signed shirt number.
    QTest::newRow("shirt beyond 16 bits") << offerSql(UserClub, 40000, 30000, 100000, 3, Wanted);
}

void TestPendingOrders::alteredOfferRefused()
{
    QFETCH(QString, sql);
    GameFolder folder(GameFolder::EmptyTables);
    offersWorld();
    add({32, Rival, "Lateral Derecho", 70, "Julen", "Aguinagalde", 9, 10000, 20000});
    offer(Week - 3, 100000, 100000, 30000, Wanted, sql);
    // A valid second offer checks that a refused statement does not stop the loop.
    offer(Week - 3, 20000, 20000, 10000, 32);
    ScriptedMessages messages;
    career::answerOffers(Week, messages);
    QCOMPARE(messages.shown.size(), 2);
    QVERIFY(messages.shown[0].text.contains("Raúl"));
    QVERIFY(messages.shown[0].text.startsWith("La oferta por Raúl se ha retirado"));
    QCOMPARE(messages.shown[1].text, QString("Has Fichado a Julen del F.C. BARCELONA"));
    auto p = db::select("select * from jugadores where idjugador=?", {Wanted}).value();
    QCOMPARE(p.first("idequipo").toInt(), Rival);
    QCOMPARE(p.first("Ficha").toInt(), 30000);
    QCOMPARE(p.first("Años_Contrato").toInt(), 3);
    QCOMPARE(clubOf(31), Rival);
    QCOMPARE(clubOf(32), UserClub);
    QCOMPARE(cash("Gastos_Fichajes"), 20000);
    // The single ledger row survives, so the appended "delete from caja" never ran.
    QCOMPARE(db::count("select * from caja").value(), 1);
    // A withdrawn offer is removed just like an answered one.
    QCOMPARE(pendingRows(), 0);
}

void TestPendingOrders::bookingFailureKeepsTheOffer()
{
    GameFolder folder(GameFolder::EmptyTables);
    offersWorld();
    offer(Week - 3, 100000, 100000, 30000);
    // Aborting every update of the ledger makes the booking step fail after the verdict.
    EXEC_OK("create trigger nocash before update on caja begin select raise(abort, 'caja cerrada'); end");
    ScriptedMessages messages;
    career::answerOffers(Week, messages);
    QCOMPARE(messages.shown.size(), 1);
    QVERIFY(!messages.shown.first().text.contains("Has Fichado"));
    QVERIFY(messages.shown.first().text.startsWith("No se ha podido fichar a Raúl"));
    QCOMPARE(clubOf(Wanted), Rival);
    // When booking fails, the player stays at the rival and the row is kept for a later retry.
    // committed() confirms that no transaction is left open.
    QCOMPARE(pendingRows(), 1);
    QVERIFY(committed());
}

void TestPendingOrders::worksDue_data()
{
    QTest::addColumn<int>("week");
    QTest::addColumn<bool>("due");
    // Works are due when the current week reaches the ordered week plus the text's last number.
    // For focos ordered in week 10 with 6, that is week 16. Later weeks still complete it.
    QTest::newRow("week 15") << 15 << false;
    QTest::newRow("week 16") << 16 << true;
    QTest::newRow("overdue") << 20 << true;
}

void TestPendingOrders::worksDue()
{
    QFETCH(int, week);
    QFETCH(bool, due);
    GameFolder folder(GameFolder::EmptyTables);
    offersWorld(week);
    // finishWorks must ignore this row even when it is due, so one offer row, marked by a blank
    // text, always remains.
    offer(10, 100000, 100000, 30000); // an offer among the works is not the works' business
    works(10, "focos 1 120000 6");
    ScriptedMessages messages;
    career::finishWorks(messages);
    QCOMPARE(messages.texts(), due ? QStringList{"Las Obras de La mejora de las FOCOS Han Terminado"} : QStringList{});
    if (due)
        QCOMPARE(messages.shown.first().icon, Icon::None);
    QCOMPARE(db::scalar("select focos from estadios where idequipo=?", {UserClub}).value().toInt(), due ? 1 : 0);
    // The cost is the text's third number, 120000. It is booked in that week's ledger.
    QCOMPARE(cash("Caja", week), OpeningCash - (due ? 120000 : 0));
    QCOMPARE(cash("Gastos", week), 6000 + (due ? 120000 : 0));
    QCOMPARE(cash("Gastos_Remodelaciones", week), due ? 120000 : 0);
    QCOMPARE(pendingRows(), due ? 1 : 2);
    QCOMPARE(db::count("select * from selects where observaciones=' '").value(), 1);
    QCOMPARE(db::scalar("select presupuesto from infoteams where idequipo=?", {UserClub}).value().toInt(), 1000000);
}

void TestPendingOrders::twoWorksDueTogether()
{
    GameFolder folder(GameFolder::EmptyTables);
    offersWorld(16);
    // Due in week 16: enfermeria 12 + 4 and marcadores 13 + 3, but not focos 14 + 6 = 20. Costs
    // add up to 60000 + 240000 = 300000.
    works(12, "enfermeria 2 60000 4");
    works(14, "focos 2 120000 6"); // not yet
    works(13, "marcadores 3 240000 3");
    ScriptedMessages messages;
    career::finishWorks(messages);
    QCOMPARE(messages.texts(), (QStringList{"Las Obras de La mejora de las ENFERMERIA Han Terminado",
                                            "Las Obras de La mejora de las MARCADORES Han Terminado"}));
    QCOMPARE(cash("Gastos_Remodelaciones", 16), 300000);
    QCOMPARE(db::select("select observaciones from selects").value().first(0).toString(), QString("focos 2 120000 6"));
}

void TestPendingOrders::seatsAreAbsoluteCapacity()
{
    GameFolder folder(GameFolder::EmptyTables);
    offersWorld(30);
    // Ordered at 5000 seats; the stadium has grown since.
    works(18, "gradas 1000 1000000 12");
    // The stored statement sets an absolute 6000 (5000 + 1000). So the later growth to 7000 is
    // overwritten, not added to.
    EXEC_OK("update estadios set min_gradas=7000 where idequipo=?", {UserClub});
    ScriptedMessages messages;
    career::finishWorks(messages);
    QCOMPARE(messages.texts(), QStringList{"Las Obras de La mejora de las GRADAS Han Terminado"});
    QCOMPARE(db::scalar("select min_gradas from estadios where idequipo=?", {UserClub}).value().toInt(), 6000);
}

void TestPendingOrders::alteredWorksRefused_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("sql");
    // Each case pairs a works text with a statement the text would not produce. Both go to club 2
    // unless the case changes the club.
    QTest::newRow("unknown works text") << "focos 4 1 1" << "update estadios set focos=4 where idequipo=2";
    QTest::newRow("statement not matching text") << "focos 1 120000 6" << "update estadios set focos=3 where idequipo=2";
    QTest::newRow("other club") << "focos 1 120000 6" << "update estadios set focos=1 where idequipo=3";
    QTest::newRow("second statement") << "focos 1 120000 6"
                                      << "update estadios set focos=1 where idequipo=2; delete from caja";
    // Refused capacities fall outside 1500 to 32767, even though the text itself is known.
    QTest::newRow("capacity over 32767") << "gradas 4000 10000000 22"
                                         << "update estadios set min_gradas=40000 where idequipo=2";
    QTest::newRow("capacity below 1500") << "gradas 1000 1000000 12"
                                         << "update estadios set min_gradas=1400 where idequipo=2";
}

void TestPendingOrders::alteredWorksRefused()
{
    QFETCH(QString, text);
    QFETCH(QString, sql);
    GameFolder folder(GameFolder::EmptyTables);
    offersWorld(40);
    works(1, text, sql);
    // Ordered in week 1 with duration 7, this row is due by week 40. It checks that processing
    // continues after a refusal.
    works(1, "tienda 0 90000 7");
    ScriptedMessages messages;
    career::finishWorks(messages);
    QCOMPARE(messages.shown.size(), 2);
    QVERIFY(messages.shown[0].text.startsWith("Las obras de "));
    // The refusal message names the facility as the uppercased first word of the text.
    QVERIFY(messages.shown[0].text.contains(text.section(' ', 0, 0).toUpper()));
    QCOMPARE(messages.shown[1].text, QString("Las Obras de La mejora de las TIENDA Han Terminado"));
    auto st = db::select("select * from estadios where idequipo=?", {UserClub}).value();
    QCOMPARE(st.first("focos").toInt(), 0);
    QCOMPARE(st.first("min_gradas").toInt(), 5000);
    QCOMPARE(st.first("tienda").toInt(), 1);
    // Club 3 has no stadium row, so the query gives an empty QVariant. That shows nothing was
    // written for the other club.
    QCOMPARE(db::scalar("select min_gradas from estadios where idequipo=3").value(), QVariant());
    QCOMPARE(cash("Gastos_Remodelaciones", 40), 90000);
    QCOMPARE(pendingRows(), 0);
}

void TestPendingOrders::worksBookingFailure()
{
    GameFolder folder(GameFolder::EmptyTables);
    offersWorld(16);
    works(10, "focos 1 120000 6");
    // Same ledger trigger as for offers: the works row stays pending and the facility keeps its
    // level.
    EXEC_OK("create trigger nocash before update on caja begin select raise(abort, 'caja cerrada'); end");
    ScriptedMessages messages;
    career::finishWorks(messages);
    QCOMPARE(messages.shown.size(), 1);
    QVERIFY(messages.shown.first().text.startsWith("No se han podido terminar las obras de FOCOS"));
    QCOMPARE(db::scalar("select focos from estadios where idequipo=?", {UserClub}).value().toInt(), 0);
    QCOMPARE(pendingRows(), 1);
}

void TestPendingOrders::shopPays_data()
{
    QTest::addColumn<bool>("shop");
    QTest::addColumn<bool>("shopWorksDue");
    QTest::addColumn<qint64>("income");
    QTest::newRow("no shop") << false << false << qint64(0);
    QTest::newRow("shop") << true << false << qint64(1000);
    // A shop finished in this same call already pays its 1000 income this week.
    QTest::newRow("shop finished this week") << false << true << qint64(1000);
}

void TestPendingOrders::shopPays()
{
    QFETCH(bool, shop);
    QFETCH(bool, shopWorksDue);
    QFETCH(qint64, income);
    GameFolder folder(GameFolder::EmptyTables);
    offersWorld();
    turnworld::stadium(shop);
    if (shopWorksDue)
        works(Week - 7, "tienda 0 90000 7");
    ScriptedMessages messages;
    career::finishWorks(messages);
    QCOMPARE(cash("Ingresos_Tienda"), income);
    QCOMPARE(cash("Ingresos"), income);
    // The cash balance nets the shop income against the 90000 works cost when the shop is finished
    // here.
    QCOMPARE(cash("Caja"), OpeningCash + income - (shopWorksDue ? 90000 : 0));
    QCOMPARE(messages.shown.size(), shopWorksDue ? 1 : 0);
}

QTEST_GUILESS_MAIN(TestPendingOrders)
#include "tst_pendingorders.moc"
