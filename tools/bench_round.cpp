// How long recording a league round takes: the user's result written and the
// round's other seven fixtures simulated, as the match screen's leave button
// does it. A fresh career's thirty rounds, several careers over. Beside it,
// the same statements through the SQLite C API, one transaction a round. A
// short run (BENCH_SHORT=1) records one career's rounds.
#include "benchreport.h"
#include "gamedb.h"
#include "newcareer.h"
#include "random.h"
#include "reset.h"
#include "result.h"
#include "season.h"
#include "sqlreplay.h"
#include "vocab.h"
#include "week.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

// Each career is played twice from a fresh copy of the shipped database with the same seed, once
// plainly timed and once with its SQL recorded, and a third fresh copy then takes the recorded
// statements through the C API. The rounds loop in playRounds until a week brings no league
// fixture. Across careers the plain times, the replayed times and the plain run's commits gather
// into one report row: the game's median and p90, the replay's median, and commits per round.
constexpr int kCareers = 4;
constexpr int kShortCareers = 1;
constexpr int kUserClub = 5;
constexpr quint64 kSeed = 20050107;

bool freshCareer(const QTemporaryDir &dir, int career)
{
    const QString file = dir.filePath(QStringLiteral("balonmano.mdb"));
    db::close();
    if (!db::replaceWithCopy(QDir(QStringLiteral(GAME_DIR)).filePath(QStringLiteral("balonmanoX.mdb")), file)
        || !db::openFile(file))
        return false;
    // The seed depends only on the career, so the plain run, the recorded run and the replay's
    // preparation of one career all start from the same seed.
    rnd::seed(kSeed + quint64(career));
    const vocab::LeagueClub *club = vocab::leagueClub(kUserClub);
    return club
        && career::startNewCareer(QStringLiteral("Ana"), QStringLiteral("Ruiz"), club->id, QString::fromUtf8(club->caption))
        && career::season::start(club->id);
}

struct Run {
    std::vector<double> times; // ms a round
    long commits = 0;
    bool ok = true;
};

// Every round of a career: the week opened untimed, then its recording timed.
Run playRounds(const QTemporaryDir &dir, int career, bench::SqlRecorder *sql)
{
    Run run;
    if (!freshCareer(dir, career)) {
        run.ok = false;
        return run;
    }
    bench::CommitCounter commits;
    commits.attach();
    if (sql)
        sql->attach();
    for (;;) {
        // An untimed piece holds the week's opening; begin(true) below starts the timed piece that
        // the replay measures.
        if (sql)
            sql->begin(false);
        auto week = career::week::start();
        // The loop ends on a failed week or one whose fixture has no league.
        if (!week || !week.value().fixture.leagueId)
            break;
        const career::week::Fixture &f = week.value().fixture;
        // The away side gets 29 minus the home goals, so every recorded result totals 29.
        const int goals = rnd::uniform(30) - 1;
        const matchday::MatchResult result{f.kind, *f.leagueId, f.home.value_or(QString()), f.away.value_or(QString()),
                                           QString::number(goals), QString::number(29 - goals)};
        if (sql)
            sql->begin(true);
        // Only commits made while recording the result count towards the round.
        const long before = commits.count;
        QElapsedTimer clock;
        clock.start();
        const Status recorded = matchday::recordResult(result);
        run.times.push_back(double(clock.nsecsElapsed()) / 1e6);
        run.commits += commits.count - before;
        if (!recorded) {
            std::fprintf(stderr, "%s\n", qPrintable(recorded.error()));
            run.ok = false;
            break;
        }
    }
    if (sql)
        sql->detach();
    return run;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const int careers = bench::shortRun() ? kShortCareers : kCareers;
    std::vector<double> game, raw;
    long commits = 0;
    for (int c = 0; c < careers; ++c) {
        const Run run = playRounds(dir, c, nullptr);
        bench::SqlRecorder sql;
        const Run recorded = playRounds(dir, c, &sql);
        // A career is prepared again so that the replay starts from the same rows the recorded run
        // started from.
        if (!run.ok || !recorded.ok || run.times.empty() || !freshCareer(dir, c)) {
            std::fprintf(stderr, "No se ha podido preparar la carrera de prueba.\n");
            return 1;
        }
        const std::vector<double> replayed = sql.replay(bench::gameHandle());
        // The replay yields one time per timed piece, so a different count means the recording and
        // the replay disagree.
        if (replayed.size() != recorded.times.size()) {
            std::fprintf(stderr, "No se han podido repetir las jornadas grabadas.\n");
            return 1;
        }
        game.insert(game.end(), run.times.begin(), run.times.end());
        raw.insert(raw.end(), replayed.begin(), replayed.end());
        // Commits come from the plain run alone, whose recording no recorder touched.
        commits += run.commits;
    }
    db::close();
    std::printf("round recording: %zu rounds of %d careers\n", game.size(), careers);
    std::fflush(stdout);
    // The row has no target, so met is -1 and prints as "-"; commits are per round.
    bench::report({"round", "ms", bench::percentile(game, 0.5), bench::percentile(game, 0.9),
                   bench::percentile(raw, 0.5), double(commits) / double(game.size()), "", -1});
    return 0;
}
