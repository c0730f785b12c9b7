// How fast the season driver plays: one season (three runs), then ten in one
// run, with the commits per week and the memory held from season 1 to 10.
// Beside each, the same statements replayed through the SQLite C API, the
// whole run as one transaction. A short run (BENCH_SHORT=1) plays one season
// once and two in one run. The figures judge nothing; a run that does not end
// clean fails the program.
#include "benchreport.h"
#include "driveroptions.h"
#include "gamedb.h"
#include "reset.h"
#include "seasonrun.h"
#include "sqlreplay.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

namespace {

constexpr int kSingleRuns = 3;
constexpr int kManySeasons = 10;

struct Plan {
    int singleRuns;
    int manySeasons;
};

Plan plan()
{
    if (bench::shortRun())
        return {1, 2};
    return {kSingleRuns, kManySeasons};
}

struct Figures {
    double seconds = 0;
    int weeks = 0;
    bench::CommitCounter commits;
    long rssFirst = 0;
    long rssLast = 0;
    int exit = 0;
};

// The recorded statements on a fresh copy of the pristine database, opened
// as the game opens a career (same journal, sync and text functions).
double replaySeconds(const QString &pristine, bench::SqlRecorder &sql)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("raw.mdb"));
    if (!db::replaceWithCopy(pristine, file) || !db::openFile(file))
        return -1;
    double ms = 0;
    for (double piece : sql.replay(bench::gameHandle()))
        ms += piece;
    db::close();
    return ms / 1000;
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
    run.onOpened = [&] { f.commits.attach(); };
    run.onWeek = [&](int, int) { ++f.weeks; };
    run.onSeasonEnd = [&](int n) {
        if (n == 1)
            f.rssFirst = bench::rssKb();
        f.rssLast = bench::rssKb();
        sink.clear();
    };
    QElapsedTimer clock;
    clock.start();
    f.exit = run.run();
    f.seconds = double(clock.nsecsElapsed()) / 1e9;
    return f;
}

// Plays the seasons again with their SQL recorded (apart from the timed runs,
// whose time and memory the recording would spoil), and replays that.
double rawSeconds(DriverOptions o, int seasons)
{
    QTemporaryDir dir;
    o.work = dir.path();
    o.seasons = seasons;
    o.resume = false;
    QString sink;
    QTextStream out(&sink), err(stderr);
    bench::SqlRecorder sql;
    SeasonRun run(o, out, err);
    // From the fresh career file on, as one timed piece.
    run.onOpened = [&] {
        sql.attach();
        sql.begin(true);
    };
    run.onSeasonEnd = [&](int) { sink.clear(); };
    if (run.run() != 0)
        return -1;
    return replaySeconds(o.pristine, sql);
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
    const Plan runs = plan();
    std::vector<double> one; // seconds
    double commitsPerSeason = 0;
    int weeks = 0;
    for (int i = 0; i < runs.singleRuns; ++i) {
        Figures f = play(options.value(), 1);
        if (f.exit != 0 || f.weeks == 0) {
            out << "El piloto de temporadas no terminó limpio (" << f.exit << ")" << Qt::endl;
            return 1;
        }
        one.push_back(f.seconds);
        commitsPerSeason = double(f.commits.count);
        weeks = f.weeks;
    }
    Figures ten = play(options.value(), runs.manySeasons);
    if (ten.exit != 0 || ten.weeks == 0) {
        out << "El piloto de temporadas no terminó limpio (" << ten.exit << ")" << Qt::endl;
        return 1;
    }
    const long peak = bench::peakRssKb();
    const double oneRaw = rawSeconds(options.value(), 1);
    const double tenRaw = rawSeconds(options.value(), runs.manySeasons);
    if (oneRaw < 0 || tenRaw < 0) {
        out << "No se han podido repetir las temporadas grabadas" << Qt::endl;
        return 1;
    }
    const double season = bench::percentile(one, 0.5);
    const double times = ten.seconds / season;
    const double growth = ten.rssFirst ? 100.0 * double(ten.rssLast - ten.rssFirst) / double(ten.rssFirst) : 0.0;
    out << QStringLiteral("one season: %1 weeks, %2 ms and %3 commits a week; %4 seasons: %5 times one; "
                          "RSS %6 kB after season 1, %7 kB after season %4\n")
               .arg(weeks)
               .arg(season * 1000 / std::max(1, weeks), 0, 'f', 2)
               .arg(commitsPerSeason / std::max(1, weeks), 0, 'f', 1)
               .arg(runs.manySeasons)
               .arg(times, 0, 'f', 2)
               .arg(ten.rssFirst)
               .arg(ten.rssLast);
    out.flush();
    // The long run's rows as its table has always named them; a short run's
    // say how many seasons it played.
    const std::string many = std::to_string(runs.manySeasons);
    const double bound = 1.05 * runs.manySeasons;
    bench::report({"one season", "s", season, bench::percentile(one, 0.9), oneRaw, commitsPerSeason,
                   "<= 1 s median", season <= 1.0, peak});
    bench::report({runs.manySeasons == kManySeasons ? "ten seasons" : many + " seasons", "s", ten.seconds, -1, tenRaw,
                   double(ten.commits.count), "<= " + QString::number(bound).toStdString() + " x one season",
                   times <= bound, peak});
    bench::report({"RSS growth, season 1 to " + many, "%", growth, -1, -1, -1, "<= 5 %", growth <= 5.0, peak});
    return 0;
}
