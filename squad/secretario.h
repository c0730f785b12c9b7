/*
 * Declares the technical secretary screen: its controls as public members that build creates, and
 * the three handlers that build wires.
 */
#pragma once

#include "datagrid.h"
#include "datasource.h"
#include "screen.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

// The technical secretary: players of every club by name, quality, age or
// position; a pick makes an offer.
class Secretario : public platform::Screen {
    Q_OBJECT

public:
    platform::Ctl<QLabel> lblTitulo{this};
    platform::Ctl<QLabel> lblCriterios{this};
    // The five field captions, indexed in the order Nombre, Apellidos, Posición, Edad, Calidad
    // that build gives them.
    platform::CtlArray<QLabel, 5> lblCampo{this};
    platform::Ctl<QLineEdit> txtNombre{this};
    platform::Ctl<QLineEdit> txtApellidos{this};
    platform::Ctl<QListWidget> list1{this};
    platform::Ctl<QLineEdit> txtEdad{this};
    platform::Ctl<QLineEdit> txtMedia{this};
    platform::Ctl<QPushButton> cmdBuscar{this};
    platform::Ctl<QPushButton> cmdVOLVER{this};
    platform::Ctl<platform::DataSource> ADOJugadores{this};
    platform::Ctl<platform::DataGrid> DGJugadores{this};

    // The first row of the position list, meaning any position; cmdBuscar_Click compares the
    // picked row's text against it.
    static inline const QString Todos = QStringLiteral("TODOS");

protected:
    void build(QWidget *form) override;
    void Form_Load() override;

private:
    void cmdBuscar_Click();
    void DGJugadores_Click();
    void cmdVOLVER_Click();
};
