/*
 * Checks the pristine game database the generator produces, one Qt test slot per rule. Every test
 * slot except generatorIsDeterministic (the _data functions aside) first opens a GameFolder and
 * stops if it is not ok. It then reads tables through db::select, db::scalar and db::count, mostly
 * wrapped by rows and number, which turn a failed query into an empty list or -1 so the checks
 * that follow fail instead of passing on missing data. Data-driven slots take table names, id
 * ranges and limits from their matching _data function, and many expected ids and texts come from
 * vocab. The last two slots compare whole files byte for byte: two generator runs against each
 * other and the shipped copy, and a career file reset by db::restorePristine against
 * balonmanoX.mdb.
 */
#include "gamedb.h"
#include "gamefolder.h"
#include "reset.h"
#include "unicase.h"
#include "vocab.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

// The starting content the generator ships: the game reads it as it is, so
// every rule a screen or the match engine relies on is checked here on the
// built pristine database.
class TestContent : public QObject {
    Q_OBJECT

private slots:
    void playerRow();
    void keysWithoutGaps_data();
    void keysWithoutGaps();
    void emptyTables_data();
    void emptyTables();
    void leagueClubs();
    void clubsOutsideLeague_data();
    void clubsOutsideLeague();
    void otherClubsByCountry();
    void clubNames();
    void coaches();
    void squadSizes_data();
    void squadSizes();
    void leagueSquadsCoverPositions();
    void otherSquadsCoverPositions();
    void positionFoundAbroad_data();
    void positionFoundAbroad();
    void playerNames();
    void surnamesVaryInSquad();
    void foreignersFromHandballCountries();
    void playerValues_data();
    void playerValues();
    void shirtsUniqueInClub();
    void contracts();
    void wagesGrowWithRating();
    void injuries();
    void leagueFieldRating_data();
    void leagueFieldRating();
    void fixtureList();
    void fixtureDates();
    void homeAndAwayBalanced();
    void lastSeasonPlaces();
    void strongerClubsFinishedHigher();
    void squadSlots();
    void settings_data();
    void settings();
    void stadiums();
    void stadiumWorksWorthOrdering_data();
    void stadiumWorksWorthOrdering();
    void budgetsCoverWages();
    void channels();
    void generatorIsDeterministic();
    void resetGivesPristineFile();

private:
    // Both helpers return a harmless value on failure. rows logs the SQL with its error and yields
    // an empty list, and number yields -1, so a broken query fails the caller's size or count
    // check.
    static QList<QVariantList> rows(const QString &sql, const QVariantList &values = {});
    static int number(const QString &sql, const QVariantList &values = {});
};

QList<QVariantList> TestContent::rows(const QString &sql, const QVariantList &values)
{
    QList<QVariantList> out;
    auto r = db::select(sql, values);
    if (!r.ok()) {
        qWarning("%s: %s", qPrintable(sql), qPrintable(r.error()));
        return out;
    }
    // Each record becomes a plain list of its values in column order, so tests can compare whole
    // rows with QVariantList literals.
    for (const QSqlRecord &rec : r.value()) {
        QVariantList fields;
        for (int i = 0; i < rec.count(); ++i)
            fields << rec.value(i);
        out << fields;
    }
    return out;
}

int TestContent::number(const QString &sql, const QVariantList &values)
{
    auto r = db::scalar(sql, values);
    // -1 never equals a count, so a failed count(*) cannot pass a comparison with 0, and it also
    // falls below every lower bound checked with >=.
    return r.ok() ? r.value().toInt() : -1;
}

// Yields an empty array when the file cannot be opened, so callers check for empty before
// comparing; otherwise two missing files would compare equal.
static QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void TestContent::playerRow()
{
    GameFolder folder;
    QVERIFY(folder.ok());
    const auto all = rows(QStringLiteral("select jornada, nombre, apellidos, idequipo, NombreEquipo from datos_jugador"));
    // Exactly one row: jornada 0, empty names and idequipo 1 with its club caption.
    QCOMPARE(all.size(), 1);
    QCOMPARE(all[0], (QVariantList{0, QString(), QString(), 1, QStringLiteral("F.C. BARCELONA")}));
    // Blank, not missing: the new-career screen compares them with text.
    QCOMPARE(number(QStringLiteral("select count(*) from datos_jugador where nombre='' and apellidos=''")), 1);
}

void TestContent::keysWithoutGaps_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("minRows");
    QTest::addColumn<int>("maxRows");
    // Where minRows equals maxRows the table's size is fixed. jugadores only has a lower bound,
    // and lesiones is allowed 9 to 13 rows.
    QTest::newRow("entrenadores") << "entrenadores" << "idEntrenador" << 1 << 16 << 16;
    QTest::newRow("equipos") << "equipos" << "idequipo" << 1 << 85 << 85;
    QTest::newRow("jugadores") << "jugadores" << "idjugador" << 1 << 1270 << 32767;
    QTest::newRow("lesiones") << "lesiones" << "idlesion" << 0 << 9 << 13;
    QTest::newRow("asobal") << "asobal" << "teams" << 1 << 16 << 16;
    QTest::newRow("liga_asobal") << "liga_asobal" << "idpartido" << 101 << 240 << 240;
    QTest::newRow("entradas") << "entradas" << "idPrecio" << 1 << 4 << 4;
    QTest::newRow("estadios") << "estadios" << "idequipo" << 1 << 83 << 83;
    QTest::newRow("infoteams") << "infoteams" << "idequipo" << 1 << 16 << 16;
    QTest::newRow("televisiones") << "televisiones" << "idTelevision" << 1 << 7 << 7;
}

