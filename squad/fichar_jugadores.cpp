/*
 * The offer screen for a player picked on Fichar or Fichar_EnVenta. Each load reads both handoff
 * labels and fills the sheet. In transfer-list mode it also fills the notes and starting amounts.
 * HACER OFERTA gathers the bid for squad::offer::make and closes the screen only when no refusal
 * comes back.
 */
#include "fichar_jugadores.h"

#include "amountentry.h"
#include "fichar.h"
#include "fichar_enventa.h"
#include "marketlook.h"
#include "numberfilter.h"
#include "offer.h"
#include "runtime.h"

using platform::screen;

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
    s.tellWhomFor(s.lblNotas);
}

void Fichar_Jugadores::openThrough(platform::Screen &handoff, const platform::Ctl<QLabel> &label, const QString &id)
{
    // The id goes into the handoff label before the screen opens, so its load sees it.
    label->setText(id);
    openForPick();
    handoff.reloadHidden();
}

void Fichar_Jugadores::build(QWidget *form)
{
    buildSheet(form, QStringLiteral("Fichar Jugador"), QSize(660, 560));
    lblNotas.create(form)->setGeometry(20, 170, 620, 48);
    lblNotas->setWordWrap(true);
    lblNotas->setStyleSheet(QStringLiteral("color: rgb(120,20,20); font-style: italic;"));
    // The bid's own row comes first, so the focus walk starts at it, on the box the screen opens
    // on.
    buildTerms(form,
               {{AmountEntry::Oferta, {60, 232}, lblOferta, bajaoferta, txtOferta, subeoferta}, wageRow({370, 232}),
                clauseRow({60, 312})},
               {370, 312}, 400);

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
    // An id that is not a number or lies outside 1..32767 leaves the sheet empty.
    if (!numeric || id < 1 || id > 32767)
        return; // HACER OFERTA says why nothing can be offered
    const std::optional<squad::PlayerSheet> p = showSheet(int(id));
    // Notes and starting terms are set only in transfer-list mode: fee and clause both start at
    // his clause, the wage at his wage and the years at 5.
    if (!p || !transferListMode())
        return;
    lblNotas->setText(squad::offer::notes(p->ficha, p->clausula));
    const QString clause = QString::number(p->clausula) + QStringLiteral("€");
    NumberFilter::setScreenText(txtOferta, clause);
    NumberFilter::setScreenText(txtclausula, clause);
    NumberFilter::setScreenText(txtficha, QString::number(p->ficha) + QStringLiteral("€"));
    txtaños->setText(QStringLiteral("5"));
}

void Fichar_Jugadores::cmdfichar_Click()
{
    squad::offer::Bid bid;
    bool numeric = false;
    bid.player = shownId().toLongLong(&numeric);
    // A non-numeric id becomes player 0, left for make to judge.
    if (!numeric)
        bid.player = 0;
    bid.fee = AmountEntry::amount(txtOferta);
    bid.wage = AmountEntry::amount(txtficha);
    bid.clause = AmountEntry::amount(txtclausula);
    bid.years = years();
    auto made = squad::offer::make(bid);
    if (!made) {
        platform::stopOnError(made.error());
        return;
    }
    // A refusal is shown and the screen stays open with its terms.
    if (made.value() != squad::offer::Refusal::None) {
        platform::msgBox(squad::offer::refusalText(made.value()), platform::MsgButtons::Ok,
                         platform::MsgIcon::Exclamation);
        return;
    }
    // Built while the screen is still loaded, before unload.
    const QString said = QStringLiteral("Oferta hecha por %1. %2").arg(lblNombre->text(), termsSpoken());
    unload();
    reply(said);
}

void Fichar_Jugadores::cmdCancelar_Click() { unload(); }
