#pragma once

#include "picture.h"
#include "screen.h"

#include <QLabel>
#include <QPushButton>

// The end-of-season summary: champion, the two relegated clubs, the user's place.
class Finall : public platform::Screen {
    Q_OBJECT

public:
    platform::Ctl<QLabel> Label1{this};
    platform::Ctl<platform::Picture> Imagen{this};
    platform::Ctl<QLabel> win{this};
    platform::Ctl<QLabel> uno{this};
    platform::Ctl<QLabel> compra1{this};
    platform::Ctl<QLabel> dos{this};
    platform::Ctl<QLabel> Compra2{this};
    platform::Ctl<QLabel> pos{this};
    platform::Ctl<QPushButton> cmdOK{this};

protected:
    void build(QWidget *form) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Reads the season just ended; runs on every show, as the screen stays
    // loaded from one season to the next.
    void fill();
    void cmdOK_Click();
};
