/*
 * Qt Test suite that checks the database layer of the game through its public calls. It covers the
 * schema's column order, the UNICASE collation and the matching unicase helpers, and the refusal
 * of texts and 16-bit integers that cannot be stored as given. It also checks nested units, reuse
 * of kept prepared statements, the commit hook, reading the link file, reset to the pristine copy
 * and the external generator tool. Most tests first build a GameFolder and check ok() before any
 * query. The EmptyTables variant is used where a test inserts its own rows. Tests that point the
 * program folder at a temporary directory set it back to an empty string at the end, so later
 * tests keep the default folder.
 */
#include "datalink.h"
#include "gamedb.h"
#include "gamefolder.h"
#include "reset.h"
#include "schema.h"
#include "unicase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

// Each private slot is run by QTest as one test. A slot ending in _data fills a table, and the
// slot of the same name without the suffix runs once per row, reading its values with QFETCH.
class TestDatabase : public QObject {
    Q_OBJECT

private slots:
    void columnOrder_data();
    void columnOrder();
    void equalityIgnoresSpanishCase_data();
    void equalityIgnoresSpanishCase();
    void orderIgnoresCase_data();
    void orderIgnoresCase();
    void likeIgnoresSpanishCase_data();
    void likeIgnoresSpanishCase();
    void upperCasesAccents();
    void apostropheNameRoundTrip();
    void textsNotKeptRefused_data();
    void textsNotKeptRefused();
    void likeLiteralIsNoWildcard();
    void whole16Refused_data();
    void whole16Refused();
    void failingUnitRollsBackWhole();
    void nestedUnits();
    void statementRunAgainTakesOnlyItsNewValues();
    void keptStatementHoldsNoOldSnapshot();
    void keptStatementsFollowTheOpenFile();
    void commitHookSeesCommitsThatReachTheFile_data();
    void commitHookSeesCommitsThatReachTheFile();
    void missingCareerFileIsNotCreated();
    void linkFile_data();
    void linkFile();
    void resetReplacesCareer();
    void resetWithoutPristineKeepsCareer();
    void resetFromAnotherDirectory();
    void resetDropsStaleJournal();
    void generatorKeepsCareerInProgress();
};

// Each row gives a table name and its column names in declaration order. The asobal row includes a
// column whose name holds a space, which must come back exactly as declared.
void TestDatabase::columnOrder_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("columns");
    QTest::newRow("datos_jugador") << "datos_jugador"
        << QStringList{"jornada", "nombre", "apellidos", "idequipo", "NombreEquipo"};
    QTest::newRow("jugadores") << "jugadores"
        << QStringList{"idjugador", "idequipo", "Nombre", "Apellidos", "Edad", "Posicion", "Media", "Dorsal",
                       "Nacionalidad", "Ficha", "Clausula_Recision", "Lesiones", "venta", "Partidos", "Goles",
                       "Lanzamientos", "Años_Contrato"};
    QTest::newRow("pretemporada") << "pretemporada"
        << QStringList{"idpartido", "equipo_local", "equipo_visitante", "fecha"};
    QTest::newRow("calendario") << "calendario" << QStringList{"semana", "idpartido", "fecha"};
    QTest::newRow("caja") << "caja"
        << QStringList{"semana", "ingresos_Taquilla", "Ingresos_Publi", "ingresos_TV", "Ingresos_Venta_Jugador",
                       "Ingresos_Tienda", "Gastos_Fichajes", "Gastos_Despido", "Gastos_Fichas",
                       "Gastos_Hospitales", "Gastos_Empleados", "Gastos_Remodelaciones", "Ingresos", "Gastos",
                       "Caja"};
    QTest::newRow("selects") << "selects"
        << QStringList{"select", "jornada", "oferta", "clausula", "ficha", "jugador", "observaciones", "sql_coste"};
    QTest::newRow("jugar") << "jugar"
        << QStringList{"idequipo", "idjugador", "Nombre", "Apellidos", "Media", "Posicion", "num_posicion"};
    QTest::newRow("entradas") << "entradas" << QStringList{"idPrecio", "precio_entrada"};
    QTest::newRow("asobal bracketed column") << "asobal"
        << QStringList{"teams", "puesto_anterior", "Puesto_Actual", "Partidos_ Ganados", "Partidos_Empatados",
                       "Partidos_Perdidos", "Goles_Favor", "Goles_Contra", "Puntos"};
}

