/*
 * Builds the screen that adds an invented youth player and sends what is typed to
 * squad::youth::create. build lays out the controls on the frame. Form_Load fills the position and
 * country lists and shows their prompts. The two scroll bars write their values into the disabled
 * age and shirt boxes. cmdAgregar_Click checks that every field is filled, creates the player, and
 * turns each refusal into a message. Only a success empties the form through clearForm.
 */
#include "agregar_juveniles.h"

#include "runtime.h"
#include "schema.h"
#include "textlimit.h"
#include "valuebar.h"
#include "typedtext.h"
#include "vocab.h"
#include "youth.h"

namespace {
// Shown as edit text, not as list items; incomplete treats either prompt as an unfilled field.
const QString kPositionPrompt = QStringLiteral("Eliga Posición");
const QString kCountryPrompt = QStringLiteral("Pais de Nacionalidad");
} // namespace

// The same list fills list2 and is passed to create, which checks the chosen country against it.
QStringList Agregar_Juveniles::nationalities() { return vocab::texts(vocab::youthNationalities); }

void Agregar_Juveniles::build(QWidget *form)
{
    form->setWindowTitle(QStringLiteral("Añadir Jugadores Juveniles"));
    form->setFixedSize(460, 330);
    Frame1.create(QStringLiteral("Datos Personales del Jugador"), form)->setGeometry(16, 12, 428, 250);

    const char *captions[] = {"Nombre:", "Apellidos:", "Posición:", "Pais:", "Edad:", "Dorsal:"};
    // Six labels, 35 pixels apart from y=30, so row 4 (Edad) sits at y=170.
    for (int i = 0; i < 6; ++i)
        lblNombre.create(i, QString::fromUtf8(captions[i]), Frame1.peek())->setGeometry(16, 30 + i * 35, 90, 26);

    // Places a control in the label's row, to its right: row 2 goes to y=100, 290 wide unless a
    // width is given.
    const auto field = [](QWidget *w, int row, int width = 290) { w->setGeometry(112, 30 + row * 35, width, 26); };
    field(txtNombre.create(Frame1.peek()), 0);
    field(txtApellidos.create(Frame1.peek()), 1);
    TextLimit::attach(txtNombre.peek(), schema::TextLimit);
    TextLimit::attach(txtApellidos.peek(), schema::TextLimit);
    txtNombre.peek()->setAccessibleName(QStringLiteral("Nombre del juvenil"));
    txtApellidos.peek()->setAccessibleName(QStringLiteral("Apellidos del juvenil"));
    // Editable, so a position or country can be typed. NoInsert keeps typed text out of the list,
    // and currentText returns it for create to check.
    for (QComboBox *box : {list1.create(Frame1.peek()), list2.create(Frame1.peek())}) {
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        TextLimit::attach(box->lineEdit(), schema::TextLimit);
    }
    field(list1.peek(), 2);
    field(list2.peek(), 3);
    list1.peek()->setAccessibleName(QString::fromUtf8("Posición del juvenil"));
    list2.peek()->setAccessibleName(QString::fromUtf8("País de nacionalidad del juvenil"));

    // Narrow boxes, 50 wide, leaving room for the bar to their right.
    field(txtEdad.create(QStringLiteral("16"), Frame1.peek()), 4, 50);
    field(txtDorsal.create(QStringLiteral("1"), Frame1.peek()), 5, 50);
    // Disabled, so only the bars change them.
    txtEdad.peek()->setEnabled(false);
    txtDorsal.peek()->setEnabled(false);
    txtEdad.peek()->setAccessibleName(QStringLiteral("Edad elegida"));
    txtDorsal.peek()->setAccessibleName(QStringLiteral("Dorsal elegido"));
    // From x=172, clear of the 50-wide box that ends at 162, and 4 pixels down to sit centred in
    // row 4.
    HScroll1.create(Qt::Horizontal, Frame1.peek())->setGeometry(172, 30 + 4 * 35 + 4, 230, 18);
    HScroll1.peek()->setRange(squad::youth::MinAge, squad::youth::MaxAge);
    HScroll2.create(Qt::Horizontal, Frame1.peek())->setGeometry(172, 30 + 5 * 35 + 4, 230, 18);
    HScroll2.peek()->setRange(squad::youth::MinShirt, squad::youth::MaxShirt);
    platform::makeValueBar(HScroll1.peek(), QStringLiteral("Edad"));
    platform::makeValueBar(HScroll2.peek(), QStringLiteral("Dorsal"));
    // The age and shirt boxes only show the bars' values: the bars are what
    // the keyboard sets them with.
    for (QScrollBar *bar : {HScroll1.peek(), HScroll2.peek()})
        bar->setFocusPolicy(Qt::StrongFocus);
    // Each move of a bar rewrites its box with the bar's value.
    connect(HScroll1.peek(), &QScrollBar::valueChanged, this, &Agregar_Juveniles::HScroll1_Change);
    connect(HScroll2.peek(), &QScrollBar::valueChanged, this, &Agregar_Juveniles::HScroll2_Change);

    // On the form below the frame, not inside it.
    cmdAgregar.create(QStringLiteral("Agregar"), form)->setGeometry(170, 276, 120, 36);
    connect(cmdAgregar.peek(), &QPushButton::clicked, this, &Agregar_Juveniles::cmdAgregar_Click);
    // The screen has no way back but its close box, which Escape stands for.
    escapeCloses();
}