void TestContent::keysWithoutGaps()
{
    QFETCH(QString, table);
    QFETCH(QString, key);
    QFETCH(int, first);
    QFETCH(int, minRows);
    QFETCH(int, maxRows);
    GameFolder folder;
    QVERIFY(folder.ok());
    // Table and column names come from this test's own list, never from data.
    const auto r = rows(QStringLiteral("select count(*), count(distinct %2), min(%2), max(%2) from %1").arg(table, key));
    QCOMPARE(r.size(), 1);
    // Equal count(distinct) and count(*) rule out duplicate keys. With min equal to first and max
    // equal to first + count - 1, the keys must also be consecutive: liga_asobal's 240 rows must
    // run from 101 to 340.
    const int count = r[0][0].toInt();
    QVERIFY2(count >= minRows && count <= maxRows, qPrintable(QString::number(count)));
    QCOMPARE(r[0][1].toInt(), count);
    QCOMPARE(r[0][2].toInt(), first);
    QCOMPARE(r[0][3].toInt(), first + count - 1);
}

void TestContent::emptyTables_data()
{
    QTest::addColumn<QString>("table");
    for (const char *t : {"pretemporada", "calendario", "caja", "selects", "jugar"})
        QTest::newRow(t) << QString::fromLatin1(t);
}

void TestContent::emptyTables()
{
    QFETCH(QString, table);
    GameFolder folder;
    QVERIFY(folder.ok());
    // valueOr(-1) turns a failing query into -1, so a missing table is not counted as empty.
    QCOMPARE(db::count(QStringLiteral("select * from %1").arg(table)).valueOr(-1), 0);
}

void TestContent::leagueClubs()
{
    GameFolder folder;
    QVERIFY(folder.ok());
    QSet<int> categories;
    // Each league club listed in vocab must exist under its id, with the vocab caption and Spain's
    // country code.
    for (const vocab::LeagueClub &club : vocab::leagueClubs) {
        const auto r = rows(QStringLiteral("select NombreEquipo, codpais, categoria from equipos where idequipo=?"),
                            {club.id});
        QCOMPARE(r.size(), 1);
        QCOMPARE(r[0][0].toString(), QString::fromUtf8(club.caption));
        QCOMPARE(r[0][1].toInt(), vocab::SpainCode);
        const int category = r[0][2].toInt();
        QVERIFY(category >= 1 && category <= 4);
        categories << category;
    }
    // Together the loop and this count prove that categories 1 to 4 are all in use among league
    // clubs.
    QCOMPARE(categories.size(), 4);
    // The great clubs are in the top category.
    QCOMPARE(number(QStringLiteral("select count(*) from equipos where idequipo in (1,2,3,4) and categoria=1")), 4);
}

void TestContent::clubsOutsideLeague_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");
    QTest::newRow("youth") << vocab::YouthTeamId << "JUVENILES";
    QTest::newRow("released") << vocab::DismissedTeamId << "JUGADORES LIBRES";
}

void TestContent::clubsOutsideLeague()
{
    QFETCH(int, id);
    QFETCH(QString, name);
    GameFolder folder;
    QVERIFY(folder.ok());
    const auto r = rows(QStringLiteral("select NombreEquipo, codpais, categoria from equipos where idequipo=?"), {id});
    QCOMPARE(r.size(), 1);
    // Both clubs outside the league carry country code 0 and category 5, beyond the 1 to 4 range
    // that the league and other clubs use.
    QCOMPARE(r[0], (QVariantList{name, 0, 5}));
}

void TestContent::otherClubsByCountry()
{
    GameFolder folder;
    QVERIFY(folder.ok());
    QMap<int, int> perCountry;
    // These are the ids from just after the last league club up to LastOtherClubId. Each must have
    // a country code that vocab::country accepts and a category from 1 to 4.
    for (const auto &r : rows(QStringLiteral("select codpais, categoria from equipos where idequipo between ? and ?"),
                              {vocab::LastLeagueClubId + 1, vocab::LastOtherClubId})) {
        QVERIFY(vocab::country(r[0].toInt()));
        QVERIFY(r[1].toInt() >= 1 && r[1].toInt() <= 4);
        ++perCountry[r[0].toInt()];
    }
    // Spain must have 8 to 12 of these clubs and every other listed country at least 3.
    // QMap::value gives 0 for a country with none, so such a country fails.
    QVERIFY2(perCountry.value(vocab::SpainCode) >= 8 && perCountry.value(vocab::SpainCode) <= 12,
             qPrintable(QString::number(perCountry.value(vocab::SpainCode))));
    for (const vocab::Country &c : vocab::countries)
        if (c.code != vocab::SpainCode)
            QVERIFY2(perCountry.value(c.code) >= 3, c.caption);
    // Every country's list offers a club of the top half too.
    QVERIFY(number(QStringLiteral("select count(*) from equipos where idequipo>? and idequipo<=? and categoria=1"),
                   {vocab::LastLeagueClubId, vocab::LastOtherClubId}) >= 5);
}

