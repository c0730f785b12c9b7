/*
 * Declares the main menu screen. build makes two background pictures, then five picture buttons
 * from one table, each opening another screen, and an exit picture. Image3_Click restores the
 * shipped database and ends the program. Form_QueryUnload sends the close box through the same
 * exit.
 */
#pragma once

#include "picture.h"
#include "picturebutton.h"
#include "screen.h"

// The main menu.
class Form1 : public platform::Screen {
    Q_OBJECT

public:
    platform::Ctl<platform::Picture> Image1{this};
    platform::Ctl<platform::Picture> Image2{this};
    platform::Ctl<platform::PictureButton> cmdInstrucciones{this};
    platform::Ctl<platform::PictureButton> Command1{this};
    platform::Ctl<platform::PictureButton> Command2{this};
    platform::Ctl<platform::PictureButton> Command3{this};
    platform::Ctl<platform::PictureButton> Command4{this};
    platform::Ctl<platform::Picture> Image3{this};

    void Image3_Click();

protected:
    void build(QWidget *form) override;
    void Form_Load() override;
    bool Form_QueryUnload(platform::UnloadMode mode) override;

private:
    void cmdInstrucciones_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
};
