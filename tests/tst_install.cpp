// The game as a player puts it in the desktop's menu: scripts/install copies
// a built game folder, a menu entry and an icon into a home of the test's own,
// the entry starts the game, and --remove takes every bit of it out again.
#include "gamefolder.h"
#include "gamelock.h"
#include "startcheck.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSvgRenderer>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kScript = QStringLiteral(INSTALL_SCRIPT);
// The repository's root, whose scripts/ and assets/ the script trees copy.
const QString kSource = QFileInfo(kScript).dir().absoluteFilePath(QStringLiteral(".."));

const char *const kJudgeLock = "DORU_JUDGE_GAME_LOCK";

// Everything of `kinds` under `dir`, hidden ones too, relative to it; a
// folder ends in a slash.
QStringList under(const QString &dir, QDir::Filters kinds)
{
    QStringList found;
    QDirIterator it(dir, kinds | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = QDir(dir).relativeFilePath(it.next());
        found << (it.fileInfo().isDir() ? path + u'/' : path);
    }
    found.sort();
    return found;
}

// Every file and link under `dir`.
QStringList filesUnder(const QString &dir) { return under(dir, QDir::Files); }

// Every file, link and folder under `dir`: a folder made and left empty shows too.
QStringList everythingUnder(const QString &dir) { return under(dir, QDir::Files | QDir::Dirs); }

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The menu's icon as the repository has it, which tst_startup ties to the window's icon.
QString sourceIcon() { return QDir(kSource).filePath(QStringLiteral("assets/dorurodorad.svg")); }

// A small program of the test's own: a shell script that may be run.
bool writeProgram(const QString &path, const QByteArray &script)
{
    return write(path, script)
           && QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
}

// The program a process runs, as the system names it: " (deleted)" follows
// a program whose file has been taken away from under it.
QString programOf(qint64 pid)
{
    char target[4096];
    const QByteArray link = "/proc/" + QByteArray::number(pid) + "/exe";
    const ssize_t length = ::readlink(link.constData(), target, sizeof target);
    return length > 0 ? QString::fromLocal8Bit(target, length) : QString();
}

// `command` run in `dir` and in `env`: its exit code, its words in `said`.
int runFrom(const QString &dir, const QStringList &command, const QProcessEnvironment &env, QByteArray *said = nullptr)
{
    QProcess script;
    script.setProcessEnvironment(env);
    script.setWorkingDirectory(dir);
    script.setProcessChannelMode(QProcess::MergedChannels);
    script.start(command.value(0), command.mid(1));
    if (!script.waitForFinished(120000) || script.exitStatus() != QProcess::NormalExit)
        return -1;
    if (said)
        *said = script.readAll();
    return script.exitCode();
}

// A home of its own, with a space and a dollar in its path for the menu
// entry's quoting, and a neighbour in each place the install writes to; or,
// Bare, nothing at all, not even ~/.local.
class Home {
public:
    enum Start { WithNeighbours, Bare };
    explicit Home(Start start = WithNeighbours) : m_neighbours(start == Bare ? QStringList() : kNeighbours)
    {
        for (const QString &neighbour : m_neighbours)
            m_ok = m_ok && write(m_dir.filePath(neighbour), "otro programa\n");
    }

    bool ok() const { return m_ok && m_dir.isValid(); }
    QString path(const QString &relative = {}) const { return relative.isEmpty() ? m_dir.path() : m_dir.filePath(relative); }
    QString game(const QString &file = {}) const { return path(QStringLiteral(".local/share/dorurodorad/") + file); }
    QString entry() const { return path(QStringLiteral(".local/share/applications/dorurodorad.desktop")); }
    QStringList neighbours() const
    {
        QStringList sorted = m_neighbours;
        sorted.sort();
        return sorted;
    }
    // Every file of the home once `installed` game files are in place, with
    // the entry and the icon beside the neighbours.
    QStringList withInstall(const QStringList &installed) const
    {
        QStringList all = m_neighbours;
        all << QStringLiteral(".local/share/applications/dorurodorad.desktop")
            << QStringLiteral(".local/share/icons/hicolor/scalable/apps/dorurodorad.svg");
        for (const QString &file : installed)
            all << QStringLiteral(".local/share/dorurodorad/") + file;
        all.sort();
        return all;
    }

    // The desktop's environment for this home; caches go elsewhere, as they
    // are the toolkit's, not the game's.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), m_dir.path());
        env.insert(QStringLiteral("XDG_CACHE_HOME"), m_cache.path());
        for (const char *name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"})
            env.remove(QLatin1String(name));
        return env;
    }

    // scripts/install with `arguments` in this home: its exit code, its words in `said`.
    int install(const QStringList &arguments, QByteArray *said = nullptr) const
    {
        return run(kScript, arguments, environment(), said);
    }