void TestDatabase::columnOrder()
{
    QFETCH(QString, table);
    QFETCH(QStringList, columns);
    GameFolder folder;
    QVERIFY(folder.ok());
    auto rows = db::select(QStringLiteral("select name from pragma_table_info(?) order by cid"), {table});
    QVERIFY2(rows.ok(), qPrintable(rows.error()));
    QStringList found;
    for (const QSqlRecord &r : rows.value())
        found << r.value(0).toString();
    // QStringList comparison is exact and ordered, so "NombreEquipo" against "nombre", or two
    // swapped columns, both fail.
    QCOMPARE(found, columns);
}

void TestDatabase::equalityIgnoresSpanishCase_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("asked");
    QTest::newRow("accents and Ñ") << "Caja España Ademar de León" << "CAJA ESPAÑA ADEMAR DE LEÓN";
    QTest::newRow("lower asks upper") << "ALMERIA 2005" << "almeria 2005";
    QTest::newRow("Ü and Í") << "Müller Díaz" << "MÜLLER DÍAZ";
}

void TestDatabase::equalityIgnoresSpanishCase()
{
    QFETCH(QString, stored);
    QFETCH(QString, asked);
    // The counts of exactly one below rely on the tables starting without rows, so only the
    // inserted team can match.
    GameFolder folder(GameFolder::EmptyTables);
    QVERIFY(folder.ok());
    // The id 3 and the stored name are bound to the first two columns of equipos; the other two
    // columns get literal 1s.
    EXEC_OK(QStringLiteral("insert into equipos values(?,?,1,1)"), {3, stored});
    // The collation is placed on the column in one query and with the column on the right in the
    // next, so the match must hold whichever side the bound value is on.
    QCOMPARE(db::count(QStringLiteral("select * from equipos where NombreEquipo=? collate UNICASE"), {asked}).value(), 1);
    QCOMPARE(db::count(QStringLiteral("select * from equipos where ?=NombreEquipo collate UNICASE"), {asked}).value(), 1);
    // The C++ helper must agree with the SQL collation, so names compared outside the database
    // give the same answer as a query.
    QVERIFY(unicase::equal(stored, asked));
    // A different name is still different.
    QCOMPARE(db::count(QStringLiteral("select * from equipos where NombreEquipo=? collate UNICASE"), {asked + u'X'}).value(), 0);
}

// The order of two texts in the database, where a line-up picks its
// positions and lists sort their names, is the order the game's own text
// comparison gives, plain ASCII or not.
void TestDatabase::orderIgnoresCase_data()
{
    // order is the expected sign: -1 when left sorts first, 0 when equal, 1 when left sorts after.
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<int>("order");
    QTest::newRow("same, other case") << "Portero" << "PORTERO" << 0;
    // A plain byte comparison would put 'Z' (0x5A) before 'a' (0x61); folding case first puts
    // "zeta" after "alfa", giving 1.
    QTest::newRow("folded before compared") << "Zeta" << "alfa" << 1;
    // With both sides in lower case, '_' (0x5F) sorts before 'b' (0x62), giving -1. Folded to
    // upper case, '_' would come after 'B' (0x42), so this row fixes the direction of the fold.
    QTest::newRow("mark below the letters") << "a_" << "AB" << -1;
    QTest::newRow("a prefix goes first") << "ab" << "ABC" << -1;
    QTest::newRow("a longer text goes after") << "Lateral Derecho" << "LATERAL" << 1;
    QTest::newRow("accent, other case") << "León" << "LEÓN" << 0;
    // Á and á lie above every ASCII letter, so "Ádemar" sorts after "Ademar" even though the two
    // differ only in the accent.
    QTest::newRow("accent after the plain letters") << "Ademar" << "Ádemar" << -1;
}

