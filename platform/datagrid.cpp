#include "datagrid.h"

#include "datasource.h"
#include "itemkeys.h"
#include "wholelines.h"

#include <QKeyEvent>

#include <QHeaderView>
#include <QItemSelectionModel>

namespace platform {

DataGrid::DataGrid(QWidget *parent) : QTableView(parent), m_model(new RowsModel(this))
{
    setModel(m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAlternatingRowColors(true);
    setWordWrap(false);
    verticalHeader()->setVisible(false);
    // Rows sized to their contents are whole lines too.
    setItemDelegate(new WholeLines(this));
    fitRowsToFont();
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setHighlightSections(false);

    // Tab leaves the grid rather than walking its cells.
    setTabKeyNavigation(false);
    holdCursorWhileFocused(*this);

    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        pick(index);
        emit clicked();
    });
}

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

void DataGrid::setSource(DataSource *source)
{
    if (m_sourceLink)
        disconnect(m_sourceLink);
    m_source = source;
    if (source)
        m_sourceLink = connect(source, &DataSource::refreshed, this, &DataGrid::showRows);
    showRows();
}

void DataGrid::setColumns(const QList<RowsModel::Column> &columns)
{
    m_model->setColumns(columns);
    m_picked = -1;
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
    const KeepCursorRow cursor(*this);
    m_model->setRows(m_source ? m_source->rows() : Rows());
    m_picked = -1;
    resizeColumnsToContents();
}

void DataGrid::pick(const QModelIndex &index)
{
    if (index.isValid())
        m_picked = index.row();
}

QSqlRecord DataGrid::pickedRow() const
{
    if (m_picked < 0 || m_picked >= m_model->rows().count())
        return {};
    return m_model->rows().at(m_picked);
}

void DataGrid::keyPressEvent(QKeyEvent *event)
{
    if (pickWithKey(*this, *event, m_picked)) {
        emit clicked();
        return;
    }
    QTableView::keyPressEvent(event);
}

QItemSelectionModel::SelectionFlags DataGrid::selectionCommand(const QModelIndex &index, const QEvent *event) const
{
    return keyboardSelection(event, QTableView::selectionCommand(index, event));
}

void DataGrid::keyboardSearch(const QString &search)
{
    const KeepChosenRow kept(*this);
    QTableView::keyboardSearch(search);
}

} // namespace platform
