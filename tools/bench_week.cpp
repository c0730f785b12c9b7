// Times the weekly turn as the game runs it: the control panel reloaded as
// the match screen's leave button does, then its tick with the five steps
// and the panel's paint, every message box and the television notice
// answered at once. The load after a season's last week rolls the season
// over (its summary and the next pre-season, planned at once, then the new
// season's first week) and is timed on a line of its own. Beside each, the
// same SQL replayed through the SQLite C API: one transaction a piece, and
// committed wherever the game committed. A short run (BENCH_SHORT=1) stops
// once it has timed the first season's end and a few weeks of the next.
#include "benchreport.h"
#include "datalink.h"
#include "finall.h"
#include "gamedb.h"
#include "look.h"
#include "modalanswers.h"
#include "newcareer.h"
#include "panel_control_manager.h"
#include "preseason.h"
#include "pretemporada.h"
#include "random.h"
#include "reset.h"
#include "runtime.h"
#include "screen.h"
#include "sqlreplay.h"
#include "season.h"
#include "tele.h"
#include "testseam.h"
#include "works.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QPointer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Weeks = 300;
// Weeks of the new season a short run times after the first rollover.
constexpr int ShortWeeksAfter = 2;
constexpr int UserClub = 2;
constexpr quint64 Seed = 20040801;

bool freshCareer(const QTemporaryDir &dir)
{
    const QString pristine = QDir(QCoreApplication::applicationDirPath()).filePath("../game/balonmanoX.mdb");
    const QString file = QDir(dir.path()).filePath("balonmano.mdb");
    db::close();
    // The copy also drops the last run's write-ahead log, which would not fit the new file.
    if (!db::replaceWithCopy(pristine, file))
        return false;
    db::setProgramFolder(dir.path());
    // The pre-season's club list reads through the data link.
    if (!db::open() || !datalink::write(db::linkFile(), QStringLiteral("balonmano.mdb")))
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

// Work for the coming week: an offer the week's answer reaches, and works
// finished every other week. Not timed.
void prepareWeek(int week)
{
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

// The next pre-season as a person plans it from the keyboard: into the club
// list, five friendlies against the clubs of the second country in turn,
// then SEGUIR.
void planPreseason(Pretemporada &p)
{
    p.countryButtons[1]->click();
    platform::DataList *list = p.DataList1;
    // On a desktop the game brings the screen to the front; the offscreen
    // platform leaves that to whoever drives it. Made active at once rather
    // than through the event loop, which would also paint the screen inside
    // the timed rollover.
    QApplication::setActiveWindow(p.window());
    list->setFocus(Qt::TabFocusReason);
    for (int slot = 0; slot < 5; ++slot) {
        list->setCurrentIndex(list->model()->index(slot % qMax(1, list->model()->rowCount()), 0));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(list, &enter);
    }
    p.cmdSeguir->click();
}

// Every modal screen of the weeks answered at once.
class Answers : public ModalAnswers {
protected:
    void answer(platform::Screen &s) override
    {
        if (auto *notice = dynamic_cast<Tele *>(&s))
            notice->cmdOK->click();
        else if (auto *summary = dynamic_cast<Finall *>(&s))
            summary->cmdOK->click();
        else if (auto *preseason = dynamic_cast<Pretemporada *>(&s))
            planPreseason(*preseason);
    }
};

// Counts the paints of one window.
class PaintCounter : public QObject {
public:
    QPointer<QWidget> window;
    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched == window.data())
            ++paints;
        return false;
    }
};

struct Run {
    std::vector<double> weeks;     // ms a week
    std::vector<double> rollovers; // ms a rollover load
    std::vector<bool> rolledOver;  // each timed piece in order: a rollover?
    long weekCommits = 0;
    long rolloverCommits = 0;
    int paintedWeeks = 0; // pieces in which the panel was painted
};

// Whether a run has timed all it was meant to: every week, or in a short
// run a season's end with some weeks of the next season after it.
bool complete(const Run &run)
{
    if (!bench::shortRun())
        return run.weeks.size() >= size_t(Weeks);
    const auto rollover = std::find(run.rolledOver.begin(), run.rolledOver.end(), true);
    return rollover != run.rolledOver.end() && run.rolledOver.end() - rollover > ShortWeeksAfter;
}

