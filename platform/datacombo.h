#pragma once

#include "databound.h"

#include <QComboBox>

namespace platform {

// A drop-down list of one field of a data source's rows, in the source's order.
class DataCombo : public DataBound<QComboBox> {
    Q_OBJECT

public:
    explicit DataCombo(QWidget *parent = nullptr);

    void setListField(const QString &field) { rowsModel()->setColumns({{field, field}}); }
    QString listField() const { return rowsModel()->fieldOf(0); }

    // The entry shown in the box; empty when there is none.
    QString pickedText() const { return currentText(); }
    QSqlRecord pickedRow() const { return rowAt(currentIndex()); }

signals:
    // The user chose an entry.
    void clicked();
};

} // namespace platform
