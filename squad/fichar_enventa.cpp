/*
 * The players for sale, built on PlayerGrids, with buttons to the club picker and the secretary;
 * opening a player leads to the offer screen.
 */
#include "fichar_enventa.h"

#include "fichar.h"
#include "fichar_jugadores.h"
#include "marketlook.h"
#include "secretario.h"

using platform::screen;

void Fichar_EnVenta::build(QWidget *form)
{
    buildGrids(form, QStringLiteral("Fichar"), QStringLiteral("JUGADORES A LA VENTA"),
               {QStringLiteral("idjugador"), QStringLiteral("Nombre"), QStringLiteral("Apellidos"),
                QStringLiteral("Edad"), QStringLiteral("Posicion"), QStringLiteral("Media")});
    lbl.create(form)->setVisible(false);
    cmdOfertas.create(QStringLiteral("OFERTAS"), form)->setGeometry(840, 90, 150, 48);
    cmdSecretario.create(QStringLiteral("SECRETARIO"), form)->setGeometry(840, 150, 150, 48);
    for (QPushButton *b : {cmdOfertas.peek(), cmdSecretario.peek()})
        marketlook::styleButtonRow(b);
    connect(cmdOfertas.peek(), &QPushButton::clicked, this, &Fichar_EnVenta::cmdOfertas_Click);
    connect(cmdSecretario.peek(), &QPushButton::clicked, this, &Fichar_EnVenta::cmdSecretario_Click);
    buildWayBack(form);
}

// The grids run their fixed queries as the screen loads, and only then.
void Fichar_EnVenta::Form_Load() { requery(squad::lists::transferGrids()); }

// The id is not used here: the offer screen reads this screen's lbl in its Form_Load.
void Fichar_EnVenta::open(int) { Fichar_Jugadores::openForPick(); }

void Fichar_EnVenta::cmdOfertas_Click()
{
    // This screen is reloaded hidden before the club picker shows.
    reloadHidden();
    screen<Fichar>().show();
}

void Fichar_EnVenta::cmdSecretario_Click() { screen<Secretario>().show(); }
