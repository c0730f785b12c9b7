/*
 * Builds the frameless television notice, fills its channel label on load and books the
 * broadcasting income on OK. present() clears m_answered before showing the notice modally.
 * cmdOK_Click sets it and disables OK before booking, so a showing books at most once. A close
 * asked for from the window frame is refused.
 */
#include "tele.h"

#include "accessibility.h"
#include "look.h"
#include "runtime.h"
#include "television.h"

#include <QPainter>

namespace {
constexpr int kWidth = 560;
constexpr int kHeight = 260;
} // namespace

void Tele::build(QWidget *form)
{
    // With no window frame, Form_Paint draws the notice's border itself.
    form->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    // Marks the window so the accessibility factory gives it an alert interface, and a screen
    // reader reads its texts as it appears.
    platform::readAsNotice(form);
    form->setFixedSize(kWidth, kHeight);
    platform::look::setPaper(*form, QColor(16, 32, 72), Qt::white);

    Image1.create(form)->setGeometry(18, 30, 170, 170);
    Image1.peek()->setPicture(QStringLiteral(":/tele/retransmision.svg"));
    Image1.peek()->setAccessibleName(QStringLiteral("Cámara de televisión retransmitiendo"));

    QFont text = form->font();
    text.setPointSize(12);
    Label1.create(QStringLiteral("La Televisión ha comprado los derechos de retransmisión del partido que vas a disputar."),
                  form)
        ->setGeometry(206, 24, 336, 70);
    Label1.peek()->setWordWrap(true);
    Label1.peek()->setFont(text);
    QFont bold = text;
    bold.setBold(true);
    Label2.create(QStringLiteral("Tus Ingresos Aumentarán: 450.000 €"), form)->setGeometry(206, 100, 336, 28);
    Label2.peek()->setFont(bold);
    platform::look::setInk(*Label2.peek(), QColor(255, 210, 60));
    QFont channel = text;
    channel.setBold(true);
    channel.setPointSize(18);
    lblTV.create(form)->setGeometry(206, 136, 336, 40);
    lblTV.peek()->setFont(channel);
    lblTV.peek()->setAlignment(Qt::AlignCenter);
    lblTV.peek()->setPlate(QColor(150, 20, 30), 6);
    platform::look::setInk(*lblTV.peek(), Qt::white);
    lblTV.peek()->setAccessibleName(QStringLiteral("Cadena"));

    cmdOK.create(QStringLiteral("OK"), form)->setGeometry(324, 196, 100, 40);
    cmdOK.peek()->setFont(bold);
    cmdOK.peek()->setAccessibleName(QStringLiteral("OK, aceptar la retransmisión"));
    cmdOK.peek()->setDefault(true);
    connect(cmdOK.peek(), &QPushButton::clicked, this, &Tele::cmdOK_Click);
}

void Tele::Form_Load()
{
    // The notice names its channel; without one there is no broadcast to pay.
    auto channel = career::drawChannel();
    // A failed read is reported through stopOnError, and the method returns with lblTV's text left
    // unset.
    if (!channel) {
        platform::stopOnError(QStringLiteral("No se puede leer la cadena de televisión: %1").arg(channel.error()));
        return;
    }
    lblTV->setText(channel.value());
}

void Tele::Form_Paint(QPainter &painter)
{
    // With no frame of its own, the notice draws its edge.
    painter.setPen(QPen(QColor(255, 200, 40), 4));
    // Inset by 2 on every side, so the 4-pixel stroke, which is centred on the rectangle's edge,
    // stays inside the 560 by 260 window.
    painter.drawRect(QRect(2, 2, kWidth - 4, kHeight - 4));
}

bool Tele::Form_QueryUnload(platform::UnloadMode mode)
{
    // No close box: only OK ends the notice.
    return mode != platform::UnloadMode::Frame;
}

void Tele::present()
{
    m_answered = false;
    showModal();
}

void Tele::cmdOK_Click()
{
    // present() resets this flag, so each showing can book once and later presses in the same
    // showing do nothing.
    if (m_answered)
        return;
    m_answered = true;
    // Disabled before the booking and before any message box it raises, so the button cannot be
    // pressed again in the meantime.
    cmdOK->setEnabled(false);
    // On failure the user is told, and the notice still reloads. m_answered stays set, so that
    // showing cannot try the booking again.
    if (Status booked = career::bookTelevision(); !booked)
        platform::msgBox(QStringLiteral("No se han podido anotar los ingresos de la televisión (%1). La caja no ha "
                                        "cambiado.")
                             .arg(booked.error()),
                         platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
    // Loaded again, hidden, with a new channel drawn: the next notice shows it.
    reloadHidden();
}
