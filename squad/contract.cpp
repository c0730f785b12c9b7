/*
 * Renewal, dismissal and the transfer-list flag for one of the user's players. judgeRenewal is a
 * pure test, and renew writes only when it accepts. dismiss reads the career row, counts the squad
 * and asks first. It then checks the indemnity against the week's cash row before doing the three
 * writes in one db::inUnit. setListed writes the flag alone.
 */
#include "contract.h"

#include "books.h"
#include "gamedb.h"
#include "lineup.h"
#include "playersheet.h"
#include "vocab.h"

#include <limits>

namespace squad::contract {

namespace {

const QString kRenewed = QStringLiteral(" Ha Renovado su Contrato");
const QString kPaidLater = QStringLiteral("El Jugador Cobrará Lo Acordado al Finalizar Esta Temporada");

// The reason a refusal gives, appended to the player's name; Renewed has none and yields an empty
// string.
QString refusalText(Renewal r)
{
    switch (r) {
    case Renewal::TooManyYears:
        return QStringLiteral(" Ha rechazado su Oferta porque No Quiere Ligarse más al Club");
    case Renewal::ClauseTooHigh:
        return QStringLiteral(" Ha rechazado su Oferta porque no está de Acuedo con su Clausula de Rescisión");
    case Renewal::WageTooLow:
        return QStringLiteral(" Ha rechazado su Oferta porque no está de Acuedo con su Ficha");
    case Renewal::Renewed:
        break;
    }
    return {};
}

// True when v lies within the signed 32-bit range; dismiss keeps each cash column's new value
// inside it.
bool fits32(qint64 v) { return v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max(); }

} // namespace

// The tests run in order and the first failing one decides, so an offer wrong on several counts
// hears only the years reason. Clause example: clause 1000 accepts 1500 (3000 is not above 3000)
// but refuses 1501 (3002).
Renewal judgeRenewal(int yearsLeft, int yearsOffered, qint64 clause, qint64 clauseOffered, qint64 wage,
                     qint64 wageOffered)
{
    // Widened so the sum cannot overflow int. Example: 7 years left plus 4 offered is 11, above
    // 10, so TooManyYears; 7 plus 3 passes.
    if (qint64(yearsLeft) + yearsOffered > MaxContractYears)
        return Renewal::TooManyYears;
    // 1.5 times the clause, in whole numbers: no rounding decides an edge.
    if (2 * clauseOffered > 3 * clause)
        return Renewal::ClauseTooHigh;
    // Example: a wage of 5000 needs at least 6000 offered; 5999 gives 6000 > 5999, so WageTooLow.
    if (wage + RaiseAsked > wageOffered)
        return Renewal::WageTooLow;
    return Renewal::Renewed;
}

Outcome<Renewal> renew(int player, qint64 wageOffered, qint64 clauseOffered, int yearsOffered,
                       career::Messages &messages)
{
    using R = Outcome<Renewal>;
    // A failed read is passed on as a failure; a null sheet means the player is gone.
    auto sheet = playerSheet(player);
    if (!sheet)
        return R::failure(sheet.error());
    if (!sheet.value())
        return R::failure(QStringLiteral("El jugador ya no está en la base de datos."));
    const PlayerSheet &p = *sheet.value();
    const Renewal verdict = judgeRenewal(p.years, yearsOffered, p.clausula, clauseOffered, p.ficha, wageOffered);
    if (verdict != Renewal::Renewed) {
        messages.tell(p.nombre + refusalText(verdict));
        return verdict;
    }
    // Clause and wage are replaced while the years are added to those left; the acceptance
    // messages follow only once the update succeeds.
    auto updated = db::exec(QString::fromUtf8("update jugadores set clausula_recision=?, ficha=?, "
                                              "Años_Contrato=Años_Contrato+? where idjugador=?"),
                            {clauseOffered, wageOffered, yearsOffered, player});
    if (!updated)
        return R::failure(updated.error());
    messages.tell(p.nombre + kRenewed, career::Icon::Information);
    messages.tell(kPaidLater);
    return verdict;
}

Outcome<Dismissal> dismiss(int player, career::Messages &messages)
{
    using R = Outcome<Dismissal>;
    // The career row gives the user's club and the current week; the week later picks the cash row
    // and the booking.
    auto career = db::select(QStringLiteral("select * from datos_jugador"));
    if (!career)
        return R::failure(career.error());
    const int club = career.value().first(QStringLiteral("idequipo")).toInt();
    const QVariant week = career.value().first(QStringLiteral("jornada"));
    // Counted before the question, as the board sees the squad.
    auto squadSize = db::count(QStringLiteral("select idjugador from jugadores where idequipo=?"), {club});
    if (!squadSize)
        return R::failure(squadSize.error());

    // Declining returns before anything is written.
    if (!messages.confirm(QString::fromUtf8("¿Está Seguro de Despedir a Éste Jugador? Tendrá que Pagarle Una "
                                            "Indemnización"),
                          QStringLiteral("Despedir")))
        return Dismissal::Declined;
    // Example: 12 players counted gives 15, not below 15, so the dismissal goes on; 11 gives 14
    // and is refused.
    if (squadSize.value() + 3 < MinSquadAfterDismissal) {
        messages.tell(QStringLiteral("La Directiva No Acepta Más Despidos de Jugadores, ya que el Equipo Solo "
                                     "Cuenta con 14 Jugadores."));
        return Dismissal::TooFewPlayers;
    }

    auto sheet = playerSheet(player);
    if (!sheet)
        return R::failure(sheet.error());
    if (!sheet.value())
        return R::failure(QStringLiteral("El jugador ya no está en la base de datos."));
    // Widened before multiplying. Example: a wage of 50000 with 3 years left gives an indemnity of
    // 150000.
    const qint64 indemnity = sheet.value()->ficha * qint64(sheet.value()->years);

    auto cash = db::select(QStringLiteral("select Caja, Gastos, Gastos_Despido from caja where semana=?"), {week});
    if (!cash)
        return R::failure(cash.error());
    // With no cash row for the week, the range check is skipped. Otherwise Caja minus the
    // indemnity, and Gastos and Gastos_Despido plus it, must each stay in range, or nothing is
    // written.
    if (!cash.value().isEmpty()) {
        const Rows &c = cash.value();
        if (!fits32(c.first(0).toLongLong() - indemnity) || !fits32(c.first(1).toLongLong() + indemnity)
            || !fits32(c.first(2).toLongLong() + indemnity)) {
            messages.tell(QStringLiteral("No se ha despedido al jugador: su indemnización de %1 € no cabe en las "
                                         "cuentas del club.")
                              .arg(indemnity),
                          career::Icon::Exclamation);
            return Dismissal::CashOverflow;
        }
    }

    // A failing step returns its status from the unit at once, so later steps do not run and
    // dismiss reports the failure.
    Status done = db::inUnit([&]() -> Status {
        auto moved = db::exec(QStringLiteral("update jugadores set idequipo=? where idjugador=?"),
                              {vocab::DismissedTeamId, player});
        if (!moved)
            return Status::from(moved);
        auto charged = career::books::book(week.toInt(), career::books::Entry::Dismissal, indemnity);
        if (!charged)
            return Status::from(charged);
        return matchday::lineup::leaveSquad(player);
    });
    if (!done)
        return R::failure(done.error());
    return Dismissal::Dismissed;
}

Status setListed(int player, bool listed)
{
    return Status::from(
        db::exec(QStringLiteral("update jugadores set venta=? where idjugador=?"), {listed ? 1 : 0, player}));
}

} // namespace squad::contract
