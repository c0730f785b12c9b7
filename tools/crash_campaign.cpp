// Kills the season driver with SIGKILL right after chosen commits, again and
// again, and proves that every kill leaves a whole career: after each one the
// file passes SQLite's integrity check and the game's rules at the unit the
// driver stopped in, the driver takes the career up again, and each career
// ends with exactly the database an unbroken run of the same seed leaves.
// Every kill is drawn from the campaign's seed, so any of them can be repeated.
// Since the driver takes a career up again from the killed file itself, the
// game's own start is tried on a copy of each killed file: a career left by a
// killed run cannot go on in the game, and the start must leave the copy with
// exactly the rows of the pristine database.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include "gamedb.h"
#include "gamelock.h"
#include "startcheck.h"

#include <sqlite3.h>

#include <csignal>
#include <random>

namespace {

// What one driver run left. killed is set on a crash exit, which on Unix is death by any signal.
// When the program cannot start, exit is -1 and err holds QProcess's reason, and run counts that
// as a failure.
struct Run {
    bool killed = false;
    int exit = 0;
    QString out, err;
};

// Plays careers one after another: first an unbroken reference run, then kill, check and resume
// cycles in a folder of their own until the career finishes. The first failure stops the whole
// campaign. Every choice comes from m_rng in a fixed order, and some choices depend on the commit
// counts the reference prints, so a seed repeats its kills as long as the driver repeats its runs.
class Campaign {
public:
    // out is held by reference and must outlive the campaign; m_seed is kept only for the report.
    Campaign(QString driver, QString pristine, QString work, quint64 seed, int seasons, QTextStream &out)
        : m_driver(std::move(driver)), m_pristine(std::move(pristine)), m_work(std::move(work)), m_rng(seed),
          m_seed(seed), m_seasons(seasons), m_out(out)
    {
    }

    // Gives the number of failures.
    int run(int kills);

private:
    Run drive(const QStringList &arguments);
    QString integrity(const QString &file);
    QByteArray contents(const QString &file, QString &error);
    QString startOnCopy(const QString &killedDir);
    void failure(const QString &what, const QStringList &arguments, const Run &r);
    // Uniform from 1 to n, both included. The distribution's algorithm is left to the standard
    // library, so a seed repeats its draws only on the same library.
    int draw(int n) { return int(std::uniform_int_distribution<int>(1, n)(m_rng)); }

