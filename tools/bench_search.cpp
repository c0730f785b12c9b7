// How long the player search takes to open (every player, first names in
// Spanish order, in the grid) and to run one BUSCAR, beside what the same
// queries cost through the raw SQLite C API.
#include "benchreport.h"
#include "datalink.h"
#include "gamedb.h"
#include "lists.h"
#include "runtime.h"
#include "secretario.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>

namespace {

constexpr int kRounds = 20;

double rawQuery(const QString &file, const char *sql)
{
    sqlite3 *h = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    QElapsedTimer t;
    t.start();
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
    int rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            sqlite3_column_text(st, c);
        ++rows;
    }
    sqlite3_finalize(st);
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
    QFile::setPermissions(dir.filePath("balonmano.mdb"), QFile::ReadOwner | QFile::WriteOwner);
    db::setProgramFolder(dir.path());
    if (!db::open() || !datalink::write(dir.filePath("handball.udl"), "balonmano.mdb")) {
        std::fprintf(stderr, "no game database at %s\n", qPrintable(shipped));
        return 1;
    }
    const int players = db::count("select * from jugadores").value();

    std::vector<double> openMs, searchMs;
    for (int i = 0; i < kRounds; ++i) {
        QElapsedTimer t;
        t.start();
        Secretario &s = platform::screen<Secretario>();
        s.show();
        openMs.push_back(double(t.nsecsElapsed()) / 1e6);
        s.txtNombre->setText("a");
        t.restart();
        s.cmdBuscar->click();
        searchMs.push_back(double(t.nsecsElapsed()) / 1e6);
        s.unload();
    }
    const QString file = dir.filePath("balonmano.mdb");
    std::vector<double> rawOpen, rawSearch;
    for (int i = 0; i < kRounds; ++i) {
        rawOpen.push_back(rawQuery(file, "select * from jugadores order by Nombre, idjugador"));
        rawSearch.push_back(rawQuery(file, "select * from jugadores where Nombre like 'a%' and Apellidos like '%' "
                                           "and Posicion like '%' order by idjugador"));
    }
    std::printf("search screen over %d players (raw queries: binary order, SQLite's own like)\n", players);
    std::fflush(stdout);
    const double open = bench::percentile(openMs, 0.5), search = bench::percentile(searchMs, 0.5);
    bench::report({"search: open", "ms", open, bench::percentile(openMs, 0.9), bench::percentile(rawOpen, 0.5), 0,
                   "<= 200 ms p90", bench::percentile(openMs, 0.9) <= 200.0});
    bench::report({"search: BUSCAR", "ms", search, bench::percentile(searchMs, 0.9), bench::percentile(rawSearch, 0.5),
                   0, "<= 200 ms p90", bench::percentile(searchMs, 0.9) <= 200.0});
    platform::testing::reset();
    db::close();
    return 0;
}
