#include "itemkeys.h"

#include "announcer.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QFocusEvent>
#include <QKeyEvent>

#include <algorithm>

namespace platform {

namespace {

bool isEmpty(const QAbstractItemView &view)
{
    const QAbstractItemModel *model = view.model();
    return !model || model->rowCount(view.rootIndex()) == 0;
}

// A pick on a view with no rows would otherwise be silent: a list still
// waiting for its rows (a country's clubs before a flag is chosen) sounds
// just like one that does not listen.
void tellNothingToPick(QAbstractItemView &view)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&view);
    const QString name = iface ? iface->text(QAccessible::Name) : view.accessibleName();
    Announcer::reply(&view, QStringLiteral("%1: sin elementos.").arg(name));
}

} // namespace

KeyPick pickWithKey(QAbstractItemView &view, const QKeyEvent &event, int &picked)
{
    const int key = event.key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space)
        return KeyPick::None;
    if (event.modifiers() & ~Qt::KeypadModifier)
        return KeyPick::None;
    const QModelIndex current = view.currentIndex();
    if (!current.isValid()) {
        if (!isEmpty(view))
            return KeyPick::None;
        tellNothingToPick(view);
        return KeyPick::Nothing;
    }
    if (QItemSelectionModel *selection = view.selectionModel();
        selection && view.selectionMode() != QAbstractItemView::NoSelection) {
        QItemSelectionModel::SelectionFlags how = QItemSelectionModel::ClearAndSelect;
        if (view.selectionBehavior() == QAbstractItemView::SelectRows)
            how |= QItemSelectionModel::Rows;
        selection->select(current, how);
    }
    picked = current.row();
    return KeyPick::Row;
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

namespace {

class CursorHolder : public QObject {
public:
    explicit CursorHolder(QAbstractItemView &view) : QObject(&view), m_view(&view)
    {
        view.installEventFilter(this);
        if (QItemSelectionModel *selection = view.selectionModel())
            connect(selection, &QItemSelectionModel::currentChanged, this, [this] {
                if (!m_view->hasFocus())
                    stash();
            });
    }

    // Where the cursor is: on the view while it has the focus, else held.
    QModelIndex cursor() const
    {
        const QModelIndex current = m_view->currentIndex();
        if (current.isValid() || m_row < 0)
            return current;
        return heldAt(m_row);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_view) {
            if (event->type() == QEvent::FocusIn) {
                restore(static_cast<QFocusEvent *>(event)->reason());
                QMetaObject::invokeMethod(this, &CursorHolder::tellCursor, Qt::QueuedConnection);
            }
            else if (event->type() == QEvent::FocusOut || event->type() == QEvent::Show)
                stash();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The held row (or the last one, when there are fewer now) as a cell of
    // the model; none when the view is empty.
    QModelIndex heldAt(int row) const
    {
        const QAbstractItemModel *model = m_view->model();
        if (!model)
            return {};
        const int rows = model->rowCount(m_view->rootIndex());
        const int columns = model->columnCount(m_view->rootIndex());
        if (rows == 0 || columns == 0)
            return {};
        return model->index(std::clamp(row, 0, rows - 1), std::clamp(m_column, 0, columns - 1), m_view->rootIndex());
    }

    // Set by the code while the view has no focus (a load, a refresh): the
    // row is kept for the focus's return.
    void stash()
    {
        if (m_view->hasFocus() || !m_view->selectionModel())
            return;
        const QModelIndex current = m_view->currentIndex();
        if (!current.isValid())
            return;
        m_row = current.row();
        m_column = current.column();
        m_view->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }

    void restore(Qt::FocusReason reason)
    {
        if (!m_view->selectionModel() || m_view->currentIndex().isValid())
            return;
        // A click places the cursor itself.
        if (m_row < 0 && reason == Qt::MouseFocusReason)
            return;
        const QModelIndex at = heldAt(m_row);
        if (at.isValid())
            m_view->selectionModel()->setCurrentIndex(at, QItemSelectionModel::NoUpdate);
    }

    // The view says it has the focus after its row does, and a screen
    // reader takes the last word: the row under the cursor is said again,
    // by the view's own notice of a moved cursor, once the focus has settled.
    void tellCursor()
    {
        QItemSelectionModel *selection = m_view->selectionModel();
        const QModelIndex current = m_view->currentIndex();
        if (!selection || !current.isValid() || !m_view->hasFocus())
            return;
        selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        selection->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    }

    QAbstractItemView *m_view;
    int m_row = -1;
    int m_column = 0;
};

CursorHolder *holderOf(const QAbstractItemView &view)
{
    for (QObject *child : view.children())
        if (auto *holder = dynamic_cast<CursorHolder *>(child))
            return holder;
    return nullptr;
}

} // namespace

void holdCursorWhileFocused(QAbstractItemView &view)
{
    if (!holderOf(view))
        new CursorHolder(view);
}

QModelIndex cursorIndex(const QAbstractItemView &view)
{
    const CursorHolder *holder = holderOf(view);
    return holder ? holder->cursor() : view.currentIndex();
}

int cursorRow(const QAbstractItemView &view) { return cursorIndex(view).row(); }

KeepCursorRow::KeepCursorRow(QAbstractItemView &view)
    : m_view(&view), m_row(cursorRow(view)), m_column(std::max(0, cursorIndex(view).column()))
{
}

KeepCursorRow::~KeepCursorRow()
{
    if (!m_view || m_row < 0 || !m_view->model() || !m_view->selectionModel())
        return;
    // Without the focus the view's holder keeps the row, and takes the
    // followed one as a cursor set while the focus is away.
    const bool focused = m_view->hasFocus();
    if (!focused && (m_followed < 0 || !holderOf(*m_view)))
        return;
    const int rows = m_view->model()->rowCount(m_view->rootIndex());
    if (rows == 0)
        return;
    const int row = m_followed >= 0 ? m_followed : m_row;
    const QModelIndex at = m_view->model()->index(std::min(row, rows - 1), m_column, m_view->rootIndex());
    m_view->selectionModel()->setCurrentIndex(at, QItemSelectionModel::NoUpdate);
}

} // namespace platform
