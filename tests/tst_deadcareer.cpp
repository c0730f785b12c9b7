// A career lasts one run of the game. A run that ends without one of the
// game's exits (killed, cut off, stopped on a database error) leaves its
// career in the file; the next start discards it and says so once, so the
// next career plays and records its rounds exactly as one on a fresh file.
//
// A killed run is what its files are at that moment: the tests play a career
// through the screens and copy the career file, its log and its index aside
// at the moment of the kill, then start the game on the copy. One case kills
// real processes: a process of the game's own code killed after SALIR, then
// the built program itself, killed once it has discarded that career. A start
// is also killed at each step of its own discard, inside the file replacement.

#include "alinear.h"
#include "careerscreens.h"
#include "dbsnapshot.h"
#include "drive.h"
#include "failingsql.h"
#include "finall.h"
#include "gamedb.h"
#include "gamefolder.h"
#include "gamelock.h"
#include "modalanswers.h"
#include "panel_control_manager.h"
#include "partido.h"
#include "pretemporada.h"
#include "random.h"
#include "reset.h"
#include "startup.h"
#include "tele.h"
#include "testmode.h"
#include "vocab.h"
#include "youth.h"

#include <QFileSystemWatcher>
#include <QProcess>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

using platform::screen;
namespace testing = platform::testing;

namespace {

constexpr int kDeadClub = 7; // the career that dies
constexpr int kNewClub = 3;  // the career after it
constexpr quint64 kSeed = 1605;
const char *const kPlayAndWait = "DORU_PLAY_AND_WAIT";
const char *const kStartAndStop = "DORU_START_AND_STOP"; // a game folder
const char *const kStopStep = "DORU_STOP_STEP";          // a step of db::replaceWithCopy
const char *const kStopHow = "DORU_STOP_HOW";            // "kill" or "limit"
const QString kDiscarded = QStringLiteral("La última carrera no se cerró saliendo del juego");

enum class Ending { WeekStart, WeeklyBox, LiveMatch, AfterSalir, SeasonSummary, DatabaseError, Sigterm, Normal };

const QStringList kGameFiles = {"balonmano.mdb", "balonmano.mdb-wal", "balonmano.mdb-shm", "balonmanoX.mdb",
                                "handball.udl",  "titulo.svg",        "instrucciones.htm"};

// The folder's files as they stand right now, as a killed game leaves them
// (the lock is left out: this process is alive, and would still hold it).
bool copyGameFiles(const QString &from, const QString &to)
{
    for (const QString &name : kGameFiles) {
        const QString source = QDir(from).filePath(name);
        if (QFile::exists(source) && !QFile::copy(source, QDir(to).filePath(name)))
            return false;
    }
    return true;
}

qulonglong inodeOf(const QString &path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? qulonglong(info.st_ino) : 0;
}

QString differences(const dbsnapshot::Snapshot &want, const dbsnapshot::Snapshot &got)
{
    QStringList out;
    for (const dbsnapshot::Change &c : dbsnapshot::changes(want, got))
        out << c.describe();
    return out.mid(0, 12).join(u'\n');
}

void startMatch(partido &p, int ticks)
{
    drive::click(p.cmdStart);
    for (int t = 0; p.Timer1->isEnabled() && t < ticks; ++t)
        p.Timer1->fire();
}

void playMatch(partido &p)
{
    for (int half = 0; half < 2; ++half)
        startMatch(p, 1000);
    QVERIFY(p.matchOver());
}

// A player who answers every modal screen of a season and can stop the
// run at one of them: `at` names the screen, `moment` is what happens there.
class Player : public ModalAnswers {
public:
    platform::Screen *stopAt = nullptr;
    std::function<void()> moment;
    bool stopped = false;
    int club = kDeadClub;
    bool squadFilled = false;

