/*
 * Runs the weekly turn's steps without screens. turnworld's world() builds the database in an
 * empty game folder, or a full new career is started. ScriptedMessages stands in for the message
 * boxes: script holds the answers given, in order, and shown records every message with its text,
 * title, icon and buttons. The bid tests call career::computerBid until a bid is asked. The
 * television tests call career::television, bookTelevision and drawChannel. turnRunsStepsInOrder,
 * rivalNeverTheUser and headlessWeeks run career::weeklyTurn on a TurnContext. headlessWeeks plays
 * every week of a season and checks the books after each one. init seeds the random draws with 21
 * before each test, so every run draws the same.
 */
#include "bids.h"
#include "bigmatch.h"
#include "failingsql.h"
#include "gamefolder.h"
#include "newcareer.h"
#include "pending.h"
#include "preseason.h"
#include "random.h"
#include "scriptedmessages.h"
#include "season.h"
#include "television.h"
#include "turnworld.h"
#include "vocab.h"
#include "week.h"
#include "weeklyturn.h"

#include <QSet>
#include <QTest>

using namespace turnworld;
using career::Answer;

namespace {

// The last message of every weekly turn and of every television check, so counting it counts
// turns.
const QString Hold = QStringLiteral("Cargando... Pulse Aceptar para continuar");

// A squad of `size` for the user, player 1 listed; squad slots hold the
// first fourteen.
void userSquad(int size, const QString &nombre = "Juan", const QString &apellidos = "García")
{
    for (int id = 1; id <= size; ++id)
        add({id, UserClub, "Pivote", 70, id == 1 ? nombre : QString("Otro%1").arg(id), apellidos, id, 30000,
             250000, id == 1 ? 1 : 0});
    for (int id = 1; id <= qMin(size, 14); ++id)
        db::exec("update miequipo set idjugador=?, Nombre=?, Apellidos=?, Media=70, Posicion='Pivote' where orden=?",
                 {id, id == 1 ? nombre : QString("Otro%1").arg(id), apellidos, id});
}

void bidWorld()
{
    // Adds clubs 5 to 83 with country code 2, skipping the id world() already gives the foreign
    // club, so a bid has many possible bidders.
    world();
    for (int id = 5; id <= 83; ++id)
        if (id != Foreign)
            db::exec("insert into equipos values(?,?,2,5)", {id, QString("Club %1").arg(id)});
}

// Runs the step until a bid comes (a fixed seed makes the run the same every
// time); gives whether a player was sold.
bool bidUntilAsked(ScriptedMessages &messages, Answer answer)
{
    // The script is reset on every try, so an answer left unused by a quiet try is not carried
    // over. The loop stops at the first try that showed anything and gives that try's result.
    // After 400 quiet tries it gives false, which callers tell apart from a refused bid by looking
    // at shown.
    for (int tries = 0; tries < 400; ++tries) {
        messages.script = {answer};
        const bool sold = career::computerBid(messages);
        if (!messages.shown.isEmpty())
            return sold;
    }
    return false;
}

} // namespace

class TestWeeklyTurn : public QObject {
    Q_OBJECT

private slots:
    void init() { rnd::seed(21); }
    void noListedPlayerNoBid();
    void idAbove1270NeverBidFor();
    void bidSearchFailureTold();
    void bid_data();
    void bid();
    void bidderNeverTheUser();
    void namesakeKeepsHisSlot();
    void soldPlayerWithoutSlot();
    void saleFailureTold();
    void television_data();
    void television();
    void televisionBooksOnce();
    void everyChannelDrawn();
    void turnRunsStepsInOrder();
    void rivalNeverTheUser_data();
    void rivalNeverTheUser();
    void headlessWeeks();
};

