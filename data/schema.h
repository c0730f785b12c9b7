#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The tables of the game database, column by column and in their stored
// order. The order matters: whole rows are inserted by position and a few
// readers take fields by position.
namespace schema {

enum class ColumnType {
    Whole,   // signed 32-bit
    Whole16, // signed 16-bit: a value outside the range is refused
    Text,    // short text of at most TextLimit characters
    Date,    // ISO yyyy-MM-dd
    YesNo    // 0 or 1
};

// The longest text a text column holds. Boxes that feed text columns take
// no more, so no typed text ever reaches a statement that would refuse it.
inline constexpr int TextLimit = 254;

struct Column {
    QString name;
    ColumnType type;
};

struct Table {
    QString name;
    std::vector<Column> columns;
    QString key;          // empty: the table has no key
    QStringList unique;   // further columns whose values must not repeat
    QStringList indexed;  // columns most reads look rows up by
};

const std::vector<Table> &tables();
const Table *table(const QString &name);

// The CREATE TABLE statements, one per table, in the order of tables(), then
// the CREATE INDEX statements of the indexed columns.
// They name no collation or function of the game's own: the files open in
// any SQLite tool. Statements that compare text ignoring letter case say so
// themselves ("= ? collate UNICASE", "like"), on the game's connection.
QStringList createStatements();

// A column name as SQL must write it (brackets where it holds a blank or is a keyword).
QString quoted(const QString &column);

} // namespace schema