void TestDatabase::orderIgnoresCase()
{
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(int, order);
    GameFolder folder(GameFolder::EmptyTables);
    QVERIFY(folder.ok());
    // compare may return any negative or positive magnitude, so only its sign is checked.
    const auto sign = [](int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); };
    // The CASE turns the collation's = and < into -1, 0 or 1. Each ? takes one value, so left and
    // right are bound twice, in the order they appear.
    auto found = db::scalar(QStringLiteral("select case when ? = ? collate UNICASE then 0 "
                                           "when ? < ? collate UNICASE then -1 else 1 end"),
                            {left, right, left, right});
    QVERIFY2(found.ok(), qPrintable(found.error()));
    QCOMPARE(found.value().toInt(), order);
    // The C++ comparison must give the same order as the database, so sorting done in code matches
    // ORDER BY.
    QCOMPARE(sign(unicase::compare(left, right)), order);
}

void TestDatabase::likeIgnoresSpanishCase_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("matches");
    // The pattern mixes a lowercase ñ with an uppercase Ó, so LIKE must fold these letters both
    // ways, not only ASCII.
    QTest::newRow("exact, other case") << "caja españa ademar de leÓn" << 1;
    QTest::newRow("prefix wildcard") << "CAJA ESPAÑA%" << 1;
    QTest::newRow("inner wildcard") << "%ADEMAR%" << 1;
    // '_' must match the one character Ñ, which is two bytes in UTF-8, so LIKE here counts
    // characters, not bytes.
    QTest::newRow("one character") << "CAJA ESPA_A ADEMAR DE LEÓN" << 1;
    // Folding changes only case: N does not match Ñ, nor O match Ó.
    QTest::newRow("accent matters") << "CAJA ESPANA ADEMAR DE LEON" << 0;
    // Without a trailing %, LIKE must match the whole text, so a prefix alone finds nothing.
    QTest::newRow("too short") << "CAJA ESPAÑA" << 0;
}

void TestDatabase::likeIgnoresSpanishCase()
{
    QFETCH(QString, pattern);
    QFETCH(int, matches);
    GameFolder folder(GameFolder::EmptyTables);
    QVERIFY(folder.ok());
    EXEC_OK(QStringLiteral("insert into equipos values(3,'Caja España Ademar de León',1,1)"));
    // No COLLATE is given here, so the case folding must come from LIKE itself.
    QCOMPARE(db::count(QStringLiteral("select * from equipos where NombreEquipo like ?"), {pattern}).value(), matches);
}

void TestDatabase::upperCasesAccents()
{
    GameFolder folder(GameFolder::EmptyTables);
    QVERIFY(folder.ok());
    // The built-in SQLite upper() folds only ASCII, so this expects the database layer to give
    // upper() full Spanish letters.
    QCOMPARE(db::scalar(QStringLiteral("select upper(?)"), {QStringLiteral("león y ñandú")}).value().toString(),
             QStringLiteral("LEÓN Y ÑANDÚ"));
    QCOMPARE(unicase::upper(QStringLiteral("españa")), QStringLiteral("ESPAÑA"));
}

void TestDatabase::apostropheNameRoundTrip()
{
    GameFolder folder(GameFolder::EmptyTables);
    QVERIFY(folder.ok());
    // The name holds two apostrophes and the surname below is a lone apostrophe. Both are bound as
    // values, so nothing needs quoting in the SQL text.
    const QString name = QStringLiteral("D'Artagnan O'Neill");
    EXEC_OK(QStringLiteral("insert into datos_jugador values(0,?,?,1,'F.C. BARCELONA')"), {name, QStringLiteral("'")});
    auto rows = db::select(QStringLiteral("select * from datos_jugador where nombre=?"), {name});
    QVERIFY(rows.ok());
    QCOMPARE(rows.value().count(), 1);
    // first(1) reads the second column, nombre, of the first row by index. first("APELLIDOS")
    // reads by a name written in another case than the declared "apellidos", so lookup by name
    // must ignore case.
    QCOMPARE(rows.value().first(1).toString(), name);
    QCOMPARE(rows.value().first("APELLIDOS").toString(), QStringLiteral("'"));
}