void TestContent::clubNames()
{
    GameFolder folder;
    QVERIFY(folder.ok());
    QSet<QString> seen;
    for (const auto &r : rows(QStringLiteral("select NombreEquipo from equipos"))) {
        const QString name = r[0].toString();
        QVERIFY(!name.trimmed().isEmpty());
        // ' ends an SQL string literal, and % and _ are LIKE wildcards, so none of them may appear
        // in a club name.
        for (QChar c : {u'\'', u'%', u'_'})
            QVERIFY2(!name.contains(c), qPrintable(name));
        // Names are compared after unicase::upper, so two names that differ only in case count as
        // duplicates.
        const QString folded = unicase::upper(name);
        QVERIFY2(!seen.contains(folded), qPrintable(name));
        seen << folded;
    }
    // 85 distinct names matches the 85 rows that keysWithoutGaps requires of equipos, so every
    // club has a name of its own.
    QCOMPARE(seen.size(), 85);
}

void TestContent::coaches()
{
    GameFolder folder;
    QVERIFY(folder.ok());
    const auto all = rows(QStringLiteral("select nombre, apellidos, confianza_directivos, confianza_publico, puntuacion "
                                         "from entrenadores order by idEntrenador"));
    QCOMPARE(all.size(), 16);
    for (const auto &r : all) {
        QVERIFY(!r[0].toString().isEmpty() && !r[1].toString().isEmpty());
        QVERIFY(!r[0].toString().contains(u'\'') && !r[1].toString().contains(u'\''));
        // Columns 2 to 4 are confianza_directivos, confianza_publico and puntuacion, each from 1
        // to 10.
        for (int i = 2; i <= 4; ++i)
            QVERIFY(r[i].toInt() >= 1 && r[i].toInt() <= 10);
    }
}

void TestContent::squadSizes_data()
{
    QTest::addColumn<int>("firstClub");
    QTest::addColumn<int>("lastClub");
    QTest::addColumn<int>("minPlayers");
    QTest::addColumn<int>("maxPlayers");
    // Ranges are inclusive. The youth and released rows give one club as both first and last, so
    // their loop runs once.
    QTest::newRow("league") << 1 << vocab::LastLeagueClubId << 16 << 18;
    QTest::newRow("other clubs") << vocab::LastLeagueClubId + 1 << vocab::LastOtherClubId << 14 << 16;
    QTest::newRow("youth") << vocab::YouthTeamId << vocab::YouthTeamId << 13 << 17;
    QTest::newRow("released") << vocab::DismissedTeamId << vocab::DismissedTeamId << 10 << 14;
}

void TestContent::squadSizes()
{
    QFETCH(int, firstClub);
    QFETCH(int, lastClub);
    QFETCH(int, minPlayers);
    QFETCH(int, maxPlayers);
    GameFolder folder;
    QVERIFY(folder.ok());
    // A failed count returns -1, which is below every minimum here.
    for (int club = firstClub; club <= lastClub; ++club) {
        const int n = number(QStringLiteral("select count(*) from jugadores where idequipo=?"), {club});
        QVERIFY2(n >= minPlayers && n <= maxPlayers, qPrintable(QStringLiteral("club %1: %2").arg(club).arg(n)));
    }
    // No player belongs to a club that does not exist.
    QCOMPARE(number(QStringLiteral("select count(*) from jugadores "
                                   "where idequipo not in (select idequipo from equipos)")),
             0);
}

void TestContent::leagueSquadsCoverPositions()
{
    GameFolder folder;
    QVERIFY(folder.ok());
    for (int club = 1; club <= vocab::LastLeagueClubId; ++club) {
        QVERIFY(number(QStringLiteral("select count(*) from jugadores where idequipo=?"), {club}) >= 14);
        for (const vocab::Position &p : vocab::positions) {
            const int n = number(QStringLiteral("select count(*) from jugadores where idequipo=? and Posicion=?"),
                                 {club, QString::fromUtf8(p.text)});
            // The position whose number is 1 needs exactly two players at each league club; every
            // other position needs at least two.
            if (p.number == 1)
                QCOMPARE(n, 2);
            else
                QVERIFY2(n >= 2, qPrintable(QStringLiteral("club %1, %2").arg(club).arg(p.text)));
        }
    }
}

void TestContent::otherSquadsCoverPositions()
{
    GameFolder folder;
    QVERIFY(folder.ok());
    const QStringList texts = vocab::positionTexts();
    // Covers every club id from the first non-league club up to DismissedTeamId.
    for (int club = vocab::LastLeagueClubId + 1; club <= vocab::DismissedTeamId; ++club) {
        QSet<QString> found;
        for (const auto &r : rows(QStringLiteral("select Posicion from jugadores where idequipo=?"), {club}))
            found << r[0].toString();
        // A distinct-text count equal to the number of position texts proves that all positions
        // appear, because playerNames accepts only texts from that list.
        QCOMPARE(found.size(), texts.size());
    }
}

void TestContent::positionFoundAbroad_data()
{
    QTest::addColumn<QString>("position");
    for (const vocab::Position &p : vocab::positions)
        QTest::newRow(p.text) << QString::fromUtf8(p.text);
}

// Signing a player of any position from outside the league must be possible.
void TestContent::positionFoundAbroad()
{
    QFETCH(QString, position);
    GameFolder folder;
    QVERIFY(folder.ok());
    // "=" with the exact text: the column's collation ignores case, so compare bytes.
    const auto found = rows(QStringLiteral("select Posicion from jugadores "
                                           "where idequipo>? and idequipo<>? and Posicion=?"),
                            {vocab::LastLeagueClubId, vocab::YouthTeamId, position});
    QVERIFY(!found.isEmpty());
    // QString == is case-sensitive, so at least one returned row must carry the position text
    // exactly as vocab spells it.
    bool exact = false;
    for (const auto &r : found)
        exact = exact || r[0].toString() == position;
    QVERIFY(exact);
}

