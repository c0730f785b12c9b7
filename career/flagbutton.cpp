/*
 * Provides a flag button for the Europe map and two helpers. The button takes its object name,
 * flag and face text from one country entry, and emits mouseMoved on mouse or hover moves.
 * showCountryClubs points a data source at that country's clubs. countryClubsSpoken builds the
 * sentence a screen reader hears after the pick.
 */
#include "flagbutton.h"

#include "datasource.h"
#include "preseason.h"
#include "runtime.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QLabel>

FlagButton::FlagButton(const vocab::Country &country, QWidget *parent) : platform::PictureButton(parent), m_code(country.code)
{
    setObjectName(QString::fromUtf8(country.button));
    const QString flag = QStringLiteral(":/flags/%1.svg").arg(QLatin1String(country.asset));
    // The same picture serves both faces, so a press does not change the flag.
    setPictures(flag, flag);
    setFaceText(QString::fromUtf8(country.caption));
    // Tracking delivers mouse moves with no button held, which lets a screen name the country
    // under the pointer.
    setMouseTracking(true);
}

bool FlagButton::event(QEvent *event)
{
    if (event->type() == QEvent::MouseMove || event->type() == QEvent::HoverMove)
        emit mouseMoved();
    // The signal is extra; every event still reaches the picture button.
    return platform::PictureButton::event(event);
}

void showCountryClubs(int countryCode, QLabel *caption, platform::DataSource *clubs)
{
    caption->setText(QString::fromUtf8(vocab::country(countryCode)->caption));
    const auto q = career::preseason::countryClubsOfCareer(countryCode);
    if (!q) {
        // The error stops the game, and the list keeps its previous source.
        platform::stopOnError(q.error());
        return;
    }
    clubs->setRecordSource(q.value().sql, q.value().values);
    clubs->refresh();
}

QString countryClubsSpoken(const QLabel *caption, const QAbstractItemView *clubs)
{
    // The first arg fills the caption and the list name together; the row count goes in
    // afterwards. Caption X and a list named Y holding 12 rows give "X. Y: 12.".
    return QStringLiteral("%1. %2: %3.").arg(caption->text(), clubs->accessibleName()).arg(clubs->model()->rowCount());
}