    // One week from the panel's tick to the match's SALIR.
    void playWeek()
    {
        Panel_Control_Manager &panel = screen<Panel_Control_Manager>();
        arm();
        panel.Timer1->fire();
        if (stopped)
            return;
        drive::click(panel.cmdSeguir);
        Alinear &a = screen<Alinear>();
        QVERIFY(a.isShown());
        if (!squadFilled) {
            careerscreens::fillSquad(a, club);
            squadFilled = true;
        }
        arm();
        drive::click(a.cmdJugar);
    }

protected:
    void answer(platform::Screen &s) override
    {
        if (stopped)
            return;
        if (&s == stopAt) {
            stopped = true;
            moment();
            return;
        }
        if (&s == &screen<Tele>()) {
            drive::click(screen<Tele>().cmdOK);
        } else if (&s == &screen<partido>()) {
            playMatch(screen<partido>());
            drive::click(screen<partido>().cmdSalir);
        } else if (&s == &screen<Finall>()) {
            drive::click(screen<Finall>().cmdOK);
        } else if (&s == &screen<Pretemporada>()) {
            careerscreens::plan(screen<Pretemporada>(), "NNNNN");
            drive::click(screen<Pretemporada>().cmdSeguir);
        }
    }
};

// A career from the menu with every pre-season slot left empty, so week 1
// is league round 1; it ends with the panel open on week 1.
void openCareer(const QString &nombre, const QString &apellidos, int club)
{
    careerscreens::newCareer(nombre, apellidos, club);
    Pretemporada &pre = screen<Pretemporada>();
    careerscreens::plan(pre, "NNNNN");
    drive::click(pre.cmdSeguir);
    QCOMPARE(screen<Panel_Control_Manager>().lblJornada->text(), QStringLiteral("1"));
    QCOMPARE(screen<Panel_Control_Manager>().Tipo->text(), QStringLiteral("LIGA"));
}

// The next career: the same seed, coach and club every time, up to its first
// league round recorded and week 2 opened.
void playFirstRound()
{
    rnd::seed(kSeed);
    openCareer(QStringLiteral("Ana"), QStringLiteral("Ruiz"), kNewClub);
    Player player;
    player.club = kNewClub;
    player.playWeek();
    QCOMPARE(screen<Panel_Control_Manager>().lblJornada->text(), QStringLiteral("2"));
    // Round 1 is in the table: every club has played once.
    QCOMPARE(db::scalar("select sum([Partidos_ Ganados]+Partidos_Empatados+Partidos_Perdidos) from asobal")
                 .value()
                 .toInt(),
             16);
}

// Plays the career that dies and stops where `ending` says, leaving a copy of
// the files as that ending leaves them in `dead`.
void playDeadRun(Ending ending, const GameFolder &folder, const QString &dead)
{
    rnd::seed(kSeed + 1);
    const auto leave = [&] { QVERIFY(copyGameFiles(folder.path(), dead)); };
    openCareer(QStringLiteral("Luis"), QStringLiteral("Gil"), kDeadClub);
    if (ending == Ending::WeekStart) {
        // Week 1 opened; its tick, 100 ms later, never came.
        leave();
        return;
    }
    Player player;
    Panel_Control_Manager &panel = screen<Panel_Control_Manager>();
    switch (ending) {
    case Ending::WeeklyBox:
        player.stopAt = &screen<Tele>();
        player.moment = leave;
        for (int week = 0; week < 40 && !player.stopped; ++week)
            player.playWeek();
        QVERIFY2(player.stopped, "no television notice in a whole season");
        return;
    case Ending::LiveMatch:
        player.stopAt = &screen<partido>();
        player.moment = [&] {
            startMatch(screen<partido>(), 12);
            QVERIFY(screen<partido>().Timer1->isEnabled());
            leave();
        };
        player.playWeek();
        QVERIFY(player.stopped);
        return;
    case Ending::AfterSalir: {
        // The files at the commit that recorded the round, before the next week opens.
        bool armed = false, left = false;
        db::setCommitHook([&] {
            if (armed && !left) {
                left = true;
                leave();
            }
        });
        player.stopAt = &screen<partido>();
        player.moment = [&] {
            playMatch(screen<partido>());
            armed = true;
            drive::click(screen<partido>().cmdSalir);
        };
        player.playWeek();
        db::setCommitHook({});
        QVERIFY(left);
        return;
    }
    case Ending::SeasonSummary:
        player.stopAt = &screen<Finall>();
        player.moment = leave;
        for (int week = 0; week < 40 && !player.stopped; ++week)
            player.playWeek();
        QVERIFY(player.stopped);
        return;
    case Ending::DatabaseError:
        // Round 1 recorded, then the next week cannot open its cash-book row.
        player.playWeek();
        QVERIFY(failing::refuse(QStringLiteral("insert"), QStringLiteral("caja")).ok());
        player.playWeek();
        QVERIFY(testing::programEnded());
        QCOMPARE(testing::endCode(), 1);
        leave();
        return;
    case Ending::Sigterm:
        // Idle at the panel after a week's turn: the game has no handler, so
        // the signal ends it where it stands.
        player.playWeek();
        player.arm();
        panel.Timer1->fire();
        leave();
        return;
    case Ending::Normal:
        player.playWeek();
        QVERIFY(careerscreens::leaveCareer());
        drive::click(screen<Form1>().Image3);
        QVERIFY(testing::programEnded());
        QCOMPARE(testing::endCode(), 0);
        leave();
        return;
    case Ending::WeekStart:
        break;
    }
}

// The program's start on `folder`, as the game runs it.
bool startOn(const QString &folder, GameLock &lock)
{
    db::close();
    testing::reset();
    db::setProgramFolder(folder);
    return app::prepareStart(lock);
}

// The weeks of the calendar in a career file, read without writing to it
// (a connection of the game's would play the dead run's log into the file).
int calendarWeeks(const QString &path)
{
    int weeks = -1;
    {
        QSqlDatabase look = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("mirada"));
        look.setDatabaseName(path);
        look.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (look.open()) {
            QSqlQuery q(look);
            if (q.exec(QStringLiteral("select count(*) from calendario")) && q.next())
                weeks = q.value(0).toInt();
        }
        look.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("mirada"));
    return weeks;
}