void TestContent::playerNames()
{
    GameFolder folder;
    QVERIFY(folder.ok());
    QSet<QString> nationalities;
    for (const char *n : vocab::careerNationalities)
        nationalities << QString::fromUtf8(n);
    const QStringList positions = vocab::positionTexts();
    for (const auto &r : rows(QStringLiteral("select Nombre, Apellidos, Nacionalidad, Posicion from jugadores"))) {
        const QString who = r[0].toString() + u' ' + r[1].toString();
        QVERIFY2(!r[0].toString().isEmpty() && !r[1].toString().isEmpty(), qPrintable(who));
        QVERIFY2(!who.contains(u'\''), qPrintable(who));
        // Each nationality must be one a career may pick, and each position one of vocab's texts.
        QVERIFY2(nationalities.contains(r[2].toString()), qPrintable(r[2].toString()));
        QVERIFY2(positions.contains(r[3].toString()), qPrintable(r[3].toString()));
    }
    // Spanish clubs field mostly Spaniards, foreign clubs mostly their own.
    const int spanishInLeague = number(QStringLiteral("select count(*) from jugadores "
                                                      "where idequipo<=? and Nacionalidad=?"),
                                       {vocab::LastLeagueClubId, QStringLiteral("España")});
    const int inLeague =
        number(QStringLiteral("select count(*) from jugadores where idequipo<=?"), {vocab::LastLeagueClubId});
    // More than half of the league players, but not all of them, must be Spanish: with 270 league
    // players, 136 to 269 Spaniards pass.
    QVERIFY(spanishInLeague * 2 > inLeague && spanishInLeague < inLeague);
}

void TestContent::surnamesVaryInSquad()
{
    GameFolder folder;
    QVERIFY(folder.ok());
    // A squad list shows players by their first surname: one squad should
    // not read like a family.
    const auto repeated = rows(QStringLiteral(
        "select idequipo, s, count(*) from (select idequipo, "
        "substr(Apellidos, 1, instr(Apellidos || ' ', ' ') - 1) as s from jugadores) "
        "group by idequipo, s having count(*) > 2"));
    // The query above cuts Apellidos at its first space, and appending a space keeps a one-word
    // surname whole. 'García' gives instr('García ', ' ') - 1 = 6 characters, all of it. count(*)
    // > 2 lets two players of one club share a first surname, but not three.
    QVERIFY2(repeated.isEmpty(), repeated.isEmpty() ? "" : qPrintable(repeated.first()[1].toString()));
    // Spaniards are most of the league: their names come from wide pools.
    const int spanishSurnames = number(QStringLiteral(
        "select count(distinct substr(Apellidos, 1, instr(Apellidos || ' ', ' ') - 1)) from jugadores "
        "where Nacionalidad=?"), {QStringLiteral("España")});
    // Spanish players must show at least 100 distinct first surnames.
    QVERIFY2(spanishSurnames >= 100, qPrintable(QString::number(spanishSurnames)));
}

void TestContent::foreignersFromHandballCountries()
{
    GameFolder folder;
    QVERIFY(folder.ok());
    // Foreigners at Spanish clubs, the youth squad and the released players.
    const auto count = [](const QStringList &countries) {
        // The countries are joined into one quoted IN list, so {A, B} becomes ('A','B'). codpais 0
        // covers the youth and released clubs, as clubsOutsideLeague checks.
        return number(QStringLiteral("select count(*) from jugadores j join equipos e on e.idequipo=j.idequipo "
                                     "where e.codpais in (0, 1) and j.Nacionalidad in ('%1')")
                          .arg(countries.join(QStringLiteral("','"))));
    };
    const int strong = count({"Alemania", "Francia", "Dinamarca", "Suecia", "Croacia", "Rusia"});
    const int weak = count({"Grecia", "Turquía", "Italia", "Suiza"});
    // The six countries must supply at least three times as many of these players as the four, and
    // at least one: 12 from the six allows up to 4 from the four.
    QVERIFY2(strong >= 3 * weak && strong > 0, qPrintable(QStringLiteral("%1 / %2").arg(strong).arg(weak)));
}

void TestContent::strongerClubsFinishedHigher()
{
    GameFolder folder;
    QVERIFY(folder.ok());
    // A club's strength is its best seven's average rating.
    const auto strength = [](int club) {
        return db::scalar(QStringLiteral("select avg(Media) from (select Media from jugadores where idequipo=? "
                                         "order by Media desc limit 7)"),
                          {club})
            .value()
            .toDouble();
    };
    double upper = 0, lower = 0;
    QList<double> all;
    // A puesto_anterior above 8 counts as the upper half, so a higher number is a better place.
    // That matches the champion query using 16 and the last-place query using 1.
    for (const auto &r : rows(QStringLiteral("select teams, puesto_anterior from asobal"))) {
        const double s = strength(r[0].toInt());
        (r[1].toInt() > 8 ? upper : lower) += s;
        all << s;
    }
    // With eight clubs on each side, sums more than 24 apart mean the upper half's average
    // strength is more than 3 rating points above the lower half's.
    QVERIFY2(upper > lower + 8 * 3, qPrintable(QStringLiteral("%1 / %2").arg(upper / 8).arg(lower / 8)));
    // Last season's champion is one of the strong clubs, the last one a weak club.
    std::sort(all.begin(), all.end());
    // After the ascending sort of the 16 strengths, all[8] is the weakest of the top eight. The
    // champion must reach it and the last club must stay below it.
    const int champion = number(QStringLiteral("select teams from asobal where puesto_anterior=16"));
    const int last = number(QStringLiteral("select teams from asobal where puesto_anterior=1"));
    QVERIFY(strength(champion) >= all[8]);
    QVERIFY(strength(last) < all[8]);
}

