#include "stepbutton.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace platform {

StepButton::StepButton(const QString &text, QWidget *parent) : QPushButton(text, parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoDefault(false);
}

void StepButton::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    // A second button pressed while one is held changes nothing.
    if (isHeld())
        return;
    m_held = event->button();
    setDown(true);
    emit stepPressed();
}

void StepButton::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // The widget that took the press gets its release, even off the button.
    if (event->button() == m_held)
        release();
}

void StepButton::mouseMoveEvent(QMouseEvent *event) { event->accept(); }

void StepButton::keyPressEvent(QKeyEvent *event) { event->ignore(); }

void StepButton::keyReleaseEvent(QKeyEvent *event) { event->ignore(); }

void StepButton::hideEvent(QHideEvent *event)
{
    // A hidden button gets no release: the hold ends with it.
    if (isHeld())
        release();
    QPushButton::hideEvent(event);
}

void StepButton::release()
{
    m_held = Qt::NoButton;
    setDown(false);
    emit stepReleased();
}

} // namespace platform
