/*
 * Qt Test suite for the transfer-market logic: the amount helpers, offers, contract renewal and
 * dismissal, and the player searches and market grids. Each test that touches the database first
 * creates a GameFolder and then seeds rows with EXEC_OK or the helpers below. It then calls the
 * logic and reads the outcome back through db::select and db::scalar. Data-driven checks pair a
 * `_data` slot, which declares columns and rows, with a slot that reads them through QFETCH.
 * Message boxes go through ScriptedMessages, which records what was shown and answers from its
 * script.
 */
#include "amounts.h"
#include "contract.h"
#include "gamedb.h"
#include "gamefolder.h"
#include "lists.h"
#include "offer.h"
#include "pending.h"
#include "scriptedmessages.h"
#include "unicase.h"

#include <QTest>

namespace amounts = squad::amounts;
namespace contract = squad::contract;
namespace lists = squad::lists;
namespace offer = squad::offer;

// QTest runs the private slots in declaration order and calls each `_data` slot once before the
// slot of the same name without the suffix, running that slot once per row.
class TestMarketLogic : public QObject {
    Q_OBJECT

private slots:
    void numberHelpers();
    void amountSteps_data();
    void amountSteps();
    void yearsOf_data();
    void yearsOf();

    void offerWorkedExample();
    void offerRefusals_data();
    void offerRefusals();

    void renewalVerdict_data();
    void renewalVerdict();
    void renewalCommitsBeforeTelling();
    void renewalRefusalWritesNothing();

    void dismissal_data();
    void dismissal();
    void dismissalDeclined();
    void dismissalKeepsNamesakeSlot();
    void dismissalBeyond32Bits();

    void searchByName_data();
    void searchByName();
    void searchPrecedence_data();
    void searchPrecedence();
    void openingListInSpanishOrder();
    void youthSearch_data();
    void youthSearch();
    void marketGrids();
};

namespace {

// jugadores in table order: id, club, nombre, apellidos, edad, posicion,
// media, dorsal, nacionalidad, ficha, clausula, lesiones, venta, partidos,
// goles, lanzamientos, años.
void addPlayer(int id, int club, const QString &nombre, const QString &apellidos, const QString &posicion = "Pivote",
               int edad = 22, int media = 80, qint64 ficha = 30000, qint64 clausula = 100000, int years = 2,
               int venta = 0)
{
    // The positional values must follow the jugadores column order listed above. Nationality,
    // injuries, matches, goals and shots are fixed. The shirt is derived as id % 99 + 1, so id 20
    // gets 21 and id 1 gets 2, always within 1..99.
    auto r = db::exec("insert into jugadores values(?,?,?,?,?,?,?,?,'España',?,?,0,?,0,0,0,?)",
                      {id, club, nombre, apellidos, edad, posicion, media, id % 99 + 1, ficha, clausula, venta, years});
    // QVERIFY2 returns only from this helper on failure, so the calling test goes on with a
    // missing row and fails later on its own checks.
    QVERIFY2(r.ok(), qPrintable(r.error()));
}

// Rows come back in whatever order the query's own SQL gives, so the expected lists in the search
// tests also check ordering.
QList<int> ids(const lists::Query &q)
{
    auto rows = db::select(q.sql, q.values);
    // QVERIFY2 expands to a bare return, which would not compile in a function returning
    // QList<int>. The lambda absorbs that return and the function still reaches its own return.
    [&] { QVERIFY2(rows.ok(), qPrintable(rows.error())); }();
    QList<int> out;
    // A failed select is not read, so the caller receives an empty list after the failure has been
    // logged.
    if (rows)
        for (const QSqlRecord &r : rows.value())
            out << r.value("idjugador").toInt();
    return out;
}

// The shipped game with a career: the user manages club 3 in week 7, whose
// cash row exists, with exactly `squad` players.
void userCareer(int squad)
{
    // Week 7 and club 3 are what offers, renewals and dismissals later read as the user's current
    // week and club. The team name is copied so the career row stays consistent.
    EXEC_OK("update datos_jugador set jornada=7, idequipo=3, NombreEquipo=(select NombreEquipo from equipos "
            "where idequipo=3)");
    // The tests read this week-7 row back through cashRow as Caja 500000, Gastos 2000 and
    // Gastos_Despido 0, and compare later bookings against those numbers.
    EXEC_OK("insert into caja values(7,0,0,0,0,0,0,0,1000,0,1000,0,0,2000,500000)");
    // The lowest `squad` ids stay at club 3 and every other club-3 player is parked at club 50, so
    // firstOfClub(3) is always one of the kept players. Club 3 must already hold at least `squad`
    // players, or the count check below fails.
    EXEC_OK("update jugadores set idequipo=50 where idequipo=3 and idjugador not in "
            "(select idjugador from jugadores where idequipo=3 order by idjugador limit ?)",
            {squad});
    QCOMPARE(db::count("select * from jugadores where idequipo=3").value(), squad);
}

int firstOfClub(int club)
{
    return db::scalar("select min(idjugador) from jugadores where idequipo=?", {club}).value().toInt();
}

QVariant field(int player, const QString &column)
{
    // The column name is spliced into the text because a bound placeholder cannot stand for an
    // identifier. Only the player id is bound.
    return db::scalar(QString("select %1 from jugadores where idjugador=?").arg(column), {player}).value();
}

QVariantList cashRow()
{
    // Takes the first row's three columns in the order Caja, Gastos, Gastos_Despido, which is the
    // order the tests compare against.
    auto r = db::select("select Caja, Gastos, Gastos_Despido from caja where semana=7").value();
    return {r.first(0), r.first(1), r.first(2)};
}

} // namespace

