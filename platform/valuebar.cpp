/*
 * Turns off a scroll bar's inverted keys and names it for screen readers.
 */
#include "valuebar.h"

#include <QScrollBar>

namespace platform {

void makeValueBar(QScrollBar *bar, const QString &caption)
{
    bar->setInvertedControls(false);
    bar->setAccessibleName(caption);
}

} // namespace platform
