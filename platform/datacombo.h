#pragma once

#include "rowsmodel.h"

#include <QComboBox>
#include <QPointer>
#include <QSqlRecord>

namespace platform {

class DataSource;

// A drop-down list of one field of a data source's rows, in the source's order.
class DataCombo : public QComboBox {
    Q_OBJECT

public:
    explicit DataCombo(QWidget *parent = nullptr);

    void setSource(DataSource *source);
    DataSource *source() const { return m_source.data(); }
    void setListField(const QString &field);
    QString listField() const;

    // The entry shown in the box; empty when there is none.
    QString pickedText() const { return currentText(); }
    QSqlRecord pickedRow() const;

signals:
    // The user chose an entry.
    void clicked();

private:
    void showRows();

    RowsModel *m_model; // owned as a child, as the view expects of its model
    QPointer<DataSource> m_source;
    QMetaObject::Connection m_sourceLink;
};

} // namespace platform
