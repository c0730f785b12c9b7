/*
 * Shows one field of each row, and gives the picked row's text: empty when nothing is picked or
 * the pick is past the rows.
 */
#include "datalist.h"

namespace platform {

DataList::DataList(QWidget *parent) : DataView<QListView>(parent) { setUniformItemSizes(true); }

void DataList::setListField(const QString &field)
{
    rowsModel()->setColumns({{field, field}});
    forgetPick();
}

QString DataList::pickedText() const
{
    if (pickedIndex() < 0 || pickedIndex() >= rowsModel()->rowCount())
        return {};
    return rowsModel()->data(rowsModel()->index(pickedIndex(), 0)).toString();
}

} // namespace platform
