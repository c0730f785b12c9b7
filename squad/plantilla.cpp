/*
 * Builds the user's squad screen on top of PlayerGrids. `build` lays out the four grids with
 * contract columns, plus the picked-id label and the JUVENILES button. `Form_Load` fills the grids
 * for the user's club, and a pick opens the renewal screen for that player.
 */
#include "plantilla.h"

#include "juveniles.h"
#include "marketlook.h"
#include "preseason.h"
#include "renovar.h"
#include "runtime.h"

using platform::screen;

void Plantilla::build(QWidget *form)
{
    buildGrids(form, QStringLiteral("Plantilla"), QStringLiteral("LA PLANTILLA"),
               {QStringLiteral("idjugador"), QStringLiteral("Nombre"), QStringLiteral("Apellidos"),
                QStringLiteral("Edad"), QStringLiteral("Posicion"), QStringLiteral("Media"),
                QString::fromUtf8("Años_Contrato")});
    lbl.create(form)->setGeometry(840, 560, 150, 30);
    lbl->setAlignment(Qt::AlignCenter);
    lbl->setAccessibleName(QStringLiteral("Jugador elegido"));
    marketlook::styleHeading(lbl.peek());
    cmdJuveniles.create(QStringLiteral("JUVENILES"), form)->setGeometry(840, 596, 150, 48);
    marketlook::styleButtonRow(cmdJuveniles.peek());
    connect(cmdJuveniles.peek(), &QPushButton::clicked, this, &Plantilla::cmdJuveniles_Click);
    buildWayBack(form);
}

void Plantilla::Form_Load()
{
    // Without the user's club no grid query can be built, so a failure stops the load before any
    // requery.
    auto club = career::preseason::userClubId();
    if (!club) {
        platform::stopOnError(club.error());
        return;
    }
    requery(squad::lists::squadGrids(club.value()));
}

// By this point `pick` has already shown the id in `lbl`.
void Plantilla::open(int idjugador) { screen<Renovar>().showPlayer(idjugador); }

// The youth screen opens over the squad; this screen is not hidden.
void Plantilla::cmdJuveniles_Click() { screen<Juveniles>().show(); }
