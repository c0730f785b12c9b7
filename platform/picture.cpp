/*
 * Paints a PictureFile into the widget's whole rectangle, fitted or stretched, and reports clicks,
 * hover moves and keyboard focus. A left press followed by a left release inside makes a mouse
 * click. click() and the keys Space, Return and Enter make one only when the picture is clickable,
 * which also lets it take the focus.
 */
#include "picture.h"

#include "accessibility.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace platform {

Picture::Picture(QWidget *parent) : QWidget(parent)
{
    // A picture may stand on a plain widget too (the tests use them so).
    installAccessibility();
    // Hover moves with no button held are what clear a screen's hint label.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
}

void Picture::setPicture(const QString &path)
{
    m_picture = PictureFile(path);
    // The size hint follows the picture's natural size, so layouts must be told it changed.
    updateGeometry();
    update();
}

void Picture::setStretch(bool on)
{
    m_stretch = on;
    update();
}

void Picture::setFaceText(const QString &text)
{
    m_faceText = text;
    setAccessibleName(text);
    setToolTip(text);
}

void Picture::setClickable(bool on)
{
    m_clickable = on;
    setFocusPolicy(on ? Qt::StrongFocus : Qt::NoFocus);
    if (on)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    update();
}

QSize Picture::sizeHint() const
{
    if (m_picture.isValid())
        return m_picture.naturalSize().toSize();
    return QSize(64, 64);
}

void Picture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    m_picture.paint(painter, rect(), m_stretch);
}

void Picture::mousePressEvent(QMouseEvent *event)
{
    // Every press is accepted, but only a left one arms a click.
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void Picture::mouseReleaseEvent(QMouseEvent *event)
{
    // Dragging off the picture before letting go cancels the click.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click)
        emit clicked();
}

void Picture::click()
{
    if (m_clickable)
        emit clicked();
}

void Picture::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() == Qt::NoButton)
        emit mouseMoved();
    QWidget::mouseMoveEvent(event);
}

void Picture::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // Auto-repeats are ignored, so holding a key down clicks once.
    if (m_clickable && !event->isAutoRepeat()
        && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        event->accept();
        click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Picture::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // The base handler runs first; Tab, Backtab and every other reason but the mouse then emit
    // keyboardFocused.
    if (event->reason() != Qt::MouseFocusReason)
        emit keyboardFocused();
}

} // namespace platform
