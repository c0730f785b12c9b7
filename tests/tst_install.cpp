// The game as a player puts it in the desktop's menu: scripts/install copies
// a built game folder, a menu entry and an icon into a home of the test's own,
// the entry starts the game, and --remove takes every bit of it out again.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

const QString kScript = QStringLiteral(INSTALL_SCRIPT);

// Every file and link under `dir`, hidden ones too, relative to it.
QStringList filesUnder(const QString &dir)
{
    QStringList found;
    QDirIterator it(dir, QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(dir).relativeFilePath(it.next());
    found.sort();
    return found;
}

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

// A home of its own, with a space and a dollar in its path for the menu
// entry's quoting, and a neighbour in each place the install writes to.
class Home {
public:
    Home()
    {
        for (const QString &neighbour : kNeighbours)
            m_ok = m_ok && write(m_dir.filePath(neighbour), "otro programa\n");
    }

    bool ok() const { return m_ok && m_dir.isValid(); }
    QString path(const QString &relative = {}) const { return relative.isEmpty() ? m_dir.path() : m_dir.filePath(relative); }
    QString game(const QString &file = {}) const { return path(QStringLiteral(".local/share/dorurodorad/") + file); }
    QString entry() const { return path(QStringLiteral(".local/share/applications/dorurodorad.desktop")); }
    QStringList neighbours() const
    {
        QStringList sorted = kNeighbours;
        sorted.sort();
        return sorted;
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
        QProcess script;
        script.setProcessEnvironment(environment());
        script.setProcessChannelMode(QProcess::MergedChannels);
        script.start(kScript, arguments);
        if (!script.waitForFinished(120000) || script.exitStatus() != QProcess::NormalExit)
            return -1;
        if (said)
            *said = script.readAll();
        return script.exitCode();
    }

private:
    inline static const QStringList kNeighbours{
        QStringLiteral(".local/share/applications/otro.desktop"),
        QStringLiteral(".local/share/icons/hicolor/scalable/apps/otro.svg"),
        QStringLiteral(".local/share/otrojuego/partida.dat"),
    };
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
        m_ok = m_ok && write(m_dir.filePath(QStringLiteral("balonmano.mdb")), contents(pristine()) + "partida en curso")
               && write(m_dir.filePath(QStringLiteral("balonmano.mdb-wal")), "semanas jugadas")
               && write(m_dir.filePath(QStringLiteral("balonmano.lock")), "999999999\ndorurodorad\n\n");
        m_shipped.sort();
    }

    bool ok() const { return m_ok && m_dir.isValid() && m_shipped.contains(QStringLiteral("dorurodorad")); }
    QString path() const { return m_dir.path(); }
    QString pristine() const { return QDir(QStringLiteral(GAME_DIR)).filePath(QStringLiteral("balonmanoX.mdb")); }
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

} // namespace

class TestInstall : public QObject {
    Q_OBJECT
private slots:
    void installsStartsAndRemoves();
    void installingAgainKeepsNoCareer();
    void runningGameIsNotRemoved();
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
    QCOMPARE(contents(home.game(QStringLiteral("balonmano.mdb"))), contents(built.pristine()));

    // The entry, as the desktop's own checker reads it.
    QProcess validate;
    validate.setProcessChannelMode(QProcess::MergedChannels);
    validate.start(QStringLiteral("desktop-file-validate"), {home.entry()});
    QVERIFY2(validate.waitForFinished(30000), "desktop-file-validate is missing: scripts/setup installs it");
    const QByteArray complaints = validate.readAll();
    QVERIFY2(validate.exitCode() == 0 && complaints.isEmpty(), complaints.constData());
    const QMap<QString, QString> keys = entryKeys(home.entry());
    QVERIFY(keys.value(QStringLiteral("Categories")).split(u';').contains(QStringLiteral("Game")));
    const QString icon =
        home.path(QStringLiteral(".local/share/icons/hicolor/scalable/apps/%1.svg").arg(keys.value(QStringLiteral("Icon"))));
    QVERIFY2(QSvgRenderer(icon).isValid(), qPrintable(icon));

    // Started from the entry, away from its folder, the game finds its files
    // and gets through its checks and the title to the main menu.
    const QStringList command = execArguments(keys.value(QStringLiteral("Exec")));
    QCOMPARE(command.value(0), home.game(QStringLiteral("dorurodorad")));
    QProcess game;
    QProcessEnvironment env = home.environment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.widgets.painting=true"));
    game.setProcessEnvironment(env);
    game.setWorkingDirectory(home.path());
    game.start(command.first(), command.mid(1));
    QVERIFY(game.waitForStarted());
    const bool menu = reachesMenu(game);
    game.kill();
    game.waitForFinished();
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
    QCOMPARE(contents(home.game(QStringLiteral("balonmano.mdb"))), contents(built.pristine()));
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
    const QByteArray played = "una carrera a medias";
    QVERIFY(write(home.game(QStringLiteral("balonmano.mdb")), played));
    // This test's process stands for the game that holds the lock.
    QVERIFY(write(home.game(QStringLiteral("balonmano.lock")), QByteArray::number(qint64(::getpid())) + "\ndorurodorad\n\n"));

    QVERIFY(home.install({QStringLiteral("--remove")}) != 0);
    QVERIFY(home.install({QStringLiteral("--from"), built.path()}) != 0);
    QCOMPARE(contents(home.game(QStringLiteral("balonmano.mdb"))), played);
    QVERIFY(QFileInfo::exists(home.entry()));
}

QTEST_MAIN(TestInstall)
#include "tst_install.moc"
