#pragma once

#include "dataview.h"
#include "orca43rowmend.h"

#include <QTableView>

namespace platform {

// A read-only table of a data source's rows, picked a whole row at a time.
// A screen reader reads the cursor's row whole, each value under its
// column's heading ("Media: 89").
class DataGrid : public DataView<QTableView> {
    Q_OBJECT

public:
    explicit DataGrid(QWidget *parent = nullptr);

    // The fields shown and their headers, in order; empty shows every field.
    void setColumns(const QList<RowsModel::Column> &columns);

    // Columns as wide as their contents, the last one still filling the
    // grid (sizing it to its contents would otherwise leave a gap after it).
    void resizeColumnsToContents();

    // What a screen reader hears of a row before its values; see RowsModel.
    void setRowNote(RowsModel::RowNote note) { rowsModel()->setRowNote(std::move(note)); }

protected:
    void picked() override { emit clicked(); }
    void showRows() override;
    // The cursor is a whole row, as a pick is: Left and Right scroll the
    // columns into view instead of walking the cells, and Home and End go to
    // the first and the last row, as in a list. A screen reader says a
    // cell's heading as the cursor crosses into its column, and the cell
    // already says it.
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    // A font or style set after the grid was made sizes its rows anew.
    void changeEvent(QEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

signals:
    // A click on any cell, or a row picked by a key.
    void clicked();

private:
    void fitRowsToFont();

    // The row the focus brings from another grid read whole, as Orca 43 would not.
    Orca43RowMend m_orca43Rows{*this, *rowsModel()};
};

} // namespace platform
