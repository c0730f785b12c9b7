// Times the weekly turn as the game runs it: the control panel reloaded as
// the match screen's leave button does, then its tick with the five steps,
// every message box and the television notice answered at once. Beside it,
// the same SQL replayed through the SQLite C API, one transaction a week.
#include "gamedb.h"
#include "newcareer.h"
#include "panel_control_manager.h"
#include "preseason.h"
#include "random.h"
#include "runtime.h"
#include "screen.h"
#include "season.h"
#include "tele.h"
#include "works.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDriver>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Weeks = 300;
constexpr int UserClub = 2;
constexpr quint64 Seed = 20040801;

std::vector<std::string> *g_recording = nullptr;
bool g_noticeScripted = false;

sqlite3 *handle()
{
    const QVariant v = db::connection().driver()->handle();
    return *static_cast<sqlite3 *const *>(v.data());
}

int traceStatement(unsigned, void *, void *statement, void *)
{
    if (!g_recording)
        return 0;
    if (char *sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt *>(statement))) {
        g_recording->emplace_back(sql);
        sqlite3_free(sql);
    }
    return 0;
}

bool freshCareer(const QTemporaryDir &dir)
{
    const QString pristine = QDir(QCoreApplication::applicationDirPath()).filePath("../game/balonmanoX.mdb");
    const QString file = QDir(dir.path()).filePath("balonmano.mdb");
    QFile::remove(file);
    db::close();
    if (!QFile::copy(pristine, file))
        return false;
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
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

// Runs the weeks; gives each week's time in ms, recording its SQL when asked.
std::vector<double> runWeeks(const QTemporaryDir &dir, std::vector<std::vector<std::string>> *sql)
{
    std::vector<double> times;
    platform::testing::reset();
    g_noticeScripted = false;
    if (!freshCareer(dir))
        return times;
    const int lastWeek = db::scalar("select max(semana) from calendario").value().toInt();
    if (sql)
        sqlite3_trace_v2(handle(), SQLITE_TRACE_STMT, traceStatement, nullptr);
    Panel_Control_Manager &panel = platform::screen<Panel_Control_Manager>();
    int week = 0;
    for (int i = 0; i < Weeks; ++i) {
        week = week >= lastWeek ? 1 : week + 1;
        prepareWeek(week == 1 && i > 0 ? lastWeek + 1 : week, lastWeek);
        queueNoticeAnswer();
        platform::testing::clearMessages();
        if (sql) {
            sql->emplace_back();
            g_recording = &sql->back();
        }
        QElapsedTimer clock;
        clock.start();
        panel.unload();
        panel.show();
        panel.Timer1->fire();
        times.push_back(clock.nsecsElapsed() / 1e6);
        g_recording = nullptr;
    }
    if (sql)
        sqlite3_trace_v2(handle(), 0, nullptr, nullptr);
    return times;
}

bool unitControl(const std::string &s)
{
    return s.rfind("SAVEPOINT ", 0) == 0 || s.rfind("RELEASE ", 0) == 0 || s.rfind("ROLLBACK TO ", 0) == 0;
}

std::vector<double> replay(const QTemporaryDir &dir, const std::vector<std::vector<std::string>> &weeks)
{
    std::vector<double> times;
    platform::testing::reset();
    if (!freshCareer(dir))
        return times;
    sqlite3 *h = handle();
    for (const auto &week : weeks) {
        QElapsedTimer clock;
        clock.start();
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        for (const std::string &s : week) {
            if (unitControl(s))
                continue;
            sqlite3_stmt *st = nullptr;
            if (sqlite3_prepare_v2(h, s.c_str(), int(s.size()), &st, nullptr) == SQLITE_OK && st)
                while (sqlite3_step(st) == SQLITE_ROW) {
                }
            sqlite3_finalize(st);
        }
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        times.push_back(clock.nsecsElapsed() / 1e6);
    }
    return times;
}

double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5))];
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::testing::setTestMode(true);
    QTemporaryDir dir;
    const std::vector<double> game = runWeeks(dir, nullptr);
    std::vector<std::vector<std::string>> sql;
    runWeeks(dir, &sql);
    const std::vector<double> raw = replay(dir, sql);
    platform::testing::reset();
    db::close();
    if (game.size() != size_t(Weeks) || raw.size() != size_t(Weeks)) {
        std::fprintf(stderr, "No se ha podido preparar la carrera de prueba.\n");
        return 1;
    }
    size_t statements = 0;
    for (const auto &w : sql)
        statements += size_t(std::count_if(w.begin(), w.end(), [](const std::string &s) { return !unitControl(s); }));
    std::printf("weekly turn, %d weeks (panel reload + five steps + notice)\n", Weeks);
    std::printf("  game:           median %.2f ms   p90 %.2f ms\n", percentile(game, 0.5), percentile(game, 0.9));
    std::printf("  SQLite C API:   median %.2f ms   p90 %.2f ms   (same SQL, one transaction a week, %.1f statements a week)\n",
                percentile(raw, 0.5), percentile(raw, 0.9), double(statements) / Weeks);
    return 0;
}
