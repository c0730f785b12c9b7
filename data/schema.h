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
    Text,    // short text, under 256 characters, letter case ignored in comparisons
    Date,    // ISO yyyy-MM-dd
    YesNo    // 0 or 1
};

struct Column {
    QString name;
    ColumnType type;
};

struct Table {
    QString name;
    std::vector<Column> columns;
    QString key;          // empty: the table has no key
    QStringList unique;   // further columns whose values must not repeat
};

const std::vector<Table> &tables();
const Table *table(const QString &name);

// The CREATE TABLE statements, one per table, in the order of tables().
QStringList createStatements();

// A column name as SQL must write it (brackets where it holds a blank or is a keyword).
QString quoted(const QString &column);

} // namespace schema