// No bid may come while the user has no listed player, even though another club lists one: 200
// calls stay silent and sell nothing.
void TestWeeklyTurn::noListedPlayerNoBid()
{
    GameFolder folder(GameFolder::EmptyTables);
    bidWorld();
    userSquad(16);
    EXEC_OK("update jugadores set venta=0");
    // Player 40 belongs to club 3 and is listed, so a search that ignored the club would find him.
    add({40, 3, "Pivote", 70, "Ajeno", "Listado", 1, 1, 1, 1}); // another club's listed player
    ScriptedMessages messages;
    for (int i = 0; i < 200; ++i)
        QVERIFY(!career::computerBid(messages));
    QVERIFY(messages.shown.isEmpty());
}

// The user's only listed player has id 1271. 200 calls without a single message show that ids
// above 1270 are left out of the bid's search.
void TestWeeklyTurn::idAbove1270NeverBidFor()
{
    GameFolder folder(GameFolder::EmptyTables);
    bidWorld();
    userSquad(16);
    EXEC_OK("update jugadores set venta=0");
    add({1271, UserClub, "Pivote", 70, "Nuevo", "Juvenil", 1, 1, 1, 1});
    ScriptedMessages messages;
    for (int i = 0; i < 200; ++i)
        career::computerBid(messages);
    QVERIFY(messages.shown.isEmpty());
}

void TestWeeklyTurn::bidSearchFailureTold()
{
    // A search the database cannot run is told, never passed off as a week
    // without a bid; nothing is sold or booked.
    GameFolder folder(GameFolder::EmptyTables);
    bidWorld();
    userSquad(16);
    // The total cash before the step, compared at the end to show that nothing was booked.
    const qint64 cash = db::scalar("select coalesce(sum(Caja), 0) from caja").value().toLongLong();
    // Reading the venta column of jugadores fails from here on, so the bid's search cannot run.
    failing::denyRead("jugadores", "venta");
    ScriptedMessages messages;
    QVERIFY(!career::computerBid(messages));
    failing::denyRead(QString(), QString());
    QCOMPARE(messages.shown.size(), 1);
    QVERIFY(messages.shown.first().text.startsWith("No se han podido buscar ofertas por los jugadores en venta ("));
    QCOMPARE(messages.shown.first().icon, career::Icon::Exclamation);
    QCOMPARE(db::scalar("select coalesce(sum(Caja), 0) from caja").value().toLongLong(), cash);
    QCOMPARE(db::count("select * from jugadores where idequipo=?", {UserClub}).value(), 16);
}

void TestWeeklyTurn::bid_data()
{
    // 15 players with a yes is the only row that sells. With 14 the yes is still asked, but the
    // player refuses. With a no, only the offer itself is shown.
    QTest::addColumn<int>("squad");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("sold");
    QTest::newRow("squad 15, yes") << 15 << int(Answer::Yes) << true;
    QTest::newRow("squad 14, yes") << 14 << int(Answer::Yes) << false;
    QTest::newRow("squad 15, no") << 15 << int(Answer::No) << false;
}

