// How fast the season driver plays: one season, then ten in one run, with
// the commits per week and the memory held, beside what the same number of
// commits costs through the SQLite C API alone. Figures only; nothing fails.
#include "driveroptions.h"
#include "gamedb.h"
#include "reset.h"
#include "seasonrun.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDriver>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace {

long rssKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

sqlite3 *gameHandle()
{
    const QVariant v = db::connection().driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(v.data());
}

struct Figures {
    double seconds = 0;
    int weeks = 0;
    long commits = 0;
    std::vector<double> seasonSeconds;
    long rssFirst = 0;
    long rssLast = 0;
    int exit = 0;
};

int countCommit(void *counter)
{
    ++*static_cast<long *>(counter);
    return 0;
}

Figures play(DriverOptions o, int seasons)
{
    QTemporaryDir dir;
    o.work = dir.path();
    o.seasons = seasons;
    o.resume = false;
    o.keepProgress = false;
    QString sink;
    QTextStream out(&sink), err(stderr);
    Figures f;
    SeasonRun run(o, out, err);
    QElapsedTimer clock, season;
    run.onOpened = [&] { sqlite3_commit_hook(gameHandle(), countCommit, &f.commits); };
    run.onWeek = [&](int, int) { ++f.weeks; };
    run.onSeasonEnd = [&](int n) {
        f.seasonSeconds.push_back(season.nsecsElapsed() / 1e9);
        season.restart();
        if (n == 1)
            f.rssFirst = rssKb();
        f.rssLast = rssKb();
        sink.clear();
    };
    clock.start();
    season.start();
    f.exit = run.run();
    f.seconds = clock.nsecsElapsed() / 1e9;
    return f;
}

// The same number of commits, each a one-row update, straight through the C API.
double rawCommits(const QString &pristine, long commits)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("raw.mdb"));
    if (!db::replaceWithCopy(pristine, file))
        return -1;
    sqlite3 *h = nullptr;
    if (sqlite3_open(file.toUtf8().constData(), &h) != SQLITE_OK)
        return -1;
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(h, "update infoteams set presupuesto=presupuesto-1 where idequipo=1", -1, &st, nullptr);
    QElapsedTimer clock;
    clock.start();
    for (long i = 0; i < commits; ++i) {
        sqlite3_exec(h, "begin", nullptr, nullptr, nullptr);
        sqlite3_step(st);
        sqlite3_reset(st);
        sqlite3_exec(h, "commit", nullptr, nullptr, nullptr);
    }
    const double s = clock.nsecsElapsed() / 1e9;
    sqlite3_finalize(st);
    sqlite3_close(h);
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    auto options = parseDriverOptions(app.arguments());
    if (!options) {
        out << options.error() << Qt::endl;
        return 64;
    }
    const Figures one = play(options.value(), 1);
    const Figures ten = play(options.value(), 10);
    if (one.exit != 0 || ten.exit != 0) {
        out << "El piloto de temporadas no terminó limpio (" << one.exit << ", " << ten.exit << ")" << Qt::endl;
        return 1;
    }
    const double perWeek = one.seconds / std::max(1, one.weeks);
    out << QStringLiteral("Una temporada: %1 s, %2 semanas, %3 ms por semana, %4 commits por semana\n")
               .arg(one.seconds, 0, 'f', 3)
               .arg(one.weeks)
               .arg(perWeek * 1000, 0, 'f', 2)
               .arg(double(one.commits) / std::max(1, one.weeks), 0, 'f', 1);
    out << QStringLiteral("Diez temporadas: %1 s (%2 veces una), %3 ms por semana, %4 commits por semana\n")
               .arg(ten.seconds, 0, 'f', 3)
               .arg(ten.seconds / one.seconds, 0, 'f', 2)
               .arg(ten.seconds * 1000 / std::max(1, ten.weeks), 0, 'f', 2)
               .arg(double(ten.commits) / std::max(1, ten.weeks), 0, 'f', 1);
    out << "Segundos por temporada:";
    for (double s : ten.seasonSeconds)
        out << ' ' << QString::number(s, 'f', 3);
    out << '\n';
    out << QStringLiteral("Memoria: %1 kB tras la temporada 1, %2 kB tras la 10 (%3 %)\n")
               .arg(ten.rssFirst)
               .arg(ten.rssLast)
               .arg(ten.rssFirst ? 100.0 * double(ten.rssLast - ten.rssFirst) / double(ten.rssFirst) : 0.0, 0, 'f', 1);
    const double raw = rawCommits(options.value().pristine, one.commits);
    out << QStringLiteral("SQLite C directo, los mismos %1 commits de una temporada: %2 s\n").arg(one.commits).arg(raw, 0, 'f', 3);
    return 0;
}