void TestDatabase::textsNotKeptRefused_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("kept");
    QTest::newRow("mark first") << QString(QChar(0xFEFF)) + "Ana" << false;
    QTest::newRow("swapped mark first") << QString(QChar(0xFFFE)) + "Ana" << false;
    QTest::newRow("mark inside") << "Ana" + QString(QChar(0xFEFF)) + "Gil" << true;
    QTest::newRow("swapped mark inside") << "Ana" + QString(QChar(0xFFFE)) << false;
    QTest::newRow("U+FFFF") << "Ana" + QString(QChar(0xFFFF)) << false;
    QTest::newRow("lone half") << "Ana" + QString(QChar(0xD83D)) + "Gil" << false;
    QTest::newRow("lone low half") << QString(QChar(0xDE00)) << false;
    // A complete surrogate pair is kept, unlike the lone halves above.
    QTest::newRow("whole emoji") << QString::fromUtf8("Ana 😀") << true;
    // Only U+FFFE and U+FFFF are refused; another non-character such as U+FDD0 is stored and read
    // back unchanged.
    QTest::newRow("other non-character") << "Ana" + QString(QChar(0xFDD0)) << true;
}

void TestDatabase::textsNotKeptRefused()
{
    // Texts SQLite would not give back as given (a leading mark dropped or
    // read as a byte swap, U+FFFE/U+FFFF and halves read as U+FFFD) are not
    // written at all; every other text comes back exactly.
    QFETCH(QString, text);
    QFETCH(bool, kept);
    GameFolder folder(GameFolder::EmptyTables);
    QVERIFY(folder.ok());
    // One row exists, so each update below touches exactly that row.
    EXEC_OK(QStringLiteral("insert into datos_jugador values(0,'w','y',1,'F.C. BARCELONA')"));
    // The statement has run once already, so it is the one kept prepared.
    EXEC_OK(QStringLiteral("update datos_jugador set nombre=?"), {QStringLiteral("x")});
    // Same SQL text as the previous update, so this runs through the kept statement. A refused
    // text must leave that statement unrun and the earlier "x" in place.
    const Outcome<int> r = db::exec(QStringLiteral("update datos_jugador set nombre=?"), {text});
    QCOMPARE(r.ok(), kept);
    QCOMPARE(db::scalar(QStringLiteral("select nombre from datos_jugador")).value().toString(),
             kept ? text : QStringLiteral("x"));
    // A refusal must come with the message checked here, not with an error from SQLite.
    if (!kept)
        QVERIFY(r.error().contains(QStringLiteral("no se ha ejecutado")));
}

void TestDatabase::likeLiteralIsNoWildcard()
{
    GameFolder folder(GameFolder::EmptyTables);
    QVERIFY(folder.ok());
    // 'AB' and 'A_' both match an unescaped pattern "a_", so only escaping leaves the one exact
    // match.
    EXEC_OK(QStringLiteral("insert into equipos values(1,'AB',1,1)"));
    EXEC_OK(QStringLiteral("insert into equipos values(2,'A_',1,1)"));
    EXEC_OK(QStringLiteral("insert into equipos values(3,'100% BM',1,1)"));
    auto find = [](const QString &name) {
        // The C++ literal '\\' puts a single backslash into the SQL, which must be the escape
        // character likeLiteral inserts.
        return db::count(QStringLiteral("select * from equipos where NombreEquipo like ? escape '\\'"),
                         {unicase::likeLiteral(name)}).valueOr(-1);
    };
    QCOMPARE(find(QStringLiteral("a_")), 1);
    // With % escaped, "100%" no longer works as a prefix and must equal the whole name, so "100%
    // BM" does not match.
    QCOMPARE(find(QStringLiteral("100%")), 0);
    // Escaping leaves case folding in place: lower "bm" still finds "BM".
    QCOMPARE(find(QStringLiteral("100% bm")), 1);
}

void TestDatabase::whole16Refused_data()
{
    QTest::addColumn<qint64>("id");
    QTest::addColumn<qint64>("dorsal");
    QTest::addColumn<bool>("accepted");
    // The accepted range is -32768 to 32767 inclusive; the rows probe both ends and one step past
    // each.
    QTest::newRow("top of range") << qint64(32767) << qint64(1) << true;
    QTest::newRow("bottom of range") << qint64(-32768) << qint64(1) << true;
    QTest::newRow("id one past") << qint64(32768) << qint64(1) << false;
    // The shirt number is checked as well, not only the key column.
    QTest::newRow("shirt one past") << qint64(5) << qint64(32768) << false;
    QTest::newRow("far below") << qint64(-40000) << qint64(1) << false;
}