    // `program` (scripts/install or a copy of it) with `arguments`, from this
    // home and in `env`: its exit code, its words in `said`.
    int run(const QString &program, const QStringList &arguments, const QProcessEnvironment &env,
            QByteArray *said = nullptr) const
    {
        return runFrom(m_dir.path(), QStringList{program} + arguments, env, said);
    }

private:
    inline static const QStringList kNeighbours{
        QStringLiteral(".local/share/applications/otro.desktop"),
        QStringLiteral(".local/share/icons/hicolor/scalable/apps/otro.svg"),
        QStringLiteral(".local/share/otrojuego/partida.dat"),
    };
    QStringList m_neighbours;
    QTemporaryDir m_dir{QDir::tempPath() + QStringLiteral("/casa de $prueba-XXXXXX")};
    QTemporaryDir m_cache;
    bool m_ok = true;
};

// A built game folder as a developer's build leaves it after playing in it:
// a career under way, its write-ahead log, and the lock of a game killed.
class BuiltGame {
public:
    BuiltGame()
    {
        const QDir game(QStringLiteral(GAME_DIR));
        for (const QString &name : game.entryList(QDir::Files)) {
            if (name.startsWith(QLatin1String("balonmano.")))
                continue;
            m_ok = m_ok && QFile::copy(game.filePath(name), m_dir.filePath(name));
            m_shipped << name;
        }
        m_ok = m_ok && write(m_dir.filePath(QStringLiteral("balonmano.mdb")), contents(shippedPristine()) + "partida en curso")
               && write(m_dir.filePath(QStringLiteral("balonmano.mdb-wal")), "semanas jugadas")
               && write(m_dir.filePath(QStringLiteral("balonmano.lock")), "999999999\ndorurodorad\n\n");
        m_shipped.sort();
    }

    bool ok() const { return m_ok && m_dir.isValid() && m_shipped.contains(QStringLiteral("dorurodorad")); }
    QString path() const { return m_dir.path(); }
    // What the build ships: the game folder's files but the career.
    QStringList shipped() const { return m_shipped; }
    // What an install puts in the game folder: what the build ships, and a
    // career that is the pristine copy.
    QStringList installed() const
    {
        QStringList all = m_shipped;
        all << QStringLiteral("balonmano.mdb");
        all.sort();
        return all;
    }

private:
    QTemporaryDir m_dir;
    QStringList m_shipped;
    bool m_ok = true;
};

// The [Desktop Entry] group of a menu entry, key by key.
QMap<QString, QString> entryKeys(const QString &path)
{
    QMap<QString, QString> keys;
    bool inGroup = false;
    for (const QByteArray &raw : contents(path).split('\n')) {
        const QString line = QString::fromUtf8(raw);
        if (line.startsWith(u'['))
            inGroup = line == QLatin1String("[Desktop Entry]");
        else if (const qsizetype eq = line.indexOf(u'='); inGroup && eq > 0)
            keys.insert(line.left(eq).trimmed(), line.mid(eq + 1));
    }
    return keys;
}

// An Exec value's arguments, as a desktop starts them: the string's escapes
// first, then the quoting (double quotes, with \ " ` $ escaped inside).
// Empty when the value uses a field code, which this entry has no use for.
QStringList execArguments(const QString &value)
{
    QString unescaped;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == u'\\' && i + 1 < value.size()) {
            const QChar next = value[++i];
            unescaped += next == u's' ? QChar(u' ') : next == u'n' ? QChar(u'\n') : next == u't' ? QChar(u'\t') : next;
        } else {
            unescaped += value[i];
        }
    }
    QStringList arguments;
    QString current;
    bool quoted = false, started = false;
    for (qsizetype i = 0; i < unescaped.size(); ++i) {
        const QChar c = unescaped[i];
        if (quoted && c == u'\\' && i + 1 < unescaped.size()) {
            current += unescaped[++i];
        } else if (c == u'"') {
            quoted = !quoted;
            started = true;
        } else if (c == u'%' && !quoted) {
            if (i + 1 >= unescaped.size() || unescaped[++i] != u'%')
                return {};
            current += c;
        } else if (c == u' ' && !quoted) {
            if (started)
                arguments << current;
            current.clear();
            started = false;
        } else {
            current += c;
            started = true;
        }
    }
    if (started)
        arguments << current;
    return arguments;
}

// The offscreen platform shows nothing outside the program; the toolkit's
// own log of what it paints tells when the main menu's picture buttons are
// drawn, which no screen before the menu has.
bool reachesMenu(QProcess &game)
{
    QByteArray log;
    game.setReadChannel(QProcess::StandardError);
    QDeadlineTimer deadline(60000);
    while (game.state() == QProcess::Running && !deadline.hasExpired()) {
        game.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
        log += game.readAllStandardError();
        if (log.contains("Drawing ") && log.contains(" of platform::PictureButton("))
            return true;
        // Only the tail can still hold a line cut in two.
        log = log.right(4096);
    }
    return false;
}

// An installed game started as the menu starts it, on the offscreen
// platform, away from its folder; killed when the test is done with it.
class RunningGame {
public:
    RunningGame(const Home &home, const QStringList &command)
    {
        QProcessEnvironment env = home.environment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.widgets.painting=true"));
        m_game.setProcessEnvironment(env);
        m_game.setWorkingDirectory(home.path());
        m_game.start(command.value(0), command.mid(1));
    }
    ~RunningGame() { stop(); }

