/*
 * Runs one week's computer bid. It reads the career's club and week and reseeds the generator. It
 * then draws player ids against the user's transfer-listed ones, draws a bidder club and an
 * amount, and asks the user. An accepted bid is turned down when the squad is below
 * SmallestSellingSquad. Otherwise sell moves the player, removes him from the lineup and books the
 * sale inside one db::inUnit call. Every failure is told through messages and gives false.
 */
#include "bids.h"

#include "books.h"
#include "gamedb.h"
#include "lineup.h"
#include "random.h"
#include "unicase.h"

#include <QSet>

namespace career {

namespace {

// The single career row's club and current week, read once per bid.
struct Career {
    int club = 0;
    int week = 0;
};

// Every try draws one id of the whole range; the first of the user's listed
// players drawn is the one bid for.
Outcome<int> searchListed(int userClub)
{
    // Only ids inside the drawn range are kept, so every listed player kept can actually be drawn.
    auto listed = db::select(QStringLiteral("select idjugador from jugadores where venta = 1 and idequipo = ? "
                                            "and idjugador between 1 and ?"),
                             {userClub, BidHighestPlayerId});
    if (!listed)
        return Outcome<int>::failure(listed.error());
    QSet<int> ids;
    for (const QSqlRecord &r : listed.value())
        ids.insert(r.value(0).toInt());
    // Each try is an independent draw, so a club with more listed players is more likely to get a
    // bid in a given week.
    for (int t = 0; t < BidSearchTries; ++t) {
        const int x = rnd::uniform(BidHighestPlayerId);
        if (ids.contains(x))
            return x;
    }
    // Zero means no listed player was drawn: a quiet week, not an error.
    return 0;
}

// Any club of the first 83 but the user's own.
int drawBidder(int userClub)
{
    // A club outside 1..BidHighestClubId cannot be drawn anyway, so nothing is skipped for it.
    const bool userInRange = userClub >= 1 && userClub <= BidHighestClubId;
    const int k = rnd::uniform(BidHighestClubId - (userInRange ? 1 : 0));
    // The draw has one value fewer, and values at or past the user's id shift up by one, which
    // skips the user. With userClub 10, k = 9 stays 9, k = 10 becomes 11 and k = 82 becomes 83.
    return userInRange && k >= userClub ? k + 1 : k;
}

Status sell(int player, int bidder, int amount, int week)
{
    // The move, the squad removal and the booking run in one db::inUnit call; the first failing
    // step's error is returned and the later steps do not run.
    return db::inUnit([&]() -> Status {
        auto moved = db::exec(QStringLiteral("update jugadores set idequipo = ? where idjugador = ?"), {bidder, player});
        if (!moved)
            return Status::failure(moved.error());
        if (Status left = matchday::lineup::leaveSquad(player); !left)
            return left;
        // The sale amount goes to the week's cash row as income; Status::from turns the row-count
        // outcome into success or its error.
        return Status::from(books::book(week, books::Entry::PlayerSale, amount));
    });
}

} // namespace

bool computerBid(Messages &messages)
{
    // A search that cannot be made is told, not passed off as a week with no bid.
    const auto failed = [&messages](const QString &why) {
        messages.tell(QStringLiteral("No se han podido buscar ofertas por los jugadores en venta (%1).").arg(why),
                      Icon::Exclamation);
        return false;
    };
    auto career = db::select(QStringLiteral("select idequipo, jornada from datos_jugador"));
    if (!career)
        return failed(career.error());
    if (career.value().isEmpty())
        return failed(QStringLiteral("no hay ninguna carrera en curso"));
    const Career c{career.value().first(0).toInt(), career.value().first(1).toInt()};
    // The generator is reseeded before the player search, the bidder and the amount are drawn, in
    // that order.
    rnd::reseed();
    auto found = searchListed(c.club);
    if (!found)
        return failed(found.error());
    if (found.value() == 0)
        return false;
    auto player = db::select(QStringLiteral("select * from jugadores where idjugador = ?"), {found.value()});
    // Both lookups and the amount are drawn before either result is checked, so the random draws
    // happen in the same order whether or not a lookup fails.
    auto bidder = db::select(QStringLiteral("select * from equipos where idequipo = ?"), {drawBidder(c.club)});
    const int amount = rnd::uniform(BidHighestAmount);
    if (!player)
        return failed(player.error());
    if (!bidder)
        return failed(bidder.error());
    // A drawn id with no player row, or a bidder id with no club row, is told as a failed search.
    if (player.value().isEmpty() || bidder.value().isEmpty())
        return failed(QStringLiteral("falta el jugador o el club de la oferta"));
    const QSqlRecord &p = player.value().at(0);
    const QString nombre = p.value(QStringLiteral("Nombre")).toString();
    const QString club = bidder.value().first(QStringLiteral("NombreEquipo")).toString();
    const int bidderId = bidder.value().first(QStringLiteral("idequipo")).toInt();

    const QString question = QStringLiteral("El ") + unicase::upper(club) + QStringLiteral(" Ofrece ")
        + QString::number(amount) + QStringLiteral("€ por ") + unicase::upper(nombre) + u' '
        + unicase::upper(p.value(QStringLiteral("Apellidos")).toString()) + QStringLiteral(" ¿Desea Aceptarla?")
        + unicase::upper(nombre) + QStringLiteral(" Tiene una Clausula de Rescisión de: ")
        + p.value(QStringLiteral("Clausula_Recision")).toString() + QStringLiteral("€");
    // A declined offer changes nothing.
    if (!messages.confirm(question, QStringLiteral("Oferta")))
        return false;

    // The squad is counted only after acceptance, and the count includes the player bid for.
    auto squad = db::scalar(QStringLiteral("select count(*) from jugadores where idequipo = ?"), {c.club});
    if (!squad) {
        messages.tell(QStringLiteral("No se ha podido contar la plantilla (%1). %2 sigue en el club.")
                          .arg(squad.error(), nombre),
                      Icon::Exclamation);
        return false;
    }
    // With SmallestSellingSquad 15, a squad of 14 refuses and a squad of 15 sells and drops to 14.
    if (squad.value().toInt() < SmallestSellingSquad) {
        messages.tell(nombre + QStringLiteral(" Ha rechazado la Oferta del ") + club);
        return false;
    }
    // The message says the cash is unchanged because the booking is one of the unit's steps.
    if (Status s = sell(found.value(), bidderId, amount, c.week); !s) {
        messages.tell(QStringLiteral("No se ha podido vender a %1 (%2). Sigue en el club y la caja no ha cambiado.")
                          .arg(nombre, s.error()),
                      Icon::Exclamation);
        return false;
    }
    messages.tell(nombre + QStringLiteral(" Ha sido Fichado por el ") + club, Icon::Information);
    // True only after the sale's unit has succeeded.
    return true;
}

} // namespace career
