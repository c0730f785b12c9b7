#include "platelabel.h"

#include "look.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace platform {

PlateLabel::PlateLabel(QWidget *parent) : QLabel(parent) {}

PlateLabel::PlateLabel(const QString &text, QWidget *parent) : QLabel(text, parent) {}

void PlateLabel::setPlate(const QColor &paper, int radius, int border, const QColor &borderColour)
{
    m_paper = paper;
    m_radius = radius;
    m_border = border;
    m_borderColour = borderColour;
    // A label with a style sheet of its own writes in the game's ink, not its
    // window's, and so does its plate, unless given an ink of its own.
    look::setGameInk(*this);
    // The text keeps inside the border, where the style sheet's label lays it out.
    setContentsMargins(border, border, border, border);
    update();
}

void PlateLabel::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(this);
        paintPlate(painter);
        if (m_border > 0)
            paintBorder(painter);
    }
    QLabel::paintEvent(event);
}

qreal PlateLabel::cornerRadius() const
{
    // Corners too round for the label are dropped.
    return 2 * m_radius > width() || 2 * m_radius > height() ? 0 : std::max(m_radius, 0);
}

QRectF PlateLabel::arcBox(QPointF corner) const
{
    const qreal rad = cornerRadius();
    return QRectF(corner.x() + m_border / 2.0, corner.y() + m_border / 2.0, 2 * rad - m_border, 2 * rad - m_border);
}

void PlateLabel::paintPlate(QPainter &painter) const
{
    const qreal rad = cornerRadius();
    if (rad <= 0) {
        painter.fillRect(rect(), m_paper);
        return;
    }
    // The fill's edge runs along the middle of the border.
    const qreal w = width(), h = height(), half = m_border / 2.0;
    QPainterPath path;
    path.moveTo(rad, half);
    path.lineTo(w - rad, half);
    path.arcTo(arcBox({w - 2 * rad, 0}), 90, -90);
    path.lineTo(w - half, h - rad);
    path.arcTo(arcBox({w - 2 * rad, h - 2 * rad}), 0, -90);
    path.lineTo(rad, h - half);
    path.arcTo(arcBox({0, h - 2 * rad}), 270, -90);
    path.lineTo(half, rad);
    path.arcTo(arcBox({0, 0}), 180, -90);
    path.closeSubpath();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, m_paper);
    painter.restore();
}

void PlateLabel::paintBorder(QPainter &painter) const
{
    // Each side is a band between its corners, and each corner a quarter
    // arc as wide as the border: bottom, right, left and top in turn.
    const qreal b = m_border;
    const qreal rad = cornerRadius();
    const qreal w = width(), h = height();
    const QRectF topLeft = arcBox({0, 0}), topRight = arcBox({w - 2 * rad, 0});
    const QRectF bottomLeft = arcBox({0, h - 2 * rad}), bottomRight = arcBox({w - 2 * rad, h - 2 * rad});
    const QPen pen(QBrush(m_borderColour), b, Qt::SolidLine, Qt::SquareCap);
    const auto side = [&](const QRectF &band, const QRectF &first, int firstFrom, int firstSpan, const QRectF &second,
                          int secondFrom, int secondSpan) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_borderColour);
        painter.drawRect(band);
        if (rad <= 0)
            return;
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawArc(first, firstFrom * 16, firstSpan * 16);
        painter.drawArc(second, secondFrom * 16, secondSpan * 16);
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    side(QRectF(rad, h - b, w - 2 * rad, b), bottomLeft, -90, -45, bottomRight, -90, 45);
    side(QRectF(w - b, rad, b, h - 2 * rad), topRight, 45, -45, bottomRight, 315, 45);
    side(QRectF(0, rad, b, h - 2 * rad), topLeft, 135, 45, bottomLeft, 180, 45);
    side(QRectF(rad, 0, w - 2 * rad, b), topLeft, 135, -45, topRight, 45, 45);
    painter.restore();
}

} // namespace platform
