#pragma once

#include <QString>

class QScrollBar;

namespace platform {

// Makes `bar` the control that sets a number (an age, a shirt number, a
// contract's years), named by `caption`, the word the screen shows for the
// number ("Edad").
//
// A scroll bar made for scrolling a page turns its keys round: on Qt 6.4
// QScrollBar sets invertedControls(), so Left raises a horizontal bar and
// Page Down raises it by a page. A bar that sets a number takes its keys the
// way they point, as QSlider does: Right and Up raise it, Left and Down
// lower it, Page Up raises and Page Down lowers it by a page. A screen
// reader meets it by its caption and its value ("Edad scroll bar 16") and
// says each new value as the bar tells it; a reply of our own would say the
// value twice.
void makeValueBar(QScrollBar *bar, const QString &caption);

} // namespace platform