// The rows of the career file in `folder` with its log, as the next start
// reads them. They are read on a copy, so the folder stays as it was left.
QString rowsOf(const QString &folder, dbsnapshot::Snapshot &rows)
{
    QTemporaryDir look;
    if (!look.isValid() || !copyGameFiles(folder, look.path()))
        return QStringLiteral("cannot copy %1").arg(folder);
    db::setProgramFolder(look.path());
    const Status opened = db::open();
    if (opened)
        rows = dbsnapshot::take();
    db::close();
    db::setProgramFolder(QString());
    return opened ? QString() : opened.error();
}

// A start of the game on `folder` that is stopped at `step` of its discard's
// file replacement: killed there, or from there stopped by the next write
// that passes half the pristine copy's size (the signal comes in the middle
// of that write, as a kill in the middle of a copy would). Runs in a process
// of its own; says on its output where it stopped.
[[noreturn]] void startAndStop(const QString &folder, const QByteArray &step, bool limitWrites)
{
    testmode::on();
    app::configureApplication();
    db::setReplaceStepHook([&](const char *name) {
        if (step != name)
            return;
        std::printf("at %s\n", name);
        std::fflush(stdout);
        if (!limitWrites)
            ::kill(::getpid(), SIGKILL);
        const rlim_t half = rlim_t(QFileInfo(db::pristineFile()).size() / 2);
        const rlimit limit{half, half};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    GameLock lock;
    db::setProgramFolder(folder);
    std::puts(app::prepareStart(lock) ? "started" : "refused");
    std::fflush(stdout);
    std::_Exit(0);
}

} // namespace

Q_DECLARE_METATYPE(Ending)

class TestDeadCareer : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init() { testing::clearMessages(); }
    void cleanup()
    {
        db::setCommitHook({});
        db::close();
        testing::reset();
    }

    void nextCareerIsClean_data();
    void nextCareerIsClean();
    void startKilledWhileDiscarding_data();
    void startKilledWhileDiscarding();
    void realGameKilled_data();
    void realGameKilled();
    void youthFromTheMenuAreNoCareer();
    void readOnlyCareerIsLeftAlone();

private:
    void expectNextStart(const QString &folder, bool told);

    dbsnapshot::Snapshot m_pristine;  // the shipped rows
    dbsnapshot::Snapshot m_reference; // the next career on a fresh file
    QStringList m_referenceMessages;  // and what it showed
};

void TestDeadCareer::initTestCase()
{
    testmode::on();
    GameFolder folder;
    QVERIFY(folder.ok());
    GameLock lock;
    QVERIFY(startOn(folder.path(), lock));
    QVERIFY(testing::shownMessages().isEmpty());
    m_pristine = dbsnapshot::take();
    playFirstRound();
    m_reference = dbsnapshot::take();
    m_referenceMessages = drive::messages();
    QVERIFY(!dbsnapshot::changes(m_pristine, m_reference).isEmpty());
    cleanup();
}

