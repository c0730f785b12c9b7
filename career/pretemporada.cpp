#include "pretemporada.h"

#include "focus.h"
#include "form1.h"
#include "liga_manager.h"
#include "look.h"
#include "panel_control_manager.h"
#include "preseason.h"
#include "random.h"
#include "runtime.h"
#include "season.h"
#include "vocab.h"

#include <QEvent>
#include <QFontMetrics>

using platform::screen;
namespace preseason = career::preseason;

namespace {
const QString kShortDate = QStringLiteral("dd/MM/yyyy");

// The column headings among Label4, and the first row title after them.
constexpr size_t kHomeHeading = 1;
constexpr size_t kAwayHeading = 2;
constexpr size_t kDateHeading = 3;
constexpr size_t kFirstRowTitle = 4;

// A column heading as said within a sentence: "EQUIPO LOCAL" is "equipo local".
QString spokenHeading(const QLabel *heading) { return heading->text().toLower(); }
} // namespace

void Pretemporada::build(QWidget *form)
{
    form->setWindowTitle(QStringLiteral("Pretemporada"));
    form->setFixedSize(900, 620);
    platform::look::setPaper(*form, platform::look::window());

    QFont title = form->font();
    title.setPointSize(20);
    title.setBold(true);
    lblTitulo.create(QStringLiteral("PRETEMPORADA"), form)->setGeometry(20, 10, 860, 40);
    lblTitulo->setFont(title);
    lblTitulo->setAlignment(Qt::AlignCenter);
    lblTitulo->setStyleSheet(QStringLiteral("color: %1;").arg(platform::look::titleText().name()));
    QFont strong = form->font();
    strong.setBold(true);
    // The coach's name follows the heading at whatever width the font gives it.
    const int headingWidth = QFontMetrics(strong).horizontalAdvance(QStringLiteral("RIVALES PARA")) + 10;
    Label3.create(QStringLiteral("RIVALES PARA"), form)->setGeometry(20, 56, headingWidth, 24);
    lblNombre.create(form)->setGeometry(20 + headingWidth, 56, 410 - headingWidth, 24);
    lblEquipo.create(form)->setGeometry(430, 56, 450, 24);
    for (QLabel *l : {Label3.peek(), lblNombre.peek(), lblEquipo.peek()})
        l->setFont(strong);

    buildCountries(form);

    lblPaisSel.create(form)->setGeometry(420, 90, 460, 24);
    lblPaisSel->setFont(strong);
    ADOEquipos.create(form);
    DataList1.create(form)->setGeometry(420, 118, 300, 270);
    DataList1->setSource(ADOEquipos.peek());
    DataList1->setListField(QStringLiteral("NombreEquipo"));
    DataList1->setAccessibleName(QStringLiteral("Equipos del país"));
    connect(DataList1.peek(), &platform::DataList::clicked, this, &Pretemporada::DataList1_Click);
    lblNombreEquipo.create(form)->setGeometry(730, 118, 150, 60);
    lblNombreEquipo->setWordWrap(true);
    lblNombreEquipo->setFont(strong);
    lbl.create(form)->setVisible(false);

    buildSlots(form);

    cmdNoJugar.create(NoJugar, form)->setGeometry(730, 200, 150, 34);
    cmdBorrar.create(QStringLiteral("Borrar Partido"), form)->setGeometry(730, 244, 150, 34);
    cmdVOLVER.create(QStringLiteral("VOLVER"), form)->setGeometry(20, 570, 140, 36);
    cmdSeguir.create(QStringLiteral("SEGUIR"), form)->setGeometry(740, 570, 140, 36);
    connect(cmdNoJugar.peek(), &QPushButton::clicked, this, &Pretemporada::cmdNoJugar_Click);
    connect(cmdBorrar.peek(), &QPushButton::clicked, this, &Pretemporada::cmdBorrar_Click);
    connect(cmdVOLVER.peek(), &QPushButton::clicked, this, &Pretemporada::cmdVOLVER_Click);
    connect(cmdSeguir.peek(), &QPushButton::clicked, this, &Pretemporada::cmdSeguir_Click);
}

