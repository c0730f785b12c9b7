/*
 * Checks what the game's start does with damaged, missing or read-only files and with a folder
 * another game already holds. Each test copies the shipped database twice into a temporary folder,
 * as the career file balonmano.mdb and the pristine copy balonmanoX.mdb. It damages them through
 * spoil and takes a snapshot of the folder. Then it runs startcheck::checkFiles, db::openFile or
 * startcheck::prepare, and expects the message to name the right path and give the right advice,
 * with the snapshot unchanged. The lock tests use GameLock; one starts this same executable as a
 * child that holds a lock until it is killed, which main decides from an environment variable
 * before any test runs.
 */
#include "gamedb.h"
#include "gamefolder.h"
#include "gamelock.h"
#include "startcheck.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <cstdlib>

// The game's files as a player might leave them, and what the start says of
// each: the message names the file and the way out, and nothing in the folder
// is written, replaced or removed by the look.

namespace {

// Ways of damaging a file. DropColumn reads the extra string as "table.column" and DropTable reads
// it as a table name; None leaves the file untouched.
enum class Spoil { None, Missing, NotDatabase, Empty, Truncated, DamagedPage, ReadOnly, DropColumn, DropTable };

// When this environment variable names a folder, main does not run the tests but acts as a running
// game holding that folder's lock; the lock test sets it for its child process.
const char *const kHoldLock = "DORU_HOLD_GAME_LOCK";

// Every file of the folder with its content and permissions: a created,
// removed, rewritten or re-permitted file shows as a difference.
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    QMap<QString, QByteArray> files;
    const QDir dir(folder);
    // Hidden and system files are listed too, so a hidden file created by the start also shows up
    // in the comparison.
    for (const QFileInfo &info : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        QFile file(info.absoluteFilePath());
        // The value is the permission bits as a decimal number, a colon, then the SHA-256 of the
        // content. A file that cannot be opened still records its permissions, so a permission
        // change alone makes a difference.
        QByteArray seen = QByteArray::number(int(info.permissions())) + ':';
        if (file.open(QIODevice::ReadOnly))
            seen += QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
        files.insert(info.fileName(), seen);
    }
    return files;
}

// Runs one SQL statement directly on a database file and returns true only if both the open and
// the statement succeed. The connection is closed either way, so a failed spoil leaves no open
// database behind for the checks.
bool runOn(const QString &path, const QString &sql)
{
    // The generator's way in: no look at the file first, no write-ahead log.
    const bool done = db::openFile(path, true).ok() && db::exec(sql).ok();
    db::close();
    return done;
}

// Applies one kind of damage to the file at path and reports whether it worked; the callers wrap
// it in QVERIFY so a failed setup stops the row. Missing, Empty, Truncated and ReadOnly act on the
// path without opening the file.
bool spoil(const QString &path, Spoil how, const QString &what)
{
    QFile file(path);
    switch (how) {
    case Spoil::None:
        return true;
    case Spoil::Missing:
        return file.remove();
    case Spoil::NotDatabase:
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            && file.write("Alineación del sábado: portero, extremos, laterales, pivote y central.\n") > 0;
    case Spoil::Empty:
        return file.resize(0);
    case Spoil::Truncated:
        // Integer halving: for example, 409600 bytes become 204800, cutting the database off
        // partway through its pages.
        return file.resize(file.size() / 2);
    case Spoil::DamagedPage: {
        // Garbage over the second page, where the first table's rows start.
        if (!file.open(QIODevice::ReadWrite) || !file.seek(4096))
            return false;
        // Succeeds only if all 4096 bytes land at offset 4096. A file shorter than 8192 bytes
        // grows to that length, and a longer one keeps its size.
        return file.write(QByteArray(4096, '\x5a')) == 4096;
    }
    case Spoil::ReadOnly:
        // Every write bit is removed, the owner's included, so the career cannot be written even
        // by its owner.
        return file.setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    case Spoil::DropColumn:
        // With "miequipo.orden", section 0 gives "miequipo" and section 1 gives "orden", so the
        // statement becomes "alter table miequipo drop column orden"; section 1 keeps everything
        // after the first dot.
        return runOn(path, QStringLiteral("alter table %1 drop column %2").arg(what.section(u'.', 0, 0), what.section(u'.', 1)));
    case Spoil::DropTable:
        return runOn(path, QStringLiteral("drop table %1").arg(what));
    }
    // Reached only by a Spoil value outside the listed ones.
    return false;
}