    // Up to its main menu, past its lock and its checks of the career.
    bool atMenu() { return m_game.waitForStarted() && reachesMenu(m_game); }
    bool running() const { return m_game.state() == QProcess::Running; }
    qint64 pid() const { return m_game.processId(); }
    void stop()
    {
        m_game.kill();
        m_game.waitForFinished();
    }

private:
    QProcess m_game;
};

// A temporary copy of what scripts/install uses from the repository, with a
// scripts/setup of the test's own (or the real one when `setup` is empty) and
// a bin/ folder for stand-ins of system programs.
class ScriptTree {
public:
    explicit ScriptTree(const QByteArray &setup = {})
    {
        for (const QString &file : {QStringLiteral("scripts/install"), QStringLiteral("scripts/gamelock.bash"),
                                    QStringLiteral("scripts/setup"), QStringLiteral("assets/dorurodorad.svg")}) {
            if (file == QLatin1String("scripts/setup") && !setup.isEmpty())
                continue;
            QDir().mkpath(QFileInfo(path(file)).absolutePath());
            m_ok = m_ok && QFile::copy(QDir(kSource).filePath(file), path(file));
        }
        if (!setup.isEmpty())
            m_ok = m_ok && writeProgram(path(QStringLiteral("scripts/setup")), setup);
        m_ok = m_ok && QDir().mkpath(path(QStringLiteral("bin")));
    }

    bool ok() const { return m_ok && m_dir.isValid(); }
    QString path(const QString &relative) const { return m_dir.filePath(relative); }
    QString install() const { return path(QStringLiteral("scripts/install")); }
    bool addProgram(const QString &name, const QByteArray &script) const
    {
        return writeProgram(path(QStringLiteral("bin/") + name), script);
    }
    // `env` with this tree's bin/ first on the PATH.
    QProcessEnvironment withPrograms(QProcessEnvironment env) const
    {
        env.insert(QStringLiteral("PATH"), path(QStringLiteral("bin")) + u':' + env.value(QStringLiteral("PATH")));
        return env;
    }

private:
    QTemporaryDir m_dir;
    bool m_ok = true;
};

// The lock file's lines as the game's toolkit writes them, each ended with
// `end`: "\r\n" as a lock written or copied on Windows has them.
QByteArray lockLines(const QByteArrayList &lines, const QByteArray &end = "\n") { return lines.join(end) + end; }

// scripts/gamelock.bash's functions, run as scripts/install runs them.
QStringList gamelockCall(const QString &call, const QString &file)
{
    return {QStringLiteral("-c"), QStringLiteral("source \"$1\" && ") + call + QStringLiteral(" \"$2\""), QStringLiteral("bash"),
            QDir(kSource).filePath(QStringLiteral("scripts/gamelock.bash")), file};
}

// What runs a command as nobody, for whom permission bits bind.
constexpr uid_t kNobodyId = 65534;
const QStringList kNobody{QStringLiteral("setpriv"), QStringLiteral("--reuid=%1").arg(kNobodyId),
                          QStringLiteral("--regid=%1").arg(kNobodyId), QStringLiteral("--clear-groups"), QStringLiteral("--")};

// `change` made to `dir` and to everything under it, hidden ones too: true
// when every change was made.
bool changeAllUnder(const QString &dir, const std::function<bool(const QByteArray &path)> &change)
{
    bool changed = change(QFile::encodeName(dir));
    QDirIterator it(dir, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        changed = change(QFile::encodeName(it.next())) && changed;
    return changed;
}

// Lets every user read `dir` and everything under it, and go through its folders.
bool openToAll(const QString &dir)
{
    return changeAllUnder(dir, [](const QByteArray &path) {
        struct stat info;
        return ::lstat(path.constData(), &info) == 0
               && (S_ISLNK(info.st_mode) || ::chmod(path.constData(), info.st_mode | (S_ISDIR(info.st_mode) ? 0055 : 0044)) == 0);
    });
}

// Makes nobody the owner of `dir` and of everything under it, as of a home of its own.
bool giveToNobody(const QString &dir)
{
    return changeAllUnder(dir, [](const QByteArray &path) { return ::lchown(path.constData(), kNobodyId, kNobodyId) == 0; });
}

// The game's start on `folder`, as startcheck::prepare meets it: in this
// process, or in `judge`, a copy of this program run as nobody.
Status gameStart(const QString &folder, const QString &judge)
{
    if (judge.isEmpty()) {
        GameLock lock;
        return startcheck::prepare(lock, folder);
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QLatin1String(kJudgeLock), folder);
    QByteArray said;
    const int code = runFrom(folder, kNobody + QStringList{judge}, env, &said);
    if (code < 0)
        return Status::failure(QStringLiteral("the start as nobody never ended"));
    return code == 0 ? Status() : Status::failure(QString::fromUtf8(said));
}

} // namespace

