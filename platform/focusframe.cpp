#include "focusframe.h"

#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QRect>

namespace platform {

void paintFocusFrame(QPainter &painter, const QRect &rect, const QPalette &palette)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    // Two strokes, light over dark, so the frame shows on any picture.
    painter.setPen(QPen(QColor(255, 255, 255, 200), 3));
    painter.drawRoundedRect(QRectF(rect).adjusted(2, 2, -2, -2), 4, 4);
    painter.setPen(QPen(palette.color(QPalette::Highlight), 1.5));
    painter.drawRoundedRect(QRectF(rect).adjusted(2, 2, -2, -2), 4, 4);
    painter.restore();
}

} // namespace platform
