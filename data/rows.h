#pragma once

#include <QSqlRecord>
#include <QVariant>
#include <vector>

// The rows a select returned, all read at once, so the count is exact and no
// statement stays open on the connection. Fields are found by name (letter
// case ignored) or by position.
class Rows {
public:
    Rows() = default;
    explicit Rows(std::vector<QSqlRecord> rows) : m_rows(std::move(rows)) {}

    int count() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }
    const QSqlRecord &at(int row) const { return m_rows.at(size_t(row)); }

    QVariant value(int row, const QString &column) const { return at(row).value(column); }
    QVariant value(int row, int position) const { return at(row).value(position); }
    // First row's field, or an invalid QVariant when there is no row.
    QVariant first(const QString &column) const { return isEmpty() ? QVariant() : value(0, column); }
    QVariant first(int position) const { return isEmpty() ? QVariant() : value(0, position); }

    std::vector<QSqlRecord>::const_iterator begin() const { return m_rows.begin(); }
    std::vector<QSqlRecord>::const_iterator end() const { return m_rows.end(); }

    // The same records, field by field and value by value, in the same order.
    bool operator==(const Rows &other) const { return m_rows == other.m_rows; }

private:
    std::vector<QSqlRecord> m_rows;
};