class TestInstall : public QObject {
    Q_OBJECT
private slots:
    void installsStartsAndRemoves();
    void installingAgainKeepsNoCareer();
    void runningGameIsNotRemoved();
    void gameStartedDuringTheBuildKeepsItsFolder();
    void lockIsJudgedAlike_data();
    void lockIsJudgedAlike();
    void missingPackagesAreNamed_data();
    void missingPackagesAreNamed();
    void badSetups_data();
    void badSetups();
};

void TestInstall::installsStartsAndRemoves()
{
    Home home;
    BuiltGame built;
    QVERIFY(home.ok() && built.ok());
    QByteArray said;
    QVERIFY2(home.install({QStringLiteral("--from"), built.path()}, &said) == 0, said.constData());

    // The game folder: what the build ships, and the pristine career.
    QCOMPARE(filesUnder(home.game()), built.installed());
    QCOMPARE(contents(home.game(QStringLiteral("balonmano.mdb"))), contents(shippedPristine()));

    // The entry, as the desktop's own checker reads it.
    QProcess validate;
    validate.setProcessChannelMode(QProcess::MergedChannels);
    validate.start(QStringLiteral("desktop-file-validate"), {home.entry()});
    QVERIFY2(validate.waitForFinished(30000), "desktop-file-validate is missing: scripts/test installs it");
    const QByteArray complaints = validate.readAll();
    QVERIFY2(validate.exitCode() == 0 && complaints.isEmpty(), complaints.constData());
    const QMap<QString, QString> keys = entryKeys(home.entry());
    QVERIFY(keys.value(QStringLiteral("Categories")).split(u';').contains(QStringLiteral("Game")));
    const QString icon =
        home.path(QStringLiteral(".local/share/icons/hicolor/scalable/apps/%1.svg").arg(keys.value(QStringLiteral("Icon"))));
    QVERIFY2(QSvgRenderer(icon).isValid(), qPrintable(icon));
    QCOMPARE(contents(icon), contents(sourceIcon()));
    // A menu offers the entry only while its program is there.
    QCOMPARE(keys.value(QStringLiteral("TryExec")), home.game(QStringLiteral("dorurodorad")));

    // Started from the entry, away from its folder, the game finds its files
    // and gets through its checks and the title to the main menu.
    const QStringList command = execArguments(keys.value(QStringLiteral("Exec")));
    QCOMPARE(command.value(0), home.game(QStringLiteral("dorurodorad")));
    RunningGame game(home, command);
    const bool menu = game.atMenu();
    game.stop();
    QVERIFY2(menu, "the installed game never showed its main menu");

    // Out again, with what the killed game left in its folder: only the
    // neighbours stay.
    QVERIFY2(home.install({QStringLiteral("--remove")}, &said) == 0, said.constData());
    QCOMPARE(filesUnder(home.path()), home.neighbours());
    QVERIFY(!QFileInfo::exists(home.game()));
}

void TestInstall::installingAgainKeepsNoCareer()
{
    Home home;
    BuiltGame built;
    QVERIFY(home.ok() && built.ok());
    QByteArray said;
    QVERIFY2(home.install({QStringLiteral("--from"), built.path()}, &said) == 0, said.constData());
    // A career played, and whatever else a game run writes beside it.
    QVERIFY(write(home.game(QStringLiteral("balonmano.mdb")), "una carrera a medias"));
    QVERIFY(write(home.game(QStringLiteral("balonmano.mdb-wal")), "semanas jugadas"));
    QVERIFY(write(home.game(QStringLiteral("notas.txt")), "lo que sea"));

    QVERIFY2(home.install({QStringLiteral("--from"), built.path()}, &said) == 0, said.constData());
    QCOMPARE(filesUnder(home.game()), built.installed());
    QCOMPARE(contents(home.game(QStringLiteral("balonmano.mdb"))), contents(shippedPristine()));
}

// A game playing in the folder holds its lock: neither a new install nor
// --remove pulls its career away.
void TestInstall::runningGameIsNotRemoved()
{
    Home home;
    BuiltGame built;
    QVERIFY(home.ok() && built.ok());
    QByteArray said;
    QVERIFY2(home.install({QStringLiteral("--from"), built.path()}, &said) == 0, said.constData());
    RunningGame game(home, {home.game(QStringLiteral("dorurodorad"))});
    QVERIFY2(game.atMenu(), "the installed game never showed its main menu");
    // The career as the game playing it has it.
    const QByteArray played = contents(home.game(QStringLiteral("balonmano.mdb")));
    QVERIFY(!played.isEmpty());

    QVERIFY(home.install({QStringLiteral("--remove")}) != 0);
    QVERIFY(home.install({QStringLiteral("--from"), built.path()}) != 0);
    QCOMPARE(contents(home.game(QStringLiteral("balonmano.mdb"))), played);
    QVERIFY(QFileInfo::exists(home.entry()));
    QVERIFY(game.running());
}