// Runs the weeks, timing each; records their SQL when asked.
Run runWeeks(const QTemporaryDir &dir, bench::SqlRecorder *sql)
{
    Run run;
    platform::testing::reset();
    Answers answers;
    if (!freshCareer(dir))
        return run;
    int lastWeek = db::scalar("select max(semana) from calendario").value().toInt();
    bench::CommitCounter commits;
    commits.attach(sql);
    if (sql)
        sql->attach();
    PaintCounter painted;
    qApp->installEventFilter(&painted);
    Panel_Control_Manager &panel = platform::screen<Panel_Control_Manager>();
    while (run.weeks.size() < size_t(Weeks) && !complete(run)) {
        const int week = db::scalar("select jornada from datos_jugador").value().toInt();
        const bool rollover = week >= lastWeek;
        if (sql)
            sql->begin(false);
        prepareWeek(rollover ? 1 : week + 1);
        answers.arm();
        platform::testing::clearMessages();
        // What earlier weeks left for the event loop is not this week's.
        QCoreApplication::processEvents();
        painted.window = nullptr;
        painted.paints = 0;
        if (sql)
            sql->begin(true);
        const long before = commits.count;
        QElapsedTimer clock;
        clock.start();
        panel.unload();
        panel.show();
        painted.window = panel.window();
        panel.Timer1->fire();
        // The panel's paint, where the event loop would take it up once the
        // tick is over (unless a notice's wait has painted it already).
        QCoreApplication::processEvents();
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        (rollover ? run.rollovers : run.weeks).push_back(ms);
        (rollover ? run.rolloverCommits : run.weekCommits) += commits.count - before;
        run.rolledOver.push_back(rollover);
        run.paintedWeeks += painted.paints > 0 ? 1 : 0;
        // A step that stopped on an error has ended the game: the run stops
        // short, and the program says it could not run.
        if (platform::testing::programEnded())
            break;
        if (rollover) {
            lastWeek = db::scalar("select max(semana) from calendario").value().toInt();
            // A season that did not roll over would roll over for ever.
            if (db::scalar("select jornada from datos_jugador").value().toInt() != 1)
                break;
        }
    }
    qApp->removeEventFilter(&painted);
    if (sql)
        sql->detach();
    // The answer still queued names this run's answers.
    platform::testing::reset();
    return run;
}

// The replayed times of the timed pieces of one kind.
std::vector<double> piecesOf(const std::vector<double> &times, const std::vector<bool> &rolledOver, bool rollover)
{
    std::vector<double> out;
    for (size_t i = 0; i < times.size() && i < rolledOver.size(); ++i)
        if (rolledOver[i] == rollover)
            out.push_back(times[i]);
    return out;
}

// Statements the game ran in the timed pieces of one kind, on average.
double statementsPer(const bench::SqlRecorder &sql, const std::vector<bool> &rolledOver, bool rollover)
{
    std::size_t statements = 0, pieces = 0, timed = 0;
    for (const bench::SqlRecorder::Piece &p : sql.pieces()) {
        if (!p.timed)
            continue;
        if (timed < rolledOver.size() && rolledOver[timed] == rollover) {
            ++pieces;
            for (const std::string &s : p.sql)
                statements += bench::SqlRecorder::unitControl(s) ? 0 : 1;
        }
        ++timed;
    }
    return pieces ? double(statements) / double(pieces) : 0;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Drawn in the game's own style and palette, as the game draws its screens.
    platform::installLook();
    platform::testing::setTestMode(true);
    QTemporaryDir dir;
    const Run game = runWeeks(dir, nullptr);
    bench::SqlRecorder sql;
    const Run recorded = runWeeks(dir, &sql);
    std::vector<double> raw, rawAtCommits;
    platform::testing::reset();
    if (freshCareer(dir))
        raw = sql.replay(bench::gameHandle());
    platform::testing::reset();
    if (freshCareer(dir))
        rawAtCommits = sql.replay(bench::gameHandle(), bench::SqlRecorder::Commits::AsTheGame);
    platform::testing::reset();
    db::close();
    const size_t pieces = game.rolledOver.size();
    if (!complete(game) || game.rollovers.empty() || recorded.rolledOver != game.rolledOver || raw.size() != pieces ||
        rawAtCommits.size() != pieces) {
        std::fprintf(stderr, "No se ha podido preparar la carrera de prueba.\n");
        return 1;
    }
    const double rollovers = double(game.rollovers.size());
    const double weeks = double(game.weeks.size());
    std::printf("weekly turn, %zu weeks (panel reload + five steps + notice + paint): %.1f statements and %.1f commits "
                "a week; season rollover, %d loads (summary + pre-season + the first week): %.1f statements and %.1f "
                "commits each; the panel painted in %d of %zu timed loads; one sync of this disk: %.2f ms\n",
                game.weeks.size(), statementsPer(sql, recorded.rolledOver, false), double(game.weekCommits) / weeks,
                int(game.rollovers.size()), statementsPer(sql, recorded.rolledOver, true),
                double(game.rolloverCommits) / rollovers, game.paintedWeeks, pieces, bench::syncMs(dir.path()));
    const auto row = [&](const char *name, const std::vector<double> &times, bool rollover, double commits,
                         const std::string &target, int met) {
        bench::Row r{name, "ms", bench::percentile(times, 0.5), bench::percentile(times, 0.9),
                     bench::percentile(piecesOf(raw, recorded.rolledOver, rollover), 0.5), commits, target, met};
        r.rawAtGameCommits = bench::percentile(piecesOf(rawAtCommits, recorded.rolledOver, rollover), 0.5);
        bench::report(r);
    };
    const double median = bench::percentile(game.weeks, 0.5);
    row("weekly turn", game.weeks, false, double(game.weekCommits) / weeks, "<= 5 ms median", median <= 5.0);
    row("season rollover", game.rollovers, true, double(game.rolloverCommits) / rollovers, "", -1);
    return 0;
}
