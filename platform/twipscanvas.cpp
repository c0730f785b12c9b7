/*
 * Converts twip coordinates to pixels with the widget's logical DPI, rounding to the nearest
 * pixel, and draws through a borrowed painter. Each draw call saves and restores the painter's
 * state, so a caller's pen, brush and hints survive. Sizes are measured on the screen's design,
 * not its drawn size.
 */
#include "twipscanvas.h"

#include "screen.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QWidget>

#include <cmath>

namespace platform {

namespace {
constexpr int kTwipsPerInch = 1440;

// Computed in double and rounded, e.g. 1000 twips at 96 dpi is 96000/1440 = 66.67, giving 67 px.
int scaled(int value, int num, int den) { return int(std::lround(double(value) * num / den)); }
} // namespace

TwipsCanvas::TwipsCanvas(QPainter &painter, const QWidget &widget)
    : m_painter(painter), m_widget(widget), m_dpiX(widget.logicalDpiX()), m_dpiY(widget.logicalDpiY())
{
}

namespace {
// A screen's drawings are measured on its design, whatever size it was drawn at.
QSize drawnSize(const QWidget &widget)
{
    // A screen window is measured on its design size, so twip widths stay fixed when the screen is
    // scaled down.
    if (const auto *window = qobject_cast<const ScreenWindow *>(&widget))
        return window->designSize();
    return widget.size();
}
} // namespace

int TwipsCanvas::widthTwips() const { return toTwipsX(drawnSize(m_widget).width()); }
int TwipsCanvas::heightTwips() const { return toTwipsY(drawnSize(m_widget).height()); }

// At 96 dpi, 15 twips make one pixel.
int TwipsCanvas::toPixelsX(int twips) const { return scaled(twips, m_dpiX, kTwipsPerInch); }
int TwipsCanvas::toPixelsY(int twips) const { return scaled(twips, m_dpiY, kTwipsPerInch); }
int TwipsCanvas::toTwipsX(int pixels) const { return scaled(pixels, kTwipsPerInch, m_dpiX); }
int TwipsCanvas::toTwipsY(int pixels) const { return scaled(pixels, kTwipsPerInch, m_dpiY); }

void TwipsCanvas::line(int x1, int y1, int x2, int y2, const QColor &color)
{
    m_painter.save();
    // Width 0 is Qt's cosmetic one-pixel pen. With antialiasing off, lines land on whole pixels.
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setPen(QPen(color, 0));
    m_painter.drawLine(toPixelsX(x1), toPixelsY(y1), toPixelsX(x2), toPixelsY(y2));
    m_painter.restore();
}

void TwipsCanvas::box(int x, int y, int w, int h, const QColor &outline, std::optional<QColor> fill)
{
    // The pixel rectangle covers [left, right) x [top, bottom): a box drawn
    // beside another of the same size meets it without overlap.
    const int left = toPixelsX(x);
    const int top = toPixelsY(y);
    const int right = toPixelsX(x + w);
    const int bottom = toPixelsY(y + h);
    // A box that rounds to no pixels, or has a negative size, draws nothing.
    if (right <= left || bottom <= top)
        return;
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    if (fill)
        m_painter.fillRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), *fill);
    m_painter.setPen(QPen(outline, 0));
    m_painter.setBrush(Qt::NoBrush);
    // A one-pixel outline of a QRect reaches one pixel past its width, so -1 keeps it on the
    // fill's pixels.
    m_painter.drawRect(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)).adjusted(0, 0, -1, -1));
    m_painter.restore();
}

void TwipsCanvas::circle(int cx, int cy, int r, const QColor &outline, std::optional<QColor> fill)
{
    m_painter.save();
    m_painter.setRenderHint(QPainter::Antialiasing);
    m_painter.setPen(QPen(outline, 1));
    m_painter.setBrush(fill ? QBrush(*fill) : QBrush(Qt::NoBrush));
    // The radius is converted on each axis, so unequal X and Y dpi give an ellipse.
    m_painter.drawEllipse(QPointF(toPixelsX(cx), toPixelsY(cy)), toPixelsX(r), toPixelsY(r));
    m_painter.restore();
}

QColor TwipsCanvas::vbColor(int bgr)
{
    // For example, 0x0000FF gives pure red (255, 0, 0).
    return QColor(bgr & 0xff, (bgr >> 8) & 0xff, (bgr >> 16) & 0xff);
}

QColor TwipsCanvas::buttonFace() { return QApplication::palette().color(QPalette::Button); }

} // namespace platform