// Messages name paths with the platform's separators, so expected paths go through the same
// conversion before the contains checks.
QString native(const QString &path) { return QDir::toNativeSeparators(path); }

} // namespace

// Registers Spoil so it can be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(Spoil)

class TestStartFiles : public QObject {
    Q_OBJECT

private slots:
    void damagedFiles_data();
    void damagedFiles();
    void usableFiles_data();
    void usableFiles();
    void careerOfAKilledGameStarts();
    void secondGameOnTheFolderIsRefused();
    void startStopsAtTheLockBeforeTheFiles();
    void failedStartLeavesNoLock();
    void lockOfAKilledGameIsTakenOver();
};

void TestStartFiles::damagedFiles_data()
{
    QTest::addColumn<Spoil>("career");
    QTest::addColumn<Spoil>("pristine");
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("folderReadOnly");
    QTest::addColumn<QStringList>("named"); // file names under the folder, or "." for the folder
    QTest::addColumn<QStringList>("says");

    // Advice phrases shared by several rows: reinstall when the pristine copy is at fault, replace
    // the career from the pristine copy when the career is at fault.
    const QString reinstall = QStringLiteral("Vuelva a instalar el juego");
    const QString replaceCareer = QStringLiteral("sustituya ese archivo por una copia de balonmanoX.mdb");

    QTest::newRow("career missing") << Spoil::Missing << Spoil::None << QString() << false
        << QStringList{"balonmano.mdb"} << QStringList{"Falta el archivo", "Copie balonmanoX.mdb"};
    QTest::newRow("pristine missing") << Spoil::None << Spoil::Missing << QString() << false
        << QStringList{"balonmanoX.mdb"} << QStringList{"Falta el archivo", "copia original", reinstall};
    // With both files gone the message names the folder itself ("."), and it must list both file
    // names.
    QTest::newRow("both missing") << Spoil::Missing << Spoil::Missing << QString() << false
        << QStringList{"."} << QStringList{"balonmano.mdb y balonmanoX.mdb", reinstall};
    QTest::newRow("career not a database") << Spoil::NotDatabase << Spoil::None << QString() << false
        << QStringList{"balonmano.mdb"} << QStringList{"no es una base de datos", replaceCareer};
    QTest::newRow("pristine not a database") << Spoil::None << Spoil::NotDatabase << QString() << false
        << QStringList{"balonmanoX.mdb"} << QStringList{"no es una base de datos", reinstall};
    QTest::newRow("career empty") << Spoil::Empty << Spoil::None << QString() << false
        << QStringList{"balonmano.mdb"} << QStringList{"está vacío", replaceCareer};
    QTest::newRow("career truncated") << Spoil::Truncated << Spoil::None << QString() << false
        << QStringList{"balonmano.mdb"} << QStringList{"está dañada", replaceCareer};
    QTest::newRow("pristine truncated") << Spoil::None << Spoil::Truncated << QString() << false
        << QStringList{"balonmanoX.mdb"} << QStringList{"está dañada", reinstall};
    QTest::newRow("career with a damaged page") << Spoil::DamagedPage << Spoil::None << QString() << false
        << QStringList{"balonmano.mdb"} << QStringList{"está dañada", replaceCareer};
    QTest::newRow("career read-only") << Spoil::ReadOnly << Spoil::None << QString() << false
        << QStringList{"balonmano.mdb"} << QStringList{"sólo lectura", "Quite la marca de sólo lectura"};
    // Neither file is damaged; damagedFiles takes write permission away from the folder itself for
    // this row.
    QTest::newRow("folder read-only") << Spoil::None << Spoil::None << QString() << true
        << QStringList{"."} << QStringList{"sólo lectura", "Dé permiso de escritura en esa carpeta"};
    QTest::newRow("career lacks the squad order") << Spoil::DropColumn << Spoil::None << "miequipo.orden" << false
        << QStringList{"balonmano.mdb"} << QStringList{"A la tabla miequipo", "falta la columna orden", replaceCareer};
    QTest::newRow("career lacks a table") << Spoil::DropTable << Spoil::None << "entradas" << false
        << QStringList{"balonmano.mdb"} << QStringList{"le falta la tabla entradas", replaceCareer};
    QTest::newRow("pristine lacks a column") << Spoil::None << Spoil::DropColumn << "jugadores.Años_Contrato" << false
        << QStringList{"balonmanoX.mdb"} << QStringList{"falta la columna Años_Contrato", reinstall};
}

