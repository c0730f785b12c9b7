/*
 * Runs the weekly television check and, once a notice is confirmed, draws the channel and books
 * the income. television always shows the hold message first, then asks bigMatch about the
 * header's clubs; a failed check is told as a warning and shows no notice.
 */
#include "television.h"

#include "bigmatch.h"
#include "books.h"
#include "gamedb.h"
#include "random.h"

namespace career {

void television(const QString &home, const QString &away, Messages &messages)
{
    messages.tell(QStringLiteral("Cargando... Pulse Aceptar para continuar"));
    auto big = bigMatch(home, away);
    if (!big) {
        messages.tell(QStringLiteral("No se ha podido saber si la televisión retransmite el partido (%1).")
                          .arg(big.error()),
                      Icon::Exclamation);
        return;
    }
    if (big.value())
        messages.televised();
}

Outcome<QString> drawChannel()
{
    // The generator is reseeded before each draw; a channel id with no row is a failure rather
    // than an empty name.
    rnd::reseed();
    auto name = db::select(QStringLiteral("select NombreTV from televisiones where idTelevision = ?"),
                           {rnd::uniform(ChannelCount)});
    if (!name)
        return Outcome<QString>::failure(name.error());
    if (name.value().isEmpty())
        return Outcome<QString>::failure(QStringLiteral("no hay ninguna cadena con ese número"));
    return name.value().first(0).toString();
}

Status bookTelevision()
{
    return db::inUnit([]() -> Status {
        // The income goes into the current week's row, read from the career row inside the same
        // unit as the booking.
        auto week = db::scalar(QStringLiteral("select jornada from datos_jugador"));
        if (!week)
            return Status::failure(week.error());
        return Status::from(books::book(week.value().toInt(), books::Entry::Television, TelevisionIncome));
    });
}

} // namespace career