void TestWeeklyTurn::bid()
{
    QFETCH(int, squad);
    QFETCH(int, answer);
    QFETCH(bool, sold);
    GameFolder folder(GameFolder::EmptyTables);
    bidWorld();
    // The accented name checks the upper-casing: the offer quotes ÍÑIGO MUÑOZ PEÑA in capitals,
    // while the follow-up uses the first name as stored.
    userSquad(squad, "Íñigo", "Muñoz Peña");
    ScriptedMessages messages;
    int bidder = 0;
    // Called for each message as it is asked. Only the yes/no offer is checked, and the bidder is
    // taken from its text.
    messages.onAsk = [&](const career::Message &m) {
        if (m.buttons != career::Buttons::YesNo)
            return;
        // Captures the bidder's name and the offered amount. The clause is the 250000 that
        // userSquad gives every player.
        static const QRegularExpression form(
            "^El (.+) Ofrece (\\d+)€ por ÍÑIGO MUÑOZ PEÑA ¿Desea Aceptarla\\?ÍÑIGO Tiene una Clausula de "
            "Rescisión de: 250000€$");
        QVERIFY2(form.match(m.text).hasMatch(), qPrintable(m.text));
        // The captured name is in capitals, so the club is found by upper-casing the stored names.
        // The BINARY collation keeps the match exact.
        bidder = db::scalar("select idequipo from equipos where upper(NombreEquipo) = ? collate BINARY",
                            {form.match(m.text).captured(1)}).value().toInt();
        QCOMPARE(m.title, QString("Oferta"));
        QCOMPARE(m.icon, career::Icon::Question);
    };
    QCOMPARE(bidUntilAsked(messages, Answer(answer)), sold);
    // A bidder id set here proves that the yes/no offer was asked, and that the bidder is not the
    // user's own club.
    QVERIFY(bidder != 0 && bidder != UserClub);
    const QString bidderName = db::scalar("select NombreEquipo from equipos where idequipo=?", {bidder}).value().toString();
    const qint64 amount = QRegularExpression(" Ofrece (\\d+)€").match(messages.shown.first().text).captured(1).toLongLong();
    // The offered amount must fall between 1 and 1075140.
    QVERIFY(amount >= 1 && amount <= 1075140);
    if (Answer(answer) == Answer::No) {
        QCOMPARE(messages.shown.size(), 1);
    } else if (!sold) {
        QCOMPARE(messages.shown.size(), 2);
        QCOMPARE(messages.shown[1].text, "Íñigo Ha rechazado la Oferta del " + bidderName);
        QCOMPARE(messages.shown[1].icon, career::Icon::None);
    } else {
        QCOMPARE(messages.shown[1].text, "Íñigo Ha sido Fichado por el " + bidderName);
        QCOMPARE(messages.shown[1].icon, career::Icon::Information);
    }
    QCOMPARE(clubOf(1), sold ? bidder : UserClub);
    QCOMPARE(cash("Ingresos_Venta_Jugador"), sold ? amount : 0);
    QCOMPARE(cash("Ingresos"), sold ? amount : 0);
    QCOMPARE(cash("Caja"), OpeningCash + (sold ? amount : 0));
    auto p = db::select("select * from jugadores where idjugador=1").value();
    // Whether sold or not, the player keeps his listed flag and his shirt number.
    QCOMPARE(p.first("venta").toInt(), 1);
    QCOMPARE(p.first("Dorsal").toInt(), 1);
    auto slot = db::select("select * from miequipo where orden=1").value();
    // A sale empties the player's slot: the id becomes 0 and the name PORTERO. Without a sale the
    // slot still holds Íñigo.
    QCOMPARE(slot.first("idjugador").toInt(), sold ? 0 : 1);
    QCOMPARE(slot.first("Nombre").toString(), sold ? QString("PORTERO") : QString("Íñigo"));
    // The club's budget row stays at 1000000. The sale's money goes only to the week's cash row.
    QCOMPARE(db::scalar("select presupuesto from infoteams where idequipo=?", {UserClub}).value().toInt(), 1000000);
}

// Each round answers no, so the squad stays the same from round to round. Over 150 offers the
// user's club never bids, and more than 50 different clubs do.
void TestWeeklyTurn::bidderNeverTheUser()
{
    GameFolder folder(GameFolder::EmptyTables);
    bidWorld();
    userSquad(15);
    QSet<QString> bidders;
    for (int round = 0; round < 150; ++round) {
        ScriptedMessages messages;
        bidUntilAsked(messages, Answer::No);
        QVERIFY(!messages.shown.isEmpty());
        bidders << QRegularExpression("^El (.+) Ofrece").match(messages.shown.first().text).captured(1);
    }
    QVERIFY(!bidders.contains("BM CIUDAD REAL"));
    QVERIFY(bidders.size() > 50);
}

