#include "datagrid.h"

#include "itemkeys.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>

namespace platform {

DataGrid::DataGrid(QWidget *parent) : DataView<QTableView>(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAlternatingRowColors(true);
    setWordWrap(false);
    verticalHeader()->setVisible(false);
    fitRowsToFont();
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setHighlightSections(false);
    // Tab leaves the grid rather than walking its cells.
    setTabKeyNavigation(false);
    rowsModel()->setHeadingsSpoken(true);
    connect(qApp, &QApplication::focusChanged, this, &DataGrid::focusMoved);
}

// Orca (43, with Qt 6.4's bridge) reads a grid's whole row only when the
// cursor's row number differs from the row of the last cell it read, in
// whatever grid that cell was: the focus coming straight from another grid's
// cell on the same row number, as Tab from one of a screen's grids to the
// next one does at their first rows, gets the one cell, "idjugador: 137".
// There the cell the focus arrives on says its whole row itself, in the
// words the cells say one by one when the cursor moves, until the cursor
// leaves that row number or the focus leaves the grid. A screen reader that
// read the whole row anyway would hear it twice: when Orca keeps its last
// row per grid, this can go.
void DataGrid::focusMoved(QWidget *old, QWidget *now)
{
    if (old == this)
        m_rowReadElsewhere = -1;
    if (now != this)
        return;
    auto *grid = qobject_cast<DataGrid *>(old);
    m_rowReadElsewhere = grid && grid->window() == window() ? cursorRow(*grid) : -1;
    speakArrivalRow();
}

void DataGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // The row a screen reader compares with is the last one it read: once
    // the cursor is on another row number, that one.
    if (current.isValid() && current.row() != m_rowReadElsewhere)
        m_rowReadElsewhere = -1;
    speakArrivalRow();
    QTableView::currentChanged(current, previous);
}

void DataGrid::speakArrivalRow()
{
    const QModelIndex current = currentIndex();
    const bool whole = hasFocus() && current.isValid() && current.row() == m_rowReadElsewhere;
    // The reader asks each cell's name as it reads it, from the model.
    rowsModel()->setWholeRowSpokenAt(whole ? current : QModelIndex());
}

// Rows sized to their contents are whole lines too.
void DataGrid::fitRowsToFont()
{
    const int height = wholeLineHeight(font());
    verticalHeader()->setMinimumSectionSize(height);
    verticalHeader()->setDefaultSectionSize(height);
}

void DataGrid::changeEvent(QEvent *event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        fitRowsToFont();
}

void DataGrid::setColumns(const QList<RowsModel::Column> &columns)
{
    rowsModel()->setColumns(columns);
    forgetPick();
    resizeColumnsToContents();
}

void DataGrid::resizeColumnsToContents()
{
    QTableView::resizeColumnsToContents();
    QHeaderView *header = horizontalHeader();
    if (header->stretchLastSection()) {
        header->setStretchLastSection(false);
        header->setStretchLastSection(true);
    }
}

QModelIndex DataGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex now = currentIndex();
    if (!now.isValid())
        return QTableView::moveCursor(action, modifiers);
    switch (action) {
    case MoveLeft:
    case MoveRight:
        horizontalScrollBar()->triggerAction(action == MoveLeft ? QAbstractSlider::SliderSingleStepSub
                                                                : QAbstractSlider::SliderSingleStepAdd);
        return now;
    case MoveHome:
        return now.siblingAtRow(0);
    case MoveEnd:
        return now.siblingAtRow(model()->rowCount() - 1);
    default:
        return QTableView::moveCursor(action, modifiers);
    }
}

void DataGrid::showRows()
{
    DataView::showRows();
    resizeColumnsToContents();
}

} // namespace platform
