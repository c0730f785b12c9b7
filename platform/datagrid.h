#pragma once

#include "rowsmodel.h"

#include <QPointer>
#include <QSqlRecord>
#include <QTableView>

namespace platform {

class DataSource;

// A read-only table of a data source's rows, picked a whole row at a time.
// It shows the rows afresh whenever its source refreshes.
class DataGrid : public QTableView {
    Q_OBJECT

public:
    explicit DataGrid(QWidget *parent = nullptr);

    void keyboardSearch(const QString &search) override;

    void setSource(DataSource *source);
    DataSource *source() const { return m_source.data(); }

    // The fields shown and their headers, in order; empty shows every field.
    void setColumns(const QList<RowsModel::Column> &columns);

    // Columns as wide as their contents, the last one still filling the
    // grid (sizing it to its contents would otherwise leave a gap after it).
    void resizeColumnsToContents();

    // The row picked last (by a click or the keyboard); an empty record when
    // none has been picked since the rows were last shown.
    QSqlRecord pickedRow() const;
    // Its position from 0, -1 when none.
    int pickedIndex() const { return m_picked; }

protected:
    // Return, Enter or Space on the cursor's entry picks it, as a click does;
    // the arrows only move the cursor.
    void keyPressEvent(QKeyEvent *event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event = nullptr) const override;
    // A font or style set after the grid was made sizes its rows anew.
    void changeEvent(QEvent *event) override;

signals:
    // A click on any cell.
    void clicked();

private:
    void showRows();
    void fitRowsToFont();
    void pick(const QModelIndex &index);

    RowsModel *m_model; // owned as a child, as the view expects of its model
    QPointer<DataSource> m_source;
    QMetaObject::Connection m_sourceLink;
    int m_picked = -1;
};

} // namespace platform