// A game started from the menu while install builds, after its first look at
// the lock: install meets the game's lock before it swaps the folders, and
// the game plays on in a folder that is still whole.
void TestInstall::gameStartedDuringTheBuildKeepsItsFolder()
{
    Home home;
    BuiltGame built;
    QVERIFY(home.ok() && built.ok());
    QByteArray said;
    QVERIFY2(home.install({QStringLiteral("--from"), built.path()}, &said) == 0, said.constData());
    QMap<QString, QByteArray> shipped;
    for (const QString &file : built.shipped())
        shipped.insert(file, contents(home.game(file)));

    // The build's stand-in: its package step passes; its build puts the built
    // game where it is asked, and meanwhile the player starts the installed
    // one. It returns once the game paints its title, which the game does only
    // after taking its lock.
    const QByteArray setup = "#!/usr/bin/env bash\n"
                             "set -euo pipefail\n"
                             "[ \"$1\" = --player ] || exit 0\n"
                             "cp -- '" GAME_DIR "/dorurodorad' '" GAME_DIR "/balonmanoX.mdb' \"$2/\"\n"
                             "installed=\"$HOME/.local/share/dorurodorad\"\n"
                             "exec 3< <(cd \"$HOME\" && QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES=qt.widgets.painting=true"
                             " exec \"$installed/dorurodorad\" 2>&1 >/dev/null)\n"
                             "echo \"$!\" >\"${BASH_SOURCE[0]%/scripts/setup}/partida.pid\"\n"
                             "while IFS= read -r line <&3 && [[ \"$line\" != *Drawing* ]]; do :; done\n"
                             "cat <&3 >/dev/null 2>&1 &\n"
                             "[ -s \"$installed/balonmano.lock\" ]\n";
    ScriptTree tree(setup);
    QVERIFY(tree.ok());
    const int code = home.run(tree.install(), {}, home.environment(), &said);
    const qint64 pid = contents(tree.path(QStringLiteral("partida.pid"))).trimmed().toLongLong();
    QVERIFY2(pid > 0, said.constData());
    const auto stopGame = qScopeGuard([pid] { ::kill(pid_t(pid), SIGKILL); });

    QVERIFY2(code == 1 && said.contains("El juego está abierto"), said.constData());
    QCOMPARE(programOf(pid), home.game(QStringLiteral("dorurodorad")));
    for (auto file = shipped.cbegin(); file != shipped.cend(); ++file)
        QVERIFY2(contents(home.game(file.key())) == file.value(), qPrintable(file.key()));
    QCOMPARE(contents(home.game(QStringLiteral("balonmano.lock"))).split('\n').value(0), QByteArray::number(pid));
    QVERIFY(QFileInfo::exists(home.entry()));
}

// Who writes a row's lock file.
enum class LockWriter { Test, Install, InstallEnded };
Q_DECLARE_METATYPE(LockWriter)

// What the game's start and the scripts make of a game folder and its lock:
// free to take; a game playing here; a holder that no game here can be named
// for: a game of another machine, or nobody knows whom, as the lock cannot be
// read; or a folder that cannot be written.
enum class LockVerdict { Free, OpenHere, OtherMachine, Unreadable, ReadOnly };
Q_DECLARE_METATYPE(LockVerdict)

// Why `message`, a refusal of `folder`, does not tell `verdict`; empty when
// it does. Every refusal names the folder. Where no game here can be named,
// it names the lock file, tells why no game can be, and says that deleting
// the file frees the folder; for a game playing here it never offers that.
static QString misjudged(LockVerdict verdict, const QString &folder, const QString &message)
{
    QStringList says{QDir::toNativeSeparators(folder)};
    QStringList never;
    switch (verdict) {
    case LockVerdict::Free:
        return QStringLiteral("refused: ") + message;
    case LockVerdict::OpenHere:
        says << QStringLiteral("abierto");
        never << GameLock::fileName() << QStringLiteral("borr");
        break;
    case LockVerdict::OtherMachine:
    case LockVerdict::Unreadable:
        says << QDir::toNativeSeparators(QDir(folder).filePath(GameLock::fileName())) << QStringLiteral("borre ese archivo")
             << (verdict == LockVerdict::OtherMachine ? QStringLiteral("otro ordenador") : QStringLiteral("no se puede leer"));
        break;
    case LockVerdict::ReadOnly:
        says << QStringLiteral("permiso de escritura");
        never << QStringLiteral("abierto");
        break;
    }
    for (const QString &word : says)
        if (!message.contains(word, Qt::CaseInsensitive))
            return QStringLiteral("lacks \"%1\": %2").arg(word, message);
    for (const QString &word : never)
        if (message.contains(word, Qt::CaseInsensitive))
            return QStringLiteral("says \"%1\": %2").arg(word, message);
    return {};
}

