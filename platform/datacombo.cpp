#include "datacombo.h"

namespace platform {

DataCombo::DataCombo(QWidget *parent) : DataBound<QComboBox>(parent)
{
    setModelColumn(0);
    setEditable(false);
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Only a choice of the user counts, not the box's own changes on a refresh.
    connect(this, &QComboBox::activated, this, [this] { emit clicked(); });
}

} // namespace platform