// Player 2 shares player 1's first name, in the player table and in his slot. Selling player 1
// must clear slot 1 only, so a slot looked up by name would fail here.
void TestWeeklyTurn::namesakeKeepsHisSlot()
{
    GameFolder folder(GameFolder::EmptyTables);
    bidWorld();
    userSquad(16, "Juan");
    EXEC_OK("update jugadores set Nombre='Juan' where idjugador=2");
    EXEC_OK("update miequipo set Nombre='Juan' where orden=2");
    ScriptedMessages messages;
    QVERIFY(bidUntilAsked(messages, Answer::Yes));
    QCOMPARE(db::scalar("select idjugador from miequipo where orden=1").value().toInt(), 0);
    auto namesake = db::select("select * from miequipo where orden=2").value();
    QCOMPARE(namesake.first("idjugador").toInt(), 2);
    QCOMPARE(namesake.first("Nombre").toString(), QString("Juan"));
}

// Slot 1 now holds player 15, so the sold player 1 has no slot. The sale still goes through and
// books money, and no slot is left emptied.
void TestWeeklyTurn::soldPlayerWithoutSlot()
{
    GameFolder folder(GameFolder::EmptyTables);
    bidWorld();
    userSquad(16);
    EXEC_OK("update miequipo set idjugador=15, Nombre='Otro15' where orden=1");
    ScriptedMessages messages;
    QVERIFY(bidUntilAsked(messages, Answer::Yes));
    QVERIFY(clubOf(1) != UserClub);
    QCOMPARE(db::count("select * from miequipo where idjugador=0").value(), 0);
    QVERIFY(cash("Ingresos_Venta_Jugador") > 0);
}

// The trigger aborts every update of the cash table, so booking the sale fails. The second message
// tells of the failure. The player's club and his slot are both as before, so no part of the sale
// remains.
void TestWeeklyTurn::saleFailureTold()
{
    GameFolder folder(GameFolder::EmptyTables);
    bidWorld();
    userSquad(16);
    EXEC_OK("create trigger nocash before update on caja begin select raise(abort, 'caja cerrada'); end");
    ScriptedMessages messages;
    QVERIFY(!bidUntilAsked(messages, Answer::Yes));
    QCOMPARE(messages.shown.size(), 2);
    QVERIFY(messages.shown[1].text.startsWith("No se ha podido vender a Juan"));
    QCOMPARE(clubOf(1), UserClub);
    QCOMPARE(db::scalar("select idjugador from miequipo where orden=1").value().toInt(), 1);
}

void TestWeeklyTurn::television_data()
{
    // Home and away are club names. The ranks are written as the current league place of league
    // rows 1 and 3.
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("away");
    QTest::addColumn<QVariant>("homeRank");
    QTest::addColumn<QVariant>("awayRank");
    QTest::addColumn<bool>("televised");
    const QString a = "F.C. BARCELONA", b = "CAJA ESPAÑA ADEMAR DE LEÓN";
    // Neighbouring places, in either order, make a televised match; places two apart, equal places
    // or an empty place do not. Names match regardless of letter case, but an underscore is not a
    // wildcard. The same category, or a foreign club without a league row, is televised whatever
    // the ranks. An unknown or empty name never is.
    QTest::newRow("5/6") << a << b << QVariant(5) << QVariant(6) << true;
    QTest::newRow("6/5") << a << b << QVariant(6) << QVariant(5) << true;
    QTest::newRow("5/7") << a << b << QVariant(5) << QVariant(7) << false;
    QTest::newRow("equal ranks") << a << b << QVariant(5) << QVariant(5) << false;
    QTest::newRow("empty rank") << a << b << QVariant() << QVariant(6) << false;
    QTest::newRow("other letter case") << "f.c. barcelona" << "caja españa ademar de león" << QVariant(5)
                                       << QVariant(6) << true;
    QTest::newRow("same category") << a << "BM CIUDAD REAL" << QVariant(1) << QVariant(9) << true;
    QTest::newRow("no league row") << a << "HC Nordwald" << QVariant(1) << QVariant(9) << true;
    QTest::newRow("unknown name") << a << "NADIE" << QVariant(5) << QVariant(6) << false;
    QTest::newRow("empty name") << a << "" << QVariant(5) << QVariant(6) << false;
    QTest::newRow("a pattern is no name") << "F.C. BARCELON_" << b << QVariant(5) << QVariant(6) << false;
}

