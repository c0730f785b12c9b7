#pragma once

#include <QItemSelectionModel>
#include <QPointer>

class QAbstractItemView;
class QEvent;
class QKeyEvent;

namespace platform {

// The keyboard in the game's lists and grids. Tab leaves them; the arrows
// move the cursor over the rows without picking any, so that coming in by
// Tab or passing over rows chooses nobody; Return, Enter or Space pick the
// row under the cursor, as a click does.

// What Return, Enter or Space did on a view.
enum class KeyPick {
    // Not a pick: the view's own keys go on.
    None,
    // The cursor's row, now in `picked` and shown as the chosen one.
    Row,
    // The view has no rows: the player is told so, and the key goes no
    // further.
    Nothing,
};

// Return, Enter or Space on the view's cursor row picks it.
KeyPick pickWithKey(QAbstractItemView &view, const QKeyEvent &event, int &picked);

// For a view's selectionCommand(): the keys only move the cursor; the mouse
// keeps the view's own rule.
QItemSelectionModel::SelectionFlags keyboardSelection(const QEvent *event,
                                                      QItemSelectionModel::SelectionFlags viewRule);

// Held around a view's keyboardSearch(): typing the start of an entry moves
// the cursor to it, as the arrows do, and the chosen row stays chosen.
class KeepChosenRow {
public:
    explicit KeepChosenRow(QAbstractItemView &view);
    ~KeepChosenRow();
    KeepChosenRow(const KeepChosenRow &) = delete;
    KeepChosenRow &operator=(const KeepChosenRow &) = delete;

private:
    QPointer<QItemSelectionModel> m_selection;
    QItemSelection m_chosen;
};

// A view keeps its keyboard cursor only while it has the focus. Without the
// focus the cursor row is remembered, not shown: a current row is what a
// screen reader takes for the focused control, so a list nobody is in would
// otherwise claim the focus beside the control that has it, and a cursor
// moved by a refresh would take the screen reader away from the player.
// The row comes back when the focus does; a view entered for the first time
// starts on its first row, as it always has.
void holdCursorWhileFocused(QAbstractItemView &view);

// The view's cursor row, whether the view has the focus or holds the row
// while it is away: the one way a screen reads where the player left the
// cursor. -1 when there is none.
int cursorRow(const QAbstractItemView &view);
// The same as a cell of the view's model (its cursor column kept).
QModelIndex cursorIndex(const QAbstractItemView &view);

// Held around a refresh of a view's rows: the cursor stays on the same row
// number (or the last row, when there are fewer), or goes to the row named
// by follow(), so a keyboard player who picked a row goes on from where the
// cursor was, not from the top. The refresh itself still leaves no row
// chosen. A view without the focus keeps the row its cursor had when it lost
// the focus, or the followed one.
class KeepCursorRow {
public:
    explicit KeepCursorRow(QAbstractItemView &view);
    ~KeepCursorRow();
    KeepCursorRow(const KeepCursorRow &) = delete;
    KeepCursorRow &operator=(const KeepCursorRow &) = delete;

    // The cursor's row as it was before the refresh, focus or none.
    int row() const { return m_row; }
    // What the cursor was on is at `row` after the refresh: the cursor goes
    // there instead, with the focus or held without it.
    void follow(int row) { m_followed = row; }

private:
    QPointer<QAbstractItemView> m_view;
    int m_row;
    int m_column;
    int m_followed = -1;
};

} // namespace platform
