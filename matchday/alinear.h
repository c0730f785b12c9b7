#pragma once

#include "datagrid.h"
#include "datasource.h"
#include "lineup.h"
#include "picklist.h"
#include "screen.h"

#include <QHash>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>

// Choosing the fourteen-man match squad, and the way into the match.
class Alinear : public platform::Screen {
    Q_OBJECT

public:
    platform::Ctl<platform::PickList> list1{this};
    platform::Ctl<platform::DataSource> ADOJugadores{this};
    platform::Ctl<platform::DataGrid> DataGrid1{this};
    platform::Ctl<QPushButton> cmdAñadir{this};
    platform::Ctl<QPushButton> cmdJugar{this};
    platform::Ctl<QPushButton> cmdVOLVER{this};

    // The user's picks; they outlive a reload of the screen until he picks again.
    QString filaElegida;
    QStringList partes;
    int idElegido = 0;

    void carga();

protected:
    void build(QWidget *form) override;
    void Form_Load() override;
    void Form_Activate() override;

private:
    // Reads the slots and the squad players; false when the game stopped on an error.
    bool readSquad(QList<matchday::lineup::ListRow> &rows, QHash<int, QString> &slotOf);
    void showSlots(const QList<matchday::lineup::ListRow> &rows);
    QString placingSaid(const matchday::lineup::Placing &placing) const;

    // The slot each squad player holds, as the grid last showed them.
    QHash<int, QString> m_slotOf;

    void list1_MouseDown(QListWidgetItem *item);
    void DataGrid1_Click();
    void cmdAñadir_Click();
    void cmdJugar_Click();
    void cmdVOLVER_Click();
};