void TestWeeklyTurn::television()
{
    QFETCH(QString, home);
    QFETCH(QString, away);
    QFETCH(QVariant, homeRank);
    QFETCH(QVariant, awayRank);
    QFETCH(bool, televised);
    GameFolder folder(GameFolder::EmptyTables);
    world();
    // Clubs 1 and 2 share category 2, which the same-category row relies on.
    EXEC_OK("update equipos set categoria=2 where idequipo in (1,2)");
    EXEC_OK("update asobal set Puesto_Actual=? where teams=1", {homeRank});
    EXEC_OK("update asobal set Puesto_Actual=? where teams=3", {awayRank});
    ScriptedMessages messages;
    // The loading message is shown whether or not the match is televised. televisedCount counts
    // the calls to the televised notice.
    career::television(home, away, messages);
    QCOMPARE(messages.texts(), QStringList{Hold});
    QCOMPARE(messages.shown.first().icon, career::Icon::None);
    QCOMPARE(messages.televisedCount, televised ? 1 : 0);
    // bigMatch with the clubs swapped must give the same verdict. The fallback !televised makes an
    // error result fail the comparison.
    QCOMPARE(career::bigMatch(away, home).valueOr(!televised), televised);
}

void TestWeeklyTurn::televisionBooksOnce()
{
    GameFolder folder(GameFolder::EmptyTables);
    world();
    // A second cash row, for week 9, must stay at zero, so only the current week's row is booked.
    db::exec("insert into caja values(9,0,0,0,0,0,0,0,0,0,0,0,0,0,0)");
    QVERIFY(career::bookTelevision().ok());
    // One booking adds 450000 to the TV income, the total income and the cash. The club's budget
    // row stays at 1000000.
    QCOMPARE(cash("ingresos_TV"), 450000);
    QCOMPARE(cash("Ingresos"), 450000);
    QCOMPARE(cash("Caja"), OpeningCash + 450000);
    QCOMPARE(cash("Caja", 9), 0);
    QCOMPARE(db::scalar("select presupuesto from infoteams where idequipo=?", {UserClub}).value().toInt(), 1000000);
}

void TestWeeklyTurn::everyChannelDrawn()
{
    GameFolder folder(GameFolder::EmptyTables);
    world();
    QSet<QString> seen;
    // 200 draws must bring up seven different channel names.
    for (int i = 0; i < 200; ++i) {
        auto name = career::drawChannel();
        QVERIFY(name.ok());
        seen << name.value();
    }
    QCOMPARE(seen.size(), 7);
}

