/*
 * Declares the youth-squad screen: its controls are public members created in `build`, and its
 * private handlers are connected there.
 */
#pragma once

#include "datagrid.h"
#include "datasource.h"
#include "screen.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

// The youth squad by position; a pick makes an offer for the youth.
class Juveniles : public platform::Screen {
    Q_OBJECT

public:
    platform::Ctl<QLabel> lblTitulo{this};
    platform::Ctl<QLabel> lblPosicion{this};
    // The position box; its current text is the pattern each search binds.
    platform::Ctl<QComboBox> list1{this};
    platform::Ctl<QPushButton> Command1{this};
    platform::Ctl<QPushButton> cmdVOLVER{this};
    // The data source behind DGJugadores; its query is replaced on load and on each search.
    platform::Ctl<platform::DataSource> ADOJugadores{this};
    platform::Ctl<platform::DataGrid> DGJugadores{this};

protected:
    void build(QWidget *form) override;
    void Form_Load() override;

private:
    void Command1_Click();
    void DGJugadores_Click();
    void cmdVOLVER_Click();
};
