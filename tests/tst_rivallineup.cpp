/*
 * Checks how the rival's lineup is built into the jugar table, one row per position, with
 * career::buildRivalLineup returning how many rows it wrote and career::rivalLineup reporting
 * failures through a message sink. Each test starts from empty tables, sets up the world, then
 * adds players to the rival, the user's club and outside clubs before building. The goalkeeper
 * cases fix the rule: the rival's single best-rated goalkeeper plays, and on a tie, with none, or
 * with only unrated ones, an outside goalkeeper is drawn, moved to the rival and fielded. Other
 * tests cover row order, the fairness of the draw, rollback on failure and a missing rival.
 */
#include "gamefolder.h"
#include "random.h"
#include "rivallineup.h"
#include "scriptedmessages.h"
#include "turnworld.h"
#include "vocab.h"

#include <QSet>
#include <QTest>

using namespace turnworld;

namespace {

// The rival fields a single best player in every position but the
// goalkeeper's, so each test looks at one position.
void rivalOutfield()
{
    // Ids start at 101, above every goalkeeper, outside and user-club id the tests use, so the
    // outfield never collides with them.
    int id = 100;
    for (const auto &p : vocab::positions)
        if (p.number != 1)
            add({++id, Rival, QString::fromUtf8(p.text), 80});
}

// An empty string gives an empty list, which noneEligible relies on for its row with no rival
// goalkeepers.
QList<int> parse(const QString &list)
{
    QList<int> out;
    for (const QString &s : list.split(u',', Qt::SkipEmptyParts))
        out << s.toInt();
    return out;
}

// The id in the lineup row for that position; with no such row the tests expect an invalid
// QVariant, as in noneEligible's "nobody at all".
QVariant fielded(int number)
{
    return db::scalar("select idjugador from jugar where num_posicion=?", {number}).value();
}

} // namespace

class TestRivalLineup : public QObject {
    Q_OBJECT

private slots:
    // A fixed seed per test keeps the random draw among outside goalkeepers repeatable.
    void init() { rnd::seed(8); }
    void goalkeeper_data();
    void goalkeeper();
    void sevenRowsInOrder();
    void signingIsUniform();
    void signedPlayerFieldedNextTime();
    void noneEligible_data();
    void noneEligible();
    void noRivalWritesNothing_data();
    void noRivalWritesNothing();
    void failureRollsBackAndIsTold();
};

void TestRivalLineup::goalkeeper_data()
{
    // The rival's goalkeepers (id:rating:position), the outside players
    // (id:club:position) and the ids that may fill the goal.
    QTest::addColumn<QString>("rivals");
    QTest::addColumn<QString>("outside");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("signing");
    // The pool's lone goalkeeper belongs to club 20, whose players may be signed.
    const QString pool = "50:20:Portero";
    QTest::newRow("single best") << "1:90:Portero,2:80:Portero" << pool << "1" << false;
    // Two rivals share the top rating of 90, so neither is preferred and the pool's player 50 is
    // signed instead.
    QTest::newRow("tie at the top") << "1:90:Portero,2:90:Portero,3:70:Portero" << pool << "50" << true;
    QTest::newRow("nobody") << "" << pool << "50" << true;
    QTest::newRow("only unrated") << "1:null:Portero,2:null:Portero" << pool << "50" << true;
    // A rival's own goalkeeper counts whatever the case of its position, unlike an outside player
    // (63 and 64 in the last row).
    QTest::newRow("lower-case position") << "1:90:portero,2:80:Portero" << pool << "1" << false;
    QTest::newRow("released player") << "" << "51:85:Portero" << "51" << true;
    QTest::newRow("foreign club") << "" << "52:17:Portero" << "52" << true;
    QTest::newRow("club 83") << "" << "53:83:Portero" << "53" << true;
    // Only 66 is eligible: the players of clubs 2, 16, 84 and 3 are never drawn, nor are club-20
    // players whose position is not spelled exactly "Portero".
    QTest::newRow("league clubs, youth and wrong case never")
        << "" << "60:2:Portero,61:16:Portero,62:84:Portero,63:20:portero,64:20:PORTERO,65:3:Portero,66:20:Portero"
        << "66" << true;
}

