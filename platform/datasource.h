#pragma once

#include "rows.h"

#include <QObject>
#include <QString>
#include <QVariantList>

namespace platform {

// The rows behind a screen's grids, lists and combos. It finds the database
// through the data-link file, which must lead to the database the game has
// open, and reads every row of its query at once: it keeps no statement open,
// so the connection may be closed (a database reset) at any time.
class DataSource : public QObject {
    Q_OBJECT

public:
    explicit DataSource(QObject *parent = nullptr);

    // Empty: the program folder's handball.udl.
    void setLinkFile(const QString &path);
    QString linkFile() const;

    // Takes effect at the next refresh().
    void setRecordSource(const QString &sql, const QVariantList &values = {});
    const QString &recordSource() const { return m_sql; }

    // Reads the rows afresh; false (with no rows and lastError() saying why,
    // in Spanish) when the link or the query fails. Emits refreshed() either way.
    bool refresh();
    // Reads the rows afresh as refresh() does, but shows them (refreshed())
    // only when they differ from the rows held: a view of rows that nothing
    // changed keeps its cursor and pick, and a screen reader hears nothing.
    // True when the rows were shown anew.
    bool refreshIfChanged();

    const Rows &rows() const { return m_rows; }
    const QString &lastError() const { return m_lastError; }

signals:
    void refreshed();

private:
    QString load();

    QString m_linkFile;
    QString m_sql;
    QVariantList m_values;
    Rows m_rows;
    QString m_lastError;
};

} // namespace platform
