/*
 * Puts the pristine copy back over the career file, and tells whether the open database holds a
 * career left behind. replaceWithCopy copies to a sibling temporary, removes SQLite's side logs,
 * then renames over the target. restorePristine checkpoints and closes the shared connection
 * around that copy, then reopens it. holdsCareer looks at calendar weeks, then compares the career
 * row with the pristine copy's, read on a separate read-only connection. discardLeftCareer
 * restores only when a career is found, and leaves the shared connection open.
 */
#include "reset.h"

#include "gamedb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>

#include <filesystem>
#include <system_error>

namespace db {

namespace {

// Optional observer given each step name ("copy", "logs", "rename", "done"); while empty,
// replaceStep does nothing.
std::function<void(const char *)> g_replaceStep;

void replaceStep(const char *name)
{
    if (g_replaceStep)
        g_replaceStep(name);
}

} // namespace

void setReplaceStepHook(std::function<void(const char *step)> hook) { g_replaceStep = std::move(hook); }

bool replaceWithCopy(const QString &from, const QString &to)
{
    // Copying beside the target first means only the rename touches the career, so a failed copy
    // leaves the old file whole.
    const QString temporary = to + QStringLiteral(".nueva");
    replaceStep("copy");
    // A temporary left by an earlier interrupted run is removed so the copy can create it afresh.
    QFile::remove(temporary);
    if (!QFile::copy(from, temporary))
        return false;
    QFile(temporary).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    replaceStep("logs");
    // These journal, WAL and shared-memory files belong to the file being replaced; left behind,
    // SQLite could apply them to the new copy.
    for (const char *suffix : {"-journal", "-wal", "-shm"})
        QFile::remove(to + QLatin1String(suffix));
    replaceStep("rename");
    std::error_code ec;
    // The rename replaces an existing target in one step; on error the temporary is deleted and
    // the career file stays as it was.
    std::filesystem::rename(QFile::encodeName(temporary).toStdString(), QFile::encodeName(to).toStdString(), ec);
    if (ec) {
        QFile::remove(temporary);
        return false;
    }
    replaceStep("done");
    return true;
}

bool restorePristine()
{
    const QString pristine = pristineFile();
    const QString career = careerFile();
    if (!QFileInfo(pristine).isFile())
        return false;

    const bool wasOpen = isOpen();
    // The log goes into the file before the copy removes it: a kill between
    // that removal and the rename must leave a whole career, not half of one.
    if (wasOpen)
        select(QStringLiteral("pragma wal_checkpoint(truncate)"));
    // Closed before the file is replaced; it is reopened only when it was open before, whatever
    // the copy's result.
    close();

    const bool replaced = replaceWithCopy(pristine, career);
    if (wasOpen)
        open();
    return replaced;
}

namespace {

const QString kPristineProbe = QStringLiteral("pristina");

// The career row's columns as text, null apart from empty, by column name.
using RowText = QMap<QString, QString>;

RowText rowText(const QSqlRecord &record)
{
    RowText out;
    // A null becomes "<null>" and a value gets a leading "=", so null and empty text differ: null
    // gives "<null>", empty text gives "=".
    for (int i = 0; i < record.count(); ++i)
        out.insert(record.fieldName(i).toLower(),
                   record.isNull(i) ? QStringLiteral("<null>") : QStringLiteral("=") + record.value(i).toString());
    return out;
}

const QString kCareerRow = QStringLiteral("select * from datos_jugador");

// The pristine copy's career row, read on a read-only connection of its own.
Outcome<RowText> pristineCareerRow()
{
    // Stays this failure unless the pristine copy opens and yields a row.
    Outcome<RowText> found = Outcome<RowText>::failure(
        QStringLiteral("No se puede leer la fila de la carrera de la copia original %1.")
            .arg(QDir::toNativeSeparators(pristineFile())));
    {
        // A connection name of its own keeps the probe apart from the game's connection; it is
        // removed after the block, once the handle has gone out of scope.
        QSqlDatabase probe = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kPristineProbe);
        probe.setDatabaseName(QUrl::fromLocalFile(QFileInfo(pristineFile()).absoluteFilePath()).toString(QUrl::FullyEncoded)
                              + QStringLiteral("?mode=ro"));
        probe.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_OPEN_READONLY"));
        if (probe.open() && installTextFunctions(probe)) {
            QSqlQuery row(probe);
            if (row.exec(kCareerRow) && row.next())
                found = rowText(row.record());
        }
        probe.close();
    }
    QSqlDatabase::removeDatabase(kPristineProbe);
    return found;
}

} // namespace

Outcome<bool> holdsCareer()
{
    const Outcome<int> weeks = count(QStringLiteral("select * from calendario"));
    if (!weeks)
        return Outcome<bool>::failure(weeks.error());
    // Any calendar week means a career is under way; only with none is the career row compared.
    if (weeks.value() > 0)
        return true;
    const Outcome<Rows> rows = select(kCareerRow);
    if (!rows)
        return Outcome<bool>::failure(rows.error());
    const Outcome<RowText> pristine = pristineCareerRow();
    if (!pristine)
        return Outcome<bool>::failure(pristine.error());
    // An empty career table gives an empty map, which differs from the pristine row, so it counts
    // as a career.
    const RowText career = rows.value().count() > 0 ? rowText(rows.value().at(0)) : RowText();
    return career != pristine.value();
}

Outcome<bool> discardLeftCareer()
{
    const Outcome<bool> held = holdsCareer();
    // A failure or false is passed back unchanged; only true goes on to restore.
    if (!held || !held.value())
        return held;
    const bool replaced = restorePristine();
    // Reopened here if restorePristine's own reopen did not succeed, before any copy failure is
    // reported.
    if (!isOpen())
        if (Status reopened = open(); !reopened)
            return Outcome<bool>::failure(reopened.error());
    if (!replaced)
        return Outcome<bool>::failure(
            QStringLiteral("La última carrera no se cerró saliendo del juego y no se ha podido descartar: "
                           "no se puede sustituir %1 por una copia de balonmanoX.mdb.\n\n"
                           "Compruebe que queda espacio en el disco y vuelva a abrir el juego.")
                .arg(QDir::toNativeSeparators(careerFile())));
    return true;
}

} // namespace db
