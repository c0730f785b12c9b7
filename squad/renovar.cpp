#include "renovar.h"

#include "amountentry.h"
#include "amounts.h"
#include "caja.h"
#include "contract.h"
#include "marketlook.h"
#include "numberfilter.h"
#include "plantilla.h"
#include "playersheet.h"
#include "runtime.h"
#include "screenmessages.h"

using platform::screen;
namespace amounts = squad::amounts;
namespace contract = squad::contract;

namespace {
const QString kListed = QString::fromUtf8("JUGADOR EN CONDICIÓN DE TRANSFERIBLE");
} // namespace

void Renovar::showPlayer(int idjugador)
{
    unload();
    load();
    fill(idjugador);
    show();
}

void Renovar::build(QWidget *form)
{
    marketlook::dressForm(form, QString::fromUtf8("Situación en el Club"), QSize(660, 540));
    lblNombre.create(form);
    for (std::size_t i = 0; i < lblEdad.size(); ++i)
        lblEdad.create(i, form);
    lblEquipo.create(form);
    marketlook::placeSheet(form, 16, lblNombre.peek(),
                           {lblEdad.peek(0), lblEdad.peek(1), lblEdad.peek(2), lblEdad.peek(3), lblEdad.peek(4)},
                           lblEquipo.peek());
    lbl.create(form)->setVisible(false);
    lbltr.create(form)->setGeometry(20, 172, 620, 28);
    lbltr->setAlignment(Qt::AlignCenter);
    // A font of its own rather than a style sheet's, so the screen scales it with the rest.
    QFont lbltrFont = lbltr->font();
    lbltrFont.setBold(true);
    lbltrFont.setPointSize(12);
    lbltr->setFont(lbltrFont);
    lbltr->setStyleSheet(QStringLiteral("color: rgb(190,0,0);"));

    lblFicha.create(QStringLiteral("FICHA ANUAL"), form);
    lblClausula.create(QString::fromUtf8("CLAUSULA DE RESCISIÓN"), form);
    lblAnos.create(QString::fromUtf8("AÑOS"), form);
    for (QLabel *l : {lblFicha.peek(), lblClausula.peek(), lblAnos.peek()})
        marketlook::styleHeading(l);
    txtficha.create(amounts::DefaultAmount, form);
    txtclausula.create(amounts::DefaultAmount, form);
    txtaños.create(amounts::DefaultYears, form);
    HScroll4.create(Qt::Horizontal, form);
    const QString down = QStringLiteral("<"), up = QStringLiteral(">");
    bajaficha.create(down, form);
    subeficha.create(up, form);
    bajaclausula.create(down, form);
    subleclausula.create(up, form);
    AmountEntry::placeRow(60, 212, lblFicha.peek(), bajaficha.peek(), txtficha.peek(), subeficha.peek());
    AmountEntry::placeRow(370, 212, lblClausula.peek(), bajaclausula.peek(), txtclausula.peek(),
                          subleclausula.peek());
    AmountEntry::placeYears(215, 292, lblAnos.peek(), txtaños.peek(), HScroll4.peek());

    Timer1.create(form, amounts::TickMs, false);
    m_entry = new AmountEntry(Timer1.peek(), form);
    m_entry->addBox(AmountEntry::Ficha, txtficha.peek(), bajaficha.peek(), subeficha.peek());
    m_entry->addBox(AmountEntry::Clausula, txtclausula.peek(), bajaclausula.peek(), subleclausula.peek());
    m_entry->setYears(txtaños.peek(), HScroll4.peek());

    Check2.create(marketlook::houseAndCar(), form)->setGeometry(110, 376, 200, 26);
    Check1.create(marketlook::releaseOnRelegation(), form)->setGeometry(370, 376, 220, 26);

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
    m_enVenta = false;
    m_nombre.clear();
}

void Renovar::fill(int idjugador)
{
    auto sheet = squad::playerSheet(idjugador);
    if (!sheet) {
        platform::stopOnError(sheet.error());
        return;
    }
    if (!sheet.value())
        return;
    const squad::PlayerSheet &p = *sheet.value();
    m_idjugador = idjugador;
    NumberFilter::setScreenText(txtclausula, QString::number(p.clausula) + QStringLiteral("€"));
    NumberFilter::setScreenText(txtficha, QString::number(p.ficha) + QStringLiteral("€"));
    txtaños->setText(QStringLiteral("5"));
    m_enVenta = p.listed;
    lbltr->setText(m_enVenta ? kListed : QString());
    m_nombre = p.nombre;
    marketlook::showSheet(p, lblNombre, {lblEdad[0], lblEdad[1], lblEdad[2], lblEdad[3], lblEdad[4]}, lblEquipo);
    lbl->setText(QString::number(p.clubId));
}

void Renovar::cmdfichar_Click()
{
    if (m_idjugador) {
        ScreenMessages messages;
        auto renewed = contract::renew(m_idjugador, AmountEntry::amount(txtficha), AmountEntry::amount(txtclausula),
                                       m_entry->years(), messages);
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

void Renovar::cmdDespedir_Click()
{
    if (!m_idjugador)
        return;
    ScreenMessages messages;
    auto dismissed = contract::dismiss(m_idjugador, messages);
    if (!dismissed) {
        platform::stopOnError(dismissed.error());
        return;
    }
    if (dismissed.value() != contract::Dismissal::Dismissed)
        return;
    // The cash book shows this week's row afresh when next opened.
    screen<Caja>().unload();
    screen<Plantilla>().unload();
    unload();
}

void Renovar::cmdTransferir_Click()
{
    if (!m_idjugador)
        return;
    // The direction follows what the screen shows, not a new read of the row.
    if (Status s = contract::setListed(m_idjugador, !m_enVenta); !s) {
        platform::stopOnError(s.error());
        return;
    }
    m_enVenta = !m_enVenta;
    lbltr->setText(m_enVenta ? kListed : QString());
}

void Renovar::cmdCancelar_Click() { unload(); }
