// How long the player search takes to open (every player, first names in
// Spanish order, in the grid) and to run one BUSCAR, beside what the same
// queries cost through the raw SQLite C API.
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

    double openMs = 0, searchMs = 0, worstOpen = 0, worstSearch = 0;
    for (int i = 0; i < kRounds; ++i) {
        QElapsedTimer t;
        t.start();
        Secretario &s = platform::screen<Secretario>();
        s.show();
        const double open = t.nsecsElapsed() / 1e6;
        s.txtNombre->setText("a");
        t.restart();
        s.cmdBuscar->click();
        const double search = t.nsecsElapsed() / 1e6;
        openMs += open;
        searchMs += search;
        worstOpen = qMax(worstOpen, open);
        worstSearch = qMax(worstSearch, search);
        s.unload();
    }
    const QString file = dir.filePath("balonmano.mdb");
    const double rawOpen = rawQuery(file, "select * from jugadores order by Nombre, idjugador");
    const double rawSearch = rawQuery(file, "select * from jugadores where Nombre like 'a%' and Apellidos like '%' "
                                            "and Posicion like '%' order by idjugador");
    std::printf("players: %d\n", players);
    std::printf("open the search:  mean %.1f ms, worst %.1f ms (raw SQLite query, binary order: %.1f ms)\n",
                openMs / kRounds, worstOpen, rawOpen);
    std::printf("one BUSCAR:       mean %.1f ms, worst %.1f ms (raw SQLite query: %.1f ms)\n", searchMs / kRounds,
                worstSearch, rawSearch);
    std::printf("target: each under 200 ms\n");
    platform::testing::reset();
    db::close();
    return 0;
}
