#pragma once

#include "datagrid.h"
#include "datasource.h"
#include "lists.h"
#include "screen.h"

#include <QLabel>
#include <QPushButton>
#include <QStringList>

#include <array>

// The squad and the transfer list: four grids of players, one per position
// group, top to bottom under their titles, a pick from any of them, and a
// way back. What differs is passed in: the window and its title, the
// columns, the rows each grid shows and what a pick opens. Each screen makes
// its own `lbl`, which a pick fills with the player's id.
class PlayerGrids : public platform::Screen {
    Q_OBJECT

public:
    platform::Ctl<QLabel> lblTitulo{this};
    platform::CtlArray<QLabel, squad::lists::GridCount> lblGrupo{this};
    platform::Ctl<platform::DataSource> ADOPorteros{this};
    platform::Ctl<platform::DataSource> ADOExtremos{this};
    platform::Ctl<platform::DataSource> ADOLaterales{this};
    platform::Ctl<platform::DataSource> ADOCentrales{this};
    platform::Ctl<platform::DataGrid> DGPorteros{this};
    platform::Ctl<platform::DataGrid> DGExtremos{this};
    platform::Ctl<platform::DataGrid> DGLaterales{this};
    platform::Ctl<platform::DataGrid> DataGrid4{this};
    platform::Ctl<QLabel> lbl{this};
    platform::Ctl<QPushButton> cmdVOLVER{this};

protected:
    // The form, its title and the four grids with these columns.
    void buildGrids(QWidget *form, const QString &caption, const QString &title, const QStringList &fields);
    // <- VOLVER, after the screen's own buttons; the screen opens on the goalkeepers.
    void buildWayBack(QWidget *form);
    // Each grid's rows afresh; a query that fails stops the game.
    void requery(const std::array<squad::lists::Query, squad::lists::GridCount> &queries);
    // What a pick opens, for the player picked.
    virtual void open(int idjugador) = 0;

private:
    void pick(platform::DataGrid *grid);
    void cmdVOLVER_Click();
};
