#pragma once

#include "picturebutton.h"
#include "screen.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

// The club's cash book: one week with the week before it, or the season.
class Caja : public platform::Screen {
    Q_OBJECT

public:
    platform::Ctl<QLabel> lblTitulo{this};
    platform::Ctl<QPushButton> cmdSemana{this};
    platform::Ctl<QPushButton> Command1{this};
    platform::Ctl<QPushButton> cmdVOLVER{this};
    platform::Ctl<QGroupBox> FSemana{this};
    platform::Ctl<QGroupBox> FTemp{this};
    platform::Ctl<platform::PictureButton> cmdmenos{this};
    platform::Ctl<platform::PictureButton> cmdmas{this};
    platform::Ctl<QLabel> txtSemana{this};

    // Element 0 in the week frame, element 1 in the season frame.
    platform::CtlArray<QLabel, 2> lblTaquilla{this}, lblPublicidad{this}, lblTelevision{this}, lblVenta{this},
        lblTiendas{this}, lblTI{this};
    platform::CtlArray<QLabel, 2> lblContratar{this}, lblRescindir{this}, lblSalario{this}, lblHospitales{this},
        lblEmpleados{this}, lblRemodelar{this}, lblTG{this};
    platform::CtlArray<QLabel, 2> lblISA{this}, lblGSA{this}, lblCA{this};
    platform::Ctl<QLabel> lblIngresosAnterior{this}, lblGastosAnterior{this}, lblCajaAnterior{this};

    qint16 semanaActual = 0;
    qint16 semanaVista = 0;

    // Fills both frames for the shown week and the season.
    void cajas();

protected:
    void build(QWidget *form) override;
    void Form_Load() override;

private:
    void buildFrame(QGroupBox *frame, std::size_t e);
    void cmdmenos_Click();
    void cmdmas_Click();
    // One week earlier (-1) or later (+1), within 1 and the current week.
    void stepWeek(int delta);
    bool fill();
    // The week frame's title and the week it shows, as a screen reader hears it.
    QString weekShown();
};