void TestContent::playerValues_data()
{
    QTest::addColumn<int>("firstClub");
    QTest::addColumn<int>("lastClub");
    QTest::addColumn<int>("minAge");
    QTest::addColumn<int>("maxAge");
    QTest::addColumn<int>("minRating");
    QTest::addColumn<int>("maxRating");
    // League and released players share the 60 to 125 rating limits. Youth players must be 16 to
    // 19 and rated 70 to 95.
    QTest::newRow("league") << 1 << vocab::LastLeagueClubId << 18 << 36 << 60 << 125;
    QTest::newRow("other clubs") << vocab::LastLeagueClubId + 1 << vocab::LastOtherClubId << 18 << 36 << 65 << 115;
    QTest::newRow("youth") << vocab::YouthTeamId << vocab::YouthTeamId << 16 << 19 << 70 << 95;
    QTest::newRow("released") << vocab::DismissedTeamId << vocab::DismissedTeamId << 27 << 36 << 60 << 125;
}

void TestContent::playerValues()
{
    QFETCH(int, firstClub);
    QFETCH(int, lastClub);
    QFETCH(int, minAge);
    QFETCH(int, maxAge);
    QFETCH(int, minRating);
    QFETCH(int, maxRating);
    GameFolder folder;
    QVERIFY(folder.ok());
    const auto r = rows(QStringLiteral("select count(*), min(Edad), max(Edad), min(Media), max(Media), "
                                       "max(venta), max(Partidos), max(Goles), max(Lanzamientos) "
                                       "from jugadores where idequipo between ? and ?"),
                        {firstClub, lastClub});
    QCOMPARE(r.size(), 1);
    // A non-empty range keeps the min and max columns from being NULL.
    QVERIFY(r[0][0].toInt() > 0);
    QVERIFY(r[0][1].toInt() >= minAge && r[0][2].toInt() <= maxAge);
    QVERIFY(r[0][3].toInt() >= minRating && r[0][4].toInt() <= maxRating);
    // Columns 5 to 8 (venta, Partidos, Goles, Lanzamientos) must be zero for every player in the
    // range.
    for (int i = 5; i <= 8; ++i)
        QCOMPARE(r[0][i].toInt(), 0);
}

void TestContent::shirtsUniqueInClub()
{
    GameFolder folder;
    QVERIFY(folder.ok());
    // Shirt numbers must lie in 1 to 99. Grouping by club and number must then give no group with
    // two players.
    QCOMPARE(number(QStringLiteral("select count(*) from jugadores where Dorsal not between 1 and 99")), 0);
    QCOMPARE(db::count(QStringLiteral("select idequipo, Dorsal from jugadores group by idequipo, Dorsal "
                                      "having count(*) > 1")).valueOr(-1),
             0);
}

void TestContent::contracts()
{
    GameFolder folder;
    QVERIFY(folder.ok());
    for (const auto &r : rows(QStringLiteral("select Ficha, Clausula_Recision, Años_Contrato from jugadores"))) {
        const qint64 wage = r[0].toLongLong(), clause = r[1].toLongLong();
        // Wage must be 5000 to 400000 and the release clause 3 to 10 times the wage, so a wage of
        // 20000 needs a clause from 60000 to 200000. Contracts must last 1 to 5 years.
        QVERIFY(wage >= 5000 && wage <= 400000);
        QVERIFY2(clause >= 3 * wage && clause <= 10 * wage, qPrintable(QStringLiteral("%1 %2").arg(wage).arg(clause)));
        QVERIFY(r[2].toInt() >= 1 && r[2].toInt() <= 5);
    }
}

void TestContent::wagesGrowWithRating()
{
    GameFolder folder;
    QVERIFY(folder.ok());
    auto averageWage = [](int lo, int hi) {
        // valueOr(QVariant()) makes a failed or empty band read as 0. weak > 0 rejects that for
        // the lowest band, and the ordering rejects it for the other two.
        return db::scalar(QStringLiteral("select avg(Ficha) from jugadores where Media between ? and ?"), {lo, hi})
            .valueOr(QVariant())
            .toDouble();
    };
    const double weak = averageWage(60, 79), middle = averageWage(80, 99), strong = averageWage(100, 125);
    QVERIFY(weak > 0 && weak < middle && middle < strong);
    QVERIFY(weak < 40000 && strong > 100000);
}

void TestContent::injuries()
{
    GameFolder folder;
    QVERIFY(folder.ok());
    // Injury row 0 must read Ninguna. Players with Lesiones 0 are the ones not counted as injured
    // below.
    QCOMPARE(db::scalar(QStringLiteral("select nombre_lesion from lesiones where idlesion=0")).value().toString(),
             QStringLiteral("Ninguna"));
    QCOMPARE(number(QStringLiteral("select count(*) from lesiones where trim(nombre_lesion)=''")), 0);
    // Every player's Lesiones must match an existing idlesion.
    QCOMPARE(number(QStringLiteral("select count(*) from jugadores "
                                   "where Lesiones not in (select idlesion from lesiones)")),
             0);
    const int players = number(QStringLiteral("select count(*) from jugadores"));
    const int injured = number(QStringLiteral("select count(*) from jugadores where Lesiones<>0"));
    // The injured share must lie between 1% and 6%: with 1300 players, 13 to 78 may be injured.
    QVERIFY2(injured * 100 >= players && injured * 100 <= players * 6, qPrintable(QString::number(injured)));
}

