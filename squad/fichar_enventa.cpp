#include "fichar_enventa.h"

#include "fichar.h"
#include "fichar_jugadores.h"
#include "fourgrids.h"
#include "marketlook.h"
#include "runtime.h"
#include "secretario.h"

using platform::screen;

void Fichar_EnVenta::build(QWidget *form)
{
    marketlook::dressForm(form, QStringLiteral("Fichar"), QSize(1010, 740));
    lblTitulo.create(QStringLiteral("JUGADORES A LA VENTA"), form)->setGeometry(20, 8, 970, 40);
    marketlook::styleTitle(lblTitulo.peek());

    fourgrids::Grids g;
    for (std::size_t i = 0; i < 4; ++i)
        g.titles[i] = lblGrupo.create(i, form);
    g.sources = {ADOJugadores.create(form), ADOExtremos.create(form), ADOLaterales.create(form),
                 ADOCentrales.create(form)};
    g.grids = {DGPorteros.create(form), DGExtremos.create(form), DGLaterales.create(form), DataGrid4.create(form)};
    fourgrids::place(form, 56, g,
                     {QStringLiteral("idjugador"), QStringLiteral("Nombre"), QStringLiteral("Apellidos"),
                      QStringLiteral("Edad"), QStringLiteral("Posicion"), QStringLiteral("Media")});
    for (platform::DataGrid *grid : g.grids)
        connect(grid, &platform::DataGrid::clicked, this, [this, grid] { pick(grid); });

    lbl.create(form)->setVisible(false);
    cmdOfertas.create(QStringLiteral("OFERTAS"), form)->setGeometry(840, 90, 150, 48);
    cmdSecretario.create(QStringLiteral("SECRETARIO"), form)->setGeometry(840, 150, 150, 48);
    cmdVOLVER.create(QStringLiteral("<- VOLVER"), form)->setGeometry(840, 676, 150, 44);
    for (QPushButton *b : {cmdOfertas.peek(), cmdSecretario.peek(), cmdVOLVER.peek()})
        marketlook::styleButtonRow(b);
    connect(cmdOfertas.peek(), &QPushButton::clicked, this, &Fichar_EnVenta::cmdOfertas_Click);
    connect(cmdSecretario.peek(), &QPushButton::clicked, this, &Fichar_EnVenta::cmdSecretario_Click);
    connect(cmdVOLVER.peek(), &QPushButton::clicked, this, &Fichar_EnVenta::cmdVOLVER_Click);
    escapePresses(cmdVOLVER.peek());
    opensOn(DGPorteros.peek());
}

void Fichar_EnVenta::Form_Load()
{
    // The grids run their fixed queries as the screen loads, and only then.
    fourgrids::Grids g;
    g.sources = {ADOJugadores, ADOExtremos, ADOLaterales, ADOCentrales};
    const QString error = fourgrids::requery(g, squad::lists::transferGrids());
    if (!error.isEmpty())
        platform::stopOnError(error);
}

void Fichar_EnVenta::pick(platform::DataGrid *grid)
{
    const QSqlRecord row = grid->pickedRow();
    if (row.isEmpty())
        return;
    lbl->setText(row.value(QStringLiteral("idjugador")).toString());
    Fichar_Jugadores::openForPick();
}

void Fichar_EnVenta::cmdOfertas_Click()
{
    reloadHidden();
    screen<Fichar>().show();
}

void Fichar_EnVenta::cmdSecretario_Click() { screen<Secretario>().show(); }

void Fichar_EnVenta::cmdVOLVER_Click() { reloadHidden(); }