    QString m_driver, m_pristine, m_work;
    std::mt19937_64 m_rng;
    quint64 m_seed;
    int m_seasons;
    QTextStream &m_out;
    int m_failures = 0;
    // Numbers careers from 1 and names their referenciaN and carreraN folders.
    int m_careers = 0;
    // Kills per unit kind; being a QMap, it lists the kinds sorted in the report.
    QMap<QString, int> m_spread;
    // Digest of the pristine rows, taken at the start of run and compared by startOnCopy.
    QByteArray m_pristineRows;
};

Run Campaign::drive(const QStringList &arguments)
{
    QProcess p;
    p.start(m_driver, arguments);
    Run r;
    if (!p.waitForStarted(-1)) {
        r.exit = -1;
        r.err = p.errorString();
        return r;
    }
    p.waitForFinished(-1);
    // Any signal counts here, not only the driver's own SIGKILL, so run also looks for the
    // driver's notice in err.
    r.killed = p.exitStatus() == QProcess::CrashExit;
    r.exit = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// SQLite's own full check, on a connection of its own with the plain C API.
QString Campaign::integrity(const QString &file)
{
    sqlite3 *h = nullptr;
    // Opened read-write without create, so a missing file is an open error instead of a new empty
    // database; contents opens files the same way.
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        const QString why = QString::fromUtf8(sqlite3_errmsg(h));
        sqlite3_close(h);
        return why;
    }
    sqlite3_stmt *st = nullptr;
    QStringList found;
    if (sqlite3_prepare_v2(h, "pragma integrity_check", -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW)
            found << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    else
        found << QString::fromUtf8(sqlite3_errmsg(h));
    sqlite3_finalize(st);
    sqlite3_close(h);
    // Only exactly {ok} passes; any other rows are joined into the reason.
    return found == QStringList{QStringLiteral("ok")} ? QString() : found.join(QStringLiteral("; "));
}

// Every row of every table, in key order, as one digest.
QByteArray Campaign::contents(const QString &file, QString &error)
{
    sqlite3 *h = nullptr;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        error = QString::fromUtf8(sqlite3_errmsg(h));
        sqlite3_close(h);
        return {};
    }
    QStringList tables;
    sqlite3_stmt *st = nullptr;
    // Sorted by name, so creation order does not matter. SQLite's own tables of type table, such
    // as sqlite_sequence when present, are hashed too.
    sqlite3_prepare_v2(h, "select name from sqlite_schema where type='table' order by name", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        tables << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    for (const QString &t : tables) {
        const QByteArray sql = "select * from \"" + t.toUtf8() + "\" order by rowid";
        // A failed prepare stops the walk with error set, and callers then ignore the digest.
        if (sqlite3_prepare_v2(h, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
            error = QString::fromUtf8(sqlite3_errmsg(h));
            break;
        }
        // The table name goes in before its rows, so an empty table still counts and a row moved
        // between tables changes the digest.
        hash.addData(t.toUtf8());
        while (sqlite3_step(st) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                // Each value adds its type code, its bytes and a bar. The code tells integer 5
                // from text 5: both give the byte 5, but with codes 1 and 3. The bar tells values
                // ab, c from a, bc. A NULL adds code 5, no bytes and the bar.
                hash.addData(QByteArray::number(sqlite3_column_type(st, c)));
                hash.addData(QByteArrayView(reinterpret_cast<const char *>(sqlite3_column_blob(st, c)),
                                            sqlite3_column_bytes(st, c)));
                hash.addData("|");
            }
        sqlite3_finalize(st);
    }
    sqlite3_close(h);
    return hash.result();
}

// The game's start on a copy of the killed folder, as a player would start
// the game after the kill: what went wrong, or empty.
QString Campaign::startOnCopy(const QString &killedDir)
{
    // The copy sits next to the killed folder; any copy left by an earlier kill is removed first.
    const QString copyDir = killedDir + QStringLiteral("-arranque");
    QDir(copyDir).removeRecursively();
    QDir().mkpath(copyDir);
    // The career file goes with its WAL and shared-memory files, which may hold commits not yet in
    // the main file, and with balonmanoX.mdb. Absent files are skipped, but a failed copy is
    // reported.
    for (const char *name : {"balonmano.mdb", "balonmano.mdb-wal", "balonmano.mdb-shm", "balonmanoX.mdb"}) {
        const QString from = QDir(killedDir).filePath(QLatin1String(name));
        if (QFile::exists(from) && !QFile::copy(from, QDir(copyDir).filePath(QLatin1String(name))))
            return QStringLiteral("no se puede copiar %1").arg(from);
    }
    // Points the game's database layer at the copy, so the killed folder the driver resumes from
    // stays untouched.
    db::setProgramFolder(copyDir);
    GameLock lock;
    // An error means the start failed, false that it kept the career, true that it threw it away;
    // only true passes.
    const Outcome<bool> discarded = startcheck::openCareer(lock);
    // Closed, released and reset before the result is judged, so the digest below and the next
    // call start from a closed, unset state.
    db::close();
    lock.release();
    db::setProgramFolder(QString());
    if (!discarded)
        return QStringLiteral("el juego no arranca sobre la copia: %1").arg(discarded.error());
    if (!discarded.value())
        return QStringLiteral("el juego no descarta la carrera de la copia");
    QString error;
    const QByteArray rows = contents(QDir(copyDir).filePath(QStringLiteral("balonmano.mdb")), error);
    // The copy is removed only here; the early returns above leave it in place.
    QDir(copyDir).removeRecursively();
    if (!error.isEmpty())
        return error;
    return rows == m_pristineRows ? QString() : QStringLiteral("la copia no queda con las filas de la base original");
}

void Campaign::failure(const QString &what, const QStringList &arguments, const Run &r)
{
    ++m_failures;
    // The arguments are joined unquoted with single spaces. The driver's error output follows,
    // with each line indented.
    m_out << "FALLO: " << what << "\n  " << m_driver << ' ' << arguments.join(u' ') << '\n';
    if (!r.err.trimmed().isEmpty())
        m_out << "  " << r.err.trimmed().replace(u'\n', QStringLiteral("\n  ")) << '\n';
    m_out.flush();
}

int Campaign::run(int kills)
{
    int done = 0;
    QString pristineError;
    // If the pristine file cannot be read, no career runs and 1 is returned without touching
    // m_failures.
    m_pristineRows = contents(m_pristine, pristineError);
    if (!pristineError.isEmpty()) {
        m_out << "FALLO: no se puede leer la base original: " << pristineError << Qt::endl;
        return 1;
    }
    while (done < kills) {
        ++m_careers;
        // Drawn left to right, since a braced list evaluates in order: club 1 to 16, driver seed 1
        // to 1000000, friendlies draw(6) minus 1 (so 0 to 5), and bids si or no at even odds.
        // Orders are always on.
        const QStringList career = {QStringLiteral("--club"),       QString::number(draw(16)),
                                    QStringLiteral("--seed"),       QString::number(draw(1000000)),
                                    QStringLiteral("--seasons"),    QString::number(m_seasons),
                                    QStringLiteral("--friendlies"), QString::number(draw(6) - 1),
                                    QStringLiteral("--bids"),       draw(2) == 1 ? QStringLiteral("si") : QStringLiteral("no"),
                                    QStringLiteral("--orders"),     QStringLiteral("--pristine"),
                                    m_pristine};
        const QString refDir = QDir(m_work).filePath(QStringLiteral("referencia%1").arg(m_careers));
        const QString workDir = QDir(m_work).filePath(QStringLiteral("carrera%1").arg(m_careers));

        // The unbroken run: what every resumed run must end with, and how
        // many commits each kind of unit makes.
        const QStringList refArgs = QStringList(career) << QStringLiteral("--work") << refDir << QStringLiteral("--commits");
        const Run ref = drive(refArgs);
        // A bad reference breaks the outer loop, ending the campaign with fewer kills than asked.
        if (ref.killed || ref.exit != 0) {
            failure(QStringLiteral("la ejecución sin paradas no termina bien"), refArgs, ref);
            break;
        }
        QMap<QString, int> commits;
        // mid(8) drops the label Commits:, and the rest splits into name=count pairs: Commits:
        // carrera=1 k=40 gives carrera 1 and k 40.
        for (const QString &line : ref.out.split(u'\n'))
            if (line.startsWith(QLatin1String("Commits:")))
                for (const QString &pair : line.mid(8).split(u' ', Qt::SkipEmptyParts))
                    commits.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1).toInt());
        // Kinds that committed at least once, kept in the map's sorted order so a given draw
        // always maps to the same kind; carrera is drawn apart.
        QStringList kinds;
        for (auto it = commits.cbegin(); it != commits.cend(); ++it)
            if (it.value() > 0 && it.key() != QLatin1String("carrera"))
                kinds << it.key();
        QString error;
        const QByteArray wanted = contents(QDir(refDir).filePath(QStringLiteral("balonmano.mdb")), error);
        if (kinds.isEmpty() || !error.isEmpty()) {
            failure(QStringLiteral("no se puede leer la referencia: %1").arg(error), refArgs, ref);
            break;
        }

        bool fresh = true;
        for (;;) {
            QStringList args = QStringList(career) << QStringLiteral("--work") << workDir;
            if (!fresh)
                args << QStringLiteral("--resume");
            QString kind;
            // Once all kills are made, the last run gets no kill point and just finishes the
            // career.
            if (done < kills) {
                // The career's own start can only be hit once, on a fresh run.
                kind = fresh && draw(kinds.size() + 1) == 1 ? QStringLiteral("carrera") : kinds.at(draw(int(kinds.size())) - 1);
                // carrera is hit at its only commit. Any other kind is hit at a commit from 1 to a
                // third of its reference count, rounded up and at least 1: 40 commits give
                // (40+2)/3 = 14, so 1 to 14.
                const int n = kind == QLatin1String("carrera") ? 1 : draw(std::max(1, (commits.value(kind) + 2) / 3));
                args << QStringLiteral("--kill-in") << kind << QStringLiteral("--kill-at-commit") << QString::number(n);
            }
            const Run r = drive(args);
            // Not killed: either no kill was asked or its commit was never reached. Either way the
            // career ends with this run.
            if (!r.killed) {
                if (r.exit != 0) {
                    failure(QStringLiteral("el piloto termina con el código %1").arg(r.exit), args, r);
                    break;
                }
                const QByteArray got = contents(QDir(workDir).filePath(QStringLiteral("balonmano.mdb")), error);
                if (got != wanted)
                    failure(QStringLiteral("la carrera reanudada no acaba igual que la ejecución sin paradas%1")
                                .arg(error.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(error)),
                            args, r);
                break;
            }
            // Without the driver's own Parada forzada notice, the death was not the one asked for.
            if (!r.err.contains(QLatin1String("Parada forzada"))) {
                failure(QStringLiteral("el piloto murió sin que se le parase"), args, r);
                break;
            }
            // Counted before the checks, so a kill that fails them still shows in the report.
            ++done;
            fresh = false;
            m_spread[kind] += 1;
            if (const QString bad = integrity(QDir(workDir).filePath(QStringLiteral("balonmano.mdb"))); !bad.isEmpty()) {
                failure(QStringLiteral("integrity_check: %1").arg(bad), args, r);
                break;
            }
            // --check changes nothing, so the next resume finds the file exactly as the kill left
            // it.
            const QStringList checkArgs = QStringList(career)
                << QStringLiteral("--work") << workDir << QStringLiteral("--resume") << QStringLiteral("--check");
            const Run c = drive(checkArgs);
            if (c.killed || c.exit != 0) {
                failure(QStringLiteral("las reglas no se cumplen tras la parada en %1").arg(kind), args, c);
                break;
            }
            if (const QString bad = startOnCopy(workDir); !bad.isEmpty()) {
                failure(QStringLiteral("tras la parada en %1, %2").arg(kind, bad), args, r);
                break;
            }
        }
    }
    m_out << "Campaña de paradas (semilla " << m_seed << "): " << done << " paradas en " << m_careers
          << " carreras de " << m_seasons << " temporada(s), " << m_failures << " fallos\n";
    m_out << "Paradas por clase de unidad:";
    for (auto it = m_spread.cbegin(); it != m_spread.cend(); ++it)
        m_out << ' ' << it.key() << '=' << it.value();
    m_out << Qt::endl;
    return m_failures;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Mata al piloto de temporadas en commits elegidos y comprueba cada parada."));
    const QCommandLineOption kills(QStringLiteral("kills"), QStringLiteral("Paradas en total."), QStringLiteral("n"), QStringLiteral("100"));
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("Semilla de la campaña."), QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption seasons(QStringLiteral("seasons"), QStringLiteral("Temporadas de cada carrera."), QStringLiteral("n"), QStringLiteral("2"));
    const QCommandLineOption driver(QStringLiteral("driver"), QStringLiteral("El piloto de temporadas."), QStringLiteral("fichero"),
                                    QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("season_driver")));
    const QCommandLineOption pristine(QStringLiteral("pristine"), QStringLiteral("Base de datos original."), QStringLiteral("fichero"),
                                      QStringLiteral(GAME_DIR "/balonmanoX.mdb"));
    const QCommandLineOption work(QStringLiteral("work"), QStringLiteral("Carpeta de trabajo (una temporal si no se da)."),
                                  QStringLiteral("carpeta"));
    p.addOptions({kills, seed, seasons, driver, pristine, work});
    p.addHelpOption();
    p.process(app);
    bool ok1 = false, ok2 = false, ok3 = false;
    const int k = p.value(kills).toInt(&ok1);
    const quint64 s = p.value(seed).toULongLong(&ok2);
    const int n = p.value(seasons).toInt(&ok3);
    // Kills and seasons must be at least 1, while any unsigned 64-bit seed, 0 included, is
    // accepted. A bad value exits with 64.
    if (!ok1 || !ok2 || !ok3 || k < 1 || n < 1) {
        err << "--kills y --seasons deben ser enteros de 1 en adelante y --seed un entero" << Qt::endl;
        return 64;
    }
    // Used only without --work; it and every career folder in it are removed when main returns.
    QTemporaryDir scratch;
    const QString folder = p.isSet(work) ? p.value(work) : scratch.path();
    QDir().mkpath(folder);
    Campaign campaign(p.value(driver), p.value(pristine), folder, s, n, out);
    return campaign.run(k) == 0 ? 0 : 1;
}