void TestContent::leagueFieldRating_data()
{
    QTest::addColumn<int>("club");
    for (const vocab::LeagueClub &c : vocab::leagueClubs)
        QTest::newRow(c.caption) << c.id;
}

// A side rated r scores about 43 * r / 155 goals: 72..115 gives 20 to 32.
void TestContent::leagueFieldRating()
{
    QFETCH(int, club);
    GameFolder folder;
    QVERIFY(folder.ok());
    // Players of vocab::positions[0] are left out, so the average covers the remaining positions
    // only.
    const double average = db::scalar(QStringLiteral("select avg(Media) from jugadores "
                                                     "where idequipo=? and Posicion<>?"),
                                      {club, QString::fromUtf8(vocab::positions[0].text)})
                               .value()
                               .toDouble();
    QVERIFY2(average >= 72 && average <= 115, qPrintable(QString::number(average)));
}

void TestContent::fixtureList()
{
    GameFolder folder;
    QVERIFY(folder.ok());
    const auto all = rows(QStringLiteral("select idpartido, jornada, pos_equipo_local, pos_equipo_visitante, "
                                         "goles_equipo_local, goles_equipo_visitante from liga_asobal "
                                         "order by idpartido"));
    // 30 rounds of 8 matches give 240 rows. Home and away are draw numbers from 1 to 16.
    QCOMPARE(all.size(), 240);
    QMap<int, QSet<int>> playing; // round -> draw numbers
    QMap<QPair<int, int>, int> meetings;
    int lastRound = 0;
    for (const auto &r : all) {
        const int key = r[0].toInt(), round = r[1].toInt(), home = r[2].toInt(), away = r[3].toInt();
        // Keys must be above 5; keysWithoutGaps further fixes them as 101 onward.
        QVERIFY(key > 5);
        // Ordered by idpartido, rounds must never decrease, so a later key never belongs to an
        // earlier round.
        QVERIFY(round >= lastRound && round >= 1 && round <= 30);
        lastRound = round;
        QVERIFY(home >= 1 && home <= 16 && away >= 1 && away <= 16 && home != away);
        // No draw number may play twice in one round. Because each round then holds 8 matches, all
        // 16 numbers must appear in it.
        QVERIFY2(!playing[round].contains(home) && !playing[round].contains(away), qPrintable(QString::number(round)));
        playing[round] << home << away;
        ++meetings[{home, away}];
        // Goals must be zero for every match.
        QCOMPARE(r[4].toInt(), 0);
        QCOMPARE(r[5].toInt(), 0);
    }
    QCOMPARE(playing.size(), 30);
    for (const QSet<int> &numbers : playing)
        QCOMPARE(numbers.size(), 16);
    // Every pair meets twice, once at each ground.
    for (int a = 1; a <= 16; ++a)
        for (int b = 1; b <= 16; ++b)
            if (a != b)
                QCOMPARE(meetings.value({a, b}), 1);
    // The second half repeats the first with the grounds swapped.
    for (int round = 1; round <= 15; ++round) {
        const auto first = rows(QStringLiteral("select pos_equipo_local, pos_equipo_visitante from liga_asobal "
                                               "where jornada=? order by idpartido"), {round});
        const auto second = rows(QStringLiteral("select pos_equipo_visitante, pos_equipo_local from liga_asobal "
                                                "where jornada=? order by idpartido"), {round + 15});
        // Both queries order by idpartido, so round r + 15 must list its matches in the same order
        // as round r, with home and away reversed.
        QCOMPARE(first, second);
    }
}

void TestContent::fixtureDates()
{
    GameFolder folder;
    QVERIFY(folder.ok());
    const auto all = rows(QStringLiteral("select jornada, min(fecha), max(fecha), count(*) from liga_asobal "
                                         "group by jornada order by jornada"));
    QCOMPARE(all.size(), 30);
    QDate previous;
    for (const auto &r : all) {
        // Each round must have one date, so min and max fecha must agree, and exactly 8 matches.
        QCOMPARE(r[1].toString(), r[2].toString());
        QCOMPARE(r[3].toInt(), 8);
        const QDate date = QDate::fromString(r[1].toString(), Qt::ISODate);
        QVERIFY2(date.isValid(), qPrintable(r[1].toString()));
        // Round 1 is pinned to a fixed date, and each later round must come at least seven days
        // after the previous one.
        if (r[0].toInt() == 1)
            QCOMPARE(date, QDate(2004, 9, 11));
        else
            QVERIFY(previous.daysTo(date) >= 7);
        previous = date;
    }
    // No match may have a missing or empty fecha.
    QCOMPARE(number(QStringLiteral("select count(*) from liga_asobal where fecha is null or fecha=''")), 0);
}

void TestContent::homeAndAwayBalanced()
{
    GameFolder folder;
    QVERIFY(folder.ok());
    for (int draw = 1; draw <= 16; ++draw) {
        // In the first 15 rounds each draw number plays 15 matches, so 7 or 8 at home is as even
        // as the count allows.
        const int home = number(
            QStringLiteral("select count(*) from liga_asobal where jornada<=15 and pos_equipo_local=?"), {draw});
        QVERIFY2(home == 7 || home == 8, qPrintable(QStringLiteral("%1: %2").arg(draw).arg(home)));
    }
}