void TestMarketLogic::numberHelpers()
{
    // FilterString keeps only the characters found in the given set, so the thousands dot and the
    // euro sign drop out: "1.500 €" becomes "1500".
    QCOMPARE(amounts::FilterString(QString::fromUtf8("1.500 €"), amounts::Digits), QString("1500"));
    QCOMPARE(amounts::FilterString("aAbB", "ab"), QString("ab")); // case counts
    // Empty input stays empty, yet input with no digits still gets the " €" suffix on the next
    // line. Only digits survive, and the suffix is added to any non-empty input.
    QCOMPARE(amounts::precios(""), QString());
    QCOMPARE(amounts::precios("abc"), QString::fromUtf8(" €"));
    QCOMPARE(amounts::precios(QString::fromUtf8("150€")), QString::fromUtf8("150 €"));
    QCOMPARE(amounts::precios("0025"), QString::fromUtf8("0025 €")); // leading zeros stay
    // solonumeros changes the key code in place. Digits and the ASCII codes 8 and 13 (backspace
    // and carriage return) pass through, and every other key becomes 0.
    for (const auto &[key, kept] : std::initializer_list<std::pair<int, bool>>{
             {8, true}, {13, true}, {'0', true}, {'9', true}, {'-', false}, {'.', false}, {' ', false}, {'a', false}}) {
        int code = key;
        amounts::solonumeros(code);
        QCOMPARE(code, kept ? key : 0);
    }
    QCOMPARE(amounts::amountOf(QString::fromUtf8(" €")), qint64(1)); // no digits counts as 1
    QCOMPARE(amounts::amountOf(QString::fromUtf8("0 €")), qint64(0));
    // Digits are collected wherever they appear, so the separator and the trailing text are
    // skipped.
    QCOMPARE(amounts::amountOf(QString::fromUtf8("1.500 €x")), qint64(1500));
    // The largest signed 32-bit value is expected to parse exactly into the 64-bit result.
    QCOMPARE(amounts::amountOf("2147483647€"), qint64(2147483647));
}

void TestMarketLogic::amountSteps_data()
{
    QTest::addColumn<qint64>("start");
    QTest::addColumn<bool>("up");
    QTest::addColumn<qint64>("result");
    // stepUp adds 54, so 1 becomes 55 and 0 becomes 54.
    QTest::newRow("1 up") << qint64(1) << true << qint64(55);
    QTest::newRow("0 up") << qint64(0) << true << qint64(54);
    // The result is capped at 999999999, so 999999990 + 54 stops at the cap.
    QTest::newRow("cap") << qint64(999999990) << true << qint64(999999999);
    QTest::newRow("at cap") << qint64(999999999) << true << qint64(999999999);
    // A value already above the cap is left as it is rather than being pulled down to the cap.
    QTest::newRow("wage beyond cap stays") << qint64(1500000000) << true << qint64(1500000000);
    // stepDown subtracts 54 but floors at 1: 109 gives 55, while 55, 54 and 2 all give 1.
    QTest::newRow("109 down") << qint64(109) << false << qint64(55);
    QTest::newRow("55 down") << qint64(55) << false << qint64(1);
    QTest::newRow("54 down") << qint64(54) << false << qint64(1);
    QTest::newRow("30 down") << qint64(30) << false << qint64(1);
    QTest::newRow("2 down") << qint64(2) << false << qint64(1);
    QTest::newRow("1 down stays") << qint64(1) << false << qint64(1);
    // The floor of 1 applies only to positive inputs, and zero stays zero.
    QTest::newRow("0 down stays") << qint64(0) << false << qint64(0);
}

void TestMarketLogic::amountSteps()
{
    QFETCH(qint64, start);
    QFETCH(bool, up);
    QFETCH(qint64, result);
    QCOMPARE(up ? amounts::stepUp(start) : amounts::stepDown(start), result);
}