void TestDeadCareer::nextCareerIsClean_data()
{
    QTest::addColumn<Ending>("ending");
    QTest::addColumn<bool>("told");
    QTest::newRow("killed during the week's start") << Ending::WeekStart << true;
    QTest::newRow("killed while the television notice is up") << Ending::WeeklyBox << true;
    QTest::newRow("killed in the middle of the live match") << Ending::LiveMatch << true;
    QTest::newRow("killed right after SALIR recorded a round") << Ending::AfterSalir << true;
    QTest::newRow("killed while the season-end summary is up") << Ending::SeasonSummary << true;
    QTest::newRow("stopped on a database error") << Ending::DatabaseError << true;
    QTest::newRow("ended by SIGTERM") << Ending::Sigterm << true;
    QTest::newRow("ended normally") << Ending::Normal << false;
}

void TestDeadCareer::nextCareerIsClean()
{
    QFETCH(Ending, ending);
    QFETCH(bool, told);
    QTemporaryDir dead;
    {
        GameFolder folder;
        QVERIFY(folder.ok());
        playDeadRun(ending, folder, dead.path());
        if (QTest::currentTestFailed())
            return;
    }
    expectNextStart(dead.path(), told);
}

// The start on `folder` says once that it discarded a career when `told`,
// otherwise says nothing and replaces no file; either way it leaves the
// shipped rows, and the next career plays as on a fresh file.
void TestDeadCareer::expectNextStart(const QString &folder, bool told)
{
    const QString career = QDir(folder).filePath(QStringLiteral("balonmano.mdb"));
    const qulonglong inode = inodeOf(career);

    GameLock lock;
    QVERIFY(startOn(folder, lock));
    const QStringList shown = drive::messages();
    if (!told) {
        // The shipped rows were already there; the start replaces no file
        // and (below) leaves every row as it was.
        QVERIFY2(shown.isEmpty(), qPrintable(shown.join(u'\n')));
        QCOMPARE(inodeOf(career), inode);
    } else {
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().startsWith(kDiscarded), qPrintable(shown.first()));
        QCOMPARE(testing::shownMessages().first().icon, platform::MsgIcon::Exclamation);
    }
    QVERIFY(!testing::programEnded());
    QVERIFY(!QFile::exists(career + QStringLiteral(".nueva")));
    // The file is the shipped one again, row for row.
    QString changed = differences(m_pristine, dbsnapshot::take());
    QVERIFY2(changed.isEmpty(), qPrintable(changed));

    playFirstRound();
    changed = differences(m_reference, dbsnapshot::take());
    QVERIFY2(changed.isEmpty(), qPrintable(changed));
    QCOMPARE(drive::messages(), shown + m_referenceMessages);
}

void TestDeadCareer::startKilledWhileDiscarding_data()
{
    QTest::addColumn<QByteArray>("step");
    QTest::addColumn<QByteArray>("how");
    QTest::addColumn<int>("ending"); // the signal that ends the start, or 0 when it goes on
    for (const char *step : {"copy", "logs", "rename", "done"})
        QTest::addRow("killed before the step \"%s\"", step) << QByteArray(step) << QByteArray("kill") << int(SIGKILL);
    // The copy is the only write of the replacement: stopped half-way through
    // it, the start leaves half a file beside the career. Any write from a
    // later step on would go into the career file itself, and the start would
    // be stopped in the middle of it.
    QTest::newRow("stopped half-way through the copy") << QByteArray("copy") << QByteArray("limit") << int(SIGXFSZ);
    for (const char *step : {"logs", "rename"})
        QTest::addRow("stopped at any write from the step \"%s\"", step) << QByteArray(step) << QByteArray("limit") << 0;
}