void Pretemporada::buildCountries(QWidget *form)
{
    Label1.create(form)->setGeometry(20, 88, 380, 300);
    Label1->setStyleSheet(QStringLiteral("background: rgb(0,70,140); border-radius: 6px;"));
    connect(Label1.peek(), &platform::Label::clicked, this, &Pretemporada::clearHoverCountry);
    Image1.create(form)->setGeometry(30, 98, 360, 250);
    Image1->setPicture(QStringLiteral(":/pretemporada/mapa.svg"));
    Image1->setStretch(true);
    connect(Image1.peek(), &platform::Picture::mouseMoved, this, &Pretemporada::clearHoverCountry);
    for (const vocab::Country &c : vocab::countries) {
        const int i = c.code - 1;
        FlagButton *b = countryButtons.create(i, c, form);
        b->setGeometry(42 + (i % 6) * 58, 112 + (i / 6) * 76, 54, 36);
        connect(b, &FlagButton::mouseMoved, this, [this, code = c.code] { countryMouseMove(code); });
        connect(b, &QAbstractButton::clicked, this, [this, code = c.code] { countryClick(code); });
    }
    lblPaises.create(form)->setGeometry(30, 352, 360, 28);
    lblPaises->setAlignment(Qt::AlignCenter);
    // A font of its own rather than a style sheet's, so the screen scales it with the rest.
    QFont lblPaisesFont = lblPaises->font();
    lblPaisesFont.setBold(true);
    lblPaisesFont.setPointSize(13);
    lblPaises->setFont(lblPaisesFont);
    lblPaises->setStyleSheet(QStringLiteral("color: white;"));
}

void Pretemporada::buildSlots(QWidget *form)
{
    const char *headings[] = {"PARTIDO", "EQUIPO LOCAL", "EQUIPO VISITANTE", "FECHA"};
    const int columnX[] = {20, 170, 420, 690};
    const int columnW[] = {140, 240, 260, 120};
    QFont strong = form->font();
    strong.setBold(true);
    for (int i = 0; i < 4; ++i) {
        Label4.create(i, QString::fromUtf8(headings[i]), form)->setGeometry(columnX[i], 400, columnW[i], 24);
        Label4.peek(i)->setFont(strong);
    }
    for (int row = 0; row < Slots; ++row) {
        const int y = 428 + row * 27;
        const QString title = QString::fromUtf8(row < 4 ? "Preparación:" : "Presentación:");
        Label4.create(kFirstRowTitle + size_t(row), title, form)->setGeometry(columnX[0], y, 128, 24);
        Label2.create(row, QString::number(row + 1), form)->setGeometry(columnX[0] + 130, y, 18, 24);
        lblEquipoLocal.create(row, form)->setGeometry(columnX[1], y, columnW[1], 24);
        lblEquipoVis.create(row, form)->setGeometry(columnX[2], y, columnW[2], 24);
        lblFecha.create(row, form)->setGeometry(columnX[3], y, columnW[3], 24);
        for (QLabel *l : {lblEquipoLocal.peek(row), lblEquipoVis.peek(row), lblFecha.peek(row)})
            l->setStyleSheet(QStringLiteral("background: white; border: 1px solid rgb(170,180,200); padding-left: 4px;"));
    }
}

void Pretemporada::Form_Load()
{
    screen<Liga_Manager>().hide();
    friendlySlotCount = 0;
    // From here on a failed read only leaves the name labels empty.
    careerRs = preseason::careerRow();
    if (!careerRs.isEmpty()) {
        lblNombre->setText(careerRs.value(1).toString() + u' ' + careerRs.value(2).toString());
        lblEquipo->setText(careerRs.value(4).toString());
    }
    calendarWeek = 0;
}

int Pretemporada::userClubId() const { return careerRs.value(3).toInt(); }

bool Pretemporada::careerKnown()
{
    if (!careerRs.isEmpty())
        return true;
    platform::stopOnError(QStringLiteral("No se puede leer la carrera en curso: no se sabe cuál es tu club."));
    return false;
}

void Pretemporada::countryClick(int code)
{
    showCountryClubs(code, lblPaisSel.peek(), ADOEquipos.peek());
    reply(countryClubsSpoken(lblPaisSel, DataList1));
}

void Pretemporada::countryMouseMove(int code) { lblPaises->setText(QString::fromUtf8(vocab::country(code)->caption)); }

void Pretemporada::clearHoverCountry() { lblPaises->clear(); }

