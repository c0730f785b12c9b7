#pragma once

#include "picture.h"
#include "platelabel.h"
#include "screen.h"

#include <QLabel>
#include <QPushButton>

// The television notice: this week's match is broadcast, on a channel drawn
// when the notice loads; its OK books the broadcasting income.
class Tele : public platform::Screen {
    Q_OBJECT

public:
    platform::Ctl<platform::Picture> Image1{this};
    platform::Ctl<QLabel> Label1{this};
    platform::Ctl<QLabel> Label2{this};
    platform::Ctl<platform::PlateLabel> lblTV{this};
    platform::Ctl<QPushButton> cmdOK{this};

    // Shows the notice modally until its OK, which books the income once.
    void present();

protected:
    void build(QWidget *form) override;
    void Form_Load() override;
    void Form_Paint(QPainter &painter) override;
    bool Form_QueryUnload(platform::UnloadMode mode) override;

private:
    void cmdOK_Click();

    // Set by the first OK of a showing, so a second press books nothing.
    bool m_answered = false;
};
