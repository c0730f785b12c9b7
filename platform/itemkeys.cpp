#include "itemkeys.h"

#include <QAbstractItemView>
#include <QKeyEvent>

namespace platform {

bool pickWithKey(QAbstractItemView &view, const QKeyEvent &event, int &picked)
{
    const int key = event.key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space)
        return false;
    const QModelIndex current = view.currentIndex();
    if (!current.isValid() || event.modifiers() & ~Qt::KeypadModifier)
        return false;
    if (QItemSelectionModel *selection = view.selectionModel();
        selection && view.selectionMode() != QAbstractItemView::NoSelection) {
        QItemSelectionModel::SelectionFlags how = QItemSelectionModel::ClearAndSelect;
        if (view.selectionBehavior() == QAbstractItemView::SelectRows)
            how |= QItemSelectionModel::Rows;
        selection->select(current, how);
    }
    picked = current.row();
    return true;
}

QItemSelectionModel::SelectionFlags keyboardSelection(const QEvent *event,
                                                      QItemSelectionModel::SelectionFlags viewRule)
{
    if (event && event->type() == QEvent::KeyPress)
        return QItemSelectionModel::NoUpdate;
    return viewRule;
}

KeepChosenRow::KeepChosenRow(QAbstractItemView &view) : m_selection(view.selectionModel())
{
    if (m_selection)
        m_chosen = m_selection->selection();
}

KeepChosenRow::~KeepChosenRow()
{
    if (m_selection)
        m_selection->select(m_chosen, QItemSelectionModel::ClearAndSelect);
}

} // namespace platform