void TestDatabase::whole16Refused()
{
    QFETCH(qint64, id);
    QFETCH(qint64, dorsal);
    QFETCH(bool, accepted);
    GameFolder folder(GameFolder::EmptyTables);
    QVERIFY(folder.ok());
    // Values follow the jugadores column order; only idjugador and Dorsal are bound.
    auto r = db::exec(QStringLiteral("insert into jugadores values(?,84,'A','B',16,'Portero',95,?,'España',"
                                     "36150,1000,0,0,0,0,0,5)"),
                      {id, dorsal});
    QCOMPARE(r.ok(), accepted);
    if (!accepted) {
        QVERIFY2(r.error().contains(QLatin1String("-32768 a 32767")), qPrintable(r.error()));
        // No row at all means the range check refuses the insert before anything is written.
        QCOMPARE(db::count(QStringLiteral("select * from jugadores")).value(), 0);
    } else {
        QCOMPARE(db::scalar(QStringLiteral("select idjugador from jugadores")).value().toLongLong(), id);
    }
}

void TestDatabase::failingUnitRollsBackWhole()
{
    GameFolder folder(GameFolder::EmptyTables);
    QVERIFY(folder.ok());
    EXEC_OK(QStringLiteral("insert into infoteams values(1, 1000)"));
    // inUnit runs the lambda as one transaction; a failing Status undoes every write made inside
    // it.
    Status s = db::inUnit([]() -> Status {
        if (!db::exec(QStringLiteral("update infoteams set presupuesto=presupuesto-500")))
            return Status::failure(QStringLiteral("primera"));
        if (!db::exec(QStringLiteral("insert into caja (semana) values(1)")))
            return Status::failure(QStringLiteral("segunda"));
        // semana 40000 is beyond 32767, so this third write is refused after the first two have
        // already run.
        auto third = db::exec(QStringLiteral("insert into calendario values(40000, 1, '2004-08-01')"));
        return third ? Status() : Status::failure(third.error());
    });
    QVERIFY(!s.ok());
    // The budget back at 1000 shows that the update, which had succeeded, was undone together with
    // the rest.
    QCOMPARE(db::scalar(QStringLiteral("select presupuesto from infoteams")).value().toInt(), 1000);
    QCOMPARE(db::count(QStringLiteral("select * from caja")).value(), 0);
}

void TestDatabase::nestedUnits()
{
    GameFolder folder(GameFolder::EmptyTables);
    QVERIFY(folder.ok());
    Status outer = db::inUnit([]() -> Status {
        db::exec(QStringLiteral("insert into infoteams values(1, 1)"));
        // The inner unit fails after its insert, which undoes only row 2; the outer unit goes on
        // and keeps row 1.
        Status inner = db::inUnit([]() -> Status {
            db::exec(QStringLiteral("insert into infoteams values(2, 2)"));
            return Status::failure(QStringLiteral("interior"));
        });
        // The result is inverted so that the outer unit fails if the inner one wrongly succeeded,
        // and passes when it failed as expected.
        return inner.ok() ? Status::failure(QStringLiteral("inner should fail")) : Status();
    });
    QVERIFY2(outer.ok(), qPrintable(outer.error()));
    QCOMPARE(db::count(QStringLiteral("select * from infoteams")).value(), 1);
}

void TestDatabase::statementRunAgainTakesOnlyItsNewValues()
{
    GameFolder folder(GameFolder::EmptyTables);
    QVERIFY(folder.ok());
    EXEC_OK(QStringLiteral("insert into infoteams values(1, 1000)"));
    EXEC_OK(QStringLiteral("insert into infoteams values(2, 2000)"));
    // Each call with this same text reuses one kept statement, so every call must bind its own
    // values afresh.
    const QString sql = QStringLiteral("select presupuesto from infoteams where idequipo=?");
    QCOMPARE(db::scalar(sql, {1}).value().toInt(), 1000);
    QCOMPARE(db::scalar(sql, {2}).value().toInt(), 2000);
    // Too few or too many values are refused, never run with the last ones.
    QVERIFY(!db::scalar(sql, {}).ok());
    QVERIFY(!db::scalar(sql, {1, 2}).ok());
    QCOMPARE(db::scalar(sql, {1}).value().toInt(), 1000);
    // A failed write leaves the statement fit to run again.
    const QString update = QStringLiteral("update infoteams set presupuesto=? where idequipo=?");
    // 1 << 40 is 1099511627776, far beyond 32767, so the update is refused. The same statement
    // must then run with 30000 and report one changed row.
    QVERIFY(!db::exec(update, {qint64(1) << 40, 1}).ok());
    QCOMPARE(db::exec(update, {30000, 1}).value(), 1);
    QCOMPARE(db::scalar(sql, {1}).value().toInt(), 30000);
}