void TestRivalLineup::goalkeeper()
{
    QFETCH(QString, rivals);
    QFETCH(QString, outside);
    QFETCH(QString, expected);
    QFETCH(bool, signing);
    GameFolder folder(GameFolder::EmptyTables);
    world();
    // Gives clubs 16, 17 and 83 rows in equipos, since the data rows place outside players in
    // them.
    db::exec("insert into equipos values(16,'CLUB 16',1,1),(17,'CLUB 17',2,1),(83,'CLUB 83',3,1)");
    rivalOutfield();
    // The user's club holds shirts 14 and 9, so a signed goalkeeper is expected to take 14, the
    // highest.
    add({200, UserClub, "Pivote", 70, "Mío", "Alto", 14});
    add({201, UserClub, "Central", 70, "Mío", "Bajo", 9});
    for (const QString &r : rivals.split(u',', Qt::SkipEmptyParts)) {
        const QStringList f = r.split(u':');
        // A rating of "null" stores no rating at all, which the "only unrated" row relies on.
        add({f[0].toInt(), Rival, f[2], f[1] == "null" ? QVariant() : QVariant(f[1].toInt()), "Rival", "Uno", 5});
    }
    for (const QString &r : outside.split(u',', Qt::SkipEmptyParts)) {
        const QStringList f = r.split(u':');
        add({f[0].toInt(), f[1].toInt(), f[2], 60, "Fuera", "Dos", 3});
    }
    // The rival's ids before building: a signing shows as an id outside this set and as one more
    // rival player.
    const QSet<int> before = [] {
        QSet<int> s;
        for (const QSqlRecord &r : db::select("select idjugador from jugadores where idequipo=?", {Rival}).value())
            s << r.value(0).toInt();
        return s;
    }();

    auto written = career::buildRivalLineup(Rival);
    QVERIFY2(written.ok(), qPrintable(written.error()));
    // Seven rows, one per position, because every outfield position has a rival player and every
    // data row fills the goal.
    QCOMPARE(written.value(), 7);
    const int id = parse(expected).first();
    QCOMPARE(fielded(1).toInt(), id);
    auto row = db::select("select * from jugar where num_posicion=1").value();
    QCOMPARE(row.first("idequipo").toInt(), Rival);
    const QVariant storedPosition = db::scalar("select Posicion from jugadores where idjugador=?", {id}).value();
    // The lineup row copies the position text as stored for the player, so the "lower-case
    // position" row expects "portero".
    QCOMPARE(row.first("Posicion"), storedPosition);
    QCOMPARE(row.first("Nombre"), db::scalar("select Nombre from jugadores where idjugador=?", {id}).value());
    QCOMPARE(row.first("Media"), db::scalar("select Media from jugadores where idjugador=?", {id}).value());
    // A signed player has moved to the rival; a rival's own goalkeeper is already there.
    QCOMPARE(clubOf(id), Rival);
    if (signing) {
        QVERIFY(!before.contains(id));
        // The user's club's highest shirt, not one more.
        QCOMPARE(db::scalar("select Dorsal from jugadores where idjugador=?", {id}).value().toInt(), 14);
        QCOMPARE(db::count("select * from jugadores where idequipo=?", {Rival}).value(), before.size() + 1);
    } else {
        QCOMPARE(db::count("select * from jugadores where idequipo=?", {Rival}).value(), before.size());
    }
}

void TestRivalLineup::sevenRowsInOrder()
{
    GameFolder folder(GameFolder::EmptyTables);
    world();
    add({200, UserClub});
    int id = 0;
    for (const auto &p : vocab::positions)
        add({++id, Foreign, QString::fromUtf8(p.text), 60});
    QVERIFY(career::buildRivalLineup(Rival).ok());
    // Ordering by rowid follows insertion order here, so this checks rows are written from
    // position 1 to 7.
    auto rows = db::select("select idequipo, num_posicion, Posicion from jugar order by rowid").value();
    QCOMPARE(rows.count(), 7);
    for (int i = 0; i < 7; ++i) {
        QCOMPARE(rows.value(i, 0).toInt(), Rival);
        QCOMPARE(rows.value(i, 1).toInt(), i + 1);
        QCOMPARE(rows.value(i, 2).toString(), QString::fromUtf8(vocab::positions[size_t(i)].text));
    }
}

void TestRivalLineup::signingIsUniform()
{
    GameFolder folder(GameFolder::EmptyTables);
    world();
    rivalOutfield();
    add({200, UserClub, "Pivote", 70, "Mío", "Alto", 14});
    for (int id : {50, 51, 52})
        add({id, Foreign, "Portero", 60});
    QMap<int, int> drawn;
    // Each run deletes the lineup and sends 50, 51 and 52 back to Foreign; otherwise the
    // goalkeeper signed in the first run would be the rival's only one and play every time.
    for (int run = 0; run < 300; ++run) {
        EXEC_OK("delete from jugar");
        EXEC_OK("update jugadores set idequipo=? where idjugador in (50,51,52)", {Foreign});
        QVERIFY(career::buildRivalLineup(Rival).ok());
        ++drawn[fielded(1).toInt()];
    }
    QCOMPARE(drawn.keys(), (QList<int>{50, 51, 52}));
    // With 300 draws among three, each expects about 100; the 70 to 130 band fails on a draw that
    // clearly favours one.
    for (int n : drawn)
        QVERIFY2(n > 70 && n < 130, qPrintable(QString::number(n)));
}