void Agregar_Juveniles::Form_Load()
{
    list1->addItems(vocab::positionTexts());
    list2->addItems(nationalities());
    // No entry chosen: the boxes show their prompts.
    list1->setCurrentIndex(-1);
    // With no entry chosen, the edit text is only the prompt.
    list1->setEditText(kPositionPrompt);
    list2->setCurrentIndex(-1);
    list2->setEditText(kCountryPrompt);
}

void Agregar_Juveniles::HScroll1_Change() { txtEdad->setText(QString::number(HScroll1->value())); }
void Agregar_Juveniles::HScroll2_Change() { txtDorsal->setText(QString::number(HScroll2->value())); }

bool Agregar_Juveniles::incomplete()
{
    const QString country = list2->currentText();
    const QString position = list1->currentText();
    // An empty field or one still showing its prompt counts as unfilled. Age and shirt are not
    // checked, since the bars only offer their ranges.
    return country == kCountryPrompt || country.isEmpty() || position == kPositionPrompt || position.isEmpty()
        || txtApellidos->text().isEmpty() || txtNombre->text().isEmpty();
}

void Agregar_Juveniles::cmdAgregar_Click()
{
    if (incomplete()) {
        platform::msgBox(QStringLiteral("Rellene todos los campos"));
        return;
    }
    // Age and shirt are read back from the boxes as numbers.
    const squad::youth::NewYouth youth{txtNombre->text(), txtApellidos->text(), list1->currentText(),
                                       list2->currentText(), txtEdad->text().toInt(), txtDorsal->text().toInt()};
    // A failed call stops on its error. Otherwise the value says whether, and why, the player was
    // refused.
    auto created = squad::youth::create(youth, nationalities());
    if (!created) {
        platform::stopOnError(created.error());
        return;
    }
    using squad::youth::Refusal;
    // Each refusal shows its message and returns with the form as it was, so it can be corrected.
    // Only None goes on to the success message and the cleared form.
    switch (created.value().refusal) {
    case Refusal::None:
        break;
    case Refusal::BadName:
        // The names are checked again to tell which of their faults to report.
        platform::msgBox(typedtext::faultText(typedtext::namesFault(youth.nombre, youth.apellidos)),
                         platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
        return;
    case Refusal::UnknownPosition:
        platform::msgBox(QStringLiteral("Esa posición no existe: elige una posición de la lista."),
                         platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
        return;
    case Refusal::UnknownNationality:
        platform::msgBox(QStringLiteral("Ese país no está en la lista: elige un país de la lista."),
                         platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
        return;
    case Refusal::BadAge:
    case Refusal::BadShirt:
        platform::msgBox(QStringLiteral("La edad o el dorsal no son válidos."), platform::MsgButtons::Ok,
                         platform::MsgIcon::Exclamation);
        return;
    case Refusal::NoFreeId:
        platform::msgBox(QStringLiteral("No caben más jugadores en la base de datos: el juvenil no se ha añadido."),
                         platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
        return;
    }
    platform::msgBox(QStringLiteral("Se ha insetado al Juvenil Satisfactoriamente"));
    clearForm();
}

void Agregar_Juveniles::clearForm()
{
    // Empties the names and the lists' edit text, and puts the age and shirt boxes back to 16 and
    // 1.
    txtNombre->clear();
    txtApellidos->clear();
    txtEdad->setText(QStringLiteral("16"));
    txtDorsal->setText(QStringLiteral("1"));
    list1->setCurrentIndex(-1);
    list1->clearEditText();
    list2->setCurrentIndex(-1);
    list2->clearEditText();
}
