#pragma once

#include <QColor>

#include <optional>

class QPainter;
class QWidget;

namespace platform {

// Drawing on a widget in twips (1/1440 inch), the unit the screens' drawings
// are measured in, at the widget's logical resolution. Made for one paint:
// it draws with the painter it is given. On a screen's window it measures the
// design, as the window's painter draws in design pixels.
class TwipsCanvas {
public:
    TwipsCanvas(QPainter &painter, const QWidget &widget);

    // The drawing area (the widget at its design size), in twips.
    int widthTwips() const;
    int heightTwips() const;

    int toPixelsX(int twips) const;
    int toPixelsY(int twips) const;
    int toTwipsX(int pixels) const;
    int toTwipsY(int pixels) const;

    void line(int x1, int y1, int x2, int y2, const QColor &color);
    void box(int x, int y, int w, int h, const QColor &outline, std::optional<QColor> fill = std::nullopt);
    void circle(int cx, int cy, int r, const QColor &outline, std::optional<QColor> fill = std::nullopt);

    // A colour number of 24 bits laid out blue, green, red (red in the low byte).
    static QColor vbColor(int bgr);
    // The system's colour for button faces and plain screen backgrounds.
    static QColor buttonFace();

private:
    QPainter &m_painter;
    const QWidget &m_widget;
    int m_dpiX;
    int m_dpiY;
};

} // namespace platform