void TestWeeklyTurn::turnRunsStepsInOrder()
{
    GameFolder folder(GameFolder::EmptyTables);
    bidWorld();
    userSquad(16);
    // The stadium setting given to turnworld for this turn.
    turnworld::stadium(true);
    // Raúl is the rival's goalkeeper, the player of the pending offer queued below.
    add({30, Rival, "Portero", 90, "Raúl", "Entrerríos", 7, 30000, 100000});
    add({31, Foreign, "Pivote", 60});
    int id = 50;
    for (const char *pos : {"Extremo Izquierdo", "Extremo Derecho", "Lateral Izquierdo", "Lateral Derecho", "Central"})
        add({++id, Foreign, pos, 60});
    EXEC_OK("update jugadores set venta=1 where idequipo=?", {UserClub});
    // A pending signing of player 30 for the user, built as a statement by offerStatement and
    // queued as a row of selects.
    db::exec("insert into selects values(?,7,100000,100000,30000,30,' ',' ')",
             {career::pending::offerStatement({UserClub, 17, 30000, 100000, 2, 30})});
    // A works order for the floodlights, whose row is what produces the works-finished message of
    // this turn.
    db::exec("insert into selects values('update estadios set focos=1 where idequipo=2',4,0,0,0,0,'focos 1 120000 6',' ')");
    ScriptedMessages messages;
    const career::TurnContext context{Week, Rival, "F.C. BARCELONA", "BM CIUDAD REAL", {}};
    // A seed under which a bid comes this week, so every step has work.
    rnd::seed(21);
    int sold = 0;
    career::TurnContext withHook = context;
    withHook.playerSold = [&] { ++sold; };
    // The answers are taken in the order the messages ask. The Yes accepts the bid.
    messages.script = {Answer::Ok, Answer::Ok, Answer::Yes};
    career::weeklyTurn(withHook, messages);
    const QStringList texts = messages.texts();
    // Five messages, in this order: the signing, the finished works, the bid, the sale and the
    // loading message.
    QCOMPARE(texts.size(), 5);
    QVERIFY(texts[0].startsWith("Has Fichado a Raúl"));
    QCOMPARE(texts[1], QString("Las Obras de La mejora de las FOCOS Han Terminado"));
    QVERIFY(texts[2].startsWith("El "));
    QVERIFY(texts[3].contains("Ha sido Fichado por el"));
    QCOMPARE(texts[4], Hold);
    QCOMPARE(sold, 1);
    QCOMPARE(messages.televisedCount, 1); // next to each other in the table
    // The rival's line-up for the match is seven rows in jugar.
    QCOMPARE(db::count("select * from jugar").value(), 7);
}

void TestWeeklyTurn::rivalNeverTheUser_data()
{
    // The week's match: a friendly between club ids or a league fixture
    // between draw numbers (draw n is club n; draw 5 is club 50, which has
    // no club row; draw 9 has no league row). The user manages club 2 unless
    // the career row's club cannot be read.
    QTest::addColumn<bool>("league");
    QTest::addColumn<int>("home");
    QTest::addColumn<int>("away");
    QTest::addColumn<QVariant>("userClub");
    QTest::addColumn<int>("rival"); // 0: no rival this week
    const QVariant user(UserClub);
    // A real fixture names the rival whichever side the user plays on. Any missing club or league
    // row, a club facing itself, or an unreadable user club gives no rival at all.
    QTest::newRow("league at home") << true << 2 << 1 << user << 1;
    QTest::newRow("league away") << true << 1 << 2 << user << 1;
    QTest::newRow("friendly away") << false << 20 << 2 << user << 20;
    QTest::newRow("league away, home draw without a league row") << true << 9 << 2 << user << 0;
    QTest::newRow("league away, home club without a club row") << true << 5 << 2 << user << 0;
    QTest::newRow("league at home, away draw without a league row") << true << 2 << 9 << user << 0;
    QTest::newRow("friendly away, home club without a club row") << false << 99 << 2 << user << 0;
    QTest::newRow("friendly at home, away club without a club row") << false << 2 << 99 << user << 0;
    QTest::newRow("friendly against itself") << false << 2 << 2 << user << 0;
    QTest::newRow("user's club unreadable, at home") << true << 2 << 1 << QVariant() << 0;
    QTest::newRow("user's club unreadable, away") << false << 20 << 2 << QVariant() << 0;
}