void TestStartFiles::damagedFiles()
{
    QFETCH(Spoil, career);
    QFETCH(Spoil, pristine);
    QFETCH(QString, what);
    QFETCH(bool, folderReadOnly);
    QFETCH(QStringList, named);
    QFETCH(QStringList, says);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString careerFile = dir.filePath(QStringLiteral("balonmano.mdb"));
    const QString pristineFile = dir.filePath(QStringLiteral("balonmanoX.mdb"));
    for (const QString &to : {careerFile, pristineFile}) {
        // Both files start from the shipped database and are set to owner read and write, so each
        // row begins from the same writable state, whatever the permissions of the source.
        QVERIFY(QFile::copy(shippedPristine(), to));
        QVERIFY(QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner));
    }
    QVERIFY(spoil(careerFile, career, what));
    // The same what string reaches both calls. The rows use it only for the one file they drop
    // from, since None ignores it.
    QVERIFY(spoil(pristineFile, pristine, what));
    const QFile::Permissions folderPermissions = QFileInfo(dir.path()).permissions();
    if (folderReadOnly)
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
    // Declared after dir, so it is destroyed first and gives back write permission before
    // QTemporaryDir removes the folder, even when a QVERIFY returns early.
    const auto restoreFolder = qScopeGuard([&] { QFile::setPermissions(dir.path(), folderPermissions); });
    // Taken after the damage, so only changes made by the start itself count as differences.
    const QMap<QString, QByteArray> before = snapshot(dir.path());

    const Status checked = startcheck::checkFiles(dir.path());
    QVERIFY(!checked.ok());
    for (const QString &name : named) {
        // "." stands for the folder path; any other entry is a file inside it.
        const QString path = native(name == QLatin1String(".") ? dir.path() : dir.filePath(name));
        QVERIFY2(checked.error().contains(path), qPrintable(checked.error()));
    }
    for (const QString &text : says)
        QVERIFY2(checked.error().contains(text), qPrintable(checked.error()));
    QCOMPARE(snapshot(dir.path()), before);

    // Opening a damaged career for play refuses it too, and leaves it as it was.
    if (career != Spoil::None && career != Spoil::DropColumn && career != Spoil::DropTable) {
        const Status opened = db::openFile(careerFile);
        QVERIFY(!opened.ok());
        // A missing file need not be named in openFile's error; every other kind of damage must
        // name the career's path.
        QVERIFY2(opened.error().contains(native(careerFile)) || career == Spoil::Missing, qPrintable(opened.error()));
        QVERIFY(!db::isOpen());
        QCOMPARE(snapshot(dir.path()), before);
    }

    // The whole start, lock included, changes nothing either and lets go of its lock.
    GameLock lock;
    QVERIFY(!startcheck::prepare(lock, dir.path()).ok());
    // After a failed prepare the lock object must not be holding the folder.
    QVERIFY(!lock.held());
    // The snapshot also proves that no lock file is left in the folder after the refusal.
    QCOMPARE(snapshot(dir.path()), before);
}

void TestStartFiles::usableFiles_data()
{
    QTest::addColumn<bool>("pristineReadOnly");
    QTest::newRow("as shipped") << false;
    // The pristine copy is only ever read.
    QTest::newRow("pristine read-only") << true;
}

