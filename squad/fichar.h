#pragma once

#include "datagrid.h"
#include "datalist.h"
#include "datasource.h"
#include "flagbutton.h"
#include "label.h"
#include "picture.h"
#include "screen.h"

#include <QLabel>
#include <QPushButton>

// Players of any club, looked for by country on a map of Europe.
class Fichar : public platform::Screen {
    Q_OBJECT

public:
    static constexpr int Countries = 18;

    platform::Ctl<QLabel> lblTitulo{this};
    platform::Ctl<platform::Label> Label1{this};
    platform::Ctl<platform::Picture> Image1{this};
    // cmdEspaña .. cmdSerbiaMontenegro in country-code order, then Norway,
    // whose button only names itself.
    platform::CtlArray<FlagButton, Countries> countryButtons{this};
    platform::Ctl<FlagButton> cmdNoruega{this};
    platform::Ctl<QLabel> lblPaises{this};
    platform::Ctl<QLabel> lblPaisSel{this};
    platform::Ctl<platform::DataSource> ADOEquipos{this};
    platform::Ctl<platform::DataList> DataList1{this};
    platform::Ctl<QLabel> lblNombreEquipo{this};
    platform::Ctl<platform::DataSource> ADOJugadores{this};
    platform::Ctl<platform::DataGrid> DataGrid1{this};
    // The handoff: the picked player's id, read by the offer screen.
    platform::Ctl<QLabel> lbl{this};
    platform::Ctl<QPushButton> cmdVOLVER{this};

    // Norway's name and flag; it has no clubs in the game.
    static const vocab::Country Norway;

protected:
    void build(QWidget *form) override;
    void Form_Load() override;

private:
    void buildMap(QWidget *form);
    void countryClick(int code);
    void cmdNoruega_Click();
    void showCountryName(const QString &name);
    void DataList1_Click();
    void DataGrid1_Click();
    void cmdVOLVER_Click();
};
