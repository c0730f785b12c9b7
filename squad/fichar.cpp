/*
 * The club and player picker opened by OFERTAS: a map of Europe with a flag per country, a club
 * list and a player grid. A flag passes its code to showCountryClubs. Picking a club points the
 * grid at that club's players and shows it. Picking a player writes his id into the hidden lbl and
 * opens the offer screen, which reads it. Norway's flag only names itself.
 */
#include "fichar.h"

#include "fichar_jugadores.h"
#include "lists.h"
#include "marketlook.h"

namespace lists = squad::lists;

// Code 0 keeps Norway outside the codes that index countryButtons.
const vocab::Country Fichar::Norway{0, "cmdNoruega", "NORUEGA", "noruega"};

namespace {

// The map's top left on the form; every flag spot is relative to it.
constexpr QPoint kMapAt(30, 66);
constexpr QSize kMap(720, 600);
constexpr QSize kFlag(44, 30);

// Where each flag sits on the map: the middle of its country (code 0 is Norway).
struct FlagSpot {
    int code;
    QPoint centre;
};
constexpr FlagSpot kSpots[] = {
    {1, {108, 505}},  {2, {300, 340}},  {3, {192, 410}},  {4, {372, 488}},  {5, {585, 350}},
    {6, {86, 104}},   {7, {318, 255}},  {8, {378, 425}},  {9, {392, 178}},  {10, {428, 463}},
    {11, {640, 205}}, {12, {458, 404}}, {13, {388, 362}}, {14, {258, 428}}, {15, {505, 548}},
    {16, {640, 522}}, {17, {28, 512}},  {18, {486, 478}}, {0, {330, 160}},
};

// Centres a flag-sized rectangle on the spot, or gives an empty one for a code with no entry.
// Example: code 1 at (108,505) plus (30,66) is (138,571); less half the flag (22,15), the top left
// is (116,556), 44 by 30.
QRect flagRect(int code)
{
    for (const FlagSpot &s : kSpots)
        if (s.code == code)
            return QRect(kMapAt + s.centre - QPoint(kFlag.width() / 2, kFlag.height() / 2), kFlag);
    return {};
}

} // namespace

void Fichar::build(QWidget *form)
{
    marketlook::dressForm(form, QStringLiteral("Fichajes"), QSize(1280, 724));
    lblTitulo.create(QStringLiteral("OFERTAS"), form)->setGeometry(20, 8, 1240, 40);
    marketlook::styleTitle(lblTitulo.peek());

    buildMap(form);

    lblPaisSel.create(form)->setGeometry(780, 60, 480, 26);
    marketlook::styleHeading(lblPaisSel.peek());
    ADOEquipos.create(form);
    // Both sources get their full queries here; Form_Load runs them.
    const lists::Query clubs = lists::allClubs();
    ADOEquipos->setRecordSource(clubs.sql, clubs.values);
    DataList1.create(form)->setGeometry(780, 90, 480, 200);
    DataList1->setListField(QStringLiteral("NombreEquipo"));
    DataList1->setAccessibleName(QStringLiteral("Equipos"));
    DataList1->setSource(ADOEquipos.peek());
    connect(DataList1.peek(), &platform::DataList::clicked, this, &Fichar::DataList1_Click);

    lblNombreEquipo.create(form)->setGeometry(780, 300, 480, 26);
    marketlook::styleHeading(lblNombreEquipo.peek());
    ADOJugadores.create(form);
    const lists::Query players = lists::allPlayers();
    ADOJugadores->setRecordSource(players.sql, players.values);
    DataGrid1.create(form)->setGeometry(780, 330, 480, 316);
    marketlook::setColumns(DataGrid1.peek(), {QStringLiteral("idjugador"), QStringLiteral("Nombre"),
                                              QStringLiteral("Apellidos"), QStringLiteral("Posicion"),
                                              QStringLiteral("Media"), QStringLiteral("Nacionalidad")});
    DataGrid1->setAccessibleName(QStringLiteral("Jugadores del equipo"));
    DataGrid1->setSource(ADOJugadores.peek());
    // Hidden until a club is picked in the list.
    DataGrid1->setVisible(false);
    connect(DataGrid1.peek(), &platform::DataGrid::clicked, this, &Fichar::DataGrid1_Click);

    lbl.create(form)->setVisible(false);
    cmdVOLVER.create(QStringLiteral("<- VOLVER"), form)->setGeometry(1120, 664, 140, 44);
    marketlook::styleButtonRow(cmdVOLVER.peek());
    connect(cmdVOLVER.peek(), &QPushButton::clicked, this, &Fichar::cmdVOLVER_Click);
    escapePresses(cmdVOLVER.peek());
}