void TestMarketLogic::yearsOf_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("years");
    // Only a bare single digit from 1 to 6 counts. Every other text, including 0, 7, a blank, a
    // sign, a decimal or an empty string, yields 0, so 0 means rejected.
    QTest::newRow("1") << "1" << 1;
    QTest::newRow("6") << "6" << 6;
    QTest::newRow("7") << "7" << 0;
    QTest::newRow("0") << "0" << 0;
    QTest::newRow("5a") << "5a" << 0;
    QTest::newRow("2.5") << "2.5" << 0;
    QTest::newRow("blank") << " 5" << 0;
    QTest::newRow("sign") << "+5" << 0;
    QTest::newRow("empty") << "" << 0;
}

void TestMarketLogic::yearsOf()
{
    QFETCH(QString, text);
    QFETCH(int, years);
    QCOMPARE(amounts::yearsOf(text), years);
}

void TestMarketLogic::offerWorkedExample()
{
    GameFolder folder;
    EXEC_OK("update datos_jugador set jornada=7, idequipo=3");
    // Every club-3 shirt is set to 5 and the lowest id gets 18, so 18 is the club's top shirt and
    // the offer must assign 18 + 1 = 19.
    EXEC_OK("update jugadores set Dorsal=5 where idequipo=3");
    EXEC_OK("update jugadores set Dorsal=18 where idjugador=?", {firstOfClub(3)});
    // The row checks below show the field order: player 512, offer 900, clause 800, wage 600,
    // years 2.
    auto made = offer::make({512, 900, 800, 600, 2});
    QVERIFY2(made.ok(), qPrintable(made.error()));
    QCOMPARE(made.value(), offer::Refusal::None);
    // Making an offer writes only one pending row into selects, holding the update statement as
    // text. The player row itself is untouched until the offer is applied.
    auto rows = db::select("select * from selects").value();
    QCOMPARE(rows.count(), 1);
    const QString statement = rows.value(0, "select").toString();
    QCOMPARE(statement, QString::fromUtf8("update jugadores set idequipo=3, dorsal=19, ficha=600, "
                                          "clausula_recision=800, venta=0 , años_contrato=2 where idjugador=512"));
    QCOMPARE(rows.value(0, "jornada").toInt(), 7);
    QCOMPARE(rows.value(0, "oferta").toInt(), 900);
    QCOMPARE(rows.value(0, "clausula").toInt(), 800);
    QCOMPARE(rows.value(0, "ficha").toInt(), 600);
    QCOMPARE(rows.value(0, "jugador").toInt(), 512);
    // Observaciones and sql_coste are a single blank, and isOffer recognises that observation as
    // marking an offer row.
    QCOMPARE(rows.value(0, "observaciones").toString(), QString(" "));
    QCOMPARE(rows.value(0, "sql_coste").toString(), QString(" "));
    QVERIFY(career::pending::isOffer(rows.value(0, "observaciones").toString()));

    // The weekly turn's check takes it, and running it moves the player.
    auto terms = career::pending::checkOffer(statement, 3, 600, 800, 512);
    QVERIFY2(terms.ok(), qPrintable(terms.error()));
    QCOMPARE(terms.value().shirt, 19);
    QCOMPARE(terms.value().years, 2);
    // The player is flagged for sale first, so the check on venta below shows that applying the
    // offer clears the flag.
    EXEC_OK("update jugadores set venta=1 where idjugador=512");
    QVERIFY(career::pending::applyOffer(terms.value()).ok());
    QCOMPARE(field(512, "idequipo").toInt(), 3);
    QCOMPARE(field(512, "Dorsal").toInt(), 19);
    QCOMPARE(field(512, "Ficha").toInt(), 600);
    QCOMPARE(field(512, "Clausula_Recision").toInt(), 800);
    QCOMPARE(field(512, "venta").toInt(), 0);
    QCOMPARE(field(512, QString::fromUtf8("Años_Contrato")).toInt(), 2);
    // Nothing about the player changed when the offer was made: only the stored row.
}

void TestMarketLogic::offerRefusals_data()
{
    QTest::addColumn<qint64>("player");
    QTest::addColumn<int>("topShirt");
    QTest::addColumn<int>("refusal");
    // 32768 is one past the signed 16-bit maximum of 32767. That range check comes before the
    // existence check.
    QTest::newRow("id beyond 16 bits") << qint64(32768) << 18 << int(offer::Refusal::PlayerOutOfRange);
    // 30000 fits in 16 bits but names no player, and id 0 is treated the same way.
    QTest::newRow("no such player") << qint64(30000) << 18 << int(offer::Refusal::NoPlayer);
    QTest::newRow("no id") << qint64(0) << 18 << int(offer::Refusal::NoPlayer);
    // A top shirt of 32767 would make the next shirt 32768, which overflows 16 bits. A top of
    // 32766 gives 32767, which is accepted.
    QTest::newRow("shirt beyond 16 bits") << qint64(512) << 32767 << int(offer::Refusal::ShirtOutOfRange);
    QTest::newRow("last shirt") << qint64(512) << 32766 << int(offer::Refusal::None);
}