void Pretemporada::DataList1_Click()
{
    if (!careerKnown())
        return;
    const QString name = DataList1->pickedText();
    lblNombreEquipo->setText(name);
    auto club = preseason::clubIdByName(name);
    if (!club) {
        platform::stopOnError(club.error());
        return;
    }
    if (!club.value())
        return;
    lbl->setText(QString::number(*club.value()));
    if (friendlySlotCount == Slots) {
        // Every slot is decided: the pick only names the club.
        reply(name);
        return;
    }
    const int slot = ++friendlySlotCount;
    ADOEquipos->refresh();
    auto row = preseason::addFriendlyAndRead(slot, *club.value(), userClubId());
    if (!row) {
        platform::stopOnError(row.error());
        return;
    }
    showSlot(slot, row.value().home, row.value().away, row.value().date.toString(kShortDate));
    reply(friendlySpoken(slot));
}

QString Pretemporada::slotSpoken(int slot) const
{
    QString title = Label4[kFirstRowTitle + size_t(slot - 1)]->text();
    if (title.endsWith(u':'))
        title.chop(1);
    return title + u' ' + Label2[size_t(slot - 1)]->text();
}

// The slot's row read with its column headings, the date first:
// "Preparación 1, fecha 01/08/2004, equipo local ..., equipo visitante ...".
QString Pretemporada::friendlySpoken(int slot) const
{
    const size_t row = size_t(slot - 1);
    return QStringLiteral("%1, %2 %3, %4 %5, %6 %7.")
        .arg(slotSpoken(slot), spokenHeading(Label4[kDateHeading]), lblFecha[row]->text(),
             spokenHeading(Label4[kHomeHeading]), lblEquipoLocal[row]->text(), spokenHeading(Label4[kAwayHeading]),
             lblEquipoVis[row]->text());
}

void Pretemporada::showSlot(int slot, const QString &home, const QString &away, const QString &date)
{
    lblEquipoLocal[size_t(slot - 1)]->setText(home);
    lblEquipoVis[size_t(slot - 1)]->setText(away);
    lblFecha[size_t(slot - 1)]->setText(date);
}

void Pretemporada::cmdNoJugar_Click()
{
    QString said = QStringLiteral("Ningún partido por decidir.");
    if (friendlySlotCount < Slots) {
        ++friendlySlotCount;
        showSlot(friendlySlotCount, NoJugar, NoJugar, QStringLiteral("-"));
        said = slotSpoken(friendlySlotCount) + QStringLiteral(": ") + NoJugar + u'.';
    }
    // With every slot decided the button turns itself off. Qt would hand
    // its focus to "Borrar Partido", where the next Return clears slot 5;
    // on the club list a Return only names a club, as nothing is left to fill.
    if (friendlySlotCount == Slots)
        platform::disableKeepingFocus(*cmdNoJugar, *DataList1);
    else
        cmdNoJugar->setEnabled(true);
    // Answered once the focus has moved, as the press ends: the reader tells
    // the list the focus came to, then the slot. An answer left to wait
    // until the list is read out waits again behind every key the player
    // presses on with, and is never heard.
    reply(said);
}

void Pretemporada::cmdBorrar_Click()
{
    cmdNoJugar->setEnabled(true);
    if (friendlySlotCount <= 0) {
        reply(QStringLiteral("Ningún partido que borrar."));
        return;
    }
    if (Status s = preseason::removeFriendly(friendlySlotCount); !s) {
        platform::stopOnError(s.error());
        return;
    }
    showSlot(friendlySlotCount, QString(), QString(), QString());
    reply(slotSpoken(friendlySlotCount) + QStringLiteral(": borrado."));
    --friendlySlotCount;
}

void Pretemporada::cmdSeguir_Click()
{
    rnd::reseed();
    if (friendlySlotCount != Slots) {
        platform::msgBox(QStringLiteral("Selecciona 5 Partidos de Pretemporada, Jugados o No Jugados"),
                         platform::MsgButtons::Ok, platform::MsgIcon::Information);
        return;
    }
    if (!careerKnown())
        return;
    auto weeks = career::season::start(userClubId());
    if (!weeks) {
        platform::stopOnError(weeks.error());
        return;
    }
    calendarWeek = weeks.value();
    careerRs = QSqlRecord();
    hide();
    screen<Panel_Control_Manager>().show();
}

bool Pretemporada::Form_QueryUnload(platform::UnloadMode mode)
{
    if (mode != platform::UnloadMode::Frame)
        return true;
    // The menu is hidden behind this screen: its close box goes back to it, as VOLVER.
    cmdVOLVER_Click();
    return false;
}

void Pretemporada::cmdVOLVER_Click()
{
    // Rows already written stay; the next new career deletes them.
    reloadHidden();
    screen<Form1>().show();
}