// One table of game folders and their locks, judged alike by the game's start
// (startcheck::prepare: the folder, then GameLock over Qt's lock file) and by
// scripts/install and --remove (scripts/gamelock.bash), each with its own
// copy of the folder, since either may take a stale lock over.
void TestInstall::lockIsJudgedAlike_data()
{
    QTest::addColumn<LockWriter>("writer");
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<LockVerdict>("verdict");

    const QByteArray me = QByteArray::number(QCoreApplication::applicationPid());
    const QByteArray myProgram = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8();
    const QByteArray host = QSysInfo::machineHostName().toUtf8();
    const QByteArray machine = QSysInfo::machineUniqueId();
    const QByteArray boot = QSysInfo::bootUniqueId();
    // Above the highest process id the system hands out (2^22).
    const QByteArray nobody = "999999999";
    const QByteArrayList deadGameLines{nobody, "dorurodorad", host, machine, boot};
    const QByteArrayList liveGameLines{me, myProgram, host, machine, boot};
    const QByteArrayList otherMachineLines{nobody, "dorurodorad", "otra-maquina", "0123456789abcdef0123456789abcdef", boot};
    const QByteArray deadGame = lockLines(deadGameLines);
    const QByteArray garbled("balonmano\n\x01\x02\n");
    const QByteArray windows("\r\n");

    QTest::newRow("no such process") << LockWriter::Test << deadGame << LockVerdict::Free;
    QTest::newRow("a live process of another program")
        << LockWriter::Test << lockLines({me, "dorurodorad", host, machine, boot}) << LockVerdict::Free;
    QTest::newRow("a live process of the named program") << LockWriter::Test << lockLines(liveGameLines) << LockVerdict::OpenHere;
    QTest::newRow("another boot")
        << LockWriter::Test << lockLines({me, myProgram, host, machine, "00000000-0000-0000-0000-000000000000"})
        << LockVerdict::Free;
    QTest::newRow("another machine") << LockWriter::Test << lockLines(otherMachineLines) << LockVerdict::OtherMachine;
    // The toolkit reads the lock as text, where a line may end in "\r\n" too.
    QTest::newRow("Windows line ends, no such process")
        << LockWriter::Test << lockLines(deadGameLines, windows) << LockVerdict::Free;
    QTest::newRow("Windows line ends, a live process of the named program")
        << LockWriter::Test << lockLines(liveGameLines, windows) << LockVerdict::OpenHere;
    QTest::newRow("Windows line ends, another machine")
        << LockWriter::Test << lockLines(otherMachineLines, windows) << LockVerdict::OtherMachine;
    // Before Qt 5.10 the lock had no machine id: the host name alone tells the machine.
    QTest::newRow("Windows line ends, a live process of the named program, no machine id")
        << LockWriter::Test << lockLines(liveGameLines.mid(0, 3), windows) << LockVerdict::OpenHere;
    QTest::newRow("empty") << LockWriter::Test << QByteArray() << LockVerdict::Unreadable;
    QTest::newRow("garbled") << LockWriter::Test << garbled << LockVerdict::Unreadable;
    QTest::newRow("install's own, while it runs") << LockWriter::Install << QByteArray() << LockVerdict::OpenHere;
    QTest::newRow("install's own, left by a killed install")
        << LockWriter::InstallEnded << QByteArray() << LockVerdict::Free;
    // The folder comes first, on both sides: a stale lock there could not be
    // taken over, and any other could not be deleted.
    QTest::newRow("a read-only folder, a dead game's lock") << LockWriter::Test << deadGame << LockVerdict::ReadOnly;
    QTest::newRow("a read-only folder, a garbled lock") << LockWriter::Test << garbled << LockVerdict::ReadOnly;
}

