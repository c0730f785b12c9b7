/*
 * Keeps the group's spoken name and tells the screen reader only when it really changes.
 */
#include "controlgroup.h"

#include "accessibility.h"

namespace platform {

ControlGroup::ControlGroup(QWidget *parent) : QWidget(parent) {}

void ControlGroup::setSpokenName(const QString &name)
{
    if (name == m_name)
        return;
    m_name = name;
    notify(this, QAccessible::NameChanged);
}

} // namespace platform
