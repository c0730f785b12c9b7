/*
 * Answers the transfer offers whose reply falls due. answerOffers reads the user's club and
 * current week from the career row, takes the selects rows made OfferAnswerDelay weeks earlier,
 * and passes each due offer with a fee to answerOne. answerOne reads the player, has
 * pending::judgeOffer weigh the offer against his own clause and wage, and closes the row. An
 * accepted offer is checked by pending::checkOffer, then carried out, booked and removed in one
 * database unit. Every outcome, failures included, reaches the player through Messages::tell.
 */
#include "offerreplies.h"

#include "books.h"
#include "gamedb.h"
#include "pending.h"

namespace career {

namespace {

// rowid comes from the query's first column and is the only key used to remove the row.
struct Offer {
    qint64 rowid = 0;
    QString statement;
    int week = 0;
    qint64 fee = 0, clause = 0, wage = 0;
    int player = 0;
};

// Deleting by rowid removes just this offer, even when another selects row holds the same values.
Status removeRow(qint64 rowid)
{
    return Status::from(db::exec(QStringLiteral("delete from selects where rowid = ?"), {rowid}));
}

// The fee is booked in the current week, not the week the offer was made.
Status bookFee(qint64 fee, int currentWeek)
{
    return Status::from(books::book(currentWeek, books::Entry::Transfer, fee));
}

void answerOne(const Offer &offer, int userClub, int currentWeek, Messages &messages)
{
    auto player = db::select(QStringLiteral("select * from jugadores where idjugador = ?"), {offer.player});
    // A failed read leaves the offer in place. A read that finds no player removes it, since it
    // can never be carried out.
    if (!player) {
        messages.tell(QStringLiteral("No se ha podido leer el jugador de una oferta (%1). La oferta sigue pendiente.")
                          .arg(player.error()),
                      Icon::Exclamation);
        return;
    }
    if (player.value().isEmpty()) {
        if (Status s = removeRow(offer.rowid); !s)
            messages.tell(QStringLiteral("No se ha podido retirar la oferta por un jugador que ya no existe (%1).")
                              .arg(s.error()),
                          Icon::Exclamation);
        else
            messages.tell(pending::missingPlayerText(offer.player), Icon::Exclamation);
        return;
    }
    const QSqlRecord &p = player.value().at(0);
    const QString nombre = p.value(QStringLiteral("Nombre")).toString();
    // The selling club is the one he plays for before this offer is carried out.
    const QString club = db::scalar(QStringLiteral("select NombreEquipo from equipos where idequipo = ?"),
                                    {p.value(QStringLiteral("idequipo"))})
                             .valueOr(QVariant())
                             .toString();
    const auto verdict = pending::judgeOffer(offer.fee, offer.wage, offer.clause,
                                             p.value(QStringLiteral("Clausula_Recision")).toLongLong(),
                                             p.value(QStringLiteral("Ficha")).toLongLong());
    const Icon icon = pending::verdictHasIcon(verdict) ? Icon::Information : Icon::None;

    // Any verdict but Accepted closes the offer. The verdict is told only once the row is gone, so
    // a failed removal reports the offer as still pending.
    if (verdict != pending::Verdict::Accepted) {
        if (Status s = removeRow(offer.rowid); !s) {
            messages.tell(QStringLiteral("No se ha podido cerrar la oferta por %1 (%2). La oferta sigue pendiente.")
                              .arg(nombre, s.error()),
                          Icon::Exclamation);
            return;
        }
        messages.tell(pending::verdictText(verdict, club, nombre), icon);
        return;
    }

    // An offer that fails its terms is removed either way, and the message depends on whether that
    // removal worked.
    auto terms = pending::checkOffer(offer.statement, userClub, offer.wage, offer.clause, offer.player);
    if (!terms) {
        Status s = removeRow(offer.rowid);
        messages.tell(s ? pending::refusedOfferText(nombre, terms.error())
                        : QStringLiteral("La oferta por %1 no se puede cumplir (%2) y no se ha podido retirar (%3).")
                              .arg(nombre, terms.error(), s.error()),
                      Icon::Exclamation);
        return;
    }
    // Moving the player, booking the fee and removing the row succeed or fail together, as the
    // failure message says.
    Status done = db::inUnit([&]() -> Status {
        if (Status s = pending::applyOffer(terms.value()); !s)
            return s;
        if (Status s = bookFee(offer.fee, currentWeek); !s)
            return s;
        return removeRow(offer.rowid);
    });
    if (!done) {
        messages.tell(QStringLiteral("No se ha podido fichar a %1 (%2). El jugador sigue en su club, la caja no "
                                     "ha cambiado y la oferta sigue pendiente.")
                          .arg(nombre, done.error()),
                      Icon::Exclamation);
        return;
    }
    messages.tell(pending::verdictText(verdict, club, nombre), icon);
}

} // namespace

void answerOffers(int week, Messages &messages)
{
    auto career = db::select(QStringLiteral("select idequipo, jornada from datos_jugador"));
    if (!career || career.value().isEmpty()) {
        messages.tell(QStringLiteral("No se han podido contestar las ofertas: no se puede leer la carrera."),
                      Icon::Exclamation);
        return;
    }
    const int userClub = career.value().first(0).toInt();
    const int currentWeek = career.value().first(1).toInt();
    // Were the delay 2, a call for week 10 reads the offers of jornada 8.
    auto rows = db::select(QStringLiteral("select rowid, * from selects where jornada = ? order by rowid"),
                           {week - OfferAnswerDelay});
    if (!rows) {
        messages.tell(QStringLiteral("No se han podido leer las ofertas pendientes (%1).").arg(rows.error()),
                      Icon::Exclamation);
        return;
    }
    for (const QSqlRecord &r : rows.value()) {
        const Offer offer{r.value(0).toLongLong(),
                          r.value(QStringLiteral("select")).toString(),
                          r.value(QStringLiteral("jornada")).toInt(),
                          r.value(QStringLiteral("oferta")).toLongLong(),
                          r.value(QStringLiteral("clausula")).toLongLong(),
                          r.value(QStringLiteral("ficha")).toLongLong(),
                          r.value(QStringLiteral("jugador")).toInt()};
        // Works orders are the next step's; an offer of no fee is never answered.
        if (!pending::isOffer(r.value(QStringLiteral("observaciones")).toString()))
            continue;
        // The career's own week must also match: with week 10 but the career at jornada 11, no
        // offer is answered.
        if (currentWeek != offer.week + OfferAnswerDelay || offer.fee == 0)
            continue;
        answerOne(offer, userClub, currentWeek, messages);
    }
}

} // namespace career
