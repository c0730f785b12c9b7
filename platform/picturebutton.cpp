/*
 * A button drawn from two PictureFiles: the pressed one while held down if it loaded, else the
 * normal one, and a rounded plate with the face text when neither can be read. Each picture is
 * stretched over the whole button, drawn at half opacity when disabled and lightened under the
 * mouse. Return and Enter click it as well as Space.
 */
#include "picturebutton.h"


#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>

namespace platform {

PictureButton::PictureButton(QWidget *parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // WA_Hover makes Qt repaint on the mouse entering and leaving, which the hover highlight in
    // paintEvent needs.
    setAttribute(Qt::WA_Hover);
    setCursor(Qt::PointingHandCursor);
}

void PictureButton::setPictures(const QString &normal, const QString &pressed)
{
    m_normal = PictureFile(normal);
    m_pressed = PictureFile(pressed);
    updateGeometry();
    update();
}

void PictureButton::setFaceText(const QString &text)
{
    m_faceText = text;
    setAccessibleName(text);
    setToolTip(text);
    update();
}

QSize PictureButton::sizeHint() const
{
    // The picture's own size, at least 16 by 16; without a picture, a fixed 120 by 40 for the
    // plate.
    if (m_normal.isValid())
        return m_normal.naturalSize().toSize().expandedTo(QSize(16, 16));
    return QSize(120, 40);
}

void PictureButton::keyPressEvent(QKeyEvent *event)
{
    // Space is the button's own key; Enter and Return click it too, as the
    // game's menus are run from the keyboard as well as the mouse.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        click();
        event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void PictureButton::paintPlate(QPainter &painter, bool down) const
{
    // Inset by one pixel so the 1-pixel outline is not cut off at the widget's edges.
    const QRectF plate = QRectF(rect()).adjusted(1, 1, -1, -1);
    QColor face = palette().color(QPalette::Button);
    if (down)
        face = face.darker(115);
    painter.setPen(QPen(palette().color(QPalette::Mid), 1));
    painter.setBrush(face);
    painter.drawRoundedRect(plate, 6, 6);
    painter.setPen(palette().color(QPalette::ButtonText));
    // The text keeps 6 pixels from the sides and 4 from top and bottom, and moves 1 pixel down and
    // right while pressed, as the plate darkens by a factor of 115.
    const QRectF textRect = plate.adjusted(6, 4, -6, -4).translated(down ? 1 : 0, down ? 1 : 0);
    painter.drawText(textRect, Qt::AlignCenter | Qt::TextWordWrap, m_faceText);
}

void PictureButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool down = isDown();
    const PictureFile &picture = down && m_pressed.isValid() ? m_pressed : m_normal;

    if (!isEnabled())
        painter.setOpacity(0.5);
    if (!picture.isValid()) {
        paintPlate(painter, down);
    } else {
        // Held down without a pressed picture: the normal one, nudged.
        const QRectF target = QRectF(rect()).translated(down && !m_pressed.isValid() ? 1 : 0,
                                                        down && !m_pressed.isValid() ? 1 : 0);
        if (underMouse() && isEnabled() && !down) {
            // The hover highlight lightens only the picture's own pixels, so a
            // transparent corner never turns into a pale square.
            const qreal dpr = devicePixelRatioF();
            // The layer is sized in device pixels: a 100 by 40 button at ratio 2 paints into 200
            // by 80, so the highlight stays sharp.
            QImage layer((QSizeF(size()) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
            layer.setDevicePixelRatio(dpr);
            layer.fill(Qt::transparent);
            QPainter lp(&layer);
            lp.setRenderHint(QPainter::Antialiasing);
            picture.paint(lp, target, true);
            // SourceAtop keeps the layer's alpha: the white at 38 of 255, about 15 percent, lands
            // only where the picture has drawn.
            lp.setCompositionMode(QPainter::CompositionMode_SourceAtop);
            lp.fillRect(layer.rect(), QColor(255, 255, 255, 38));
            lp.end();
            painter.drawImage(QPointF(0, 0), layer);
        } else {
            picture.paint(painter, target, true);
        }
    }
}

void dressFaces(PictureButton *button, const char *folder, const char *asset, const char *face)
{
    // With folder "menus" and asset "start" the stem is ":/menus/start", giving
    // ":/menus/start_normal.svg" and ":/menus/start_pressed.svg"; the face text is read as UTF-8.
    const QString stem = QStringLiteral(":/%1/%2").arg(QLatin1String(folder), QLatin1String(asset));
    button->setPictures(stem + QStringLiteral("_normal.svg"), stem + QStringLiteral("_pressed.svg"));
    button->setFaceText(QString::fromUtf8(face));
}

} // namespace platform
