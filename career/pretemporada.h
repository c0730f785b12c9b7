#pragma once

#include "datalist.h"
#include "flagbutton.h"
#include "datasource.h"
#include "label.h"
#include "picture.h"
#include "picturebutton.h"
#include "screen.h"

#include <QLabel>
#include <QPushButton>
#include <QSqlRecord>

// The five pre-season slots, then the season.
class Pretemporada : public platform::Screen {
    Q_OBJECT

public:
    static constexpr int Slots = 5;
    static constexpr int Countries = 18;

    platform::Ctl<QLabel> lblTitulo{this};
    platform::Ctl<QLabel> Label3{this};
    platform::Ctl<QLabel> lblNombre{this};
    platform::Ctl<QLabel> lblEquipo{this};
    platform::Ctl<platform::Label> Label1{this};
    platform::Ctl<platform::Picture> Image1{this};
    // The country buttons cmdEspaña .. cmdSerbiaMontenegro, in country-code order.
    platform::CtlArray<FlagButton, Countries> countryButtons{this};
    platform::Ctl<QLabel> lblPaises{this};
    platform::Ctl<QLabel> lblPaisSel{this};
    platform::Ctl<platform::DataSource> ADOEquipos{this};
    platform::Ctl<platform::DataList> DataList1{this};
    platform::Ctl<QLabel> lblNombreEquipo{this};
    platform::Ctl<QLabel> lbl{this};
    platform::CtlArray<QLabel, 9> Label4{this};
    platform::CtlArray<QLabel, Slots> Label2{this};
    platform::CtlArray<QLabel, Slots> lblEquipoLocal{this};
    platform::CtlArray<QLabel, Slots> lblEquipoVis{this};
    platform::CtlArray<QLabel, Slots> lblFecha{this};
    platform::Ctl<QPushButton> cmdBorrar{this};
    platform::Ctl<QPushButton> cmdNoJugar{this};
    platform::Ctl<QPushButton> cmdSeguir{this};
    platform::Ctl<QPushButton> cmdVOLVER{this};

    int friendlySlotCount = 0;
    int calendarWeek = 0;
    QSqlRecord careerRs;

    static inline const QString NoJugar = QStringLiteral("No Jugar");

protected:
    void build(QWidget *form) override;
    void Form_Load() override;
    bool Form_QueryUnload(platform::UnloadMode mode) override;

private:
    void buildCountries(QWidget *form);
    void buildSlots(QWidget *form);
    void countryClick(int code);
    void countryMouseMove(int code);
    void clearHoverCountry();
    void DataList1_Click();
    void cmdNoJugar_Click();
    void cmdBorrar_Click();
    void cmdSeguir_Click();
    void cmdVOLVER_Click();
    void showSlot(int slot, const QString &home, const QString &away, const QString &date);
    // The slot as its row names it: "Preparación 2".
    QString slotSpoken(int slot) const;
    QString friendlySpoken(int slot) const;
    int userClubId() const;
    // Whether the load read the career row; without it the user's club is
    // unknown, and the game stops rather than plan a season for club 0.
    bool careerKnown();
};
