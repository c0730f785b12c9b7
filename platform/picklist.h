#pragma once

#include <QListWidget>

namespace platform {

// A list of plain text rows of which the user picks one: a press of the
// mouse on a row, or Return, Enter or Space on the keyboard's cursor row,
// reports it as activated. The arrows only move the cursor, so passing over
// a row, or coming into the list by Tab, picks nothing.
class PickList : public QListWidget {
    Q_OBJECT

public:
    explicit PickList(QWidget *parent = nullptr);

    void keyboardSearch(const QString &search) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex &index,
                                                         const QEvent *event = nullptr) const override;
};

} // namespace platform