void TestInstall::lockIsJudgedAlike()
{
    QFETCH(LockWriter, writer);
    QFETCH(QByteArray, lines);
    QFETCH(LockVerdict, verdict);
    const bool readOnly = verdict == LockVerdict::ReadOnly;

    // As root, permission bits bind nothing: a read-only row is judged by
    // nobody, on files left open for nobody to read, with a copy of this
    // program as the game's start.
    const bool asNobody = readOnly && ::geteuid() == 0;
    QTemporaryDir place;
    // The build's stand-in fails at once: install lets a row through to it, or refuses first.
    ScriptTree tree("#!/bin/sh\nexit 1\n");
    QVERIFY(place.isValid() && tree.ok());
    const QString gameFolder = place.filePath(QStringLiteral("juego"));
    const QString data = place.filePath(QStringLiteral("datos"));
    const QString scriptsFolder = data + QStringLiteral("/dorurodorad");
    for (const QString &folder : {gameFolder, scriptsFolder}) {
        QVERIFY(QDir().mkpath(folder));
        for (const char *name : {"balonmano.mdb", "balonmanoX.mdb"}) {
            const QString file = QDir(folder).filePath(QLatin1String(name));
            QVERIFY(QFile::copy(shippedPristine(), file)
                    && QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
        }
    }

    const QString scriptsLock = QDir(scriptsFolder).filePath(GameLock::fileName());
    QProcess holder;
    if (writer == LockWriter::Test) {
        QVERIFY(write(scriptsLock, lines));
    } else {
        // The lock taken by the very functions scripts/install takes it with,
        // kept while the shell waits on its input.
        QStringList take = gamelockCall(QStringLiteral("gamelock_take"), scriptsLock);
        take[1] += QStringLiteral(" && echo tomado && read -r _");
        holder.start(QStringLiteral("bash"), take);
        QVERIFY(holder.waitForReadyRead(30000));
        QCOMPARE(holder.readAllStandardOutput(), QByteArray("tomado\n"));
        if (writer == LockWriter::InstallEnded) {
            holder.kill();
            QVERIFY(holder.waitForFinished());
        }
    }
    QVERIFY(write(QDir(gameFolder).filePath(GameLock::fileName()), contents(scriptsLock)));
    const QString judge = asNobody ? place.filePath(QStringLiteral("juez")) : QString();
    if (asNobody)
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), judge) && openToAll(place.path())
                && openToAll(tree.path({})));
    const auto writable = qScopeGuard([&] {
        for (const QString &folder : {gameFolder, scriptsFolder})
            ::chmod(QFile::encodeName(folder).constData(), 0755);
    });
    for (const QString &folder : {gameFolder, scriptsFolder})
        QVERIFY(!readOnly || ::chmod(QFile::encodeName(folder).constData(), 0555) == 0);
    const QStringList before = everythingUnder(place.path());
    const QByteArray lock = contents(scriptsLock);

    const Status started = gameStart(gameFolder, judge);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), place.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), data);
    const QStringList user = asNobody ? kNobody : QStringList();
    QByteArray installSaid, removeSaid;
    const int installed = runFrom(place.path(), user + QStringList{tree.install()}, env, &installSaid);
    const int removed = runFrom(place.path(), user + QStringList{tree.install(), QStringLiteral("--remove")}, env, &removeSaid);
    if (holder.state() == QProcess::Running) {
        holder.closeWriteChannel();
        QVERIFY(holder.waitForFinished());
    }

    if (verdict == LockVerdict::Free) {
        QVERIFY2(started.ok(), qPrintable(started.error()));
        QVERIFY2(installed == 1 && installSaid.contains("No se ha podido compilar el juego"), installSaid.constData());
        QVERIFY2(removed == 0, removeSaid.constData());
        return;
    }
    const QString forGame = misjudged(verdict, gameFolder, started.error());
    QVERIFY2(!started.ok() && forGame.isEmpty(), qPrintable(forGame));
    QStringList forScripts;
    for (const QByteArray &said : {installSaid, removeSaid})
        if (const QString why = misjudged(verdict, scriptsFolder, QString::fromUtf8(said)); !why.isEmpty())
            forScripts << why;
    QVERIFY2(forScripts.isEmpty(), qPrintable(forScripts.join(u'\n')));
    QCOMPARE(installed, 1);
    QCOMPARE(removed, 1);
    QCOMPARE(everythingUnder(place.path()), before);
    QCOMPARE(contents(scriptsLock), lock);
}

// A player's install never asks for root: without it, it names what is
// missing and the one line that installs it, and changes nothing; as root it
// installs what is missing itself. dpkg-query, id, sudo and apt-get are the
// test's stand-ins, which write down how they were called; apt-get's install
// fails, so that no build follows.
void TestInstall::missingPackagesAreNamed_data()
{
    QTest::addColumn<QByteArray>("uid");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QByteArray>("calls");

    QTest::newRow("a player") << QByteArray("1000") << QByteArray("\n  sudo apt-get install qt6-svg-dev\n") << QByteArray();
    QTest::newRow("root") << QByteArray("0") << QByteArray("No se ha podido compilar el juego")
                          << QByteArray("apt-get update -qq\n"
                                        "apt-get install -y -qq --no-install-recommends qt6-svg-dev\n");
}

void TestInstall::missingPackagesAreNamed()
{
    QFETCH(QByteArray, uid);
    QFETCH(QByteArray, expected);
    QFETCH(QByteArray, calls);

    // A home as fresh as a new user's, without even ~/.local: a folder made
    // there would show.
    Home home(Home::Bare);
    ScriptTree tree;
    QVERIFY(home.ok() && tree.ok());
    const QStringList before = everythingUnder(home.path());
    const QByteArray log = tree.path(QStringLiteral("llamadas")).toUtf8();
    QVERIFY(tree.addProgram(QStringLiteral("dpkg-query"),
                            "#!/bin/sh\n"
                            "for last; do :; done\n"
                            "[ \"$last\" != qt6-svg-dev ] && printf 'install ok installed'\n"));
    QVERIFY(tree.addProgram(QStringLiteral("id"), "#!/bin/sh\n[ \"$1\" = -u ] && echo " + uid + " || exec /usr/bin/id \"$@\"\n"));
    QVERIFY(tree.addProgram(QStringLiteral("sudo"), "#!/bin/sh\necho \"sudo $*\" >>'" + log + "'\nexit 1\n"));
    QVERIFY(tree.addProgram(QStringLiteral("apt-get"), "#!/bin/sh\necho \"apt-get $*\" >>'" + log + "'\n[ \"$1\" != install ]\n"));

    QByteArray said;
    QCOMPARE(home.run(tree.install(), {}, tree.withPrograms(home.environment()), &said), 1);
    QVERIFY2(said.contains(expected), said.constData());
    QCOMPARE(contents(QString::fromUtf8(log)), calls);
    QCOMPARE(everythingUnder(home.path()), before);
    QVERIFY(!QFileInfo::exists(tree.path(QStringLiteral("build-player"))));
}

