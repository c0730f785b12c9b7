#pragma once

#include "label.h"
#include "picture.h"
#include "screen.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

// A new career: the coach's name and one of the sixteen league clubs.
class Liga_Manager : public platform::Screen {
    Q_OBJECT

public:
    static constexpr int ClubCount = 16;

    platform::Ctl<platform::Picture> fondo{this};
    platform::Ctl<QLabel> lblTitulo{this};
    platform::Ctl<QLabel> lblName{this};
    platform::Ctl<QLineEdit> txtNombre{this};
    platform::Ctl<QLabel> lblApellidos{this};
    platform::Ctl<QLineEdit> txtApellidos{this};
    platform::Ctl<QLabel> Label1{this};
    platform::Ctl<QComboBox> list1{this};
    platform::Ctl<QLabel> Label2{this};
    platform::Ctl<QLabel> lblEquiposel{this};
    platform::Ctl<QGroupBox> Frame{this};
    // The crests IBarcelona .. IAlmeria, in club-id order.
    platform::CtlArray<platform::Picture, ClubCount> crests{this};
    platform::Ctl<QLabel> lblEquipo{this};
    platform::Ctl<QPushButton> cmdSeguir{this};
    platform::Ctl<QPushButton> Command2{this};

    // The club of the last crest clicked; kept across loads.
    int selectedTeamId = 0;

    static QStringList nationalityList();

protected:
    void build(QWidget *form) override;
    void Form_Load() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void crestClick(int index);
    void crestMouseMove(int index);
    void Frame_MouseMove();
    void cmdSeguir_Click();
    void Command2_Click();
};
