/*
 * Sets up a row-picking table over a data source and adjusts its cursor, row heights and column
 * widths. Each showing of rows also resizes the columns to their contents. A font or style change
 * fits the row height to whole lines again. Each cursor move goes to the row mend before the
 * table's own handling.
 */
#include "datagrid.h"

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
}

void DataGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // The mend sees the new current row before the table handles the move.
    m_orca43Rows.cursorMoving(current);
    QTableView::currentChanged(current, previous);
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
    // New columns mean an old pick no longer matches what is shown.
    forgetPick();
    resizeColumnsToContents();
}

void DataGrid::resizeColumnsToContents()
{
    QTableView::resizeColumnsToContents();
    QHeaderView *header = horizontalHeader();
    if (header->stretchLastSection()) {
        // Turning the stretch off and on makes the header stretch the last column again over the
        // new widths.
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
        // The cursor stays on its cell, and only the view scrolls one step.
        return now;
    case MoveHome:
        return now.siblingAtRow(0);
    case MoveEnd:
        // Here `now` is valid, so the model has at least one row and rowCount() - 1 is never
        // negative.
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
