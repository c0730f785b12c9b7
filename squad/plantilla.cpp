#include "plantilla.h"

#include "fourgrids.h"
#include "juveniles.h"
#include "marketlook.h"
#include "preseason.h"
#include "renovar.h"
#include "runtime.h"

using platform::screen;

void Plantilla::build(QWidget *form)
{
    marketlook::dressForm(form, QStringLiteral("Plantilla"), QSize(1010, 740));
    lblTitulo.create(QStringLiteral("LA PLANTILLA"), form)->setGeometry(20, 8, 970, 40);
    marketlook::styleTitle(lblTitulo.peek());

    fourgrids::Grids g;
    for (std::size_t i = 0; i < 4; ++i)
        g.titles[i] = lblGrupo.create(i, form);
    g.sources = {ADOPorteros.create(form), ADOExtremos.create(form), ADOLaterales.create(form),
                 ADOCentrales.create(form)};
    g.grids = {DGPorteros.create(form), DGExtremos.create(form), DGLaterales.create(form), DataGrid4.create(form)};
    fourgrids::place(form, 56, g,
                     {QStringLiteral("idjugador"), QStringLiteral("Nombre"), QStringLiteral("Apellidos"),
                      QStringLiteral("Edad"), QStringLiteral("Posicion"), QStringLiteral("Media"),
                      QString::fromUtf8("Años_Contrato")});
    for (platform::DataGrid *grid : g.grids)
        connect(grid, &platform::DataGrid::clicked, this, [this, grid] { pick(grid); });

    lbl.create(form)->setGeometry(840, 560, 150, 30);
    lbl->setAlignment(Qt::AlignCenter);
    lbl->setAccessibleName(QStringLiteral("Jugador elegido"));
    marketlook::styleHeading(lbl.peek());
    cmdJuveniles.create(QStringLiteral("JUVENILES"), form)->setGeometry(840, 596, 150, 48);
    cmdVOLVER.create(QStringLiteral("<- VOLVER"), form)->setGeometry(840, 676, 150, 44);
    for (QPushButton *b : {cmdJuveniles.peek(), cmdVOLVER.peek()})
        marketlook::styleButtonRow(b);
    connect(cmdJuveniles.peek(), &QPushButton::clicked, this, &Plantilla::cmdJuveniles_Click);
    connect(cmdVOLVER.peek(), &QPushButton::clicked, this, &Plantilla::cmdVOLVER_Click);
    escapePresses(cmdVOLVER.peek());
    opensOn(DGPorteros.peek());
}

void Plantilla::Form_Load()
{
    auto club = career::preseason::userClubId();
    if (!club) {
        platform::stopOnError(club.error());
        return;
    }
    fourgrids::Grids g;
    g.sources = {ADOPorteros, ADOExtremos, ADOLaterales, ADOCentrales};
    const QString error = fourgrids::requery(g, squad::lists::squadGrids(club.value()));
    if (!error.isEmpty())
        platform::stopOnError(error);
}

void Plantilla::pick(platform::DataGrid *grid)
{
    const QSqlRecord row = grid->pickedRow();
    if (row.isEmpty())
        return;
    lbl->setText(row.value(QStringLiteral("idjugador")).toString());
    screen<Renovar>().showPlayer(row.value(QStringLiteral("idjugador")).toInt());
}

void Plantilla::cmdJuveniles_Click() { screen<Juveniles>().show(); }

void Plantilla::cmdVOLVER_Click() { reloadHidden(); }