void TestContent::lastSeasonPlaces()
{
    GameFolder folder;
    QVERIFY(folder.ok());
    QSet<int> places;
    // [Partidos_ Ganados] is bracket-quoted because the column name contains a space.
    const auto all = rows(QStringLiteral("select teams, puesto_anterior, Puesto_Actual, [Partidos_ Ganados], "
                                         "Partidos_Empatados, Partidos_Perdidos, Goles_Favor, Goles_Contra, Puntos "
                                         "from asobal order by teams"));
    QCOMPARE(all.size(), 16);
    bool identity = true;
    for (const auto &r : all) {
        const int place = r[1].toInt();
        QVERIFY(place >= 1 && place <= 16);
        // Puesto_Actual must start equal to last season's place.
        QCOMPARE(r[2].toInt(), place);
        identity = identity && place == r[0].toInt();
        places << place;
        // Columns 3 to 8, the match and goal totals and Puntos, must all be zero.
        for (int i = 3; i <= 8; ++i)
            QCOMPARE(r[i].toInt(), 0);
    }
    // 16 distinct places, each from 1 to 16, make the places a permutation over the 16 clubs.
    QCOMPARE(places.size(), 16);
    QVERIFY(!identity); // drawn, not simply the club order
}

void TestContent::squadSlots()
{
    GameFolder folder;
    QVERIFY(folder.ok());
    const auto all = rows(QStringLiteral("select Pos_Partido, idequipo, idjugador, Nombre, Apellidos, Media, Posicion, orden "
                                         "from miequipo order by orden"));
    QCOMPARE(all.size(), int(vocab::squadSlots.size()));
    for (int i = 0; i < all.size(); ++i) {
        const QString slot = QString::fromUtf8(vocab::squadSlots[std::size_t(i)]);
        // Row i, ordered by orden from 1, must hold the slot text in both Pos_Partido and Nombre,
        // zero ids and rating, and empty Apellidos and Posicion.
        QCOMPARE(all[i], (QVariantList{slot, 0, 0, slot, QString(), 0, QString(), i + 1}));
    }
    // This count confirms that those empty fields are stored as the text '' in every slot row.
    QCOMPARE(number(QStringLiteral("select count(*) from miequipo where Apellidos='' and Posicion=''")),
             int(vocab::squadSlots.size()));
}

void TestContent::settings_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("value");
    // Each vocab::Setting value names an idPrecio row in entradas that holds its starting
    // precio_entrada.
    QTest::newRow("ticket price") << int(vocab::Setting::TicketPrice) << 15;
    QTest::newRow("advertising boards") << int(vocab::Setting::BoardPrice) << 1200;
    QTest::newRow("defence") << int(vocab::Setting::DefenceCode) << 1;
    QTest::newRow("attack") << int(vocab::Setting::AttackCode) << 1;
}

void TestContent::settings()
{
    QFETCH(int, id);
    QFETCH(int, value);
    GameFolder folder;
    QVERIFY(folder.ok());
    QCOMPARE(number(QStringLiteral("select precio_entrada from entradas where idPrecio=?"), {id}), value);
}

void TestContent::stadiums()
{
    GameFolder folder;
    QVERIFY(folder.ok());
    const auto all = rows(QStringLiteral("select idequipo, Nombre, min_gradas, focos, marcadores, calefaccion, "
                                         "accesos, enfermeria, tienda, lavabos, cafeteria, parking "
                                         "from estadios order by idequipo"));
    // There must be one stadium per club up to LastOtherClubId, with ids running from 1 in order.
    QCOMPARE(all.size(), vocab::LastOtherClubId);
    struct Range { int column, lo, hi; };
    // Each entry gives a column index in the select above and its inclusive limits; {3, 0, 3}
    // allows focos from 0 to 3.
    const Range ranges[] = {{3, 0, 3}, {4, 1, 3}, {5, 0, 1}, {6, 1, 3}, {7, 0, 3},
                            {8, 0, 1}, {9, 1, 3}, {10, 0, 1}, {11, 0, 1}};
    for (int i = 0; i < all.size(); ++i) {
        const auto &r = all[i];
        QCOMPARE(r[0].toInt(), i + 1);
        QVERIFY(!r[1].toString().trimmed().isEmpty() && !r[1].toString().contains(u'\''));
        QVERIFY2(r[2].toInt() >= 1500 && r[2].toInt() <= 32767, qPrintable(r[2].toString()));
        for (const Range &range : ranges)
            QVERIFY(r[range.column].toInt() >= range.lo && r[range.column].toInt() <= range.hi);
    }
    auto seats = [](int category) {
        return db::scalar(QStringLiteral("select avg(min_gradas) from estadios s "
                                         "join equipos e on e.idequipo=s.idequipo where e.categoria=?"),
                          {category})
            .value()
            .toDouble();
    };
    // Average min_gradas must fall from category 1 to category 2 to category 4.
    QVERIFY(seats(1) > seats(2) && seats(2) > seats(4));
    // Every league hall is big enough for the stadium screen's picture.
    QCOMPARE(number(QStringLiteral("select count(*) from estadios where idequipo<=? and min_gradas<3000"),
                    {vocab::LastLeagueClubId}),
             0);
}

void TestContent::stadiumWorksWorthOrdering_data()
{
    QTest::addColumn<QString>("facility");
    for (const char *f : {"tienda", "cafeteria", "parking"})
        QTest::newRow(f) << QString::fromLatin1(f);
}

