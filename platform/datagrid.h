#pragma once

#include "dataview.h"

#include <QTableView>

namespace platform {

// A read-only table of a data source's rows, picked a whole row at a time.
class DataGrid : public DataView<QTableView> {
    Q_OBJECT

public:
    explicit DataGrid(QWidget *parent = nullptr);

    // The fields shown and their headers, in order; empty shows every field.
    void setColumns(const QList<RowsModel::Column> &columns);

    // Columns as wide as their contents, the last one still filling the
    // grid (sizing it to its contents would otherwise leave a gap after it).
    void resizeColumnsToContents();

protected:
    void picked() override { emit clicked(); }
    void showRows() override;
    // A font or style set after the grid was made sizes its rows anew.
    void changeEvent(QEvent *event) override;

signals:
    // A click on any cell, or a row picked by a key.
    void clicked();

private:
    void fitRowsToFont();
};

} // namespace platform
