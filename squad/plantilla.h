#pragma once

#include "datagrid.h"
#include "datasource.h"
#include "screen.h"

#include <QLabel>
#include <QPushButton>

// The user's squad by position group; a pick opens the player's contract.
class Plantilla : public platform::Screen {
    Q_OBJECT

public:
    platform::Ctl<QLabel> lblTitulo{this};
    platform::CtlArray<QLabel, 4> lblGrupo{this};
    platform::Ctl<platform::DataSource> ADOPorteros{this};
    platform::Ctl<platform::DataSource> ADOExtremos{this};
    platform::Ctl<platform::DataSource> ADOLaterales{this};
    platform::Ctl<platform::DataSource> ADOCentrales{this};
    platform::Ctl<platform::DataGrid> DGPorteros{this};
    platform::Ctl<platform::DataGrid> DGExtremos{this};
    platform::Ctl<platform::DataGrid> DGLaterales{this};
    platform::Ctl<platform::DataGrid> DataGrid4{this};
    // The picked player's id, shown above JUVENILES.
    platform::Ctl<QLabel> lbl{this};
    platform::Ctl<QPushButton> cmdJuveniles{this};
    platform::Ctl<QPushButton> cmdVOLVER{this};

protected:
    void build(QWidget *form) override;
    void Form_Load() override;

private:
    void pick(platform::DataGrid *grid);
    void cmdJuveniles_Click();
    void cmdVOLVER_Click();
};
