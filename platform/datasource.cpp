/*
 * Runs a stored query against the game's open database, after checking that the data-link file
 * leads to that same file. refresh() always emits refreshed(). refreshIfChanged() loads again and
 * emits only when the rows or the error text differ from what was held. load() fills m_rows and
 * returns the error text, empty on success.
 */
#include "datasource.h"

#include "datalink.h"
#include "gamedb.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

namespace platform {

DataSource::DataSource(QObject *parent) : QObject(parent) {}

void DataSource::setLinkFile(const QString &path) { m_linkFile = path; }

QString DataSource::linkFile() const { return m_linkFile.isEmpty() ? db::linkFile() : m_linkFile; }

void DataSource::setRecordSource(const QString &sql, const QVariantList &values)
{
    m_sql = sql;
    m_values = values;
}

bool DataSource::refresh()
{
    // Cleared first, so a failing load leaves no rows from the last run.
    m_rows = Rows();
    m_lastError = load();
    emit refreshed();
    return m_lastError.isEmpty();
}

bool DataSource::refreshIfChanged()
{
    // The held rows are moved out before load() writes straight into m_rows, so old rows can be
    // compared with new.
    const Rows held = std::exchange(m_rows, Rows());
    const QString heldError = std::exchange(m_lastError, load());
    if (m_rows == held && m_lastError == heldError)
        return false;
    emit refreshed();
    return true;
}

// Reads the rows into m_rows; gives the error text, empty on success.
QString DataSource::load()
{
    // An empty query is no error: the source simply has no rows.
    if (m_sql.trimmed().isEmpty())
        return {};
    const QString link = linkFile();
    const Outcome<QString> target = datalink::databaseFile(link);
    if (!target)
        return target.error();
    const QString shownTarget = QDir::toNativeSeparators(target.value());
    // For a missing file this path is empty. It resolves links, so two paths to one file compare
    // equal.
    const QString canonicalTarget = QFileInfo(target.value()).canonicalFilePath();
    if (canonicalTarget.isEmpty())
        return QStringLiteral("El enlace de datos %1 lleva a %2, que no existe.")
            .arg(QDir::toNativeSeparators(link), shownTarget);
    if (!db::isOpen())
        return QStringLiteral("La base de datos del juego no está abierta.");
    // The grids must show the game's own data: a link to another copy of the
    // database would show rows the game never changes.
    const QString canonicalOpen = QFileInfo(db::openFileName()).canonicalFilePath();
    if (canonicalTarget != canonicalOpen)
        return QStringLiteral("El enlace de datos %1 lleva a %2, y no a la base de datos del juego (%3).")
            .arg(QDir::toNativeSeparators(link), shownTarget, QDir::toNativeSeparators(db::openFileName()));
    Outcome<Rows> rows = db::select(m_sql, m_values);
    if (!rows)
        return rows.error();
    m_rows = rows.value();
    return {};
}

} // namespace platform
