#pragma once

#include "datagrid.h"
#include "datasource.h"
#include "screen.h"

#include <QLabel>
#include <QPushButton>

// Every listed player, whatever his club, by position group.
class Fichar_EnVenta : public platform::Screen {
    Q_OBJECT

public:
    platform::Ctl<QLabel> lblTitulo{this};
    platform::CtlArray<QLabel, 4> lblGrupo{this};
    platform::Ctl<platform::DataSource> ADOJugadores{this};
    platform::Ctl<platform::DataSource> ADOExtremos{this};
    platform::Ctl<platform::DataSource> ADOLaterales{this};
    platform::Ctl<platform::DataSource> ADOCentrales{this};
    platform::Ctl<platform::DataGrid> DGPorteros{this};
    platform::Ctl<platform::DataGrid> DGExtremos{this};
    platform::Ctl<platform::DataGrid> DGLaterales{this};
    platform::Ctl<platform::DataGrid> DataGrid4{this};
    // The handoff: the picked player's id, read by the offer screen.
    platform::Ctl<QLabel> lbl{this};
    platform::Ctl<QPushButton> cmdOfertas{this};
    platform::Ctl<QPushButton> cmdSecretario{this};
    platform::Ctl<QPushButton> cmdVOLVER{this};

protected:
    void build(QWidget *form) override;
    void Form_Load() override;

private:
    void pick(platform::DataGrid *grid);
    void cmdOfertas_Click();
    void cmdSecretario_Click();
    void cmdVOLVER_Click();
};
