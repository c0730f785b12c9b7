/*
 * Checks the game folder and its two database files before anything writes, and runs the start.
 * checkFiles goes from the cheapest check to the most costly. It first looks for both files, then
 * for a folder it may write in, then reads each file's tables and columns against
 * schema::tables(), and only then asks whether the career file may be written. The first problem
 * found comes back as a Spanish message with a remedy. prepare puts the folder check and the game
 * lock around those checks. openCareer then opens the database and discards any career left in it,
 * undoing the open and the lock on any failure.
 */
#include "startcheck.h"

#include "gamedb.h"
#include "gamelock.h"
#include "reset.h"
#include "schema.h"

#include <QDir>
#include <QFileInfo>

namespace startcheck {

namespace {

// Both names are file names inside the program folder, joined to it with QDir::filePath.
const QString kCareer = QStringLiteral("balonmano.mdb");
const QString kPristine = QStringLiteral("balonmanoX.mdb");

// The absolute path with the platform's own separators, as every message shows it.
QString shown(const QString &path) { return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()); }

// The owner's read-only mark counts even for an administrator, whom the
// system would let write anyway: the player asked for the file to be left alone.
bool writable(const QString &path)
{
    const QFileInfo info(path);
    return info.isWritable() && info.permissions().testFlag(QFileDevice::WriteOwner);
}

QString careerRemedy()
{
    return QStringLiteral("Para empezar de nuevo, sustituya ese archivo por una copia de balonmanoX.mdb, "
                          "de la misma carpeta, con el nombre balonmano.mdb, o vuelva a instalar el juego.");
}

QString pristineRemedy()
{
    return QStringLiteral("Vuelva a instalar el juego para recuperar balonmanoX.mdb, "
                          "la copia original de la base de datos.");
}

// An empty Status is the passing result. A failure names the folder and both ways out.
Status folderWritable(const QString &folder)
{
    if (writable(folder))
        return {};
    return Status::failure(
        QStringLiteral("La carpeta del juego %1 es de sólo lectura, y el juego guarda en ella la partida (balonmano.mdb).\n\n"
                       "Dé permiso de escritura en esa carpeta o copie el juego a otra carpeta y ábralo desde allí.")
            .arg(shown(folder)));
}

// Every table and column the game reads must be there; more is harmless.
QString missingFromSchema(const QMap<QString, QStringList> &found, const QString &path)
{
    // Tables are looked up by their lower-case names, the form the map from db::inspectFile is
    // searched in. Columns are matched ignoring case. Only the first table with a gap is reported,
    // but with every column it lacks, e.g. "faltan las columnas Goles, Partidos".
    for (const schema::Table &table : schema::tables()) {
        const auto it = found.constFind(table.name.toLower());
        if (it == found.constEnd())
            return QStringLiteral("A la base de datos %1 le falta la tabla %2: no es de esta versión del juego.")
                .arg(shown(path), table.name);
        QStringList missing;
        for (const schema::Column &column : table.columns)
            if (!it->contains(column.name, Qt::CaseInsensitive))
                missing << column.name;
        if (!missing.isEmpty())
            return QStringLiteral("A la tabla %1 de la base de datos %2 le %3 %4: no es de esta versión del juego.")
                .arg(table.name, shown(path),
                     missing.size() == 1 ? QStringLiteral("falta la columna") : QStringLiteral("faltan las columnas"),
                     missing.join(QStringLiteral(", ")));
    }
    return {};
}

Status usable(const QString &path, const QString &remedy)
{
    const auto looked = db::inspectFile(path);
    // An unreadable file reports the reader's own message, then a blank line, then the remedy for
    // that file.
    if (!looked)
        return Status::failure(looked.error() + QStringLiteral("\n\n") + remedy);
    if (const QString missing = missingFromSchema(looked.value(), path); !missing.isEmpty())
        return Status::failure(missing + QStringLiteral("\n\n") + remedy);
    return {};
}

} // namespace

Status checkFiles(const QString &folder)
{
    const QDir dir(folder);
    const QString career = dir.filePath(kCareer);
    const QString pristine = dir.filePath(kPristine);
    const bool haveCareer = QFileInfo(career).isFile();
    const bool havePristine = QFileInfo(pristine).isFile();

    // Presence is decided first and per case, so each missing file gets its own remedy. When both
    // are missing there is one message, and a missing pristine copy is reported before a missing
    // career file.
    if (!haveCareer && !havePristine)
        return Status::failure(
            QStringLiteral("Faltan los dos archivos de la base de datos del juego, balonmano.mdb y balonmanoX.mdb, "
                           "en la carpeta %1.\n\nVuelva a instalar el juego.")
                .arg(shown(folder)));
    // Without the pristine copy leaving could not discard the career, and the
    // next one would start where this one stopped.
    if (!havePristine)
        return Status::failure(
            QStringLiteral("Falta el archivo %1, la copia original de la base de datos con la que empieza cada partida.\n\n")
                .arg(shown(pristine))
            + pristineRemedy());
    if (!haveCareer)
        return Status::failure(
            QStringLiteral("Falta el archivo %1, la base de datos de la partida.\n\n"
                           "Copie balonmanoX.mdb, de la misma carpeta, con el nombre balonmano.mdb, o vuelva a instalar el juego.")
                .arg(shown(career)));
    // The folder is checked before either file is read, so a read-only folder is reported even
    // when the files would also fail.
    if (Status s = folderWritable(folder); !s)
        return s;
    // The pristine copy first: it is what the career's remedy copies.
    if (Status s = usable(pristine, pristineRemedy()); !s)
        return s;
    if (Status s = usable(career, careerRemedy()); !s)
        return s;
    // Write permission on the career file is asked last, so a file that is both damaged and
    // read-only reports the damage.
    if (!writable(career))
        return Status::failure(
            QStringLiteral("El archivo %1 es de sólo lectura, y el juego necesita escribir en él la partida.\n\n"
                           "Quite la marca de sólo lectura de ese archivo (o dé permiso de escritura) y vuelva a abrir el juego.")
                .arg(shown(career)));
    return {};
}

Status prepare(GameLock &lock, const QString &folder)
{
    // The lock is a file of its own in the folder, so the folder is looked at first.
    if (Status s = folderWritable(folder); !s)
        return s;
    // The lock is taken only after the folder check, since its file lives in that folder.
    if (Status s = lock.acquire(folder); !s)
        return s;
    Status files = checkFiles(folder);
    // The lock is kept only when every file passes. Otherwise it is released, so the next try can
    // take it.
    if (!files)
        lock.release();
    return files;
}

Outcome<bool> openCareer(GameLock &lock)
{
    Status opened = prepare(lock, db::programFolder());
    if (opened)
        opened = db::open();
    // Each step runs only when the one before it succeeded, and the first error travels on as the
    // result's failure.
    Outcome<bool> discarded = opened ? db::discardLeftCareer() : Outcome<bool>::failure(opened.error());
    // On any failure, whatever is open is closed and the lock is let go. On success both stay held
    // for the game.
    if (!discarded) {
        db::close();
        lock.release();
    }
    return discarded;
}

} // namespace startcheck
