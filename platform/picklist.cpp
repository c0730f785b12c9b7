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
    if (pickWithKey(*this, *event, row)) {
        event->accept();
        emit itemActivated(item(row));
        return;
    }
    QListWidget::keyPressEvent(event);
}

QItemSelectionModel::SelectionFlags PickList::selectionCommand(const QModelIndex &index, const QEvent *event) const
{
    return keyboardSelection(event, QListWidget::selectionCommand(index, event));
}

void PickList::keyboardSearch(const QString &search)
{
    const KeepChosenRow kept(*this);
    QListWidget::keyboardSearch(search);
}

} // namespace platform