// Whatever the fixture holds, the line-up never fields the user's players nor
// signs anyone into the user's club; a week without a rival still runs on.
void TestWeeklyTurn::rivalNeverTheUser()
{
    QFETCH(bool, league);
    QFETCH(int, home);
    QFETCH(int, away);
    QFETCH(QVariant, userClub);
    QFETCH(int, rival);
    GameFolder folder(GameFolder::EmptyTables);
    world(Week - 1);
    // The league row for draw 5.
    EXEC_OK("insert into asobal values(50,5,5,0,0,0,0,0,0)");
    // A null value here makes the career row's club unreadable.
    EXEC_OK("update datos_jugador set idequipo=?", {userClub});
    if (league)
        EXEC_OK("insert into liga_asobal values(100,1,'2004-09-08',?,?,0,0)", {home, away});
    else
        EXEC_OK("insert into pretemporada values(1,?,?,'2004-08-01')", {home, away});
    // The calendar's week points to the fixture: 100 for the league row, 1 for the friendly.
    EXEC_OK("insert into calendario values(?,?,'2004-09-08')", {Week, league ? 100 : 1});
    // The user's goal is his only single best; every other position would
    // need a signing.
    add({1, UserClub, "Portero", 80, "Mío", "Uno", 12});
    add({2, UserClub, "Pivote", 70, "Mío", "Dos", 4});
    add({3, UserClub, "Pivote", 70, "Mío", "Tres", 5});
    add({10, Rival, "Portero", 75});
    int id = 50;
    for (const auto &p : vocab::positions)
        add({++id, Foreign, QString::fromUtf8(p.text), 60});
    // Maps each player id to his club, taken before and after the turn to find every move.
    const auto clubs = [] {
        QMap<int, int> byPlayer;
        for (const QSqlRecord &r : db::select("select idjugador, idequipo from jugadores").value())
            byPlayer[r.value(0).toInt()] = r.value(1).toInt();
        return byPlayer;
    };
    const QMap<int, int> before = clubs();

    // week::start reads the week's fixture. rivalId is empty when there is no rival, which
    // compares as 0.
    auto started = career::week::start();
    QVERIFY2(started.ok(), qPrintable(started.error()));
    QCOMPARE(started.value().fixture.rivalId.value_or(0), rival);
    ScriptedMessages messages;
    const career::week::Fixture &f = started.value().fixture;
    // The turn gets exactly what the fixture holds, with an empty string for a missing home or
    // away name.
    career::weeklyTurn({Week, f.rivalId.value_or(0), f.home.value_or(QString()), f.away.value_or(QString()), {}},
                       messages);

    QVERIFY(!messages.shown.isEmpty());
    QCOMPARE(messages.texts().last(), Hold);
    for (const QString &text : messages.texts())
        QVERIFY2(!text.startsWith("No se ha podido preparar la alineación"), qPrintable(text));
    QCOMPARE(db::count("select * from jugar").value(), rival ? 7 : 0);
    // Every line-up row belongs to the rival. With no rival the total itself must be zero.
    QCOMPARE(db::count("select * from jugar where idequipo<>?", {rival}).value(), 0);
    const QMap<int, int> after = clubs();
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        // Only a real rival's signings move players, and never into or out
        // of the user's club.
        const bool usersSide = it.value() == UserClub || after.value(it.key()) == UserClub;
        if (!rival || usersSide)
            QCOMPARE(after.value(it.key()), it.value());
    }
}

