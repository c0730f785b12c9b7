#include "datagrid.h"

#include <QHeaderView>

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

void DataGrid::showRows()
{
    DataView::showRows();
    resizeColumnsToContents();
}

} // namespace platform
