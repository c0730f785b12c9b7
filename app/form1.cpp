#include "form1.h"

#include "agregar_juveniles.h"
#include "historia.h"
#include "infohandball.h"
#include "instrucciones.h"
#include "liga_manager.h"
#include "look.h"
#include "reset.h"
#include "runtime.h"

using platform::screen;

namespace {

struct MenuButton {
    platform::Ctl<platform::PictureButton> Form1::*control;
    const char *asset;
    const char *face;
    void (Form1::*handler)();
};

} // namespace

void Form1::build(QWidget *form)
{
    form->setWindowTitle(QStringLiteral("Form1"));
    // The title bar keeps the name the menu has always had; a screen reader
    // says what the window is for.
    form->setAccessibleName(QString::fromUtf8("Menú principal"));
    form->setFixedSize(800, 600);
    platform::look::setPaper(*form, QColor(0, 102, 0));

    Image1.create(form)->setGeometry(form->rect());
    Image1->setPicture(QStringLiteral(":/menu/fondo.svg"));
    Image1->setStretch(true);
    Image2.create(form)->setGeometry(60, 330, 200, 200);
    Image2->setPicture(QStringLiteral(":/menu/decor.svg"));

    const MenuButton buttons[] = {
        {&Form1::cmdInstrucciones, "instrucciones", "INSTRUCCIONES", &Form1::cmdInstrucciones_Click},
        {&Form1::Command1, "historia", "HISTORIA", &Form1::Command1_Click},
        {&Form1::Command2, "juveniles", "BASE DE JUVENILES", &Form1::Command2_Click},
        {&Form1::Command3, "infohandball", "infoHANDBALL", &Form1::Command3_Click},
        {&Form1::Command4, "carrera", "DORU RODORAD", &Form1::Command4_Click},
    };
    int top = 150;
    for (const MenuButton &b : buttons) {
        platform::PictureButton *button = (this->*b.control).create(form);
        button->setGeometry(440, top, 320, 64);
        dressFaces(button, "menu", b.asset, b.face);
        connect(button, &QAbstractButton::clicked, this, b.handler);
        top += 76;
    }

    Image3.create(form)->setGeometry(800 - 64 - 12, 600 - 64 - 12, 64, 64);
    Image3->setPicture(QStringLiteral(":/menu/salir.svg"));
    Image3->setFaceText(QStringLiteral("Salir del juego"));
    Image3->setClickable(true);
    connect(Image3.peek(), &platform::Picture::clicked, this, &Form1::Image3_Click);
}

void Form1::Form_Load()
{
    // Reloaded hidden by the new career's SEGUIR: closes that screen.
    screen<Liga_Manager>().unload();
}

bool Form1::Form_QueryUnload(platform::UnloadMode mode)
{
    // The menu's close box leaves the game like the exit picture, so no
    // invisible process stays behind.
    if (mode == platform::UnloadMode::Frame) {
        Image3_Click();
        return false;
    }
    return true;
}

void Form1::cmdInstrucciones_Click() { screen<Instrucciones>().show(); }
void Form1::Command1_Click() { screen<Historia>().showModal(); }
void Form1::Command2_Click() { screen<Agregar_Juveniles>().showModal(); }
void Form1::Command3_Click() { screen<infoHandball>().showModal(); }
void Form1::Command4_Click() { screen<Liga_Manager>().showModal(); }

void Form1::Image3_Click()
{
    // Leaving discards the career: the shipped database comes back. A copy
    // that cannot be made is not reported; the game ends all the same.
    db::restorePristine();
    platform::endProgram();
}
