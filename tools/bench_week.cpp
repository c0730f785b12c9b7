// Times the weekly turn as the game runs it: the control panel reloaded as
// the match screen's leave button does, then its tick with the five steps,
// every message box and the television notice answered at once. Beside it,
// the same SQL replayed through the SQLite C API, one transaction a week.
#include "benchreport.h"
#include "gamedb.h"
#include "newcareer.h"
#include "panel_control_manager.h"
#include "preseason.h"
#include "random.h"
#include "reset.h"
#include "runtime.h"
#include "screen.h"
#include "sqlreplay.h"
#include "season.h"
#include "tele.h"
#include "works.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

constexpr int Weeks = 300;
constexpr int UserClub = 2;
constexpr quint64 Seed = 20040801;

bool g_noticeScripted = false;

bool freshCareer(const QTemporaryDir &dir)
{
    const QString pristine = QDir(QCoreApplication::applicationDirPath()).filePath("../game/balonmanoX.mdb");
    const QString file = QDir(dir.path()).filePath("balonmano.mdb");
    db::close();
    // The copy also drops the last run's write-ahead log, which would not fit the new file.
    if (!db::replaceWithCopy(pristine, file))
        return false;
    db::setProgramFolder(dir.path());
    if (!db::open())
        return false;
    rnd::seed(Seed);
    if (!career::startNewCareer("Ana", "Ruiz", UserClub, "BM CIUDAD REAL"))
        return false;
    // Friendlies against foreign clubs, which television always buys.
    auto foreign = db::select("select idequipo from equipos where codpais<>1 and idequipo<=83 order by idequipo limit 5");
    for (int slot = 1; slot <= 5; ++slot)
        career::preseason::addFriendly(slot, foreign.value().value(slot - 1, 0).toInt(), UserClub);
    if (!career::season::start(UserClub))
        return false;
    db::exec("update jugadores set venta=1 where idequipo=? and idjugador % 2 = 0", {UserClub});
    return true;
}

// Work for the coming weeks: an offer the week's answer reaches, and works
// finished every other week. Not timed.
void prepareWeek(int week, int lastWeek)
{
    if (week > lastWeek) {
        db::exec("update datos_jugador set jornada=0");
        db::exec("delete from caja");
        db::exec("delete from selects");
        week = 1;
    }
    auto target = db::select("select idjugador, Ficha, Clausula_Recision from jugadores where idequipo between 3 and 16 "
                             "order by (idjugador * ?) % 997 limit 1",
                             {week});
    const QSqlRecord &p = target.value().at(0);
    const QString offer = QStringLiteral("update jugadores set idequipo=%1, dorsal=30, ficha=%2, clausula_recision=%3, "
                                         "venta=0 , años_contrato=2 where idjugador=%4")
                              .arg(UserClub)
                              .arg(p.value(1).toLongLong())
                              .arg(p.value(2).toLongLong())
                              .arg(p.value(0).toInt());
    // Answered three weeks after it is dated: dated three weeks back.
    db::exec("insert into selects values(?,?,?,?,?,?,' ',' ')",
             {offer, week - 3, p.value(2), p.value(2), p.value(1), p.value(0)});
    const stadium::WorksEntry *works = stadium::worksByText("lavabos 2 612000 2");
    db::exec("insert into selects values(?,?,0,0,0,0,?,' ')",
             {stadium::facilityStatement(*works, UserClub, 2), week - 2, QString::fromLatin1(works->text)});
}

void queueNoticeAnswer()
{
    if (g_noticeScripted)
        return;
    g_noticeScripted = true;
    platform::testing::onNextModal([](platform::Screen &s) {
        g_noticeScripted = false;
        static_cast<Tele &>(s).cmdOK->click();
    });
}

struct Run {
    std::vector<double> times; // ms a week
    long commits = 0;
};

// Runs the weeks, timing each; records their SQL when asked.
Run runWeeks(const QTemporaryDir &dir, bench::SqlRecorder *sql)
{
    Run run;
    platform::testing::reset();
    g_noticeScripted = false;
    if (!freshCareer(dir))
        return run;
    const int lastWeek = db::scalar("select max(semana) from calendario").value().toInt();
    bench::CommitCounter commits;
    commits.attach();
    if (sql)
        sql->attach();
    Panel_Control_Manager &panel = platform::screen<Panel_Control_Manager>();
    int week = 0;
    for (int i = 0; i < Weeks; ++i) {
        week = week >= lastWeek ? 1 : week + 1;
        if (sql)
            sql->begin(false);
        prepareWeek(week == 1 && i > 0 ? lastWeek + 1 : week, lastWeek);
        queueNoticeAnswer();
        platform::testing::clearMessages();
        if (sql)
            sql->begin(true);
        const long before = commits.count;
        QElapsedTimer clock;
        clock.start();
        panel.unload();
        panel.show();
        panel.Timer1->fire();
        run.times.push_back(double(clock.nsecsElapsed()) / 1e6);
        run.commits += commits.count - before;
    }
    if (sql)
        sql->detach();
    return run;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::testing::setTestMode(true);
    QTemporaryDir dir;
    const Run game = runWeeks(dir, nullptr);
    bench::SqlRecorder sql;
    runWeeks(dir, &sql);
    std::vector<double> raw;
    platform::testing::reset();
    if (freshCareer(dir))
        raw = sql.replay(bench::gameHandle());
    platform::testing::reset();
    db::close();
    if (game.times.size() != size_t(Weeks) || raw.size() != size_t(Weeks)) {
        std::fprintf(stderr, "No se ha podido preparar la carrera de prueba.\n");
        return 1;
    }
    const double median = bench::percentile(game.times, 0.5);
    std::printf("weekly turn, %d weeks (panel reload + five steps + notice): %.1f statements and %.1f commits a week; "
                "one sync of this disk: %.2f ms\n",
                Weeks, sql.statementsPerTimedPiece(), double(game.commits) / Weeks, bench::syncMs(dir.path()));
    bench::report({"weekly turn", "ms", median, bench::percentile(game.times, 0.9), bench::percentile(raw, 0.5),
                   double(game.commits) / Weeks, "<= 5 ms median", median <= 5.0});
    return 0;
}