void TestContent::stadiumWorksWorthOrdering()
{
    QFETCH(QString, facility);
    GameFolder folder;
    QVERIFY(folder.ok());
    // Among league clubs, at least three must lack the facility and at least three must already
    // have it.
    QVERIFY(number(QStringLiteral("select count(*) from estadios where idequipo<=? and %1=0").arg(facility),
                   {vocab::LastLeagueClubId}) >= 3);
    QVERIFY(number(QStringLiteral("select count(*) from estadios where idequipo<=? and %1=1").arg(facility),
                   {vocab::LastLeagueClubId}) >= 3);
}

void TestContent::budgetsCoverWages()
{
    GameFolder folder;
    QVERIFY(folder.ok());
    QSet<qint64> budgets;
    for (int club = 1; club <= vocab::LastLeagueClubId; ++club) {
        const qint64 budget = db::scalar(QStringLiteral("select presupuesto from infoteams where idequipo=?"), {club})
                                  .value().toLongLong();
        const qint64 wages = db::scalar(QStringLiteral("select sum(Ficha) from jugadores where idequipo=?"), {club})
                                 .value().toLongLong();
        // A league club's budget must cover its wage bill plus 300000: wages of 1200000 need a
        // budget of at least 1500000.
        QVERIFY2(budget >= wages + 300000,
                 qPrintable(QStringLiteral("club %1: %2 / %3").arg(club).arg(budget).arg(wages)));
        QVERIFY(budget >= 700000 && budget <= 8000000);
        budgets << budget;
    }
    // The 16 league clubs must show at least 12 distinct budgets, and category 1 must average more
    // than category 4.
    QVERIFY(budgets.size() >= 12);
    auto average = [](int category) {
        return db::scalar(QStringLiteral("select avg(presupuesto) from infoteams i join equipos e "
                                         "on e.idequipo=i.idequipo where e.categoria=?"),
                          {category})
            .value()
            .toDouble();
    };
    QVERIFY(average(1) > average(4));
}

void TestContent::channels()
{
    GameFolder folder;
    QVERIFY(folder.ok());
    QSet<QString> names;
    for (const auto &r : rows(QStringLiteral("select NombreTV from televisiones")))
        names << unicase::upper(r[0].toString().trimmed());
    // Names are trimmed and case-folded first, so 7 distinct values means no two channels differ
    // only by spacing or case; the second check rejects a blank name.
    QCOMPARE(names.size(), 7);
    QVERIFY(!names.contains(QString()));
}

void TestContent::generatorIsDeterministic()
{
    // QProcess::execute returns the program's exit code, or a negative value if it cannot start or
    // crashes, so 0 means a clean run of dbgen.
    const QString dbgen = QDir(QStringLiteral(GAME_DIR)).filePath(QStringLiteral("../tools/dbgen"));
    QTemporaryDir first, second;
    QVERIFY(first.isValid() && second.isValid());
    QCOMPARE(QProcess::execute(dbgen, {first.path()}), 0);
    QCOMPARE(QProcess::execute(dbgen, {second.path()}), 0);
    // Each run writes balonmanoX.mdb into its own temporary directory. A non-empty first copy
    // keeps two missing files from comparing equal.
    const QByteArray a = fileBytes(QDir(first.path()).filePath(QStringLiteral("balonmanoX.mdb")));
    const QByteArray b = fileBytes(QDir(second.path()).filePath(QStringLiteral("balonmanoX.mdb")));
    QVERIFY(!a.isEmpty());
    QVERIFY(a == b);
    // The shipped file is the same as well.
    QVERIFY(a == fileBytes(shippedPristine()));
}

void TestContent::resetGivesPristineFile()
{
    GameFolder folder;
    QVERIFY(folder.ok());
    // Edits in three tables make the career file differ from the pristine copy before the reset,
    // as the next check proves.
    EXEC_OK(QStringLiteral("update datos_jugador set jornada=11, nombre=?"), {QStringLiteral("Prueba")});
    EXEC_OK(QStringLiteral("delete from jugadores where idequipo=?"), {3});
    EXEC_OK(QStringLiteral("insert into caja (semana) values(1)"));
    QVERIFY(fileBytes(folder.file(QStringLiteral("balonmano.mdb")))
            != fileBytes(folder.file(QStringLiteral("balonmanoX.mdb"))));
    // Reopening the career switches it to the write-ahead log, which marks
    // the file's header; the copy itself is exact and leaves no log behind.
    db::close();
    // Logs an earlier run left behind must not be replayed into the new career.
    for (const char *log : {"balonmano.mdb-wal", "balonmano.mdb-shm", "balonmano.mdb-journal"}) {
        // The stale -wal, -shm and -journal files are written after db::close, so restorePristine
        // finds all three in place.
        QFile stale(folder.file(QLatin1String(log)));
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write("restos de una partida anterior");
    }
    QVERIFY(db::restorePristine());
    const QByteArray career = fileBytes(folder.file(QStringLiteral("balonmano.mdb")));
    QVERIFY(!career.isEmpty());
    // The reset career must equal balonmanoX.mdb byte for byte, and none of the three log files
    // may remain.
    QVERIFY(career == fileBytes(folder.file(QStringLiteral("balonmanoX.mdb"))));
    for (const char *log : {"balonmano.mdb-wal", "balonmano.mdb-shm", "balonmano.mdb-journal"})
        QVERIFY2(!QFileInfo::exists(folder.file(QLatin1String(log))), log);
}

QTEST_GUILESS_MAIN(TestContent)
#include "tst_content.moc"
