/*
 * Shows the youth squad filtered by a typed or chosen position. `build` lays out the position box,
 * the search and back buttons, and a grid bound to ADOJugadores. `Form_Load` fills the box and
 * loads the opening query. BUSCAR PROMESA swaps in the youth query for the box's text and
 * announces the row count. A click on a row sends the player's id to the bid screen.
 */
#include "juveniles.h"

#include "accessibility.h"
#include "fichar_enventa.h"
#include "fichar_jugadores.h"
#include "lists.h"
#include "marketlook.h"
#include "runtime.h"
#include "textlimit.h"
#include "vocab.h"

#include <QLineEdit>

using platform::screen;
namespace lists = squad::lists;

void Juveniles::build(QWidget *form)
{
    marketlook::dressForm(form, QString::fromUtf8("Búsqueda de Jóvenes Promesas"), QSize(1000, 560));
    lblTitulo.create(QString::fromUtf8("BÚSQUEDA DE JÓVENES PROMESAS "), form)->setGeometry(20, 8, 960, 40);
    marketlook::styleTitle(lblTitulo.peek());
    lblPosicion.create(QString::fromUtf8("Posición:"), form)->setGeometry(20, 62, 90, 28);
    marketlook::styleHeading(lblPosicion.peek());
    list1.create(form)->setGeometry(110, 62, 260, 28);
    // Editable with NoInsert: the user may type a position that is not in the list, and it is used
    // as the search pattern without being added to the list.
    list1->setEditable(true);
    list1->setInsertPolicy(QComboBox::NoInsert);
    TextLimit::attach(list1->lineEdit(), 40);
    platform::readWithHeading(list1.peek(), lblPosicion.peek());
    Command1.create(QStringLiteral("BUSCAR PROMESA"), form)->setGeometry(390, 56, 200, 40);
    cmdVOLVER.create(QStringLiteral("<- VOLVER"), form)->setGeometry(840, 56, 140, 40);
    for (QPushButton *b : {Command1.peek(), cmdVOLVER.peek()})
        marketlook::styleButtonRow(b);
    connect(Command1.peek(), &QPushButton::clicked, this, &Juveniles::Command1_Click);
    connect(cmdVOLVER.peek(), &QPushButton::clicked, this, &Juveniles::cmdVOLVER_Click);
    escapePresses(cmdVOLVER.peek());

    ADOJugadores.create(form);
    DGJugadores.create(form)->setGeometry(20, 110, 960, 430);
    marketlook::setColumns(DGJugadores.peek(),
                           {QStringLiteral("idjugador"), QStringLiteral("Nombre"), QStringLiteral("Apellidos"),
                            QStringLiteral("Edad"), QStringLiteral("Posicion"), QStringLiteral("Media"),
                            QStringLiteral("Dorsal"), QStringLiteral("Nacionalidad")});
    DGJugadores->setAccessibleName(QStringLiteral("Juveniles"));
    DGJugadores->setSource(ADOJugadores.peek());
    connect(DGJugadores.peek(), &platform::DataGrid::clicked, this, &Juveniles::DGJugadores_Click);
    // What a search finds comes next after the button that searched.
    QWidget::setTabOrder(Command1.peek(), DGJugadores.peek());
    opensOn(DGJugadores.peek());
}

void Juveniles::Form_Load()
{
    list1->addItems(vocab::positionTexts());
    // The first position is preselected, but `Form_Load` does not search with it; the grid shows
    // the opening query until BUSCAR PROMESA is pressed.
    list1->setCurrentIndex(0);
    const lists::Query q = lists::youthOpening();
    ADOJugadores->setRecordSource(q.sql, q.values);
    if (!ADOJugadores->refresh())
        platform::stopOnError(ADOJugadores->lastError());
}

void Juveniles::Command1_Click()
{
    // The box's text is bound as a `like` pattern with no wildcard added, so a typed '%' still
    // widens the match.
    const lists::Query q = lists::youth(list1->currentText());
    ADOJugadores->setRecordSource(q.sql, q.values);
    // On failure the announcement is skipped, so no row count is spoken for a query that did not
    // run.
    if (!ADOJugadores->refresh()) {
        platform::stopOnError(ADOJugadores->lastError());
        return;
    }
    // BUSCAR PROMESA keeps the focus and the grid is only seen: how many
    // youth players it holds now is said.
    reply(QStringLiteral("%1: %2.").arg(DGJugadores->accessibleName()).arg(ADOJugadores->rows().count()));
}

void Juveniles::DGJugadores_Click()
{
    const QSqlRecord row = DGJugadores->pickedRow();
    // A click that lands on no row yields an empty record and does nothing.
    if (row.isEmpty())
        return;
    // The youth squad has no handoff label of its own, so the id is carried by the transfer-list
    // screen's `lbl`.
    Fichar_EnVenta &list = screen<Fichar_EnVenta>();
    Fichar_Jugadores::openThrough(list, list.lbl, row.value(QStringLiteral("idjugador")).toString());
}

// VOLVER only hides the screen; nothing is saved or reset here.
void Juveniles::cmdVOLVER_Click() { hide(); }
