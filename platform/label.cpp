/*
 * Makes a label clickable and hover-aware: a left press, then a left release inside the label,
 * emits clicked(), and each move with no button held emits mouseMoved().
 */
#include "label.h"

#include <QMouseEvent>

namespace platform {

Label::Label(QWidget *parent) : Label(QString(), parent) {}

Label::Label(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    // Without tracking, move events arrive only while a button is held, and mouseMoved() would
    // never fire.
    setMouseTracking(true);
}

void Label::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void Label::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    QLabel::mouseReleaseEvent(event);
    if (click)
        emit clicked();
}

void Label::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() == Qt::NoButton)
        emit mouseMoved();
    QLabel::mouseMoveEvent(event);
}

} // namespace platform
