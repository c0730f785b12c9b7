#pragma once

#include "picturebutton.h"
#include "vocab.h"

class QAbstractItemView;
class QLabel;
namespace platform {
class DataSource;
}

// A country's button on a map of Europe: its flag is the face, its name
// the text screen readers and tooltips give, and it tells when the mouse
// passes over it, so a screen can name the country under the mouse.
class FlagButton : public platform::PictureButton {
    Q_OBJECT

public:
    FlagButton(const vocab::Country &country, QWidget *parent);

    int code() const { return m_code; }
    QString countryName() const { return faceText(); }

signals:
    void mouseMoved();

protected:
    bool event(QEvent *event) override;

private:
    int m_code;
};

// A country picked on the map: its name on `caption`, its clubs in `clubs`.
// Spain's list leaves out the user's club, read afresh from the career; a
// career that cannot be read stops the game.
void showCountryClubs(int countryCode, QLabel *caption, platform::DataSource *clubs);

// What a screen reader hears of that pick: the flag keeps the focus, so the
// country's name and how many clubs the list beside it now holds, by the
// list's own name.
QString countryClubsSpoken(const QLabel *caption, const QAbstractItemView *clubs);
