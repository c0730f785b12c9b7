#pragma once

#include <QPushButton>

namespace platform {

// A button that is held rather than clicked: it reports the press of any
// mouse button and its release, wherever the mouse is by then. Keys never
// work it, so a focused step button cannot be run by space or Enter.
class StepButton : public QPushButton {
    Q_OBJECT

public:
    explicit StepButton(const QString &text, QWidget *parent = nullptr);

    bool isHeld() const { return m_held != Qt::NoButton; }

signals:
    void stepPressed();
    void stepReleased();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void release();

    Qt::MouseButton m_held = Qt::NoButton;
};

} // namespace platform
