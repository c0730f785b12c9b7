#pragma once

#include "picturefile.h"

#include <QAbstractButton>

namespace platform {

// A button drawn with pictures: the normal one, and the pressed one while the
// button is held down. Its face text names it for screen readers and tooltips
// and is painted on a plain plate when a picture cannot be read.
class PictureButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit PictureButton(QWidget *parent = nullptr);

    void setPictures(const QString &normal, const QString &pressed);
    QString normalPicture() const { return m_normal.path(); }
    QString pressedPicture() const { return m_pressed.path(); }

    void setFaceText(const QString &text);
    QString faceText() const { return m_faceText; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void paintPlate(QPainter &painter, bool down) const;

    PictureFile m_normal;
    PictureFile m_pressed;
    QString m_faceText;
};

// Dresses a picture button in its two drawn faces, ":/<folder>/<asset>_normal.svg"
// and "_pressed.svg", with the text its face reads.
void dressFaces(PictureButton *button, const char *folder, const char *asset, const char *face);

} // namespace platform
