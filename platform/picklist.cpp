/*
 * A list whose key presses go first through pickWithKey: a picked row is reported as
 * itemActivated, a key that picks nothing is swallowed, and any other key falls through to the
 * list's own handling.
 */
#include "picklist.h"

#include "itemkeys.h"
#include "wholelines.h"

#include <QKeyEvent>

namespace platform {

PickList::PickList(QWidget *parent) : QListWidget(parent)
{
    setItemDelegate(new WholeLines(this));
    holdCursorWhileFocused(*this);
}

void PickList::keyPressEvent(QKeyEvent *event)
{
    int row = -1;
    switch (pickWithKey(*this, *event, row)) {
    case KeyPick::Row:
        event->accept();
        emit itemActivated(item(row));
        return;
    case KeyPick::Nothing:
        event->accept();
        return;
    case KeyPick::None:
        break;
    }
    QListWidget::keyPressEvent(event);
}

QItemSelectionModel::SelectionFlags PickList::selectionCommand(const QModelIndex &index, const QEvent *event) const
{
    return keyboardSelection(event, QListWidget::selectionCommand(index, event));
}

void PickList::keyboardSearch(const QString &search)
{
    // The guard lives for the whole of the base type-ahead search and ends with it.
    const KeepChosenRow kept(*this);
    QListWidget::keyboardSearch(search);
}

} // namespace platform