void TestDatabase::keptStatementHoldsNoOldSnapshot()
{
    GameFolder folder(GameFolder::EmptyTables);
    QVERIFY(folder.ok());
    EXEC_OK(QStringLiteral("insert into infoteams values(1, 1000)"));
    const QString sql = QStringLiteral("select presupuesto from infoteams where idequipo=?");
    // Running the select once leaves the statement kept prepared before another connection writes.
    QCOMPARE(db::scalar(sql, {1}).value().toInt(), 1000);
    {
        // Another writer on the same file, as a second tool would be.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("otro"));
        other.setDatabaseName(db::openFileName());
        QVERIFY(other.open());
        QSqlQuery write(other);
        QVERIFY2(write.exec(QStringLiteral("update infoteams set presupuesto=5 where idequipo=1")),
                 qPrintable(write.lastError().text()));
        // The log can be emptied only when no reader still stands on an older state.
        QVERIFY(write.exec(QStringLiteral("pragma wal_checkpoint(TRUNCATE)")) && write.next());
        // The first column of the checkpoint result is SQLite's busy flag. 0 means nothing blocked
        // truncation, so the kept statement holds no open read on an older state.
        QCOMPARE(write.value(0).toInt(), 0);
        write.finish();
        other.close();
    }
    // Qt requires every QSqlDatabase and QSqlQuery of a connection to be gone before
    // removeDatabase, hence the inner block.
    QSqlDatabase::removeDatabase(QStringLiteral("otro"));
    // The kept statement must see the value written by the other connection, not the 1000 it read
    // before.
    QCOMPARE(db::scalar(sql, {1}).value().toInt(), 5);
}

void TestDatabase::keptStatementsFollowTheOpenFile()
{
    // The full data is used, since datos_jugador must hold a row whose pristine jornada is 0.
    GameFolder folder;
    QVERIFY(folder.ok());
    const QString sql = QStringLiteral("select jornada from datos_jugador");
    EXEC_OK(QStringLiteral("update datos_jugador set jornada=12"));
    QCOMPARE(db::scalar(sql).value().toInt(), 12);
    // restorePristine replaces the open file, and kept statements must then read the new file, not
    // the old one.
    QVERIFY(db::restorePristine());
    QCOMPARE(db::scalar(sql).value().toInt(), 0);
    db::close();
    // After close, a kept statement must fail, not run against a closed handle.
    QVERIFY(!db::scalar(sql).ok());
    QVERIFY(db::open());
    QCOMPARE(db::scalar(sql).value().toInt(), 0);
}

void TestDatabase::commitHookSeesCommitsThatReachTheFile_data()
{
    // work picks a case in the switch below; commits is the number of hook calls it must cause.
    QTest::addColumn<int>("work");
    QTest::addColumn<int>("commits");
    QTest::newRow("a lone statement") << 0 << 1;
    QTest::newRow("a unit with nested units") << 1 << 1;
    QTest::newRow("a unit that only reads") << 2 << 0;
    QTest::newRow("a unit rolled back") << 3 << 0;
    QTest::newRow("an update that changes nothing") << 4 << 0;
    QTest::newRow("two units one after the other") << 5 << 2;
}

