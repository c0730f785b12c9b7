/*
 * The technical secretary's search screen, with a column of criteria beside one grid of players.
 * build lays out the controls and ties the grid to ADOJugadores; Form_Load fills the position list
 * and runs the opening query. BUSCAR turns the typed criteria into a lists::Query, reruns the
 * source and says how many rows came back. A click on a grid row hands that player's id on to the
 * Fichar screen.
 */
#include "secretario.h"

#include "fichar.h"
#include "fichar_jugadores.h"
#include "itemkeys.h"
#include "lists.h"
#include "marketlook.h"
#include "numberfilter.h"
#include "runtime.h"
#include "schema.h"
#include "textlimit.h"
#include "vocab.h"
#include "wholelines.h"

using platform::screen;
namespace lists = squad::lists;

void Secretario::build(QWidget *form)
{
    marketlook::dressForm(form, QStringLiteral("Secretario"), QSize(1120, 680));
    lblTitulo.create(QString::fromUtf8("SECRETARIO TÉCNICO"), form)->setGeometry(20, 8, 1080, 40);
    marketlook::styleTitle(lblTitulo.peek());
    lblCriterios.create(QString::fromUtf8("CRITERIOS DE BÚSQUEDA "), form)->setGeometry(20, 60, 300, 26);
    marketlook::styleHeading(lblCriterios.peek());

    const char *captions[] = {"Nombre:", "Apellidos:", "Posición:", "Edad:", "Calidad:"};
    // Each caption's top, with its field 22 below it; the gap from 216 to 430 holds the position
    // list, which is 186 high and runs from 238 to 424.
    const int rowY[] = {96, 156, 216, 430, 490};
    for (std::size_t i = 0; i < 5; ++i) {
        lblCampo.create(i, QString::fromUtf8(captions[i]), form)->setGeometry(20, rowY[i], 280, 22);
        marketlook::styleHeading(lblCampo.peek(i));
    }
    txtNombre.create(form)->setGeometry(20, rowY[0] + 22, 280, 28);
    txtApellidos.create(form)->setGeometry(20, rowY[1] + 22, 280, 28);
    // No stored name is longer than its column, so no longer start can match.
    TextLimit::attach(txtNombre.peek(), schema::TextLimit);
    TextLimit::attach(txtApellidos.peek(), schema::TextLimit);
    list1.create(form)->setGeometry(20, rowY[2] + 22, 280, 186);
    platform::holdCursorWhileFocused(*list1.peek());
    list1->setItemDelegate(new platform::WholeLines(list1.peek()));
    txtEdad.create(QStringLiteral("0"), form)->setGeometry(20, rowY[3] + 22, 90, 28);
    txtMedia.create(QStringLiteral("0"), form)->setGeometry(20, rowY[4] + 22, 90, 28);
    const char *names[] = {"Nombre", "Apellidos", "Posición", "Edad", "Calidad"};
    QWidget *fields[] = {txtNombre.peek(), txtApellidos.peek(), list1.peek(), txtEdad.peek(), txtMedia.peek()};
    // The captions are separate labels, so each field carries its own name for whoever reads it
    // without seeing the layout.
    for (int i = 0; i < 5; ++i)
        fields[i]->setAccessibleName(QString::fromUtf8(names[i]));
    for (QLineEdit *box : {txtEdad.peek(), txtMedia.peek()}) {
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        NumberFilter::attach(box, NumberFilter::Kind::SearchNumber);
    }

    cmdBuscar.create(QStringLiteral("BUSCAR"), form)->setGeometry(20, 560, 280, 44);
    cmdVOLVER.create(QStringLiteral("<- VOLVER"), form)->setGeometry(20, 618, 140, 44);
    for (QPushButton *b : {cmdBuscar.peek(), cmdVOLVER.peek()})
        marketlook::styleButtonRow(b);
    cmdBuscar->setDefault(true);
    connect(cmdBuscar.peek(), &QPushButton::clicked, this, &Secretario::cmdBuscar_Click);
    connect(cmdVOLVER.peek(), &QPushButton::clicked, this, &Secretario::cmdVOLVER_Click);
    escapePresses(cmdVOLVER.peek());
    opensOn(txtNombre.peek());

    ADOJugadores.create(form);
    DGJugadores.create(form)->setGeometry(320, 60, 780, 602);
    // Columns are given by field name, and idjugador is among them so that a picked row carries
    // the id DGJugadores_Click reads.
    marketlook::setColumns(DGJugadores.peek(),
                           {QStringLiteral("idjugador"), QStringLiteral("Nombre"), QStringLiteral("Apellidos"),
                            QStringLiteral("Edad"), QStringLiteral("Posicion"), QStringLiteral("Media"),
                            QStringLiteral("Dorsal"), QStringLiteral("Nacionalidad")});
    DGJugadores->setAccessibleName(QStringLiteral("Jugadores encontrados"));
    DGJugadores->setSource(ADOJugadores.peek());
    connect(DGJugadores.peek(), &platform::DataGrid::clicked, this, &Secretario::DGJugadores_Click);
    // What a search finds comes next after the button that searched.
    QWidget::setTabOrder(cmdBuscar.peek(), DGJugadores.peek());
}

void Secretario::Form_Load()
{
    list1->addItem(Todos);
    list1->addItems(vocab::positionTexts());
    list1->setCurrentRow(0);
    const lists::Query q = lists::searchOpening();
    // The opening list comes from lists::searchOpening, not from an empty search; a refresh that
    // fails goes to platform::stopOnError.
    ADOJugadores->setRecordSource(q.sql, q.values);
    if (!ADOJugadores->refresh())
        platform::stopOnError(ADOJugadores->lastError());
}

void Secretario::cmdBuscar_Click()
{
    lists::Criteria c;
    c.nombre = txtNombre->text();
    c.apellidos = txtApellidos->text();
    c.media = lists::searchNumber(txtMedia->text());
    c.edad = lists::searchNumber(txtEdad->text());
    const QListWidgetItem *position = list1->item(platform::cursorRow(*list1));
    c.posicion = position && position->text() != Todos ? position->text() : QString();
    const lists::Query q = lists::search(c);
    ADOJugadores->setRecordSource(q.sql, q.values);
    // On a failed refresh nothing is said: the error goes to stopOnError and the count below is
    // never read.
    if (!ADOJugadores->refresh()) {
        platform::stopOnError(ADOJugadores->lastError());
        return;
    }
    // BUSCAR keeps the focus and the grid beside it is only seen: how many
    // it holds now is said.
    reply(QStringLiteral("%1: %2.").arg(DGJugadores->accessibleName()).arg(ADOJugadores->rows().count()));
}

void Secretario::DGJugadores_Click()
{
    const QSqlRecord row = DGJugadores->pickedRow();
    // An empty record means the click found no player row, and then nothing opens.
    if (row.isEmpty())
        return;
    Fichar &fichar = screen<Fichar>();
    // The id travels as text, together with the Fichar screen and that screen's lbl, to
    // Fichar_Jugadores::openThrough.
    Fichar_Jugadores::openThrough(fichar, fichar.lbl, row.value(QStringLiteral("idjugador")).toString());
}

// VOLVER goes back through reloadHidden and nothing else.
void Secretario::cmdVOLVER_Click() { reloadHidden(); }
