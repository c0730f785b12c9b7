#include "alinear.h"

#include "partido.h"
#include "runtime.h"

#include <QLabel>

using platform::screen;
namespace lineup = matchday::lineup;

namespace {
const QString kSquadName = QStringLiteral("Convocatoria");
const QString kNoChange = QStringLiteral(" La convocatoria no cambia.");
} // namespace

void Alinear::build(QWidget *form)
{
    form->setWindowTitle(QStringLiteral("Preparando Partido"));
    form->setFixedSize(1060, 560);

    auto *squadTitle = new QLabel(QStringLiteral("CONVOCATORIA"), form);
    squadTitle->setGeometry(16, 10, 420, 22);
    QFont bold = form->font();
    bold.setBold(true);
    squadTitle->setFont(bold);
    list1.create(form)->setGeometry(16, 34, 420, 440);
    list1.peek()->setAccessibleName(kSquadName);
    // Drawn red, row by row, as the squad has always been shown.
    list1.peek()->setStyleSheet(QStringLiteral("QListWidget { color: rgb(255,0,0); }"));
    connect(list1.peek(), &QListWidget::itemPressed, this, &Alinear::list1_MouseDown);
    connect(list1.peek(), &QListWidget::itemActivated, this, &Alinear::list1_MouseDown);

    auto *gridTitle = new QLabel(QStringLiteral("JUGADORES DE LA PLANTILLA"), form);
    gridTitle->setGeometry(452, 10, 592, 22);
    gridTitle->setFont(bold);
    ADOJugadores.create(form);
    DataGrid1.create(form)->setGeometry(452, 34, 592, 440);
    DataGrid1.peek()->setAccessibleName(QStringLiteral("Jugadores de la plantilla"));
    DataGrid1.peek()->setSource(ADOJugadores.peek());
    // A player already in the squad says which slot he holds.
    DataGrid1.peek()->setRowNote([this](const QSqlRecord &row) {
        const QString slot = m_slotOf.value(row.value(QStringLiteral("idjugador")).toInt());
        return slot.isEmpty() ? QString() : kSquadName + QStringLiteral(": ") + slot;
    });
    connect(DataGrid1.peek(), &platform::DataGrid::clicked, this, &Alinear::DataGrid1_Click);

    cmdVOLVER.create(QStringLiteral("<- VOLVER"), form)->setGeometry(16, 492, 140, 44);
    cmdAñadir.create(QStringLiteral("Añadir"), form)->setGeometry(452, 492, 140, 44);
    cmdJugar.create(QStringLiteral("JUGAR->"), form)->setGeometry(904, 492, 140, 44);
    for (QPushButton *b : {cmdVOLVER.peek(), cmdAñadir.peek(), cmdJugar.peek()})
        b->setFont(bold);
    connect(cmdVOLVER.peek(), &QPushButton::clicked, this, &Alinear::cmdVOLVER_Click);
    escapePresses(cmdVOLVER.peek());
    opensOn(list1.peek());
    // From the grid the Tab goes on to Añadir, not past the way back.
    QWidget::setTabOrder(cmdJugar.peek(), cmdVOLVER.peek());
    connect(cmdAñadir.peek(), &QPushButton::clicked, this, &Alinear::cmdAñadir_Click);
    connect(cmdJugar.peek(), &QPushButton::clicked, this, &Alinear::cmdJugar_Click);
}

void Alinear::Form_Load() { carga(); }

void Alinear::carga()
{
    list1->clear();
    QList<lineup::ListRow> rows;
    if (!readSquad(rows, m_slotOf))
        return;
    ADOJugadores->refresh();
    showSlots(rows);
}

// The back button only hides the screen, and it may be left open behind the
// panel: a dismissal or a sale meanwhile changed the squad it shows. Only
// the lines and rows that changed are shown anew, so the list keeps its
// slot, the grid its player, and a screen reader hears nothing when nothing
// changed.
void Alinear::Form_Activate()
{
    QList<lineup::ListRow> rows;
    QHash<int, QString> slotOf;
    if (!readSquad(rows, slotOf))
        return;
    showSlots(rows);
    if (slotOf != m_slotOf) {
        m_slotOf = slotOf;
        ADOJugadores->refresh(); // the grid's notes of who holds which slot
    } else {
        ADOJugadores->refreshIfChanged();
    }
}

