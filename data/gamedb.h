#pragma once

#include "outcome.h"
#include "rows.h"

#include <QMap>
#include <QSqlDatabase>
#include <QStringList>
#include <QString>
#include <QVariantList>
#include <functional>

// The one connection to the game database, shared by every screen and every
// step of the game. Every value reaches SQL as a bound parameter.
namespace db {

// The folder the game's files live in: the executable's folder, unless a
// test points it elsewhere.
QString programFolder();
void setProgramFolder(const QString &folder);

QString careerFile();   // balonmano.mdb
QString pristineFile(); // balonmanoX.mdb
QString linkFile();     // handball.udl

// Reads a database file without writing anything beside it or in it: the
// file must be one of ours (SQLite) and pass SQLite's quick check. Gives the
// columns of every table, keyed by the table's name in lower case.
Outcome<QMap<QString, QStringList>> inspectFile(const QString &path);

// Opens the career file of the program folder (which must exist).
Status open();
// Opens a given file; `create` allows a new empty file (the generator).
Status openFile(const QString &path, bool create = false);
void close();
bool isOpen();

// Runs `hook` right after each commit of the game's connection has reached
// the career file (its write-ahead log, synced): an outermost unit or a lone
// statement that changed something. Savepoints inside a unit and transactions
// that wrote nothing never call it. The season driver uses it to stop at an
// exact commit; an empty function removes it, and costs nothing while unset.
void setCommitHook(std::function<void()> hook);
QString openFileName();
QSqlDatabase connection();

// Registers UNICASE and the case-blind like/upper/lower on a connection of
// its own (the stored schema's indexes cannot be read without them).
bool installTextFunctions(const QSqlDatabase &database);

Outcome<Rows> select(const QString &sql, const QVariantList &values = {});
// Runs any other statement; gives the number of rows it changed.
Outcome<int> exec(const QString &sql, const QVariantList &values = {});
// The first field of the first row; an invalid QVariant when no row came back.
Outcome<QVariant> scalar(const QString &sql, const QVariantList &values = {});
// The exact number of rows a query returns.
Outcome<int> count(const QString &sql, const QVariantList &values = {});

bool fitsWhole16(qint64 value);

// A unit of work: everything run while it is open is applied together or not
// at all. Units nest (savepoints), so a modal screen opened inside a handler
// can run its own.
class Unit {
public:
    Unit();
    ~Unit();
    Unit(const Unit &) = delete;
    Unit &operator=(const Unit &) = delete;

    bool started() const { return m_started; }
    const QString &error() const { return m_error; }
    Status commit();
    void rollback();

private:
    QString m_name;
    bool m_started = false;
    bool m_open = false;
    bool m_outermost = false;
    QString m_error;
};

// Runs `body` in a unit: committed when it succeeds, rolled back otherwise.
template <typename Body>
Status inUnit(Body body)
{
    Unit unit;
    if (!unit.started())
        return Status::failure(unit.error());
    Status result = body();
    if (!result) {
        unit.rollback();
        return result;
    }
    return unit.commit();
}

} // namespace db
