/*
 * Declares the youth-player screen: its controls as Ctl members created in build, the load step
 * that fills the lists, and the handlers the bars and the Agregar button reach.
 */
#pragma once

#include "screen.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

// Inventing a youth player for the youth squad.
class Agregar_Juveniles : public platform::Screen {
    Q_OBJECT

public:
    platform::Ctl<QGroupBox> Frame1{this};
    platform::CtlArray<QLabel, 6> lblNombre{this};
    platform::Ctl<QLineEdit> txtNombre{this};
    platform::Ctl<QLineEdit> txtApellidos{this};
    // The position list; list2 below is the country list.
    platform::Ctl<QComboBox> list1{this};
    platform::Ctl<QComboBox> list2{this};
    platform::Ctl<QLineEdit> txtEdad{this};
    platform::Ctl<QScrollBar> HScroll1{this};
    platform::Ctl<QLineEdit> txtDorsal{this};
    platform::Ctl<QScrollBar> HScroll2{this};
    platform::Ctl<QPushButton> cmdAgregar{this};

    // Static, so the same list both fills the country box and checks the choice.
    static QStringList nationalities();

protected:
    void build(QWidget *form) override;
    void Form_Load() override;

private:
    void HScroll1_Change();
    void HScroll2_Change();
    void cmdAgregar_Click();
    bool incomplete();
    void clearForm();
};
