#pragma once

#include <QColor>
#include <QLabel>

namespace platform {

// A label on a plate of its own colour with rounded corners, and a border
// where one is given: the pixels a style sheet's "background", "border" and
// "border-radius" draw, without a style sheet. A style sheet polishes its
// label again at each load of its screen (the control panel's, every week)
// and looks its rules up at each paint. The text is drawn in the palette's
// ink, inside the border, as the style sheet's label draws it.
class PlateLabel : public QLabel {
public:
    explicit PlateLabel(QWidget *parent = nullptr);
    explicit PlateLabel(const QString &text, QWidget *parent = nullptr);

    void setPlate(const QColor &paper, int radius, int border = 0, const QColor &borderColour = QColor());

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal cornerRadius() const;
    // The square a corner's arc is drawn in, the corner of the label's box at `corner`.
    QRectF arcBox(QPointF corner) const;
    void paintPlate(QPainter &painter) const;
    void paintBorder(QPainter &painter) const;

    QColor m_paper;
    QColor m_borderColour;
    int m_radius = 0;
    int m_border = 0;
};

} // namespace platform
