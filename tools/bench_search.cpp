// How long the player search takes to open (every player, first names in
// Spanish order, in the grid) and to run one BUSCAR, beside what the same
// queries cost through the raw SQLite C API. A short run (BENCH_SHORT=1)
// opens and searches twice. A screen that shows no players, or stops on an
// error, fails the program.
#include "benchreport.h"
#include "datalink.h"
#include "gamedb.h"
#include "lists.h"
#include "runtime.h"
#include "secretario.h"
#include "testseam.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>

namespace {

// Works on a copy of the shipped database in a temporary folder. First it counts every player and
// those whose Nombre starts with 'a'. Each round opens the search screen and clicks BUSCAR with
// "a" typed, timing both and checking the grid's rows against those counts. The same number of
// rounds then time comparable queries through the bare C API on the same file. Each of the two
// rows is judged against a 200 ms p90.
constexpr int kRounds = 20;
constexpr int kShortRounds = 2;

// The time of one query in ms; negative when SQLite cannot run it.
double rawQuery(const QString &file, const char *sql)
{
    // A new read-only connection per query, opened before the timer starts, so opening is not in
    // the figure.
    sqlite3 *h = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite can return a handle even from a failed open, so it is closed here too.
        sqlite3_close(h);
        return -1;
    }
    QElapsedTimer t;
    t.start();
    sqlite3_stmt *st = nullptr;
    // Preparing the statement is part of the timed cost.
    if (sqlite3_prepare_v2(h, sql, -1, &st, nullptr) != SQLITE_OK) {
        sqlite3_close(h);
        return -1;
    }
    int rows = 0;
    // Every column of every row is fetched as text, so the time includes converting each value.
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            sqlite3_column_text(st, c);
        ++rows;
    }
    sqlite3_finalize(st);
    // The clock stops after finalizing and before closing.
    const double ms = t.nsecsElapsed() / 1e6;
    sqlite3_close(h);
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    platform::testing::setTestMode(true);
    QTemporaryDir dir;
    const QString shipped = QDir(QCoreApplication::applicationDirPath()).filePath("../game/balonmanoX.mdb");
    QFile::copy(shipped, dir.filePath("balonmano.mdb"));
    // The copy is made read- and writable by its owner whatever permissions it came with.
    QFile::setPermissions(dir.filePath("balonmano.mdb"), QFile::ReadOwner | QFile::WriteOwner);
    db::setProgramFolder(dir.path());
    if (!db::open() || !datalink::write(dir.filePath("handball.udl"), "balonmano.mdb")) {
        std::fprintf(stderr, "no game database at %s\n", qPrintable(shipped));
        return 1;
    }
    // A failed count becomes 0, which the check in the loop treats as a failure.
    const int players = db::count("select * from jugadores").valueOr(0);
    const int found = db::count("select * from jugadores where Nombre like 'a%'").valueOr(0);
    const int rounds = bench::shortRun() ? kShortRounds : kRounds;

    std::vector<double> openMs, searchMs;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer t;
        t.start();
        Secretario &s = platform::screen<Secretario>();
        s.show();
        openMs.push_back(double(t.nsecsElapsed()) / 1e6);
        const int opened = s.DGJugadores->model()->rowCount();
        s.txtNombre->setText("a");
        t.restart();
        s.cmdBuscar->click();
        searchMs.push_back(double(t.nsecsElapsed()) / 1e6);
        const int searched = s.DGJugadores->model()->rowCount();
        s.unload();
        // Any mismatch, an empty table or search, or a step that ended the program exits with 1
        // before anything is reported.
        if (players == 0 || opened != players || found == 0 || searched != found || platform::testing::programEnded()) {
            std::fprintf(stderr, "La búsqueda no muestra los jugadores: %d de %d al abrir, %d de %d al buscar.\n",
                         opened, players, searched, found);
            return 1;
        }
    }
    const QString file = dir.filePath("balonmano.mdb");
    std::vector<double> rawOpen, rawSearch;
    for (int i = 0; i < rounds; ++i) {
        // Sorted in SQLite's binary order, not the screen's Spanish order.
        rawOpen.push_back(rawQuery(file, "select * from jugadores order by Nombre, idjugador"));
        // Each like '%' term matches any non-null value, so these terms keep the screen's other
        // search fields in the query without narrowing it.
        rawSearch.push_back(rawQuery(file, "select * from jugadores where Nombre like 'a%' and Apellidos like '%' "
                                           "and Posicion like '%' order by idjugador"));
        if (rawOpen.back() < 0 || rawSearch.back() < 0) {
            std::fprintf(stderr, "SQLite no lee %s\n", qPrintable(file));
            return 1;
        }
    }
    std::printf("search screen over %d players (raw queries: binary order, SQLite's own like)\n", players);
    std::fflush(stdout);
    const double open = bench::percentile(openMs, 0.5), search = bench::percentile(searchMs, 0.5);
    // Neither query commits, so commits report as 0.
    bench::report({"search: open", "ms", open, bench::percentile(openMs, 0.9), bench::percentile(rawOpen, 0.5), 0,
                   "<= 200 ms p90", bench::percentile(openMs, 0.9) <= 200.0});
    bench::report({"search: BUSCAR", "ms", search, bench::percentile(searchMs, 0.9), bench::percentile(rawSearch, 0.5),
                   0, "<= 200 ms p90", bench::percentile(searchMs, 0.9) <= 200.0});
    platform::testing::reset();
    db::close();
    return 0;
}
