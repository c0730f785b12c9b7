/*
 * Presents a Rows set as a read-only Qt table, showing either every field in record order or a
 * chosen list of fields under given headers. Each setter resets the whole model, so views requery
 * everything. Cells display their value as text and right-align numbers. Screen readers get a
 * spoken form built from heading, row note and value, which an optional override may replace.
 */
#include "rowsmodel.h"

#include <QSqlField>

namespace platform {

RowsModel::RowsModel(QObject *parent) : QAbstractTableModel(parent) {}

void RowsModel::setRows(const Rows &rows)
{
    // A full reset rather than row signals, so views drop every index they held.
    beginResetModel();
    m_rows = rows;
    endResetModel();
}

void RowsModel::setColumns(const QList<Column> &columns)
{
    beginResetModel();
    m_columns = columns;
    endResetModel();
}

void RowsModel::setHeadingsSpoken(bool spoken)
{
    beginResetModel();
    m_headingsSpoken = spoken;
    endResetModel();
}

void RowsModel::setRowNote(RowNote note)
{
    beginResetModel();
    m_rowNote = std::move(note);
    endResetModel();
}

int RowsModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_rows.count(); }

int RowsModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    if (!m_columns.isEmpty())
        return int(m_columns.size());
    // Without chosen columns, the width comes from the first row's field count, and no rows means
    // no columns.
    return m_rows.isEmpty() ? 0 : m_rows.at(0).count();
}

QVariant RowsModel::value(int row, int column) const
{
    if (m_columns.isEmpty())
        return m_rows.value(row, column);
    // Chosen columns read the row's value through the column's field rather than by its position.
    return m_rows.value(row, m_columns.at(column).field);
}

QVariant RowsModel::data(const QModelIndex &index, int role) const
{
    // Out-of-range cells yield an empty variant for every role.
    if (!index.isValid() || index.row() >= m_rows.count() || index.column() >= columnCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return shown(index);
    case Qt::AccessibleTextRole:
        if (m_spokenInstead)
            if (const QString instead = m_spokenInstead(index); !instead.isEmpty())
                return instead;
        return spoken(index);
    case Qt::TextAlignmentRole: {
        // Numbers line up on their units, as in any table of figures.
        const int type = value(index.row(), index.column()).typeId();
        // Only integer and floating types count as numbers, so a numeric string stays
        // left-aligned.
        const bool number = type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::Double
            || type == QMetaType::UInt || type == QMetaType::ULongLong;
        return QVariant::fromValue(Qt::Alignment((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    }
    default:
        return {};
    }
}

QString RowsModel::shown(const QModelIndex &index) const
{
    const QVariant v = value(index.row(), index.column());
    return v.isNull() ? QString() : v.toString();
}

QString RowsModel::spoken(const QModelIndex &index) const
{
    QString said = shown(index);
    const QString heading = m_headingsSpoken ? headerData(index.column(), Qt::Horizontal).toString() : QString();
    if (!heading.isEmpty())
        said = (heading + QStringLiteral(": ") + said).trimmed();
    // The row note leads only the first column, so a row read value after value hears it once:
    // note "Held", heading "Media" and value 89 give "Held. Media: 89".
    if (index.column() == 0 && m_rowNote) {
        const QString note = m_rowNote(m_rows.at(index.row()));
        if (!note.isEmpty())
            said = note + QStringLiteral(". ") + said;
    }
    return said;
}

QVariant RowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    if (!m_columns.isEmpty())
        return section < m_columns.size() ? m_columns.at(section).header : QString();
    if (m_rows.isEmpty() || section >= m_rows.at(0).count())
        return {};
    return m_rows.at(0).fieldName(section);
}

Qt::ItemFlags RowsModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

} // namespace platform