// The dead career after SALIR, and a start on it stopped inside its own discard.
// The stopped start leaves either the whole career or the shipped rows, never
// a mixture nor a missing file; the start after it sorts out the rest.
void TestDeadCareer::startKilledWhileDiscarding()
{
    QFETCH(QByteArray, step);
    QFETCH(QByteArray, how);
    QFETCH(int, ending);
    QTemporaryDir dead;
    {
        GameFolder folder;
        QVERIFY(folder.ok());
        playDeadRun(Ending::AfterSalir, folder, dead.path());
        if (QTest::currentTestFailed())
            return;
    }
    dbsnapshot::Snapshot career;
    QString failed = rowsOf(dead.path(), career);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    QVERIFY(!dbsnapshot::changes(m_pristine, career).isEmpty());

    QProcess start;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QLatin1String(kStartAndStop), dead.path());
    env.insert(QLatin1String(kStopStep), QString::fromLatin1(step));
    env.insert(QLatin1String(kStopHow), QString::fromLatin1(how));
    start.setProcessEnvironment(env);
    start.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(start.waitForFinished(60000));
    const QByteArray said = start.readAllStandardOutput();
    QVERIFY2(said.startsWith("at " + step + '\n'), said.constData());

    dbsnapshot::Snapshot left;
    failed = rowsOf(dead.path(), left);
    QVERIFY2(failed.isEmpty(), qPrintable(failed));
    const bool whole = dbsnapshot::changes(career, left).isEmpty();
    const bool shipped = dbsnapshot::changes(m_pristine, left).isEmpty();
    QVERIFY2(whole || shipped, qPrintable(differences(m_pristine, left)));
    if (ending) {
        QCOMPARE(start.exitStatus(), QProcess::CrashExit);
        QCOMPARE(start.exitCode(), ending);
    } else {
        QCOMPARE(start.exitStatus(), QProcess::NormalExit);
        QVERIFY2(said.endsWith("started\n"), said.constData());
    }
    // A career still there is discarded and said so; the shipped rows are left alone.
    expectNextStart(dead.path(), whole);
}

void TestDeadCareer::realGameKilled_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGKILL") << int(SIGKILL);
    QTest::newRow("SIGTERM") << int(SIGTERM);
}

void TestDeadCareer::realGameKilled()
{
    QFETCH(int, signal);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QDir game(QStringLiteral(GAME_DIR));
    const QDir dir(folder.path());
    const QString program = dir.filePath(QStringLiteral("dorurodorad"));
    QVERIFY(QFile::copy(game.filePath(QStringLiteral("dorurodorad")), program));
    QVERIFY(QFile::copy(shippedPristine(), dir.filePath(QStringLiteral("balonmanoX.mdb"))));
    QVERIFY(QFile::copy(shippedPristine(), dir.filePath(QStringLiteral("balonmano.mdb"))));
    for (const char *name : {"balonmano.mdb", "balonmanoX.mdb"})
        QFile::setPermissions(dir.filePath(QLatin1String(name)), QFile::ReadOwner | QFile::WriteOwner);
    for (const char *name : {"handball.udl", "titulo.svg", "instrucciones.htm"})
        QVERIFY(QFile::copy(game.filePath(QLatin1String(name)), dir.filePath(QLatin1String(name))));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    // A run of the game's code plays week 1 to SALIR and is killed there, lock and all.
    QProcess player;
    QProcessEnvironment playerEnv = env;
    playerEnv.insert(QLatin1String(kPlayAndWait), folder.path());
    player.setProcessEnvironment(playerEnv);
    player.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(player.waitForStarted());
    QVERIFY(player.waitForReadyRead(60000));
    QCOMPARE(player.readLine().trimmed(), QByteArray("ready"));
    player.kill();
    QVERIFY(player.waitForFinished());
    QVERIFY(QFile::exists(dir.filePath(GameLock::fileName())));
    QVERIFY(calendarWeeks(dir.filePath(QStringLiteral("balonmano.mdb"))) > 0);

    // The program itself starts on it: it takes the dead run's lock over and
    // puts the shipped file in place of the career (a new file, so a new inode).
    const QString career = dir.filePath(QStringLiteral("balonmano.mdb"));
    const qulonglong deadInode = inodeOf(career);
    QFileSystemWatcher watcher({folder.path()});
    QSignalSpy changes(&watcher, &QFileSystemWatcher::directoryChanged);
    QProcess dorurodorad;
    dorurodorad.setProcessEnvironment(env);
    dorurodorad.start(program, {});
    QVERIFY(dorurodorad.waitForStarted());
    QDeadlineTimer deadline(60000);
    while (inodeOf(career) == deadInode && dorurodorad.state() == QProcess::Running && !deadline.hasExpired())
        changes.wait(int(qMax<qint64>(1, deadline.remainingTime())));
    QVERIFY2(inodeOf(career) != deadInode, "the program did not discard the career");
    // It goes on after the discard (to its message and the splash): killed there.
    QCOMPARE(dorurodorad.state(), QProcess::Running);
    ::kill(pid_t(dorurodorad.processId()), signal);
    QVERIFY(dorurodorad.waitForFinished(60000));
    QCOMPARE(dorurodorad.exitStatus(), QProcess::CrashExit);

    // The next start finds the shipped rows, says nothing, and the next career is clean.
    GameLock lock;
    QVERIFY(startOn(folder.path(), lock));
    QVERIFY2(drive::messages().isEmpty(), qPrintable(drive::messages().join(u'\n')));
    QString changed = differences(m_pristine, dbsnapshot::take());
    QVERIFY2(changed.isEmpty(), qPrintable(changed));
    playFirstRound();
    changed = differences(m_reference, dbsnapshot::take());
    QVERIFY2(changed.isEmpty(), qPrintable(changed));
}

