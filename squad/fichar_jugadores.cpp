#include "fichar_jugadores.h"

#include "amountentry.h"
#include "amounts.h"
#include "fichar.h"
#include "fichar_enventa.h"
#include "marketlook.h"
#include "numberfilter.h"
#include "offer.h"
#include "playersheet.h"
#include "runtime.h"

using platform::screen;
namespace amounts = squad::amounts;

namespace {

QString handoff(const platform::Ctl<QLabel> &label)
{
    // An unloaded screen's label is empty: no need to load it to know.
    const QLabel *l = label.peek();
    return l ? l->text() : QString();
}

} // namespace

void Fichar_Jugadores::openForPick()
{
    Fichar_Jugadores &s = screen<Fichar_Jugadores>();
    s.unload();
    s.show();
    s.tellWhomFor();
}

void Fichar_Jugadores::build(QWidget *form)
{
    marketlook::dressForm(form, QStringLiteral("Fichar Jugador"), QSize(660, 560));
    lblNombre.create(form);
    for (std::size_t i = 0; i < lblEdad.size(); ++i)
        lblEdad.create(i, form);
    lblEquipo.create(form);
    marketlook::placeSheet(form, 16, lblNombre.peek(),
                           {lblEdad.peek(0), lblEdad.peek(1), lblEdad.peek(2), lblEdad.peek(3), lblEdad.peek(4)},
                           lblEquipo.peek());
    lbl.create(form)->setVisible(false);
    lblNotas.create(form)->setGeometry(20, 170, 620, 48);
    lblNotas->setWordWrap(true);
    lblNotas->setStyleSheet(QStringLiteral("color: rgb(120,20,20); font-style: italic;"));

    lblOferta.create(QStringLiteral("OFERTA AL EQUIPO"), form);
    lblFicha.create(QStringLiteral("FICHA ANUAL"), form);
    lblClausula.create(QString::fromUtf8("CLAUSULA DE RESCISIÓN"), form);
    lblAnos.create(QString::fromUtf8("AÑOS"), form);
    for (QLabel *l : {lblOferta.peek(), lblFicha.peek(), lblClausula.peek(), lblAnos.peek()})
        marketlook::styleHeading(l);
    txtOferta.create(amounts::DefaultAmount, form);
    txtficha.create(amounts::DefaultAmount, form);
    txtclausula.create(amounts::DefaultAmount, form);
    txtaños.create(amounts::DefaultYears, form);
    HScroll4.create(Qt::Horizontal, form);
    const QString down = QStringLiteral("<"), up = QStringLiteral(">");
    bajaoferta.create(down, form);
    subeoferta.create(up, form);
    bajaficha.create(down, form);
    subeficha.create(up, form);
    bajaclausula.create(down, form);
    subleclausula.create(up, form);
    AmountEntry::placeRow(60, 232, lblOferta.peek(), bajaoferta.peek(), txtOferta.peek(), subeoferta.peek());
    AmountEntry::placeRow(370, 232, lblFicha.peek(), bajaficha.peek(), txtficha.peek(), subeficha.peek());
    AmountEntry::placeRow(60, 312, lblClausula.peek(), bajaclausula.peek(), txtclausula.peek(),
                          subleclausula.peek());
    AmountEntry::placeYears(370, 312, lblAnos.peek(), txtaños.peek(), HScroll4.peek());

    Timer1.create(form, amounts::TickMs, false);
    m_entry = new AmountEntry(Timer1.peek(), form);
    m_entry->addBox(AmountEntry::Oferta, txtOferta.peek(), bajaoferta.peek(), subeoferta.peek());
    m_entry->addBox(AmountEntry::Ficha, txtficha.peek(), bajaficha.peek(), subeficha.peek());
    m_entry->addBox(AmountEntry::Clausula, txtclausula.peek(), bajaclausula.peek(), subleclausula.peek());
    m_entry->setYears(txtaños.peek(), HScroll4.peek());

    Check2.create(marketlook::houseAndCar(), form)->setGeometry(110, 400, 200, 26);
    Check1.create(marketlook::releaseOnRelegation(), form)->setGeometry(370, 400, 220, 26);

    cmdfichar.create(QStringLiteral("HACER OFERTA"), form)->setGeometry(120, 470, 190, 48);
    cmdCancelar.create(QStringLiteral("CANCELAR"), form)->setGeometry(350, 470, 190, 48);
    for (QPushButton *b : {cmdfichar.peek(), cmdCancelar.peek()})
        marketlook::styleButtonRow(b);
    connect(cmdfichar.peek(), &QPushButton::clicked, this, &Fichar_Jugadores::cmdfichar_Click);
    connect(cmdCancelar.peek(), &QPushButton::clicked, this, &Fichar_Jugadores::cmdCancelar_Click);
    escapePresses(cmdCancelar.peek());
    opensOn(txtOferta.peek());
}

void Fichar_Jugadores::Form_Load()
{
    m_idFichar = handoff(screen<Fichar>().lbl);
    m_idEnVenta = handoff(screen<Fichar_EnVenta>().lbl);
    if (shownId().isEmpty())
        return;
    showPlayer();
}

void Fichar_Jugadores::showPlayer()
{
    bool numeric = false;
    const qint64 id = shownId().toLongLong(&numeric);
    if (!numeric || id < 1 || id > 32767)
        return; // HACER OFERTA says why nothing can be offered
    auto sheet = squad::playerSheet(int(id));
    if (!sheet) {
        platform::stopOnError(sheet.error());
        return;
    }
    if (!sheet.value())
        return;
    const squad::PlayerSheet &p = *sheet.value();
    if (transferListMode()) {
        lblNotas->setText(squad::offer::notes(p.ficha, p.clausula));
        const QString clause = QString::number(p.clausula) + QStringLiteral("€");
        NumberFilter::setScreenText(txtOferta, clause);
        NumberFilter::setScreenText(txtclausula, clause);
        NumberFilter::setScreenText(txtficha, QString::number(p.ficha) + QStringLiteral("€"));
        txtaños->setText(QStringLiteral("5"));
    }
    marketlook::showSheet(p, lblNombre, {lblEdad[0], lblEdad[1], lblEdad[2], lblEdad[3], lblEdad[4]}, lblEquipo);
    lbl->setText(QString::number(p.clubId));
}

// The screen opens on its first amount: a screen reader hears first whom the
// bid is for and, where the screen shows them, the terms he and his club ask.
void Fichar_Jugadores::tellWhomFor()
{
    QStringList shown;
    for (const QLabel *label : {lblNombre.get(), lblNotas.get()})
        if (!label->text().isEmpty())
            shown << label->text();
    if (!shown.isEmpty())
        reply(shown.join(QStringLiteral(". ")));
}

void Fichar_Jugadores::cmdfichar_Click()
{
    squad::offer::Bid bid;
    bool numeric = false;
    bid.player = shownId().toLongLong(&numeric);
    if (!numeric)
        bid.player = 0;
    bid.fee = AmountEntry::amount(txtOferta);
    bid.wage = AmountEntry::amount(txtficha);
    bid.clause = AmountEntry::amount(txtclausula);
    bid.years = m_entry->years();
    auto made = squad::offer::make(bid);
    if (!made) {
        platform::stopOnError(made.error());
        return;
    }
    if (made.value() != squad::offer::Refusal::None) {
        platform::msgBox(squad::offer::refusalText(made.value()), platform::MsgButtons::Ok,
                         platform::MsgIcon::Exclamation);
        return;
    }
    unload();
}

void Fichar_Jugadores::cmdCancelar_Click() { unload(); }
