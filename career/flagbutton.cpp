#include "flagbutton.h"

#include <QEvent>

FlagButton::FlagButton(const vocab::Country &country, QWidget *parent) : platform::PictureButton(parent), m_code(country.code)
{
    setObjectName(QString::fromUtf8(country.button));
    const QString flag = QStringLiteral(":/flags/%1.svg").arg(QLatin1String(country.asset));
    setPictures(flag, flag);
    setFaceText(QString::fromUtf8(country.caption));
    setMouseTracking(true);
}

bool FlagButton::event(QEvent *event)
{
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::HoverMove)
        emit mouseMoved();
    return platform::PictureButton::event(event);
}
