/*
 * A one-button Screen for tests. build lays out a 200 by 100 form with an "Aceptar" button, and
 * clicking that button or unloading the form runs onPress or onUnload, whichever the test has set.
 */
#pragma once

// A screen with one button, that speaks when the test says.

#include "screen.h"

#include <QPushButton>

#include <functional>

class Speaker : public platform::Screen {
public:
    using Screen::reply;
    using Screen::tell;

    platform::Ctl<QPushButton> button{this};
    std::function<void()> onPress;
    std::function<void()> onUnload;

protected:
    void build(QWidget *form) override
    {
        form->resize(200, 100);
        QPushButton *b = button.create(QStringLiteral("Aceptar"), form);
        connect(b, &QPushButton::clicked, this, [this] {
            if (onPress)
                onPress();
        });
        opensOn(b);
    }
    void Form_Unload() override
    {
        if (onUnload)
            onUnload();
    }
};
