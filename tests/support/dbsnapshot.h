#pragma once

// Every row of every table of the game database, to tell after a handler
// which rows it wrote. Rows are told apart by their rowid.
//
// Beside it, the rows of a few tables as plain text, for a test that only
// asks whether something left them as they were.

#include "gamedb.h"

#include <QMap>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariantList>

#include <initializer_list>

namespace dbsnapshot {

struct Table {
    QStringList columns;
    QMap<qint64, QVariantList> rows;
};
using Snapshot = QMap<QString, Table>;

inline Snapshot take()
{
    Snapshot all;
    QSqlQuery names(db::connection());
    names.exec(QStringLiteral("select name from sqlite_schema where type='table' and name not like 'sqlite%'"));
    while (names.next()) {
        const QString name = names.value(0).toString();
        Table &t = all[name];
        QSqlQuery rows(db::connection());
        rows.setForwardOnly(true);
        rows.exec(QStringLiteral("select rowid, * from \"%1\"").arg(name));
        const QSqlRecord shape = rows.record();
        for (int i = 1; i < shape.count(); ++i)
            t.columns << shape.fieldName(i);
        while (rows.next()) {
            QVariantList values;
            for (int i = 1; i < shape.count(); ++i)
                values << rows.value(i);
            t.rows.insert(rows.value(0).toLongLong(), values);
        }
    }
    return all;
}

struct Change {
    enum Kind { Inserted, Deleted, Updated } kind;
    QString table;
    qint64 rowid = 0;
    QStringList columns; // the columns an update changed
    QVariantList after;  // the row as it stands afterwards (empty when deleted)
    QStringList names;   // the table's columns, in the order of `after`
    QVariant value(const QString &column) const { return after.value(int(names.indexOf(column))); }
    QString describe() const
    {
        const char *what[] = {"inserted", "deleted", "updated"};
        return QStringLiteral("%1 row %2 %3 %4").arg(table).arg(rowid).arg(QLatin1String(what[kind]), columns.join(u','));
    }
};

inline bool same(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a.toString() == b.toString() && a.metaType() == b.metaType();
}

inline QList<Change> changes(const Snapshot &before, const Snapshot &after)
{
    QList<Change> out;
    for (auto t = after.begin(); t != after.end(); ++t) {
        const Table old = before.value(t.key());
        for (auto r = t->rows.begin(); r != t->rows.end(); ++r) {
            if (!old.rows.contains(r.key())) {
                out.append({Change::Inserted, t.key(), r.key(), {}, r.value(), t->columns});
                continue;
            }
            const QVariantList &was = old.rows[r.key()];
            QStringList changed;
            for (int i = 0; i < r->size(); ++i)
                if (i >= was.size() || !same(was[i], r->at(i)))
                    changed << t->columns.value(i);
            if (!changed.isEmpty())
                out.append({Change::Updated, t.key(), r.key(), changed, r.value(), t->columns});
        }
        for (auto r = old.rows.begin(); r != old.rows.end(); ++r)
            if (!t->rows.contains(r.key()))
                out.append({Change::Deleted, t.key(), r.key(), {}, {}, t->columns});
    }
    for (auto t = before.begin(); t != before.end(); ++t)
        if (!after.contains(t.key()))
            out.append({Change::Deleted, t.key(), -1, {QStringLiteral("whole table")}, {}, {}});
    return out;
}

// A table to list as text, and the column that puts its rows in order: the
// rowid, unless a table's own key tells its rows apart better.
struct Listed {
    Listed(const char *table, const char *by = "rowid") : table(table), by(by) {}
    const char *table;
    const char *by;
};

// A line a row, its fields as text joined by '|', table after table as
// given: taken before and after, to compare, where a test wants no more than
// to see that nothing was written.
inline QStringList asText(std::initializer_list<Listed> tables)
{
    QStringList out;
    for (const Listed &t : tables) {
        const QString sql = QStringLiteral("select * from %1 order by %2").arg(QLatin1String(t.table), QLatin1String(t.by));
        for (const QSqlRecord &r : db::select(sql).value()) {
            QStringList f;
            for (int i = 0; i < r.count(); ++i)
                f << r.value(i).toString();
            out << f.join(u'|');
        }
    }
    return out;
}

} // namespace dbsnapshot