void TestStartFiles::usableFiles()
{
    QFETCH(bool, pristineReadOnly);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const char *name : {"balonmano.mdb", "balonmanoX.mdb"}) {
        QVERIFY(QFile::copy(shippedPristine(), dir.filePath(QLatin1String(name))));
        QVERIFY(QFile::setPermissions(dir.filePath(QLatin1String(name)), QFile::ReadOwner | QFile::WriteOwner));
    }
    if (pristineReadOnly)
        QVERIFY(spoil(dir.filePath(QStringLiteral("balonmanoX.mdb")), Spoil::ReadOnly, {}));
    const QMap<QString, QByteArray> before = snapshot(dir.path());

    const Status checked = startcheck::checkFiles(dir.path());
    QVERIFY2(checked.ok(), qPrintable(checked.error()));
    QCOMPARE(snapshot(dir.path()), before);

    GameLock lock;
    const Status prepared = startcheck::prepare(lock, dir.path());
    QVERIFY2(prepared.ok(), qPrintable(prepared.error()));
    QVERIFY(lock.held());
    // The program folder is set only around db::open and cleared before the result is checked, so
    // a failing QVERIFY cannot leave it set for later tests.
    db::setProgramFolder(dir.path());
    const Status opened = db::open();
    db::setProgramFolder(QString());
    QVERIFY2(opened.ok(), qPrintable(opened.error()));
    // The team count the shipped file holds, read back through the opened connection.
    QCOMPARE(db::scalar(QStringLiteral("select count(*) from equipos")).value().toInt(), 85);
    db::close();
}

void TestStartFiles::careerOfAKilledGameStarts()
{
    // Receives the files copied while the last commit is still only in the write-ahead log.
    QTemporaryDir copy;
    QVERIFY(copy.isValid());
    {
        GameFolder folder;
        QVERIFY(folder.ok());
        EXEC_OK(QStringLiteral("update datos_jugador set nombre = ?"), {QStringLiteral("Íñigo")});
        // A second reader keeps the last commit in the write-ahead log when the
        // game's connection closes, as a killed game leaves it.
        {
            QSqlDatabase reader = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("reader"));
            reader.setDatabaseName(folder.file(QStringLiteral("balonmano.mdb")));
            QVERIFY(reader.open() && db::installTextFunctions(reader));
            QSqlQuery read(reader);
            QVERIFY2(read.exec(QStringLiteral("select count(*) from equipos")) && read.next(),
                     qPrintable(read.lastError().text()));
            read.finish();
            db::close();
            // Copied while the reader is still open, so the -wal and -shm files are taken before
            // any checkpoint can fold them into the main file.
            for (const char *name : {"balonmano.mdb", "balonmano.mdb-wal", "balonmano.mdb-shm", "balonmanoX.mdb"})
                QVERIFY2(QFile::copy(folder.file(QLatin1String(name)), copy.filePath(QLatin1String(name))), name);
            reader.close();
        }
        // The connection is removed only after the reader and its query have gone out of scope,
        // since QSqlDatabase expects no live handles when a connection is removed.
        QSqlDatabase::removeDatabase(QStringLiteral("reader"));
    }
    // A non-empty -wal in the copy shows that the copied folder really holds an unmerged commit.
    QVERIFY(QFileInfo(copy.filePath(QStringLiteral("balonmano.mdb-wal"))).size() > 0);

    GameLock lock;
    const Status prepared = startcheck::prepare(lock, copy.path());
    QVERIFY2(prepared.ok(), qPrintable(prepared.error()));
    // Reading the name back shows that neither prepare nor the open threw away the commit that sat
    // in the log.
    QVERIFY(db::openFile(copy.filePath(QStringLiteral("balonmano.mdb"))).ok());
    QCOMPARE(db::scalar(QStringLiteral("select nombre from datos_jugador")).value().toString(), QStringLiteral("Íñigo"));
    db::close();
}

void TestStartFiles::secondGameOnTheFolderIsRefused()
{
    GameFolder folder;
    QVERIFY(folder.ok());
    GameLock first;
    GameLock second;
    QVERIFY(first.acquire(folder.path()).ok());

    const Status refused = second.acquire(folder.path());
    QVERIFY(!refused.ok());
    QVERIFY2(refused.error().contains(QStringLiteral("ya está abierto")), qPrintable(refused.error()));
    QVERIFY(refused.error().contains(native(folder.path())));
    // A refused acquire leaves the second lock not held and does not disturb the first.
    QVERIFY(!second.held());
    QVERIFY(first.held());

    // A game left open for hours still holds its folder.
    QFile lockFile(folder.file(GameLock::fileName()));
    QVERIFY(lockFile.open(QIODevice::ReadWrite));
    // Moves the lock file's modification time 3 hours (10800 seconds) into the past, so age alone
    // must not let another game take it over.
    QVERIFY(lockFile.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3 * 3600), QFileDevice::FileModificationTime));
    lockFile.close();
    QVERIFY(!second.acquire(folder.path()).ok());

    first.release();
    // release removes the lock file, after which the second lock can acquire the folder.
    QVERIFY(!QFile::exists(folder.file(GameLock::fileName())));
    QVERIFY(second.acquire(folder.path()).ok());
}