void TestDeadCareer::youthFromTheMenuAreNoCareer()
{
    GameFolder folder;
    QVERIFY(folder.ok());
    const squad::youth::NewYouth youth{QStringLiteral("Pablo"), QStringLiteral("Vera"), QStringLiteral("Pivote"),
                                       QStringLiteral("España"), 17, 30};
    auto created = squad::youth::create(youth, {QStringLiteral("España")});
    QVERIFY2(created.ok(), qPrintable(created.error()));
    QCOMPARE(created.value().refusal, squad::youth::Refusal::None);
    const QString find = QStringLiteral("select count(*) from jugadores where nombre='Pablo' and apellidos='Vera'");
    QCOMPARE(db::scalar(find).value().toInt(), 1);

    // Killed at the menu: the youth stays, nothing is said.
    QTemporaryDir dead;
    QVERIFY(copyGameFiles(folder.path(), dead.path()));
    GameLock lock;
    QVERIFY(startOn(dead.path(), lock));
    QVERIFY(testing::shownMessages().isEmpty());
    QCOMPARE(db::scalar(find).value().toInt(), 1);

    // And a career begun in that run keeps him too.
    openCareer(QStringLiteral("Ana"), QStringLiteral("Ruiz"), kNewClub);
    QCOMPARE(db::scalar(find).value().toInt(), 1);
}

void TestDeadCareer::readOnlyCareerIsLeftAlone()
{
    QTemporaryDir dead;
    {
        GameFolder folder;
        QVERIFY(folder.ok());
        playDeadRun(Ending::AfterSalir, folder, dead.path());
    }
    const QString career = QDir(dead.path()).filePath(QStringLiteral("balonmano.mdb"));
    QVERIFY(QFile::setPermissions(career, QFile::ReadOwner | QFile::ReadGroup));
    QFile file(career);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();

    GameLock lock;
    QVERIFY(!startOn(dead.path(), lock));
    const QStringList shown = drive::messages();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.first().contains(QStringLiteral("sólo lectura")), qPrintable(shown.first()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), bytes);
    QVERIFY(!QFile::exists(career + QStringLiteral(".nueva")));
}

// With DORU_PLAY_AND_WAIT naming a game folder, the test is a run of the game
// that starts on that folder, plays week 1 to the match's SALIR and waits to be killed.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (const QString stopping = qEnvironmentVariable(kStartAndStop); !stopping.isEmpty())
        startAndStop(stopping, qgetenv(kStopStep), qgetenv(kStopHow) == "limit");
    const QString folder = qEnvironmentVariable(kPlayAndWait);
    if (!folder.isEmpty()) {
        testmode::on();
        app::configureApplication();
        GameLock lock;
        db::setProgramFolder(folder);
        if (!app::prepareStart(lock))
            return 2;
        rnd::seed(kSeed);
        openCareer(QStringLiteral("Luis"), QStringLiteral("Gil"), kDeadClub);
        Player player;
        player.playWeek();
        std::puts(screen<Panel_Control_Manager>().lblJornada->text() == QLatin1String("2") ? "ready" : "lost");
        std::fflush(stdout);
        std::getchar();
        std::_Exit(0);
    }
    TestDeadCareer test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_deadcareer.moc"
