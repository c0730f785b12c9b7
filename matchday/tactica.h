#pragma once

#include "datagrid.h"
#include "datasource.h"
#include "picture.h"
#include "screen.h"
#include "tactics.h"

#include <QComboBox>
#include <QPushButton>

// The club's defence and attack systems, with their diagrams and the squad.
class Tactica : public platform::Screen {
    Q_OBJECT

public:
    platform::Ctl<QComboBox> Combo1{this};
    platform::Ctl<QComboBox> Combos2{this};
    platform::Ctl<platform::Picture> defensa{this};
    platform::Ctl<platform::Picture> ataque{this};
    platform::Ctl<platform::DataSource> ADOJugadores{this};
    platform::Ctl<platform::DataGrid> DataGrid1{this};
    platform::Ctl<QPushButton> cmdVOLVER{this};

    // Shows the stored systems as they are now.
    void cargas();

protected:
    void build(QWidget *form) override;
    void Form_Load() override;
    void Form_Activate() override;

private:
    void showSystem(matchday::tactics::Kind kind);
    void choose(matchday::tactics::Kind kind, int index);
    void cmdVOLVER_Click();
};