// A home that install or --remove cannot use as it is: each says so in
// Spanish, with an exit code a caller can read, and leaves either nothing
// new or the whole install there was.
enum class BadSetup { ReadOnlyGameFolder, ReadOnlyDataFolder, NothingInstalled, RelativeDataHome, FromWithoutPristine };
Q_DECLARE_METATYPE(BadSetup)

void TestInstall::badSetups_data()
{
    QTest::addColumn<BadSetup>("setup");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("word");
    QTest::addColumn<bool>("installLeft");

    QTest::newRow("--remove, a read-only game folder")
        << BadSetup::ReadOnlyGameFolder << 1 << QByteArray("No se puede escribir en la carpeta") << true;
    QTest::newRow("--remove, a read-only data folder")
        << BadSetup::ReadOnlyDataFolder << 1 << QByteArray("No se ha quitado nada") << true;
    QTest::newRow("--remove, nothing installed") << BadSetup::NothingInstalled << 0 << QByteArray("no está instalado") << false;
    QTest::newRow("a relative XDG_DATA_HOME") << BadSetup::RelativeDataHome << 0 << QByteArray("Instalado") << true;
    QTest::newRow("--from a folder without balonmanoX.mdb")
        << BadSetup::FromWithoutPristine << 1 << QByteArray("no está el juego compilado") << false;
}

void TestInstall::badSetups()
{
    QFETCH(BadSetup, setup);
    QFETCH(int, code);
    QFETCH(QByteArray, word);
    QFETCH(bool, installLeft);

    const bool readOnly = setup == BadSetup::ReadOnlyGameFolder || setup == BadSetup::ReadOnlyDataFolder;
    // As root, permission bits bind nothing: a read-only row is run by
    // nobody, in a home of nobody's own, with a copy of the scripts open to
    // nobody.
    const bool asNobody = readOnly && ::geteuid() == 0;
    Home home;
    BuiltGame built;
    ScriptTree tree;
    QVERIFY(home.ok() && built.ok() && tree.ok());
    QByteArray said;
    if (readOnly)
        QVERIFY2(home.install({QStringLiteral("--from"), built.path()}, &said) == 0, said.constData());
    if (asNobody)
        QVERIFY(giveToNobody(home.path()) && openToAll(tree.path({})));
    const QString readOnlyFolder = setup == BadSetup::ReadOnlyGameFolder ? home.game() : home.path(QStringLiteral(".local/share"));
    if (readOnly)
        QVERIFY(::chmod(QFile::encodeName(readOnlyFolder).constData(), 0555) == 0);
    const auto makeWritable = [&] {
        if (readOnly)
            ::chmod(QFile::encodeName(readOnlyFolder).constData(), 0755);
    };
    const auto writable = qScopeGuard(makeWritable);

    QProcessEnvironment env = home.environment();
    QStringList arguments{QStringLiteral("--remove")};
    QTemporaryDir unbuilt;
    if (setup == BadSetup::RelativeDataHome) {
        env.insert(QStringLiteral("XDG_DATA_HOME"), QStringLiteral("rxdg"));
        arguments = {QStringLiteral("--from"), built.path()};
    } else if (setup == BadSetup::FromWithoutPristine) {
        QVERIFY(QFile::copy(QDir(built.path()).filePath(QStringLiteral("dorurodorad")), unbuilt.filePath(QStringLiteral("dorurodorad"))));
        arguments = {QStringLiteral("--from"), unbuilt.path()};
    }
    const QStringList command = asNobody ? kNobody + QStringList{tree.install()} : QStringList{kScript};
    QCOMPARE(runFrom(home.path(), command + arguments, env, &said), code);
    QVERIFY2(said.contains(word), said.constData());
    makeWritable();

    QCOMPARE(filesUnder(home.path()), installLeft ? home.withInstall(built.installed()) : home.neighbours());
    if (setup == BadSetup::RelativeDataHome)
        QCOMPARE(execArguments(entryKeys(home.entry()).value(QStringLiteral("Exec"))).value(0),
                 home.game(QStringLiteral("dorurodorad")));
}

// Run with DORU_JUDGE_GAME_LOCK naming a folder, the test is the game's start
// on that folder, for a row judged as another user: it prints what the start
// says, and exits 1 when the start refuses.
int main(int argc, char **argv)
{
    const QString judged = qEnvironmentVariable(kJudgeLock);
    if (!judged.isEmpty()) {
        QCoreApplication app(argc, argv);
        GameLock lock;
        const Status started = startcheck::prepare(lock, judged);
        std::fputs(started.error().toUtf8().constData(), stdout);
        return started.ok() ? 0 : 1;
    }
    QApplication app(argc, argv);
    TestInstall test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_install.moc"
