#pragma once

#include "picturebutton.h"

// Dresses a picture button in its two drawn faces, ":/<folder>/<asset>_normal.svg"
// and "_pressed.svg", with the text its face reads.
inline void dressFaces(platform::PictureButton *button, const char *folder, const char *asset, const char *face)
{
    const QString stem = QStringLiteral(":/%1/%2").arg(QLatin1String(folder), QLatin1String(asset));
    button->setPictures(stem + QStringLiteral("_normal.svg"), stem + QStringLiteral("_pressed.svg"));
    button->setFaceText(QString::fromUtf8(face));
}
