#include "itemkeys.h"

#include <QAbstractItemView>
#include <QKeyEvent>

#include <algorithm>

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

KeepCursorRow::KeepCursorRow(QAbstractItemView &view)
    : m_view(&view), m_row(view.currentIndex().row()), m_column(std::max(0, view.currentIndex().column()))
{
}

KeepCursorRow::~KeepCursorRow()
{
    if (!m_view || m_row < 0 || !m_view->model() || !m_view->selectionModel())
        return;
    const int rows = m_view->model()->rowCount(m_view->rootIndex());
    if (rows == 0)
        return;
    const QModelIndex at = m_view->model()->index(std::min(m_row, rows - 1), m_column, m_view->rootIndex());
    m_view->selectionModel()->setCurrentIndex(at, QItemSelectionModel::NoUpdate);
}

} // namespace platform
