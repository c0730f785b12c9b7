// How long the user's match takes to play headless: the set-up reads and
// every call of a whole match, no timer and no painting. Beside it, the cost
// of the same reads straight through SQLite's C API, the floor any data layer
// stands on. A short run (BENCH_SHORT=1) plays a few matches. The figures
// judge nothing; a match that cannot be set up fails the program.

#include "benchreport.h"
#include "engine.h"
#include "gamedb.h"
#include "matchfixture.h"
#include "random.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <sqlite3.h>

#include <cstdio>
#include <vector>

namespace {

constexpr int kMatches = 2000;
constexpr int kShortMatches = 50;
constexpr int kUserClub = 1;
constexpr int kRivalClub = 2;

bool prepareWeek()
{
    return matchfixture::setCareer(kUserClub) && matchfixture::fillSquad(kUserClub)
        && matchfixture::fillRival(kRivalClub);
}

// The engine's set-up reads, statement by statement, with nothing but the C API.
qint64 rawReads(sqlite3 *conn, int playerCount)
{
    static const char *const statements[] = {
        "select NombreEquipo from datos_jugador",
        "select Nombre, Apellidos, Posicion, Media from miequipo order by orden",
        "select count(*) from jugadores",
        "select idjugador, Nombre, Apellidos, Media from jugar where Posicion <> 'portero' collate NOCASE "
        "and idjugador between 1 and ?1 order by idjugador, rowid",
        "select Nombre, Apellidos from jugar where Posicion = 'portero' collate NOCASE order by rowid limit 1",
    };
    QElapsedTimer t;
    t.start();
    for (const char *sql : statements) {
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(conn, sql, -1, &st, nullptr) != SQLITE_OK)
            return -1;
        if (sqlite3_bind_parameter_count(st) > 0)
            sqlite3_bind_int(st, 1, playerCount);
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                sqlite3_column_text(st, c);
        sqlite3_finalize(st);
    }
    return t.nsecsElapsed();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTemporaryDir dir;
    const QString pristine = QDir(QStringLiteral(GAME_DIR)).filePath(QStringLiteral("balonmanoX.mdb"));
    const QString file = dir.filePath(QStringLiteral("balonmano.mdb"));
    if (!dir.isValid() || !QFile::copy(pristine, file) || !db::openFile(file)) {
        out << "No se puede preparar la base de datos de prueba a partir de " << pristine << "\n";
        return 1;
    }
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    if (!prepareWeek()) {
        out << "No se puede preparar la jornada de prueba\n";
        return 1;
    }
    const QString home = db::scalar("select NombreEquipo from equipos where idequipo=?", {kUserClub}).value().toString();
    const QString away = db::scalar("select NombreEquipo from equipos where idequipo=?", {kRivalClub}).value().toString();

    const int matches = bench::shortRun() ? kShortMatches : kMatches;
    std::vector<double> engineUs, rawUs;
    engineUs.reserve(matches);
    long long goals = 0, calls = 0;
    for (int m = 0; m < matches; ++m) {
        rnd::seed(quint64(1000 + m));
        QElapsedTimer t;
        t.start();
        auto engine = matchday::MatchEngine::fromDatabase(home, away);
        if (!engine) {
            out << "Fallo: " << engine.error() << "\n";
            return 1;
        }
        matchday::MatchEngine e = std::move(engine).value();
        while (!e.over()) {
            e.step();
            ++calls;
        }
        engineUs.push_back(double(t.nsecsElapsed()) / 1e3);
        goals += e.score(matchday::Home) + e.score(matchday::Away);
    }

    sqlite3 *conn = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &conn, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        out << "SQLite no abre " << file << "\n";
        return 1;
    }
    const int playerCount = db::scalar("select count(*) from jugadores").value().toInt();
    rawUs.reserve(matches);
    for (int m = 0; m < matches; ++m) {
        const qint64 ns = rawReads(conn, playerCount);
        if (ns < 0) {
            sqlite3_close(conn);
            out << "SQLite no prepara las lecturas del partido\n";
            return 1;
        }
        rawUs.push_back(double(ns) / 1e3);
    }
    sqlite3_close(conn);

    const double median = bench::percentile(engineUs, 0.5) / 1000;
    out << QString::asprintf("Partidos jugados: %d (%.1f llamadas y %.1f goles por partido)\n", matches,
                             double(calls) / matches, double(goals) / matches);
    out.flush();
    // The engine only reads: its raw cost is the same reads, no transaction to commit.
    bench::report({"match engine", "ms", median, bench::percentile(engineUs, 0.9) / 1000,
                   bench::percentile(rawUs, 0.5) / 1000, 0, "<= 1 ms median", median <= 1.0});
    return 0;
}
