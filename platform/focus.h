#pragma once

class QWidget;

namespace platform {

// Turns off a control, a button that has just been pressed most often.
// When it has the keyboard focus, Qt would hand the focus on to the next
// control in the Tab order, where the Return that pressed the button, or
// the next one, acts again: a second choice the player never made. The
// focus goes to `rest` instead, a control where Return does no harm and
// that says nothing on its own. A control without the focus is only
// turned off. True when the focus went to `rest`.
bool disableKeepingFocus(QWidget &control, QWidget &rest);

} // namespace platform