void TestRivalLineup::signedPlayerFieldedNextTime()
{
    GameFolder folder(GameFolder::EmptyTables);
    world();
    rivalOutfield();
    add({200, UserClub});
    add({1, Rival, "Portero", 60});
    add({2, Rival, "Portero", 60});
    // Ratings 90 and 50 differ widely, yet either may be signed, as the check below allows: the
    // draw does not weigh rating.
    add({50, Foreign, "Portero", 90});
    add({51, Foreign, "Portero", 50});
    rnd::seed(3);
    QVERIFY(career::buildRivalLineup(Rival).ok());
    const int signedId = fielded(1).toInt();
    QVERIFY(signedId == 50 || signedId == 51);
    EXEC_OK("delete from jugar");
    QVERIFY(career::buildRivalLineup(Rival).ok());
    // If 50 (rated 90) was signed, it now beats the rival's two 60s and plays with no new signing,
    // leaving 51 outside. If 51 (rated 50) was signed, the tied 60s still lead, so 50, the only
    // outside goalkeeper left, is signed.
    if (signedId == 50) {
        QCOMPARE(fielded(1).toInt(), 50); // now the single best
        QCOMPARE(clubOf(51), Foreign);
    } else {
        QCOMPARE(fielded(1).toInt(), 50); // the tie stands, so the other one is signed
    }
}

void TestRivalLineup::noneEligible_data()
{
    QTest::addColumn<QString>("rivals");
    QTest::addColumn<QVariant>("expected");
    // With no outside goalkeeper to sign, a tie among the rival's own goes to the lowest id: 5 of
    // 7, 5 and 9.
    QTest::newRow("tie, lowest id plays") << "7,5,9" << QVariant(5);
    QTest::newRow("nobody at all") << "" << QVariant();
}

void TestRivalLineup::noneEligible()
{
    QFETCH(QString, rivals);
    QFETCH(QVariant, expected);
    GameFolder folder(GameFolder::EmptyTables);
    world();
    rivalOutfield();
    add({200, UserClub});
    // Club 3's goalkeeper is never drawn, so the rival has no one to sign.
    add({60, 3, "Portero", 90}); // a league club's: never signed
    for (int id : parse(rivals))
        add({id, Rival, "Portero", 88});
    auto written = career::buildRivalLineup(Rival);
    QVERIFY(written.ok());
    // With nobody for the goal its row is skipped: six rows, and position 1 stays empty.
    QCOMPARE(written.value(), expected.isValid() ? 7 : 6);
    QCOMPARE(fielded(1), expected.isValid() ? expected : QVariant());
    QCOMPARE(db::count("select * from jugar").value(), written.value());
    QCOMPARE(clubOf(60), 3);
}

void TestRivalLineup::noRivalWritesNothing_data()
{
    QTest::addColumn<int>("rival");
    QTest::newRow("none") << 0;
    QTest::newRow("a club that does not exist") << 99;
}

void TestRivalLineup::noRivalWritesNothing()
{
    QFETCH(int, rival);
    GameFolder folder(GameFolder::EmptyTables);
    world();
    add({200, UserClub});
    add({50, Foreign, "Portero", 60});
    ScriptedMessages messages;
    // rivalLineup reports through the message sink rather than a returned result; here nothing is
    // shown, no row is written and the foreign goalkeeper stays put.
    career::rivalLineup(rival, messages);
    QVERIFY(messages.shown.isEmpty());
    QCOMPARE(db::count("select * from jugar").value(), 0);
    QCOMPARE(clubOf(50), Foreign);
}

void TestRivalLineup::failureRollsBackAndIsTold()
{
    GameFolder folder(GameFolder::EmptyTables);
    world();
    add({200, UserClub});
    int id = 0;
    for (const auto &p : vocab::positions)
        add({++id, Foreign, QString::fromUtf8(p.text), 60});
    // The trigger aborts only the insert at position 7, after the six earlier rows and their
    // signings have been made.
    EXEC_OK("create trigger lastfails before insert on jugar when new.num_posicion = 7 "
            "begin select raise(abort, 'sin sitio'); end");
    ScriptedMessages messages;
    career::rivalLineup(Rival, messages);
    QCOMPARE(messages.shown.size(), 1);
    QVERIFY(messages.shown.first().text.startsWith("No se ha podido preparar la alineación del rival"));
    // The lineup rows and the signings of the foreign players are undone together, leaving the
    // rival with no players.
    QCOMPARE(db::count("select * from jugar").value(), 0);
    QCOMPARE(db::count("select * from jugadores where idequipo=?", {Rival}).value(), 0);
}

QTEST_GUILESS_MAIN(TestRivalLineup)
#include "tst_rivallineup.moc"
