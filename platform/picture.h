#pragma once

#include "picturefile.h"

#include <QWidget>

namespace platform {

// A picture on a screen, scaled into its rectangle (in proportion unless
// stretched). It reports clicks and hover moves; a clickable picture acts as
// a button for the keyboard too.
class Picture : public QWidget {
    Q_OBJECT

public:
    explicit Picture(QWidget *parent = nullptr);

    void setPicture(const QString &path);
    QString picture() const { return m_picture.path(); }
    bool hasPicture() const { return m_picture.isValid(); }

    void setStretch(bool on);
    bool stretch() const { return m_stretch; }

    void setFaceText(const QString &text);
    QString faceText() const { return m_faceText; }

    void setClickable(bool on);
    bool isClickable() const { return m_clickable; }
    // A click from the keyboard or from assistive technology: what a mouse
    // click does, on a clickable picture only.
    void click();

    QSize sizeHint() const override;

signals:
    void clicked();
    // The mouse moved over the picture with no button held.
    void mouseMoved();
    // The keyboard brought the focus to the picture: what a hover shows, the
    // focus shows too, for those who play without a mouse.
    void keyboardFocused();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    PictureFile m_picture;
    QString m_faceText;
    bool m_stretch = false;
    bool m_clickable = false;
    bool m_pressed = false;
};

} // namespace platform