void TestMarketLogic::offerRefusals()
{
    QFETCH(qint64, player);
    QFETCH(int, topShirt);
    QFETCH(int, refusal);
    GameFolder folder;
    EXEC_OK("update datos_jugador set jornada=7, idequipo=3");
    // Only the lowest-id player's shirt is set. The large values in the shirt rows make it the
    // club's top shirt.
    EXEC_OK("update jugadores set Dorsal=? where idjugador=?", {topShirt, firstOfClub(3)});
    auto made = offer::make({player, 1, 1, 1, 1});
    QVERIFY(made.ok());
    QCOMPARE(int(made.value()), refusal);
    // A refusal stores nothing in selects; only an accepted offer leaves its single row.
    QCOMPARE(db::count("select * from selects").value(), refusal == int(offer::Refusal::None) ? 1 : 0);
    // Every refusal has a message to show, so refusalText must not be empty for any refused case.
    if (refusal != int(offer::Refusal::None))
        QVERIFY(!offer::refusalText(made.value()).isEmpty());
}

void TestMarketLogic::renewalVerdict_data()
{
    QTest::addColumn<int>("yearsLeft");
    QTest::addColumn<int>("years");
    QTest::addColumn<qint64>("clause");
    QTest::addColumn<qint64>("clauseOffered");
    QTest::addColumn<qint64>("wage");
    QTest::addColumn<qint64>("wageOffered");
    QTest::addColumn<int>("verdict");
    using R = contract::Renewal;
    // Years left plus new years may reach 10 but not 11. In the next row that check wins even
    // though the clause and wage would also fail.
    QTest::newRow("5 + 5") << 5 << 5 << qint64(200) << qint64(300) << qint64(500) << qint64(1500) << int(R::Renewed);
    QTest::newRow("5 + 6 first") << 5 << 6 << qint64(200) << qint64(9999) << qint64(500) << qint64(1) << int(R::TooManyYears);
    // The offered clause may be at most 1.5 times the current one: 200 allows 300 but not 301, and
    // 201 allows 301.5, so 301 passes and 302 fails. A lower clause is always fine.
    QTest::newRow("clause 300 of 200") << 1 << 1 << qint64(200) << qint64(300) << qint64(0) << qint64(1000) << int(R::Renewed);
    QTest::newRow("clause 301 of 200") << 1 << 1 << qint64(200) << qint64(301) << qint64(0) << qint64(1000) << int(R::ClauseTooHigh);
    QTest::newRow("clause 301 of 201") << 1 << 1 << qint64(201) << qint64(301) << qint64(0) << qint64(1000) << int(R::Renewed);
    QTest::newRow("clause 302 of 201") << 1 << 1 << qint64(201) << qint64(302) << qint64(0) << qint64(1000) << int(R::ClauseTooHigh);
    QTest::newRow("clause 1") << 1 << 1 << qint64(200) << qint64(1) << qint64(0) << qint64(1000) << int(R::Renewed);
    // The offered wage must be at least 1000 above the current wage: 500 needs 1500, and both 1499
    // and an unchanged wage are refused.
    QTest::newRow("wage +1000") << 1 << 1 << qint64(200) << qint64(200) << qint64(500) << qint64(1500) << int(R::Renewed);
    QTest::newRow("wage +999") << 1 << 1 << qint64(200) << qint64(200) << qint64(500) << qint64(1499) << int(R::WageTooLow);
    QTest::newRow("wage same") << 1 << 1 << qint64(200) << qint64(200) << qint64(500) << qint64(500) << int(R::WageTooLow);
    // With the current wage near the 32-bit limit, adding the 1000 margin still has to leave the
    // lower offer refused rather than letting it pass.
    QTest::newRow("big terms") << 0 << 1 << qint64(2000000000) << qint64(999999999) << qint64(2147482000)
                               << qint64(999999999) << int(R::WageTooLow);
}

void TestMarketLogic::renewalVerdict()
{
    QFETCH(int, yearsLeft);
    QFETCH(int, years);
    QFETCH(qint64, clause);
    QFETCH(qint64, clauseOffered);
    QFETCH(qint64, wage);
    QFETCH(qint64, wageOffered);
    QFETCH(int, verdict);
    QCOMPARE(int(contract::judgeRenewal(yearsLeft, years, clause, clauseOffered, wage, wageOffered)), verdict);
}

