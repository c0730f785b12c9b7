#pragma once

#include "controlgroup.h"
#include "picturebutton.h"
#include "platelabel.h"
#include "screen.h"
#include "timer.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

// The manager's control panel: every load is a new game week.
class Panel_Control_Manager : public platform::Screen {
    Q_OBJECT

public:
    static constexpr int WeeklyTickMs = 100;

    // Holds every control; named with the week for a screen reader.
    platform::Ctl<platform::ControlGroup> fixtureGroup{this};
    platform::Ctl<QPushButton> cmdSeguir{this};
    platform::Ctl<QPushButton> Command4{this};
    platform::Ctl<platform::PictureButton> cmdAlineacion{this};
    platform::Ctl<platform::PictureButton> Command3{this};
    platform::Ctl<platform::PictureButton> cmdResultados{this};
    platform::Ctl<platform::PictureButton> cmdClasificacion{this};
    platform::Ctl<platform::PictureButton> c{this};
    platform::Ctl<platform::PictureButton> cmdfichar{this};
    platform::Ctl<platform::PictureButton> cmdPlantilla{this};
    platform::Ctl<platform::PictureButton> cmdCaja{this};
    platform::Ctl<platform::PictureButton> cmdEstadio{this};
    platform::CtlArray<QLabel, 4> Label1{this};
    platform::Ctl<QLabel> Label2{this};
    // The week's fixture header, which other screens read.
    platform::Ctl<platform::PlateLabel> lblJornada{this};
    platform::Ctl<platform::PlateLabel> lblEquipoLocal{this};
    platform::Ctl<platform::PlateLabel> lblEquipoVis{this};
    platform::Ctl<QLabel> Tipo{this};
    platform::Ctl<QLabel> partido{this};
    platform::Ctl<platform::Timer> Timer1{this};

    // This week's opponent; kept from week to week until the header is filled.
    int idrival = 0;

    // The season's end: true when it rolled the season over.
    bool Final();

    // How many weekly turns have run in this program run.
    int weeklyTurns() const { return m_weeklyTurns; }

protected:
    void build(QWidget *form) override;
    void Form_Load() override;
    void Form_Paint(QPainter &painter) override;
    void Form_Resize() override;
    bool Form_QueryUnload(platform::UnloadMode mode) override;

private:
    void buildGroups(QWidget *form);
    void Timer1_Timer();
    void Command4_Click();
    void cmdSeguir_Click();
    void cmdAlineacion_Click();
    void Command3_Click();
    void descarga_formularios();
    void DrawPanelBackground(QPainter &painter);

    void playerSold();

    bool m_weeklyStepsRun = false;
    bool m_stopPending = false; // a failed paint's stop, waiting for the paint to end
    QPixmap m_background;       // the panel's drawing, kept from paint to paint
    int m_weeklyTurns = 0;
    // This load's rival only: 0 in a week without a match, whatever idrival
    // still holds from an earlier week.
    int m_weekRival = 0;
};
