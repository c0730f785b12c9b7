#include "datalist.h"

#include "datasource.h"
#include "itemkeys.h"
#include "wholelines.h"

#include <QKeyEvent>

#include <QItemSelectionModel>

namespace platform {

DataList::DataList(QWidget *parent) : QListView(parent), m_model(new RowsModel(this))
{
    setModel(m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    holdCursorWhileFocused(*this);
    setItemDelegate(new WholeLines(this));

    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            m_picked = index.row();
        emit clicked();
    });
}

void DataList::setSource(DataSource *source)
{
    if (m_sourceLink)
        disconnect(m_sourceLink);
    m_source = source;
    if (source)
        m_sourceLink = connect(source, &DataSource::refreshed, this, &DataList::showRows);
    showRows();
}

void DataList::setListField(const QString &field)
{
    m_model->setColumns({{field, field}});
    m_picked = -1;
}

QString DataList::listField() const { return m_model->columns().isEmpty() ? QString() : m_model->columns().first().field; }

void DataList::showRows()
{
    const KeepCursorRow cursor(*this);
    m_model->setRows(m_source ? m_source->rows() : Rows());
    m_picked = -1;
}

QString DataList::pickedText() const
{
    if (m_picked < 0 || m_picked >= m_model->rowCount())
        return {};
    return m_model->data(m_model->index(m_picked, 0)).toString();
}

QSqlRecord DataList::pickedRow() const
{
    if (m_picked < 0 || m_picked >= m_model->rows().count())
        return {};
    return m_model->rows().at(m_picked);
}

void DataList::keyPressEvent(QKeyEvent *event)
{
    if (pickWithKey(*this, *event, m_picked)) {
        emit clicked();
        return;
    }
    QListView::keyPressEvent(event);
}

QItemSelectionModel::SelectionFlags DataList::selectionCommand(const QModelIndex &index, const QEvent *event) const
{
    return keyboardSelection(event, QListView::selectionCommand(index, event));
}

void DataList::keyboardSearch(const QString &search)
{
    const KeepChosenRow kept(*this);
    QListView::keyboardSearch(search);
}

} // namespace platform
