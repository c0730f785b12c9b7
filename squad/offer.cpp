/*
 * Turns a bid into a pending transfer row. `make` first checks the player id and the terms without
 * touching the database. Then, in one database unit, it reads the career row for the user's club
 * and week, confirms the player exists, takes the next shirt number, and inserts a `selects` row
 * carrying the offer statement. Refusals come back as a value, database failures as a failed
 * `Outcome`, and `refusalText` words each refusal.
 */
#include "offer.h"

#include "amounts.h"
#include "gamedb.h"
#include "pending.h"

namespace squad::offer {

QString notes(qint64 ficha, qint64 clausula)
{
    return QStringLiteral("El Jugador desea Cobrar como Mínimo ") + QString::number(ficha)
        + QStringLiteral("€. El Club, por lo contrario quiere recibir como mínimo ") + QString::number(clausula)
        + QStringLiteral("€.");
}

namespace {

// Fee, clause and wage must each lie between 0 and `amounts::Max32`.
bool validAmount(qint64 amount) { return amount >= 0 && amount <= amounts::Max32; }

} // namespace

Outcome<Refusal> make(const Bid &bid)
{
    using R = Outcome<Refusal>;
    // An id below 1 counts as NoPlayer; a positive id that does not fit 16 bits is
    // PlayerOutOfRange.
    if (bid.player < 1 || !db::fitsWhole16(bid.player))
        return bid.player < 1 ? Refusal::NoPlayer : Refusal::PlayerOutOfRange;
    if (!validAmount(bid.fee) || !validAmount(bid.clause) || !validAmount(bid.wage) || bid.years < amounts::MinYears
        || bid.years > amounts::MaxYears)
        return Refusal::BadTerms;

    Refusal refusal = Refusal::None;
    // `refusal` is captured by reference; a refusal inside the unit returns an empty, successful
    // Status, so the unit ends before the insert is reached.
    Status stored = db::inUnit([&]() -> Status {
        auto career = db::select(QStringLiteral("select * from datos_jugador"));
        if (!career)
            return Status::from(career);
        if (career.value().isEmpty())
            return Status::failure(QStringLiteral("No hay ninguna carrera en curso."));
        // Only the first `datos_jugador` row is used, for both the club and the week.
        const int club = career.value().first(QStringLiteral("idequipo")).toInt();
        const QVariant week = career.value().first(QStringLiteral("jornada"));
        auto exists = db::count(QStringLiteral("select idjugador from jugadores where idjugador=?"), {bid.player});
        if (!exists)
            return Status::from(exists);
        if (exists.value() == 0) {
            refusal = Refusal::NoPlayer;
            return {};
        }
        auto top = db::scalar(QStringLiteral("select max(dorsal) from jugadores where idequipo=?"), {club});
        if (!top)
            return Status::from(top);
        // A club without players would start at 1.
        const qint64 shirt = top.value().toLongLong() + 1;
        if (!db::fitsWhole16(shirt)) {
            refusal = Refusal::ShirtOutOfRange;
            return {};
        }
        career::pending::OfferTerms terms;
        terms.club = club;
        terms.shirt = int(shirt);
        terms.wage = bid.wage;
        terms.clause = bid.clause;
        terms.years = bid.years;
        terms.player = int(bid.player);
        // Values go in column order: the offer statement, the week, fee, clause, wage and player,
        // then two single-space text columns.
        return Status::from(db::exec(QStringLiteral("insert into selects values(?,?,?,?,?,?,' ',' ')"),
                                     {career::pending::offerStatement(terms), week, bid.fee, bid.clause, bid.wage,
                                      bid.player}));
    });
    if (!stored)
        return R::failure(stored.error());
    // None when the row was stored; otherwise the refusal set inside the unit.
    return refusal;
}

QString refusalText(Refusal refusal)
{
    switch (refusal) {
    case Refusal::None:
        return {};
    case Refusal::NoPlayer:
        return QStringLiteral("No se ha hecho la oferta: ese jugador no está en la base de datos.");
    case Refusal::PlayerOutOfRange:
        return QStringLiteral("No se ha hecho la oferta: el número de ese jugador pasa de 32767, "
                              "y una oferta no puede guardarlo.");
    case Refusal::ShirtOutOfRange:
        return QStringLiteral("No se ha hecho la oferta: tu equipo ya usa el dorsal 32767, "
                              "y el fichado no tendría dorsal.");
    case Refusal::BadTerms:
        return QStringLiteral("No se ha hecho la oferta: las cantidades o los años no son válidos.");
    }
    // Reached only for a value outside the enumerators handled above.
    return {};
}

} // namespace squad::offer
