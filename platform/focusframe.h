#pragma once

class QPainter;
class QRect;
class QPalette;

namespace platform {

// The frame that shows which picture control has the keyboard focus: drawn
// by the control itself, as pictures cover the style's own focus rectangle.
void paintFocusFrame(QPainter &painter, const QRect &rect, const QPalette &palette);

} // namespace platform
