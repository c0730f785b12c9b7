#pragma once

#include "dataview.h"

#include <QListView>

namespace platform {

// A read-only list of one field of a data source's rows, in the source's order.
class DataList : public DataView<QListView> {
    Q_OBJECT

public:
    explicit DataList(QWidget *parent = nullptr);

    void setListField(const QString &field);
    QString listField() const { return rowsModel()->fieldOf(0); }

    // The entry picked last; empty when none since the rows were last shown.
    QString pickedText() const;

protected:
    void picked() override { emit clicked(); }

signals:
    // A click on an entry, or an entry picked by a key.
    void clicked();
};

} // namespace platform
