#include "focus.h"

#include <QWidget>

namespace platform {

bool disableKeepingFocus(QWidget &control, QWidget &rest)
{
    // The window's focus widget, not hasFocus(): a window in the background
    // gets its focus back where it left it.
    const bool moved = control.window()->focusWidget() == &control && rest.isEnabled()
        && rest.focusPolicy() != Qt::NoFocus;
    if (moved)
        rest.setFocus(Qt::OtherFocusReason);
    control.setEnabled(false);
    return moved && rest.window()->focusWidget() == &rest;
}

} // namespace platform