void TestMarketLogic::renewalCommitsBeforeTelling()
{
    GameFolder folder;
    userCareer(14);
    const int p = firstOfClub(3);
    EXEC_OK(QString::fromUtf8("update jugadores set Ficha=500, Clausula_Recision=200, Años_Contrato=5, Nombre='Íker' "
                              "where idjugador=?"),
            {p});
    ScriptedMessages m;
    QList<QVariantList> seen;
    // The hook runs as each message is asked, capturing the player's stored wage, clause and years
    // at that moment to show the write happens before the user is told.
    m.onAsk = [&](const career::Message &) {
        seen << QVariantList{field(p, "Ficha"), field(p, "Clausula_Recision"), field(p, QString::fromUtf8("Años_Contrato"))};
    };
    // Arguments are player, wage, clause and years, so this offers wage 1500, clause 300 and 5
    // more years.
    auto r = contract::renew(p, 1500, 300, 5, m);
    QVERIFY(r.ok());
    QCOMPARE(r.value(), contract::Renewal::Renewed);
    // Acceptance shows two messages: the first uses the Information icon and the second uses none.
    QCOMPARE(m.texts(), (QStringList{QString::fromUtf8("Íker Ha Renovado su Contrato"),
                                     QString::fromUtf8("El Jugador Cobrará Lo Acordado al Finalizar Esta Temporada")}));
    QCOMPARE(m.shown.first().icon, career::Icon::Information);
    QCOMPARE(m.shown.last().icon, career::Icon::None);
    QCOMPARE(seen.first(), (QVariantList{1500, 300, 10})); // already updated at the first message
    QCOMPARE(cashRow(), (QVariantList{500000, 2000, 0}));  // nothing booked
}

void TestMarketLogic::renewalRefusalWritesNothing()
{
    GameFolder folder;
    userCareer(14);
    const int p = firstOfClub(3);
    EXEC_OK("update jugadores set Ficha=500, Clausula_Recision=200, Años_Contrato=5, Nombre='Iker' where idjugador=?",
            {p});
    const QStringList expected = {
        "Iker Ha rechazado su Oferta porque No Quiere Ligarse más al Club",
        QString::fromUtf8("Iker Ha rechazado su Oferta porque no está de Acuedo con su Clausula de Rescisión"),
        QString::fromUtf8("Iker Ha rechazado su Oferta porque no está de Acuedo con su Ficha")};
    // Each try breaks a different rule in the verdict's order: 5 + 6 years, clause 301 against
    // 200, and wage 1499 against 500.
    const struct { qint64 wage, clause; int years; } tries[] = {{1500, 300, 6}, {1500, 301, 5}, {1499, 300, 5}};
    for (int i = 0; i < 3; ++i) {
        // A fresh ScriptedMessages per try keeps each recorded list down to that try's single
        // message.
        ScriptedMessages m;
        auto r = contract::renew(p, tries[i].wage, tries[i].clause, tries[i].years, m);
        QVERIFY(r.ok());
        QCOMPARE(m.texts(), QStringList{expected[i]});
        // A refused renewal leaves the wage and years as they were seeded.
        QCOMPARE(field(p, "Ficha").toInt(), 500);
        QCOMPARE(field(p, QString::fromUtf8("Años_Contrato")).toInt(), 5);
    }
}

void TestMarketLogic::dismissal_data()
{
    QTest::addColumn<int>("squad");
    QTest::addColumn<int>("years");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("booked");
    // The booked indemnity is wage times years left: 300 × 3 = 900. With 0 years left nothing is
    // booked.
    QTest::newRow("12 players, 3 years") << 12 << 3 << int(contract::Dismissal::Dismissed) << 900;
    QTest::newRow("12 players, 0 years") << 12 << 0 << int(contract::Dismissal::Dismissed) << 0;
    // With 11 players the board refuses, while 12 players still allow the dismissal.
    QTest::newRow("11 players") << 11 << 3 << int(contract::Dismissal::TooFewPlayers) << 0;
}

void TestMarketLogic::dismissal()
{
    QFETCH(int, squad);
    QFETCH(int, years);
    QFETCH(int, result);
    QFETCH(int, booked);
    GameFolder folder;
    userCareer(squad);
    const int p = firstOfClub(3);
    EXEC_OK(QString::fromUtf8("update jugadores set Ficha=300, Años_Contrato=?, venta=1, Nombre='Raúl' where idjugador=?"),
            {years, p});
    // The player is placed in the PORTERO line-up slot so the test can see whether a dismissal
    // clears it.
    EXEC_OK("update miequipo set idjugador=?, Nombre='Raúl', Apellidos='Gil', Media=80, Posicion='Portero' "
            "where Pos_Partido='PORTERO'",
            {p});
    ScriptedMessages m;
    // The scripted Yes answers the confirmation question that dismiss asks first.
    m.script = {career::Answer::Yes};
    auto r = contract::dismiss(p, m);
    QVERIFY2(r.ok(), qPrintable(r.error()));
    QCOMPARE(int(r.value()), result);
    QCOMPARE(m.shown.first().text, QString::fromUtf8("¿Está Seguro de Despedir a Éste Jugador? Tendrá que Pagarle "
                                                     "Una Indemnización"));
    QCOMPARE(m.shown.first().title, QString("Despedir"));
    QCOMPARE(m.shown.first().buttons, career::Buttons::YesNo);
    const bool done = result == int(contract::Dismissal::Dismissed);
    QCOMPARE(m.shown.size(), done ? 1 : 2); // no message confirms a dismissal
    if (!done)
        QCOMPARE(m.shown.last().text, QString::fromUtf8("La Directiva No Acepta Más Despidos de Jugadores, ya que el "
                                                        "Equipo Solo Cuenta con 14 Jugadores."));
    // A dismissed player is moved to club 85, and a refused one stays at club 3.
    QCOMPARE(field(p, "idequipo").toInt(), done ? 85 : 3);
    QCOMPARE(field(p, "venta").toInt(), 1); // a listed player stays listed
    // The indemnity comes off Caja and is added to both Gastos and Gastos_Despido. With 900 booked
    // this gives 499100, 2900 and 900.
    QCOMPARE(cashRow(), (QVariantList{500000 - booked, 2000 + booked, booked}));
    auto slot = db::select("select * from miequipo where Pos_Partido='PORTERO'").value();
    // A cleared slot gets idjugador 0, the slot's own name back as Nombre, and an empty surname.
    QCOMPARE(slot.first("idjugador").toInt(), done ? 0 : p);
    QCOMPARE(slot.first("Nombre").toString(), done ? QString("PORTERO") : QString::fromUtf8("Raúl"));
    QCOMPARE(slot.first("Apellidos").toString(), done ? QString() : QString("Gil"));
}

