#pragma once

#include "rowsmodel.h"

#include <QListView>
#include <QPointer>
#include <QSqlRecord>

namespace platform {

class DataSource;

// A read-only list of one field of a data source's rows, in the source's order.
class DataList : public QListView {
    Q_OBJECT

public:
    explicit DataList(QWidget *parent = nullptr);

    void keyboardSearch(const QString &search) override;

    void setSource(DataSource *source);
    DataSource *source() const { return m_source.data(); }
    void setListField(const QString &field);
    QString listField() const;

    // The entry picked last; empty when none since the rows were last shown.
    QString pickedText() const;
    QSqlRecord pickedRow() const;
    int pickedIndex() const { return m_picked; }

protected:
    // Return, Enter or Space on the cursor's entry picks it, as a click does;
    // the arrows only move the cursor.
    void keyPressEvent(QKeyEvent *event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event = nullptr) const override;

signals:
    // A click on an entry.
    void clicked();

private:
    void showRows();

    RowsModel *m_model; // owned as a child, as the view expects of its model
    QPointer<DataSource> m_source;
    QMetaObject::Connection m_sourceLink;
    int m_picked = -1;
};

} // namespace platform
