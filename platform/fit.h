#pragma once

#include <QFont>
#include <QMargins>
#include <QRect>

class QWidget;

namespace platform::fit {

// The area a window may take on its screen: the screen less its task bars.
QRect availableArea(const QWidget &window);

// The room the window's frame takes around it: what the platform draws, and
// never less than a title bar and borders where it draws none.
QMargins frameRoom(const QWidget &window);

// Notes the frame the platform drew around a shown window, for the windows
// that load after it.
void noteFrame(const QWidget &window);

// The factor that fits a window of this size, frame included, in the area;
// 1 when it fits as it is.
qreal fittingScale(QSize design, const QWidget &window);

// Scales a built window and every control on it, fonts included.
void scaleForm(QWidget &form, qreal scale);

// Whether a label's or a push button's caption has room to show whole.
bool textFits(const QWidget &w);

// Makes the font of a caption that has no room smaller, step by step, until
// the caption fits or the font is down to `least` of its size.
void shrinkToFit(QWidget &w, qreal least);

int scaled(int designPixels, qreal scale);
QRect scaled(const QRect &design, qreal scale);
QFont scaled(const QFont &design, qreal scale);

} // namespace platform::fit