void TestMarketLogic::dismissalDeclined()
{
    GameFolder folder;
    userCareer(14);
    const int p = firstOfClub(3);
    ScriptedMessages m; // answers No
    auto r = contract::dismiss(p, m);
    QVERIFY(r.ok());
    QCOMPARE(r.value(), contract::Dismissal::Declined);
    // Answering No stops after the confirmation, so no further message is shown and nothing moves
    // or is booked.
    QCOMPARE(m.shown.size(), 1);
    QCOMPARE(field(p, "idequipo").toInt(), 3);
    QCOMPARE(cashRow(), (QVariantList{500000, 2000, 0}));
}

void TestMarketLogic::dismissalKeepsNamesakeSlot()
{
    GameFolder folder;
    userCareer(14);
    const int p = firstOfClub(3);
    // The club's highest id is given the same first name, so two line-up slots show "Juan" and
    // only ids tell them apart.
    const int namesake = db::scalar("select max(idjugador) from jugadores where idequipo=3").value().toInt();
    EXEC_OK("update jugadores set Nombre='Juan' where idjugador in (?,?)", {p, namesake});
    EXEC_OK("update miequipo set idjugador=?, Nombre='Juan', Apellidos='Uno' where Pos_Partido='PIVOTE'", {p});
    EXEC_OK("update miequipo set idjugador=?, Nombre='Juan', Apellidos='Dos' where Pos_Partido='SUPLENTE1'",
            {namesake});
    ScriptedMessages m;
    m.script = {career::Answer::Yes};
    QCOMPARE(contract::dismiss(p, m).value(), contract::Dismissal::Dismissed);
    auto squadSlots = db::select("select Pos_Partido, idjugador, Nombre from miequipo order by orden").value();
    // After the dismissal the slot at position 5 in orden order is PIVOTE and has been cleared,
    // while the namesake's slot at position 7 keeps its player. Slots are matched by id, not by
    // name.
    QCOMPARE(squadSlots.value(5, "Nombre").toString(), QString("PIVOTE"));
    QCOMPARE(squadSlots.value(5, "idjugador").toInt(), 0);
    QCOMPARE(squadSlots.value(7, "Nombre").toString(), QString("Juan"));
    QCOMPARE(squadSlots.value(7, "idjugador").toInt(), namesake);
}

void TestMarketLogic::dismissalBeyond32Bits()
{
    GameFolder folder;
    userCareer(14);
    const int p = firstOfClub(3);
    // A wage of 2000000000 over 2 years gives an indemnity of 4000000000, which is beyond the
    // signed 32-bit range.
    EXEC_OK(QString::fromUtf8("update jugadores set Ficha=2000000000, Años_Contrato=2 where idjugador=?"), {p});
    ScriptedMessages m;
    m.script = {career::Answer::Yes};
    auto r = contract::dismiss(p, m);
    QVERIFY(r.ok());
    // The overflow is reported as its own outcome with a second message that carries the full
    // amount. The player stays and the cash row is unchanged.
    QCOMPARE(r.value(), contract::Dismissal::CashOverflow);
    QCOMPARE(m.shown.size(), 2);
    QVERIFY(m.shown.last().text.contains("4000000000"));
    QCOMPARE(field(p, "idequipo").toInt(), 3);
    QCOMPARE(cashRow(), (QVariantList{500000, 2000, 0}));
}

