#pragma once

#include "rows.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>

#include <functional>

namespace platform {

// Read-only rows of a data source for the grids, lists and combos: every
// field of the rows, or the chosen fields under their own headers.
class RowsModel : public QAbstractTableModel {
    Q_OBJECT

public:
    struct Column {
        QString field;
        QString header;
    };

    explicit RowsModel(QObject *parent = nullptr);

    void setRows(const Rows &rows);
    const Rows &rows() const { return m_rows; }
    // Empty: every field of the rows, headed by its name.
    void setColumns(const QList<Column> &columns);
    const QList<Column> &columns() const { return m_columns; }
    // The field chosen for a column; empty when the fields were not chosen.
    QString fieldOf(int column) const { return column < m_columns.size() ? m_columns.at(column).field : QString(); }

    // Each value read by a screen reader under its column's heading
    // ("Media: 89"), as a grid's row is read whole, value after value; a
    // list or a combo reads its one field bare.
    void setHeadingsSpoken(bool spoken);
    // What a screen reader hears of a row before its values (the slot a
    // player already holds); an empty note says nothing.
    using RowNote = std::function<QString(const QSqlRecord &row)>;
    void setRowNote(RowNote note);
    // What a screen reader hears of a cell of its own: its value, under its
    // column's heading when headings are spoken, after the row's note on the
    // first column.
    QString spoken(const QModelIndex &index) const;
    // Words a cell says in place of its own, for a mend of a screen reader's
    // fault (Orca43RowMend); an empty answer leaves the cell's own.
    using SpokenInstead = std::function<QString(const QModelIndex &cell)>;
    void setSpokenInstead(SpokenInstead instead) { m_spokenInstead = std::move(instead); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QVariant value(int row, int column) const;
    QString shown(const QModelIndex &index) const;

    Rows m_rows;
    QList<Column> m_columns;
    bool m_headingsSpoken = false;
    RowNote m_rowNote;
    SpokenInstead m_spokenInstead;
};

} // namespace platform
