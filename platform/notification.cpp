#include "notification.h"

#include "accessibility.h"

namespace platform {

Notification::Notification(QWidget *window) : QWidget(window)
{
    // Its interface, a notification, is one of the game's own.
    installAccessibility();
    setGeometry(0, 0, 0, 0);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setVisible(false);
}

} // namespace platform