void TestStartFiles::startStopsAtTheLockBeforeTheFiles()
{
    GameFolder folder;
    QVERIFY(folder.ok());
    db::close();
    GameLock running;
    QVERIFY(running.acquire(folder.path()).ok());
    // A second start is told about the running game and never reaches the files.
    QVERIFY(QFile::remove(folder.file(QStringLiteral("balonmanoX.mdb"))));
    GameLock second;
    const Status refused = startcheck::prepare(second, folder.path());
    QVERIFY(!refused.ok());
    QVERIFY2(refused.error().contains(QStringLiteral("ya está abierto")), qPrintable(refused.error()));
    QVERIFY(running.held());
}

void TestStartFiles::failedStartLeavesNoLock()
{
    GameFolder folder;
    QVERIFY(folder.ok());
    db::close();
    QVERIFY(spoil(folder.file(QStringLiteral("balonmano.mdb")), Spoil::NotDatabase, {}));
    GameLock lock;
    QVERIFY(!startcheck::prepare(lock, folder.path()).ok());
    // A start that fails on the files must remove the lock file it made.
    QVERIFY(!QFile::exists(folder.file(GameLock::fileName())));
    // So the player who mends the file is not then told the game is open.
    QVERIFY(QFile::remove(folder.file(QStringLiteral("balonmano.mdb"))));
    // The career is mended by copying the pristine copy over it, and the same lock object is used
    // again for the retry.
    QVERIFY(QFile::copy(folder.file(QStringLiteral("balonmanoX.mdb")), folder.file(QStringLiteral("balonmano.mdb"))));
    const Status mended = startcheck::prepare(lock, folder.path());
    QVERIFY2(mended.ok(), qPrintable(mended.error()));
}

void TestStartFiles::lockOfAKilledGameIsTakenOver()
{
    GameFolder folder;
    QVERIFY(folder.ok());
    // Another process takes the lock, as a running game does, and is then killed.
    QProcess game;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QLatin1String(kHoldLock), folder.path());
    game.setProcessEnvironment(env);
    // Starts this same executable with no arguments; main sees the variable and holds the folder's
    // lock instead of running tests.
    game.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(game.waitForStarted());
    // Waits up to 30 seconds for the child to report; "held" means it acquired the lock.
    QVERIFY(game.waitForReadyRead(30000));
    QCOMPARE(game.readLine().trimmed(), QByteArray("held"));

    GameLock mine;
    const Status refused = mine.acquire(folder.path());
    QVERIFY(!refused.ok());
    QVERIFY(refused.error().contains(QStringLiteral("ya está abierto")));

    // Killing the child skips its release, so the lock file stays in the folder, as the next check
    // confirms.
    game.kill();
    QVERIFY(game.waitForFinished());
    QVERIFY(QFile::exists(folder.file(GameLock::fileName())));
    // Acquiring succeeds although the lock file exists, so a lock left by a dead process does not
    // block the folder.
    const Status taken = mine.acquire(folder.path());
    QVERIFY2(taken.ok(), qPrintable(taken.error()));
    QVERIFY(mine.held());
}

// Run with DORU_HOLD_GAME_LOCK naming a folder, the test is a game that holds
// that folder until it is killed.
int main(int argc, char **argv)
{
    // Read before anything else so the child never enters the test runner.
    const QString holdFolder = qEnvironmentVariable(kHoldLock);
    QCoreApplication app(argc, argv);
    if (!holdFolder.isEmpty()) {
        GameLock lock;
        std::puts(lock.acquire(holdFolder).ok() ? "held" : "refused");
        // Flushed at once because stdout to a pipe is buffered, and the parent is waiting for this
        // line.
        std::fflush(stdout);
        // Waits for the kill; should the test die first, its closed pipe ends
        // the wait, and the lock is still left behind as a killed game leaves it.
        std::getchar();
        // _Exit skips destructors, so GameLock never releases and its lock file stays behind.
        std::_Exit(0);
    }
    TestStartFiles test;
    // Without the variable, the tests run normally with the command-line arguments.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startfiles.moc"