bool Alinear::readSquad(QList<lineup::ListRow> &rows, QHash<int, QString> &slotOf)
{
    auto query = lineup::playersQuery();
    if (!query) {
        platform::stopOnError(query.error());
        return false;
    }
    auto held = lineup::slotsOfPlayers();
    if (!held) {
        platform::stopOnError(held.error());
        return false;
    }
    auto listed = lineup::listRows();
    if (!listed) {
        platform::stopOnError(listed.error());
        return false;
    }
    ADOJugadores->setRecordSource(query.value().sql, query.value().values);
    slotOf = held.value();
    rows = listed.value();
    return true;
}

// Each slot on its line of the list, a fresh list getting its lines. An item
// set to what it already says tells nobody, so an unchanged line stays quiet.
void Alinear::showSlots(const QList<lineup::ListRow> &rows)
{
    for (int i = 0; i < rows.size(); ++i) {
        QListWidgetItem *item = list1->item(i);
        if (!item)
            item = new QListWidgetItem(list1.get());
        item->setText(rows[i].shown);
        item->setData(Qt::AccessibleTextRole, rows[i].heard.isEmpty() ? QVariant() : QVariant(rows[i].heard));
    }
    while (list1->count() > rows.size())
        delete list1->takeItem(list1->count() - 1);
}

void Alinear::list1_MouseDown(QListWidgetItem *item)
{
    if (item)
        filaElegida = item->text();
}

void Alinear::DataGrid1_Click()
{
    const QSqlRecord row = DataGrid1->pickedRow();
    if (!row.isEmpty())
        idElegido = row.value(QStringLiteral("idjugador")).toInt();
}

void Alinear::cmdAñadir_Click()
{
    partes = filaElegida.split(u':');
    auto placed = lineup::place(lineup::slotKeyOf(filaElegida), idElegido);
    if (!placed) {
        // The unit was rolled back: the squad is as it was.
        platform::msgBox(QStringLiteral("No se ha podido cambiar la convocatoria; sigue como estaba."),
                         platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
        return;
    }
    carga();
    reply(placingSaid(placed.value()));
}

// What an add did, in the squad list's words: only the list shows it.
QString Alinear::placingSaid(const lineup::Placing &placing) const
{
    switch (placing.placed) {
    case lineup::Placed::NoPlayer:
        return QStringLiteral("Ningún jugador elegido.") + kNoChange;
    case lineup::Placed::NoSlot:
        return QStringLiteral("Ningún puesto elegido.") + kNoChange;
    case lineup::Placed::NotOwnPlayer:
        return QStringLiteral("Ese jugador ya no es de la plantilla.") + kNoChange;
    case lineup::Placed::Unchanged:
        return placing.slot + QStringLiteral(": ") + placing.player + QStringLiteral(", ya estaba.") + kNoChange;
    case lineup::Placed::Done:
        break;
    }
    QString said = placing.slot + QStringLiteral(": ") + placing.player + u'.';
    if (!placing.leftSlot.isEmpty())
        said += u' ' + placing.leftSlot + QStringLiteral(" queda vacío.");
    if (!placing.replaced.isEmpty())
        said += u' ' + placing.replaced + QStringLiteral(" sale de la convocatoria.");
    return said;
}

void Alinear::cmdJugar_Click()
{
    auto filled = lineup::filledCount();
    if (!filled) {
        platform::stopOnError(filled.error());
        return;
    }
    if (filled.value() != lineup::SquadSize) {
        platform::msgBox(QStringLiteral("Debes Seleccionar 14 Jugadores para la Covocatoria"));
        return;
    }
    // Every match starts on a freshly loaded screen.
    screen<partido>().reloadHidden();
    screen<partido>().showModal();
    // The match's SALIR may have started a new week and unloaded this screen
    // meanwhile: nothing of it is touched from here on.
}

void Alinear::cmdVOLVER_Click() { hide(); }
