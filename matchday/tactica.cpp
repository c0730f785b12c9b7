#include "tactica.h"

#include "accessibility.h"
#include "lineup.h"
#include "runtime.h"

#include <QLabel>

using matchday::tactics::Kind;

namespace {

constexpr QSize kDiagram(200, 199);

} // namespace

void Tactica::build(QWidget *form)
{
    form->setWindowTitle(QStringLiteral("Táctica"));
    form->setFixedSize(900, 540);
    QFont bold = form->font();
    bold.setBold(true);

    auto *def = new QLabel(QStringLiteral("Táctica Defensiva:"), form);
    def->setGeometry(20, 16, 130, 26);
    def->setFont(bold);
    Combo1.create(form)->setGeometry(152, 16, 90, 26);
    platform::readWithHeading(Combo1.peek(), def);
    defensa.create(form)->setGeometry(QRect(QPoint(20, 50), kDiagram));

    auto *att = new QLabel(QStringLiteral("Táctica Ofensiva"), form);
    att->setGeometry(20, 266, 130, 26);
    att->setFont(bold);
    Combos2.create(form)->setGeometry(152, 266, 90, 26);
    platform::readWithHeading(Combos2.peek(), att);
    ataque.create(form)->setGeometry(QRect(QPoint(20, 300), kDiagram));

    connect(Combo1.peek(), &QComboBox::currentIndexChanged, this, [this](int i) { choose(Kind::Defence, i); });
    connect(Combos2.peek(), &QComboBox::currentIndexChanged, this, [this](int i) { choose(Kind::Attack, i); });

    auto *squad = new QLabel(QStringLiteral("CONVOCATORIA"), form);
    squad->setGeometry(260, 16, 620, 26);
    squad->setFont(bold);
    ADOJugadores.create(form);
    DataGrid1.create(form)->setGeometry(260, 50, 620, 420);
    DataGrid1.peek()->setAccessibleName(QStringLiteral("Convocatoria"));
    DataGrid1.peek()->setSource(ADOJugadores.peek());
    // An empty slot is heard as empty, not as a player called after the slot.
    DataGrid1.peek()->setRowNote(&matchday::lineup::heardIfEmpty);

    cmdVOLVER.create(QStringLiteral("<- VOLVER"), form)->setGeometry(740, 484, 140, 40);
    cmdVOLVER.peek()->setFont(bold);
    connect(cmdVOLVER.peek(), &QPushButton::clicked, this, &Tactica::cmdVOLVER_Click);
    escapePresses(cmdVOLVER.peek());
}

void Tactica::Form_Load()
{
    {
        // Filling the lists is no choice of the user's.
        const QSignalBlocker quietDefence(Combo1.get());
        const QSignalBlocker quietAttack(Combos2.get());
        Combo1->addItems(vocab::texts(vocab::defenceSystems));
        Combos2->addItems(vocab::texts(vocab::attackSystems));
    }
    // The squad comes from the slots; shirt and injury are the player's own.
    ADOJugadores->setRecordSource(QStringLiteral(
        "select m.idjugador, m.Nombre, m.Apellidos, m.Posicion, m.Media, j.Dorsal, j.Lesiones from miequipo m "
        "left join jugadores j on j.idjugador = m.idjugador and m.idjugador <> 0 order by m.orden"));
    cargas();
    ADOJugadores->refresh();
}

// The screen stays loaded from week to week and from one career to the
// next: whatever changed while it was away is read again as it comes
// forward. The squad is read then, not at every choice, which would move a
// screen reader from the box to the grid.
void Tactica::Form_Activate()
{
    cargas();
    ADOJugadores->refreshIfChanged();
}

void Tactica::cargas()
{
    showSystem(Kind::Defence);
    showSystem(Kind::Attack);
}

void Tactica::showSystem(Kind kind)
{
    QComboBox *box = kind == Kind::Defence ? Combo1.get() : Combos2.get();
    platform::Picture *picture = kind == Kind::Defence ? defensa.get() : ataque.get();
    auto code = matchday::tactics::storedCode(kind);
    if (!code) {
        platform::stopOnError(code.error());
        return;
    }
    const QString key = matchday::tactics::diagramKey(kind, code.value());
    const QSignalBlocker quiet(box);
    // A code outside the list shows no system and no diagram.
    box->setCurrentIndex(key.isEmpty() ? -1 : code.value() - 1);
    picture->setPicture(key.isEmpty() ? QString() : QStringLiteral(":/tactica/%1.svg").arg(key));
    picture->setAccessibleName(matchday::tactics::diagramName(kind, code.value()));
}

void Tactica::choose(Kind kind, int index)
{
    if (index < 0)
        return;
    if (Status s = matchday::tactics::storeCode(kind, index + 1); !s)
        platform::msgBox(QStringLiteral("No se ha podido guardar la táctica: sigue la que había."),
                         platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
    cargas();
}

void Tactica::cmdVOLVER_Click() { hide(); }
