#include "datacombo.h"

#include "datasource.h"

namespace platform {

DataCombo::DataCombo(QWidget *parent) : QComboBox(parent), m_model(new RowsModel(this))
{
    setModel(m_model);
    setModelColumn(0);
    setEditable(false);
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Only a choice of the user counts, not the box's own changes on a refresh.
    connect(this, &QComboBox::activated, this, [this] { emit clicked(); });
}

void DataCombo::setSource(DataSource *source)
{
    if (m_sourceLink)
        disconnect(m_sourceLink);
    m_source = source;
    if (source)
        m_sourceLink = connect(source, &DataSource::refreshed, this, &DataCombo::showRows);
    showRows();
}

void DataCombo::setListField(const QString &field) { m_model->setColumns({{field, field}}); }

QString DataCombo::listField() const
{
    return m_model->columns().isEmpty() ? QString() : m_model->columns().first().field;
}

void DataCombo::showRows() { m_model->setRows(m_source ? m_source->rows() : Rows()); }

QSqlRecord DataCombo::pickedRow() const
{
    const int row = currentIndex();
    if (row < 0 || row >= m_model->rows().count())
        return {};
    return m_model->rows().at(row);
}

} // namespace platform