void TestWeeklyTurn::headlessWeeks()
{
    // A full new career with two friendlies, in weeks 1 and 5, and every third player of club 2
    // listed. Each week is played the way the panel plays it, but without screens.
    GameFolder folder;
    QVERIFY(career::startNewCareer("Ana", "Ruiz", 2, "BM CIUDAD REAL").ok());
    QVERIFY(career::preseason::addFriendly(1, 20, 2).ok());
    QVERIFY(career::preseason::addFriendly(5, 3, 2).ok());
    auto last = career::season::start(2);
    QVERIFY(last.ok());
    EXEC_OK("update jugadores set venta=1 where idequipo=2 and idjugador % 3 = 0");
    // The player count, which must stay the same all season: signings and sales move players
    // between clubs but never add or remove any.
    const int players = db::count("select * from jugadores").value();
    ScriptedMessages messages;
    // Books the television income each time a match is televised, so those weeks' cash rows
    // include it.
    messages.onTelevised = [] { QVERIFY(career::bookTelevision().ok()); };
    for (int w = 1; w <= last.value(); ++w) {
        // Read before the week advances, as the base the week's cash must start from.
        const qint64 budgetBefore = db::scalar("select presupuesto from infoteams where idequipo=2").value().toLongLong();
        QVERIFY(career::week::advance().ok());
        QVERIFY(career::week::openBooks(w).ok());
        QVERIFY(career::week::clearRivalLineup().ok());
        auto f = career::week::fixture(QString::number(w));
        QVERIFY(f.ok());
        // An offer and a works order every few weeks, so the later weeks answer them.
        if (w % 4 == 0) {
            // An offer is made every fourth week for a player of club 4, at his own wage and
            // clause, so later weeks must answer it.
            const int target = db::scalar("select idjugador from jugadores where idequipo=4 limit 1").value().toInt();
            auto p = db::select("select Ficha, Clausula_Recision from jugadores where idjugador=?", {target}).value();
            const qint64 wage = p.first(0).toLongLong(), clause = p.first(1).toLongLong();
            db::exec("insert into selects values(?,?,?,?,?,?,' ',' ')",
                     {career::pending::offerStatement({2, 20 + w, wage, clause, 2, target}), w, clause, clause, wage,
                      target});
        }
        if (w == 2)
            db::exec("insert into selects values('update estadios set tienda=1 where idequipo=2',2,0,0,0,0,"
                     "'tienda 0 90000 7',' ')");
        // Four answers are scripted each week. Any left unused are dropped when the next week
        // replaces the script.
        messages.script = {Answer::Ok, Answer::Ok, Answer::Ok, Answer::Yes};
        const career::TurnContext context{w, f.value().rivalId.value_or(0), f.value().home.value_or(QString()),
                                          f.value().away.value_or(QString()), {}};
        career::weeklyTurn(context, messages);
        // Messages pile up across the weeks, so after week w there must be exactly w loading
        // messages, one per turn.
        QCOMPARE(messages.texts().count(Hold), w);

        auto c = db::select("select * from caja where semana=?", {w}).value();
        qint64 in = 0, out = 0;
        // Columns 1 to 5 of the week's cash row are income and 6 to 11 are spending. The two
        // totals must equal their sums.
        for (int col = 1; col <= 5; ++col)
            in += c.value(0, col).toLongLong();
        for (int col = 6; col <= 11; ++col)
            out += c.value(0, col).toLongLong();
        QCOMPARE(c.first("Ingresos").toLongLong(), in);
        QCOMPARE(c.first("Gastos").toLongLong(), out);
        // The cash must be the budget before the week plus income minus spending. For example, a
        // 1000000 budget, 450000 in and 100000 out must leave 1350000.
        QCOMPARE(c.first("Caja").toLongLong() - in + out, budgetBefore);
        if (context.rivalId) {
            QCOMPARE(db::count("select * from jugar where idequipo=?", {context.rivalId}).value(), 7);
            QCOMPARE(db::count("select * from jugar").value(), 7);
        }
        // An offer still open (observaciones a blank, oferta nonzero) may be no older than the two
        // weeks before. An offer made in week 4, for example, must be settled by week 7.
        QCOMPARE(db::count("select * from selects where observaciones=' ' and oferta<>0 and jornada<=?", {w - 3})
                     .value(),
                 0);
        // No player may be left on a club id that has no club row.
        QCOMPARE(db::count("select * from jugadores where idequipo not in (select idequipo from equipos)").value(), 0);
        QCOMPARE(db::count("select * from jugadores").value(), players);
    }
    // After the season the shop ordered in week 2 is built, and it has earned income. The offers
    // have cost money in signings.
    QCOMPARE(db::scalar("select tienda from estadios where idequipo=2").value().toInt(), 1);
    QVERIFY(db::scalar("select sum(Ingresos_Tienda) from caja").value().toLongLong() > 0);
    QVERIFY(db::scalar("select sum(Gastos_Fichajes) from caja").value().toLongLong() > 0);
}

QTEST_GUILESS_MAIN(TestWeeklyTurn)
#include "tst_weeklyturn.moc"
