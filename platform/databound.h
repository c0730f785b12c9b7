#pragma once

#include "datasource.h"
#include "rowsmodel.h"

#include <QPointer>
#include <QSqlRecord>

namespace platform {

// What the grids, lists and combos share: the rows of a data source, shown
// afresh whenever the source refreshes, through a model the control owns.
// `Control` is the toolkit's control it is (a table, a list, a combo).
template <class Control>
class DataBound : public Control {
public:
    void setSource(DataSource *source)
    {
        if (m_sourceLink)
            QObject::disconnect(m_sourceLink);
        m_source = source;
        if (source)
            m_sourceLink = QObject::connect(source, &DataSource::refreshed, this, [this] { showRows(); });
        showRows();
    }
    DataSource *source() const { return m_source.data(); }

protected:
    explicit DataBound(QWidget *parent) : Control(parent), m_model(new RowsModel(this)) { this->setModel(m_model); }

    RowsModel *rowsModel() const { return m_model; }

    // The source's row at `index`; an empty record when there is none.
    QSqlRecord rowAt(int index) const
    {
        if (index < 0 || index >= m_model->rows().count())
            return {};
        return m_model->rows().at(index);
    }

    // Puts the source's rows in the model; a control that keeps something
    // of its rows (a cursor, a pick) sees to it around this.
    virtual void showRows() { m_model->setRows(m_source ? m_source->rows() : Rows()); }

private:
    RowsModel *m_model; // owned as a child, as the control expects of its model
    QPointer<DataSource> m_source;
    QMetaObject::Connection m_sourceLink;
};

} // namespace platform