namespace {

// A small roster for the searches: ids in the order they are inserted.
void searchRoster()
{
    // Nine players over clubs 1, 2 and 84 cover accented and plain spellings, Ñ against N, an
    // apostrophe in a surname and a name with a leading blank. Ids 6 to 8 are the only club-84
    // players, aged 17 or 18.
    addPlayer(1, 1, QString::fromUtf8("Álvaro"), QString::fromUtf8("Peña"), "Portero", 20, 70);
    addPlayer(2, 1, "alvaro", "Pena", "Central", 25, 80);
    addPlayer(3, 2, "Ana", "O'Neil", "Pivote", 25, 70);
    addPlayer(4, 2, QString::fromUtf8("Ñoño"), "Ruiz", "Extremo Izquierdo", 30, 90);
    addPlayer(5, 2, "Nuria", "Sanz", "Extremo Derecho", 25, 90);
    addPlayer(6, 84, "Oscar", "Gil", "Portero", 17, 95);
    addPlayer(7, 84, "Zoe", "Vidal", "Lateral Izquierdo", 18, 95);
    addPlayer(8, 84, QString::fromUtf8("Adrián"), "Mora", "Portero", 18, 95);
    addPlayer(9, 1, " Ana", "Blanco", "Central", 25, 70);
}

} // namespace

void TestMarketLogic::searchByName_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("apellidos");
    QTest::addColumn<QList<int>>("found");
    // Names match as prefixes and the case folds accented letters too, so "ÁLV" and "álv" find
    // Álvaro. Plain "alv" finds only alvaro, because accents do not fold to plain letters.
    QTest::newRow("ÁLV") << QString::fromUtf8("ÁLV") << "" << QList<int>{1};
    QTest::newRow("álv") << QString::fromUtf8("álv") << "" << QList<int>{1};
    QTest::newRow("alv") << "alv" << "" << QList<int>{2};
    QTest::newRow("PEÑ") << "" << QString::fromUtf8("PEÑ") << QList<int>{1};
    // The apostrophe in O'Neil still matches, and a lone apostrophe finds nothing without breaking
    // the query.
    QTest::newRow("apostrophe") << "" << "O'N" << QList<int>{3};
    QTest::newRow("apostrophe alone") << "'" << "" << QList<int>{};
    // "%" and "_" act as wildcards: "%" matches everyone, and "_na" matches "Ana" but not " Ana"
    // or "Nuria".
    QTest::newRow("percent") << "%" << "" << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9};
    QTest::newRow("underscore") << "_na" << "" << QList<int>{3};
    // Text of blanks only counts as no name filter. A leading blank before letters is kept, so "
    // Ana" finds only id 9.
    QTest::newRow("blanks only") << "   " << "" << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9};
    QTest::newRow("leading blank") << " Ana" << "" << QList<int>{9};
    QTest::newRow("two letters") << "an" << "" << QList<int>{3};
    // ñ is its own letter and folds only to Ñ, never to n.
    QTest::newRow("Ñ is not N") << QString::fromUtf8("ñ") << "" << QList<int>{4};
}

void TestMarketLogic::searchByName()
{
    QFETCH(QString, nombre);
    QFETCH(QString, apellidos);
    QFETCH(QList<int>, found);
    GameFolder folder(GameFolder::EmptyTables);
    searchRoster();
    lists::Criteria c;
    c.nombre = nombre;
    c.apellidos = apellidos;
    QCOMPARE(ids(lists::search(c)), found);
}

void TestMarketLogic::searchPrecedence_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("apellidos");
    QTest::addColumn<int>("media");
    QTest::addColumn<int>("edad");
    QTest::addColumn<QString>("posicion");
    QTest::addColumn<QList<int>>("found");
    // With a name and a surname given, all five filters apply, and an empty position means no
    // position filter. In the next rows a nonzero quality with age 0 finds Central player 2 even
    // when Portero is asked.
    QTest::newRow("all five") << "a" << "p" << 80 << 25 << "Central" << QList<int>{2};
    QTest::newRow("all five, other position") << "a" << "p" << 80 << 25 << "Portero" << QList<int>{};
    QTest::newRow("all five, TODOS") << "a" << "p" << 80 << 25 << "" << QList<int>{2};
    QTest::newRow("quality wins over position") << "a" << "p" << 80 << 0 << "Portero" << QList<int>{2};
    // Without names, only the first nonzero of quality, age and position filters. Quality 90
    // ignores age 30 and finds 4 and 5. Age 25 ignores Portero and finds 2, 3, 5 and 9.
    QTest::newRow("no surname: quality only") << "" << "" << 90 << 30 << "" << QList<int>{4, 5};
    QTest::newRow("age") << "" << "" << 0 << 25 << "Portero" << QList<int>{2, 3, 5, 9};
    QTest::newRow("position") << "" << "" << 0 << 0 << "Portero" << QList<int>{1, 6, 8};
    // Position matches as a prefix, so "Extremo" takes both wings.
    QTest::newRow("position prefix") << "" << "" << 0 << 0 << "Extremo" << QList<int>{4, 5};
    QTest::newRow("everything left") << "" << "" << 0 << 0 << "" << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9};
}

