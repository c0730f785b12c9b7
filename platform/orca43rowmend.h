#pragma once

#include <QMetaObject>
#include <QModelIndex>
#include <QPersistentModelIndex>
#include <QString>

class QAbstractItemView;
class QWidget;

namespace platform {

class RowsModel;

// Orca 43 (43.1 tried) reads a grid's whole row only when the cursor's row
// number differs from the row of the last cell it read (`cellRowChanged` in
// its script_utilities.py), and it keeps that one number for the whole
// program, not one per grid. So the focus coming straight from another grid's
// cell on the same row number, as Tab from one of a screen's grids to the
// next one does at their first rows, gets the one cell, "idjugador: 137".
// There the cell the focus arrives on says its whole row itself, in the words
// the cells say one by one when the cursor moves, until the cursor leaves
// that row number or the focus leaves the grid. Qt 6.4's bridge asks the
// model for a cell's name each time the reader reads it, so no notice is sent.
//
// When Orca keeps its last row per grid, a reader would hear that row twice.
// The mend goes in one step: these two files (and their line in
// CMakeLists.txt), the member and the currentChanged override in DataGrid,
// and RowsModel::setSpokenInstead with its one use in RowsModel::data.
class Orca43RowMend {
public:
    Orca43RowMend(QAbstractItemView &grid, RowsModel &model);
    ~Orca43RowMend();
    Orca43RowMend(const Orca43RowMend &) = delete;
    Orca43RowMend &operator=(const Orca43RowMend &) = delete;

    // The grid's cursor goes to `current`; called before the grid tells
    // the reader, so the cell says the right words when it is asked.
    void cursorMoving(const QModelIndex &current);

private:
    void focusMoved(QWidget *old, QWidget *now);
    void markArrival();
    QString spokenInstead(const QModelIndex &cell) const;

    QAbstractItemView &m_grid;
    RowsModel &m_model;
    QMetaObject::Connection m_focusLink;
    // The row number Orca last read in another grid, while the focus has
    // come straight from it and the cursor has not left that row number;
    // -1 otherwise.
    int m_rowReadElsewhere = -1;
    // The cell that says its whole row; none when invalid.
    QPersistentModelIndex m_wholeRowAt;
};

} // namespace platform
