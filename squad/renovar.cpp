#include "renovar.h"

#include "amountentry.h"
#include "caja.h"
#include "contract.h"
#include "marketlook.h"
#include "numberfilter.h"
#include "plantilla.h"
#include "runtime.h"
#include "screenmessages.h"

using platform::screen;
namespace contract = squad::contract;

namespace {
const QString kListed = QString::fromUtf8("JUGADOR EN CONDICIÓN DE TRANSFERIBLE");
const QString kNoLongerListed = QStringLiteral("ya no es transferible");

// "Años de contrato que le quedan: 2": only the squad's grid shows them.
QString yearsLeftSpoken(int years) { return QStringLiteral("Años de contrato que le quedan: %1").arg(years); }
} // namespace

void Renovar::showPlayer(int idjugador)
{
    unload();
    load();
    fill(idjugador);
    show();
    // RENOVAR adds the years typed to these: a listener hears them here.
    tellWhomFor(lbltr, m_idjugador ? yearsLeftSpoken(m_yearsLeft) : QString());
}

void Renovar::build(QWidget *form)
{
    buildSheet(form, QString::fromUtf8("Situación en el Club"), QSize(660, 540));
    lbltr.create(form)->setGeometry(20, 172, 620, 28);
    lbltr->setAlignment(Qt::AlignCenter);
    marketlook::styleNotice(lbltr.peek(), 12, QStringLiteral("rgb(190,0,0)"));
    buildTerms(form, {wageRow({60, 212}), clauseRow({370, 212})}, {215, 292}, 376);

    cmdfichar.create(QStringLiteral("RENOVAR"), form)->setGeometry(20, 450, 145, 48);
    cmdDespedir.create(QStringLiteral("DESPEDIR"), form)->setGeometry(177, 450, 145, 48);
    cmdTransferir.create(QStringLiteral("TRASPASAR"), form)->setGeometry(334, 450, 145, 48);
    cmdCancelar.create(QStringLiteral("CANCELAR"), form)->setGeometry(495, 450, 145, 48);
    for (QPushButton *b : {cmdfichar.peek(), cmdDespedir.peek(), cmdTransferir.peek(), cmdCancelar.peek()})
        marketlook::styleButtonRow(b);
    connect(cmdfichar.peek(), &QPushButton::clicked, this, &Renovar::cmdfichar_Click);
    connect(cmdDespedir.peek(), &QPushButton::clicked, this, &Renovar::cmdDespedir_Click);
    connect(cmdTransferir.peek(), &QPushButton::clicked, this, &Renovar::cmdTransferir_Click);
    connect(cmdCancelar.peek(), &QPushButton::clicked, this, &Renovar::cmdCancelar_Click);
    escapePresses(cmdCancelar.peek());
    opensOn(txtficha.peek());
}

void Renovar::Form_Load()
{
    // A fresh load is about nobody until a pick fills it.
    m_idjugador = 0;
    m_yearsLeft = 0;
    m_enVenta = false;
}

void Renovar::fill(int idjugador)
{
    const std::optional<squad::PlayerSheet> p = showSheet(idjugador);
    if (!p)
        return;
    m_idjugador = idjugador;
    NumberFilter::setScreenText(txtclausula, QString::number(p->clausula) + QStringLiteral("€"));
    NumberFilter::setScreenText(txtficha, QString::number(p->ficha) + QStringLiteral("€"));
    txtaños->setText(QStringLiteral("5"));
    m_yearsLeft = p->years;
    // "Se suman a los años de contrato que le quedan: 2.": the years left, lower-cased after the verb.
    const QString left = yearsLeftSpoken(m_yearsLeft);
    txtaños->setAccessibleDescription(QStringLiteral("Se suman a los %1%2.").arg(left.left(1).toLower(), left.mid(1)));
    m_enVenta = p->listed;
    showListing();
}

void Renovar::showListing() { lbltr->setText(m_enVenta ? kListed : QString()); }

void Renovar::cmdfichar_Click()
{
    if (m_idjugador) {
        ScreenMessages messages;
        auto renewed = contract::renew(m_idjugador, AmountEntry::amount(txtficha), AmountEntry::amount(txtclausula),
                                       years(), messages);
        if (!renewed) {
            platform::stopOnError(renewed.error());
            return;
        }
        // The squad's lists show the new contract when it is next opened.
        if (renewed.value() == contract::Renewal::Renewed)
            screen<Plantilla>().reloadHidden();
    }
    unload();
}

// A screen filled for nobody (his row was gone) acts on nobody, and says so.
bool Renovar::hasPlayer()
{
    if (!m_idjugador)
        reply(QStringLiteral("Ningún jugador."));
    return m_idjugador != 0;
}

void Renovar::cmdDespedir_Click()
{
    if (!hasPlayer())
        return;
    ScreenMessages messages;
    auto dismissed = contract::dismiss(m_idjugador, messages);
    if (!dismissed) {
        platform::stopOnError(dismissed.error());
        return;
    }
    if (dismissed.value() != contract::Dismissal::Dismissed)
        return;
    const QString said = lblNombre->text() + QStringLiteral(": despedido.");
    // The cash book shows this week's row afresh when next opened.
    screen<Caja>().unload();
    screen<Plantilla>().unload();
    unload();
    reply(said);
}

void Renovar::cmdTransferir_Click()
{
    if (!hasPlayer())
        return;
    // The direction follows what the screen shows, not a new read of the row.
    if (Status s = contract::setListed(m_idjugador, !m_enVenta); !s) {
        platform::stopOnError(s.error());
        return;
    }
    m_enVenta = !m_enVenta;
    showListing();
    // The mark is only seen: the player is said with it, or with its going.
    reply(lblNombre->text() + QStringLiteral(": ") + (m_enVenta ? kListed : kNoLongerListed) + u'.');
}

void Renovar::cmdCancelar_Click() { unload(); }