void TestMarketLogic::searchPrecedence()
{
    QFETCH(QString, nombre);
    QFETCH(QString, apellidos);
    QFETCH(int, media);
    QFETCH(int, edad);
    QFETCH(QString, posicion);
    QFETCH(QList<int>, found);
    GameFolder folder(GameFolder::EmptyTables);
    searchRoster();
    // The brace list fills Criteria in the order nombre, apellidos, media, edad, posicion.
    QCOMPARE(ids(lists::search({nombre, apellidos, media, edad, posicion})), found);
}

void TestMarketLogic::openingListInSpanishOrder()
{
    GameFolder folder(GameFolder::EmptyTables);
    searchRoster();
    // Nzinga and Olga bracket Ñoño, showing that Ñ sorts after every N and before O.
    addPlayer(10, 1, "Nzinga", "X");
    addPlayer(11, 1, "Olga", "X");
    auto rows = db::select(lists::searchOpening().sql).value();
    QStringList names;
    for (const QSqlRecord &r : rows)
        names << r.value("Nombre").toString();
    // The leading blank sorts first. Case and accents are compared as their base letters, so
    // Adrián comes before alvaro. alvaro and Álvaro tie on letters and come out plain first.
    QCOMPARE(names, (QStringList{" Ana", QString::fromUtf8("Adrián"), "alvaro", QString::fromUtf8("Álvaro"), "Ana",
                                 "Nuria", "Nzinga", QString::fromUtf8("Ñoño"), "Olga", "Oscar", "Zoe"}));
    QVERIFY(unicase::spanishOrder(QString::fromUtf8("Ñ"), "N") > 0);
    QVERIFY(unicase::spanishOrder(QString::fromUtf8("Ñ"), "O") < 0);
    QVERIFY(unicase::spanishOrder(QString::fromUtf8("Á"), "B") < 0);
}

void TestMarketLogic::youthSearch_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<int>>("found");
    // The typed position matches in any case, and only the club-84 youngsters, ids 6 and 8, are
    // goalkeepers.
    QTest::newRow("Portero") << "Portero" << QList<int>{6, 8};
    QTest::newRow("PORTERO") << "PORTERO" << QList<int>{6, 8};
    QTest::newRow("portero") << "portero" << QList<int>{6, 8};
    QTest::newRow("no youth there") << "Central" << QList<int>{};
    QTest::newRow("not a position") << "Delantero" << QList<int>{};
    // "%" passes through as a wildcard and finds all three youngsters. Player 3's surname typed as
    // a position finds nothing.
    QTest::newRow("percent") << "%" << QList<int>{6, 7, 8};
    QTest::newRow("apostrophe") << "O'Neil" << QList<int>{};
}

void TestMarketLogic::youthSearch()
{
    QFETCH(QString, typed);
    QFETCH(QList<int>, found);
    GameFolder folder(GameFolder::EmptyTables);
    searchRoster();
    QCOMPARE(ids(lists::youth(typed)), found);
    // The opening youth list is expected to be empty for this roster.
    QCOMPARE(ids(lists::youthOpening()), QList<int>{});
}

void TestMarketLogic::marketGrids()
{
    GameFolder folder(GameFolder::EmptyTables);
    searchRoster();
    addPlayer(20, 1, "Lola", "Lateral", "Lateral Derecho");
    // The last argument is venta, so this pivot is listed for sale along with the players flagged
    // on the next line.
    addPlayer(21, 1, "Pepe", "Pivot", "Pivote", 22, 80, 1, 1, 1, 1);
    EXEC_OK("update jugadores set venta=1 where idjugador in (1,2,4,5,20)");
    const auto squad = lists::squadGrids(1);
    // Both calls return four queries. Judged by the ids they return, these are goalkeepers, wings,
    // laterals and centrals in that order, and club 1 has no wing.
    QCOMPARE(ids(squad[0]), QList<int>{1});
    QCOMPARE(ids(squad[1]), QList<int>{});
    QCOMPARE(ids(squad[2]), QList<int>{20});
    // Squad grids ignore the sale flag, so unlisted central 9 appears alongside 2.
    QCOMPARE(ids(squad[3]), (QList<int>{2, 9}));
    // Transfer grids take only listed players from every club, so central 9 drops out and wings 4
    // and 5 from club 2 appear.
    const auto listed = lists::transferGrids();
    QCOMPARE(ids(listed[0]), QList<int>{1});
    QCOMPARE(ids(listed[1]), (QList<int>{4, 5}));
    QCOMPARE(ids(listed[2]), QList<int>{20});
    QCOMPARE(ids(listed[3]), QList<int>{2}); // 'central' takes "Central"; the listed pivot is nowhere
}

// QTEST_MAIN generates main() for this class. The moc include is needed because the Q_OBJECT class
// is declared in this source file.
QTEST_MAIN(TestMarketLogic)
#include "tst_marketlogic.moc"
