/*
 * Steps the ticket and board prices between their vocab bounds, stores a price in its `entradas`
 * row, and tells whether the career's club is this week's home club.
 */
#include "prices.h"

#include "gamedb.h"
#include "unicase.h"

namespace stadium {

int nextPrice(vocab::Setting which, int shown, PriceStep step)
{
    const bool ticket = which == vocab::Setting::TicketPrice;
    const int size = ticket ? vocab::TicketPriceStep : vocab::BoardPriceStep;
    const int bound = step == PriceStep::Up ? (ticket ? vocab::TicketPriceMax : vocab::BoardPriceMax)
                                            : (ticket ? vocab::TicketPriceMin : vocab::BoardPriceMin);
    // A price sitting exactly on the bound in the pressed direction stays there, and any other
    // price moves by one step.
    if (shown == bound)
        return bound;
    return step == PriceStep::Up ? shown + size : shown - size;
}

Status storePrice(vocab::Setting which, int value)
{
    auto r = db::exec(QStringLiteral("update entradas set precio_entrada=? where idPrecio=?"), {value, int(which)});
    if (!r)
        return Status::failure(r.error());
    // If the update succeeds but matches no row with idPrecio equal to the setting's number, this
    // still counts as a failure.
    if (r.value() == 0)
        return Status::failure(QStringLiteral("no se encuentra la fila del precio"));
    return Status();
}

bool playsAtHome(const QString &homeClub, const QString &careerClub)
{
    return unicase::upper(homeClub) == unicase::upper(careerClub);
}

} // namespace stadium
