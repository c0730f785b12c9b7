#pragma once

// Makes one kind of statement fail on the game's connection, to show what a
// handler leaves behind when the database lets it down half-way.

#include "gamedb.h"

#include <QSqlDriver>
#include <QString>

#include <sqlite3.h>

namespace failing {

inline sqlite3 *handle()
{
    if (!db::isOpen())
        return nullptr;
    const QVariant v = db::connection().driver()->handle();
    return v.isValid() ? *static_cast<sqlite3 *const *>(v.data()) : nullptr;
}

// Every statement that reads `table.column` fails to prepare from now on.
inline void denyRead(const QString &table, const QString &column)
{
    struct Target {
        QByteArray table, column;
    };
    static Target target;
    target = {table.toUtf8(), column.toUtf8()};
    sqlite3 *h = handle();
    if (!h)
        return;
    sqlite3_set_authorizer(
        h,
        [](void *, int action, const char *t, const char *c, const char *, const char *) {
            if (action == SQLITE_READ && t && c && qstricmp(t, target.table.constData()) == 0
                && qstricmp(c, target.column.constData()) == 0)
                return SQLITE_DENY;
            return SQLITE_OK;
        },
        nullptr);
}

// Every `event` ("insert", "update", "delete") on `table` is refused.
inline Status refuse(const QString &event, const QString &table)
{
    return Status::from(db::exec(QStringLiteral("create temp trigger refuse_%1_%2 before %1 on %2 "
                                                "begin select raise(abort, 'rechazado por la prueba'); end")
                                     .arg(event, table)));
}

} // namespace failing