void Fichar::Form_Load()
{
    // The data sources open their design queries as the screen loads.
    ADOEquipos->refresh();
    ADOJugadores->refresh();
}

void Fichar::buildMap(QWidget *form)
{
    // The frame extends 10 past the map on each side and 44 past it below, room for lblPaises 8
    // under the map and 30 high. Clicking the frame clears the country name, as moving over the
    // map does.
    Label1.create(form)->setGeometry(kMapAt.x() - 10, kMapAt.y() - 10, kMap.width() + 20, kMap.height() + 54);
    Label1->setStyleSheet(QStringLiteral("background: rgb(0,70,140); border-radius: 6px;"));
    connect(Label1.peek(), &platform::Label::clicked, this, [this] { showCountryName(QString()); });
    Image1.create(form)->setGeometry(QRect(kMapAt, kMap));
    Image1->setPicture(QStringLiteral(":/pretemporada/mapa.svg"));
    Image1->setStretch(true);
    Image1->setAccessibleName(QStringLiteral("Mapa de Europa"));
    connect(Image1.peek(), &platform::Picture::mouseMoved, this, [this] { showCountryName(QString()); });

    for (const vocab::Country &c : vocab::countries) {
        // Each button sits at index code - 1 and on its flag's spot; its click passes the code to
        // countryClick.
        FlagButton *b = countryButtons.create(std::size_t(c.code - 1), c, form);
        b->setGeometry(flagRect(c.code));
        connect(b, &QAbstractButton::clicked, this, [this, code = c.code] { countryClick(code); });
    }
    // The players' grid shows only once a club is chosen: the way in is a country.
    opensOn(countryButtons.peek(0));
    cmdNoruega.create(Norway, form)->setGeometry(flagRect(Norway.code));
    connect(cmdNoruega.peek(), &QAbstractButton::clicked, this, &Fichar::cmdNoruega_Click);
    // Every flag names its country under the mouse.
    for (std::size_t i = 0; i <= Countries; ++i) {
        FlagButton *b = i < Countries ? countryButtons.peek(i) : cmdNoruega.peek();
        connect(b, &FlagButton::mouseMoved, this, [this, b] { showCountryName(b->countryName()); });
    }

    lblPaises.create(form)->setGeometry(kMapAt.x(), kMapAt.y() + kMap.height() + 8, kMap.width(), 30);
    lblPaises->setAlignment(Qt::AlignCenter);
    marketlook::styleNotice(lblPaises.peek(), 14, QStringLiteral("white"));
}

void Fichar::showCountryName(const QString &name) { lblPaises->setText(name); }

void Fichar::countryClick(int code)
{
    // The club source and the heading go to showCountryClubs; the reply is what countryClubsSpoken
    // makes of that heading and list.
    showCountryClubs(code, lblPaisSel.peek(), ADOEquipos.peek());
    reply(countryClubsSpoken(lblPaisSel, DataList1));
}

// Norway has no clubs to list: its flag leaves the list as it was, and says so.
void Fichar::cmdNoruega_Click() { reply(cmdNoruega->countryName() + QStringLiteral(": sin equipos.")); }

void Fichar::DataList1_Click()
{
    // A negative picked index means no club was picked, and nothing changes.
    const QString name = DataList1->pickedText();
    if (DataList1->pickedIndex() < 0)
        return;
    DataGrid1->setVisible(true);
    lblNombreEquipo->setText(name);
    // The players' source swaps to the picked club's query and reruns; the reply reads "name.
    // Jugadores del equipo: 22." with the grid's row count.
    const lists::Query q = lists::clubPlayers(name);
    ADOJugadores->setRecordSource(q.sql, q.values);
    ADOJugadores->refresh();
    // The list keeps the focus; the players' grid beside it is only seen.
    reply(QStringLiteral("%1. %2: %3.").arg(name, DataGrid1->accessibleName()).arg(DataGrid1->model()->rowCount()));
}

void Fichar::DataGrid1_Click()
{
    const QSqlRecord row = DataGrid1->pickedRow();
    if (row.isEmpty())
        return;
    // The id is written before the offer screen opens, since its Form_Load reads this label.
    lbl->setText(row.value(QStringLiteral("idjugador")).toString());
    Fichar_Jugadores::openForPick();
}

void Fichar::cmdVOLVER_Click() { unload(); }
