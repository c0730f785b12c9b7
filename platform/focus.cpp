#include "focus.h"

#include <QWidget>

namespace platform {

void disableKeepingFocus(QWidget &control, QWidget &rest)
{
    // The window's focus widget, not hasFocus(): a window in the background
    // gets its focus back where it left it.
    const bool focused = control.window()->focusWidget() == &control;
    if (focused && rest.isEnabled() && rest.focusPolicy() != Qt::NoFocus)
        rest.setFocus(Qt::OtherFocusReason);
    control.setEnabled(false);
}

} // namespace platform