// The season driver stops at an exact commit: the hook must run once per
// transaction written to the file, never for a savepoint inside a unit.
void TestDatabase::commitHookSeesCommitsThatReachTheFile()
{
    QFETCH(int, work);
    QFETCH(int, commits);
    GameFolder folder;
    QVERIFY(folder.ok());
    int seen = 0;
    // The hook captures seen by reference, so it is unset below before seen goes out of scope.
    db::setCommitHook([&] { ++seen; });
    const auto write = [] { return Status::from(db::exec("update datos_jugador set jornada=jornada+1")); };
    switch (work) {
    case 0:
        QVERIFY(write().ok());
        break;
    case 1:
        // Two nested units inside one outer unit, each making one write, must count as a single
        // commit.
        QVERIFY(db::inUnit([&] {
                    if (Status s = db::inUnit(write); !s)
                        return s;
                    return db::inUnit([&] { return write(); });
                }).ok());
        break;
    case 2:
        // A unit that only reads commits nothing to the file, so the hook must not run.
        QVERIFY(db::inUnit([] { return Status::from(db::select("select * from jugadores")); }).ok());
        break;
    case 3:
        QVERIFY(!db::inUnit([&] {
                     (void)write();
                     return Status::failure(QStringLiteral("no"));
                 }).ok());
        break;
    case 4:
        // The test requires no hook call for an update that leaves every value as it was.
        QVERIFY(db::exec("update datos_jugador set jornada=jornada").ok());
        break;
    case 5:
        QVERIFY(db::inUnit(write).ok());
        QVERIFY(db::inUnit(write).ok());
        break;
    }
    // Taken before the hook is unset, so the write below can show whether unsetting worked.
    const int counted = seen;
    db::setCommitHook({});
    // A real commit after unsetting: seen must not grow.
    QVERIFY(write().ok());
    QCOMPARE(counted, commits);
    QCOMPARE(seen, commits); // unset, it is no longer called
}

void TestDatabase::missingCareerFileIsNotCreated()
{
    // A fresh, empty directory holds no career file, so open must fail.
    QTemporaryDir dir;
    db::setProgramFolder(dir.path());
    Status s = db::open();
    QVERIFY(!s.ok());
    QVERIFY(s.error().contains(QLatin1String("balonmano.mdb")));
    // A failed open must leave no empty file behind.
    QVERIFY(!QFile::exists(db::careerFile()));
    // Restores the default program folder so later tests do not use this removed directory.
    db::setProgramFolder(QString());
}

void TestDatabase::linkFile_data()
{
    QTest::addColumn<bool>("written"); // false: no file at all
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("expected"); // empty: an error
    QTest::newRow("names the career file") << true << QByteArray("[enlace]\nbase=balonmano.mdb\n") << "balonmano.mdb";
    // Lines starting with ';', blank lines, spaces around the key and value, and the key's case
    // are all ignored.
    QTest::newRow("comments and blanks") << true << QByteArray("; x\n\n  BASE = otra.mdb  \n") << "otra.mdb";
    // A key with no value is an error, the same as no key or no file.
    QTest::newRow("names nothing") << true << QByteArray("[enlace]\nbase=\n") << QString();
    QTest::newRow("empty file") << true << QByteArray() << QString();
    QTest::newRow("missing file") << false << QByteArray() << QString();
}

