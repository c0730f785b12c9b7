#include "orca43rowmend.h"

#include "datagrid.h"
#include "itemkeys.h"
#include "rowsmodel.h"

#include <QApplication>

namespace platform {

Orca43RowMend::Orca43RowMend(QAbstractItemView &grid, RowsModel &model) : m_grid(grid), m_model(model)
{
    m_focusLink = QObject::connect(qApp, &QApplication::focusChanged, &grid,
                                   [this](QWidget *old, QWidget *now) { focusMoved(old, now); });
    m_model.setSpokenInstead([this](const QModelIndex &cell) { return spokenInstead(cell); });
}

// A grid being taken down loses the focus after its members are gone.
Orca43RowMend::~Orca43RowMend()
{
    QObject::disconnect(m_focusLink);
    m_model.setSpokenInstead({});
}

void Orca43RowMend::focusMoved(QWidget *old, QWidget *now)
{
    if (old == &m_grid)
        m_rowReadElsewhere = -1;
    if (now != &m_grid)
        return;
    auto *grid = qobject_cast<DataGrid *>(old);
    m_rowReadElsewhere = grid && grid->window() == m_grid.window() ? cursorRow(*grid) : -1;
    markArrival();
}

void Orca43RowMend::cursorMoving(const QModelIndex &current)
{
    // The row Orca compares with is the last one it read: once the cursor
    // is on another row number, that one.
    if (current.isValid() && current.row() != m_rowReadElsewhere)
        m_rowReadElsewhere = -1;
    markArrival();
}

void Orca43RowMend::markArrival()
{
    const QModelIndex current = m_grid.currentIndex();
    const bool whole = m_grid.hasFocus() && current.isValid() && current.row() == m_rowReadElsewhere;
    m_wholeRowAt = whole ? current : QModelIndex();
}

QString Orca43RowMend::spokenInstead(const QModelIndex &cell) const
{
    if (cell != m_wholeRowAt)
        return {};
    QStringList said;
    for (int column = 0; column < m_model.columnCount(); ++column)
        said << m_model.spoken(m_model.index(cell.row(), column));
    return said.join(QStringLiteral(". "));
}

} // namespace platform