void TestDatabase::linkFile()
{
    QFETCH(bool, written);
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString link = QDir(dir.path()).filePath(QStringLiteral("handball.udl"));
    if (written) {
        QFile f(link);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    auto r = datalink::databaseFile(link);
    if (expected.isEmpty()) {
        QVERIFY(!r.ok());
        // Every failure names the link file, so the message shows which file to check.
        QVERIFY(r.error().contains(QLatin1String("handball.udl")));
    } else {
        QVERIFY2(r.ok(), qPrintable(r.error()));
        // The named file is resolved against the directory of the link file, not the working
        // directory.
        QCOMPARE(r.value(), QDir(dir.path()).filePath(expected));
    }
}

void TestDatabase::resetReplacesCareer()
{
    GameFolder folder;
    QVERIFY(folder.ok());
    EXEC_OK(QStringLiteral("update datos_jugador set jornada=12"));
    // Both a changed value and a removed table's rows must come back after the reset.
    EXEC_OK(QStringLiteral("delete from equipos"));
    QVERIFY(db::restorePristine());
    QVERIFY(db::isOpen());
    QCOMPARE(db::scalar(QStringLiteral("select jornada from datos_jugador")).value().toInt(), 0);
    // The pristine copy holds at least 85 teams.
    QVERIFY(db::count(QStringLiteral("select * from equipos")).value() >= 85);
    // No temporary ".nueva" file may be left beside the career file.
    QVERIFY(!QFile::exists(db::careerFile() + QStringLiteral(".nueva")));
}

void TestDatabase::resetWithoutPristineKeepsCareer()
{
    GameFolder folder;
    QVERIFY(folder.ok());
    EXEC_OK(QStringLiteral("update datos_jugador set jornada=7"));
    // Deleting the pristine copy makes the reset impossible.
    QVERIFY(QFile::remove(folder.file(QStringLiteral("balonmanoX.mdb"))));
    QVERIFY(!db::restorePristine());
    QVERIFY(db::isOpen());
    // A failed reset leaves the career open and untouched, still at 7.
    QCOMPARE(db::scalar(QStringLiteral("select jornada from datos_jugador")).value().toInt(), 7);
}

void TestDatabase::resetFromAnotherDirectory()
{
    GameFolder folder;
    QVERIFY(folder.ok());
    QTemporaryDir elsewhere;
    const QString before = QDir::currentPath();
    // Moves to an empty directory, so the reset must use full paths and write nothing here.
    QVERIFY(QDir::setCurrent(elsewhere.path()));
    EXEC_OK(QStringLiteral("update datos_jugador set jornada=9"));
    const bool replaced = db::restorePristine();
    // The working directory is set back before any check can return early from the test.
    QDir::setCurrent(before);
    QVERIFY(replaced);
    QCOMPARE(db::scalar(QStringLiteral("select jornada from datos_jugador")).value().toInt(), 0);
    // Nothing was created in the working directory.
    QVERIFY(QDir(elsewhere.path()).isEmpty());
}

void TestDatabase::resetDropsStaleJournal()
{
    GameFolder folder;
    QVERIFY(folder.ok());
    // Closed first, so the junk journal is not touched by an open connection.
    db::close();
    QFile junk(folder.file(QStringLiteral("balonmano.mdb-journal")));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(512, 'x'));
    junk.close();
    // The reset must delete a leftover journal, or the next open could apply it to the fresh copy.
    QVERIFY(db::restorePristine());
    QVERIFY(!junk.exists());
    QVERIFY(db::open().ok());
    // After reopening, datos_jugador holds the single row of the pristine copy.
    QCOMPARE(db::count(QStringLiteral("select * from datos_jugador")).value(), 1);
}

void TestDatabase::generatorKeepsCareerInProgress()
{
    QTemporaryDir dir;
    // GAME_DIR comes from the build, and the generator tool is found relative to it.
    const QString dbgen = QDir(QStringLiteral(GAME_DIR)).filePath(QStringLiteral("../tools/dbgen"));
    // QProcess::execute returns the exit code, which must be 0.
    QCOMPARE(QProcess::execute(dbgen, {dir.path()}), 0);
    db::setProgramFolder(dir.path());
    QVERIFY(QFile::exists(db::pristineFile()) && QFile::exists(db::careerFile()) && QFile::exists(db::linkFile()));
    // The link written by the generator must name the career file.
    QCOMPARE(datalink::databaseFile(db::linkFile()).value(), db::careerFile());

    QVERIFY(db::open().ok());
    EXEC_OK(QStringLiteral("update datos_jugador set jornada=4"));
    db::close();
    // Running the generator again over a career of the same shape keeps its progress: jornada
    // stays 4.
    QCOMPARE(QProcess::execute(dbgen, {dir.path()}), 0);
    QVERIFY(db::open().ok());
    QCOMPARE(db::scalar(QStringLiteral("select jornada from datos_jugador")).value().toInt(), 4);

    // A career file of another shape is replaced.
    EXEC_OK(QStringLiteral("create table vieja(x integer)"));
    db::close();
    QCOMPARE(QProcess::execute(dbgen, {dir.path()}), 0);
    QVERIFY(db::open().ok());
    QCOMPARE(db::scalar(QStringLiteral("select jornada from datos_jugador")).value().toInt(), 0);
    db::close();
    db::setProgramFolder(QString());
}

// QTEST_GUILESS_MAIN provides main with a QCoreApplication. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
