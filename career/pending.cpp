/*
 * Offers and stadium works that wait to be settled keep the statement that completes them as text,
 * and this code turns that text back into checked terms. checkOffer and checkWorks read a stored
 * statement against the one exact form the game writes, the row's own values and the user's club,
 * and refuse anything else with a reason in Spanish. applyOffer and applyWorks then make the
 * change with bound values, so the stored text is never run. The rest words the messages: refusals
 * of orders that cannot apply, and how the selling club and the player answer an offer.
 */
#include "pending.h"

#include "gamedb.h"
#include "unicase.h"

#include <QRegularExpression>

namespace career::pending {

namespace {

// Plain decimal digits, no sign and no leading zero, that fit a 64-bit number.
bool plainNumber(const QString &text, qint64 &out)
{
    // Eighteen digits always fit in a qint64, so toLongLong cannot overflow here; "0" passes, but
    // "07" and "" do not.
    if (text.isEmpty() || text.size() > 18 || (text.size() > 1 && text.front() == u'0'))
        return false;
    bool ok = false;
    out = text.toLongLong(&ok);
    return ok;
}

} // namespace

// The checks run in a fixed order and the first that fails names the reason, so a statement wrong
// in both club and player is reported as "otro club".
Outcome<OfferTerms> checkOffer(const QString &statement, int userClub, qint64 rowWage, qint64 rowClause, int rowPlayer)
{
    static const QRegularExpression form(QStringLiteral(
        "^update jugadores set idequipo=(\\d+), dorsal=(\\d+), ficha=(\\d+), clausula_recision=(\\d+), "
        "venta=0 , años_contrato=(\\d+) where idjugador=(\\d+)$"));
    using R = Outcome<OfferTerms>;
    const auto m = form.match(statement);
    if (!m.hasMatch())
        return R::failure(QStringLiteral("la orden guardada no es la de un fichaje"));
    // n holds the six captures in statement order: club, shirt, wage, clause, years, player.
    qint64 n[6];
    for (int i = 0; i < 6; ++i)
        if (!plainNumber(m.captured(i + 1), n[i]))
            return R::failure(QStringLiteral("la orden guardada tiene un número mal escrito"));
    if (n[0] != userClub)
        return R::failure(QStringLiteral("la orden guardada es para otro club"));
    if (!db::fitsWhole16(n[1]))
        return R::failure(QStringLiteral("el dorsal de la orden guardada está fuera de rango"));
    if (n[2] != rowWage || n[3] != rowClause)
        return R::failure(QStringLiteral("la orden guardada no lleva los términos de la oferta"));
    // Years must be 1 to 6: "años_contrato=7" is refused even when every other value matches the
    // row.
    if (n[4] < 1 || n[4] > 6)
        return R::failure(QStringLiteral("los años de contrato de la orden guardada no son de 1 a 6"));
    if (n[5] != rowPlayer)
        return R::failure(QStringLiteral("la orden guardada es para otro jugador"));
    return OfferTerms{userClub, int(n[1]), n[2], n[3], int(n[4]), rowPlayer};
}

// It writes the same text checkOffer reads, down to the blank before the comma after "venta=0", so
// valid terms survive the round trip.
QString offerStatement(const OfferTerms &t)
{
    return QStringLiteral("update jugadores set idequipo=%1, dorsal=%2, ficha=%3, clausula_recision=%4, "
                          "venta=0 , años_contrato=%5 where idjugador=%6")
        .arg(t.club).arg(t.shirt).arg(t.wage).arg(t.clause).arg(t.years).arg(t.player);
}

Status applyOffer(const OfferTerms &t)
{
    return Status::from(db::exec(QStringLiteral("update jugadores set idequipo=?, dorsal=?, ficha=?, "
                                                "clausula_recision=?, venta=0, Años_Contrato=? where idjugador=?"),
                                 {t.club, t.shirt, t.wage, t.clause, t.years, t.player}));
}

Outcome<WorksTerms> checkWorks(const QString &statement, const QString &worksText, int userClub)
{
    using R = Outcome<WorksTerms>;
    const stadium::WorksEntry *entry = stadium::worksByText(worksText);
    if (!entry)
        return R::failure(QStringLiteral("la obra guardada no es ninguna de las que se pueden encargar"));
    // Facilities other than seats take the catalogue's finished value; only seats take theirs from
    // the statement.
    int value = stadium::finishedValue(*entry, 0);
    if (stadium::isSeats(*entry)) {
        static const QRegularExpression form(
            QStringLiteral("^update estadios set min_gradas=(\\d+) where idequipo=(\\d+)$"));
        const auto m = form.match(statement);
        // For example "update estadios set min_gradas=20000 where idequipo=5" gives seats 20000,
        // which must then lie between MinCapacity and MaxCapacity.
        qint64 seats = 0;
        if (!m.hasMatch() || !plainNumber(m.captured(1), seats))
            return R::failure(QStringLiteral("la orden guardada no corresponde a la obra"));
        if (seats < stadium::MinCapacity || seats > stadium::MaxCapacity)
            return R::failure(QStringLiteral("el aforo de la orden guardada está fuera de rango"));
        value = int(seats);
    }
    // The whole text must equal what the catalogue writes for this club and value, so a different
    // club id or any extra text is refused.
    if (statement != stadium::facilityStatement(*entry, userClub, value))
        return R::failure(QStringLiteral("la orden guardada no corresponde a la obra"));
    return WorksTerms{entry, userClub, value};
}

Status applyWorks(const WorksTerms &t)
{
    // The column comes from the catalogue, never from the stored text.
    return Status::from(db::exec(QStringLiteral("update estadios set %1 = ? where idequipo = ?")
                                     .arg(QLatin1String(t.entry->column)),
                                 {t.value, t.club}));
}

QString refusedOfferText(const QString &playerName, const QString &why)
{
    return QStringLiteral("La oferta por %1 se ha retirado sin fichar al jugador: %2.").arg(playerName, why);
}

QString worksName(const QString &worksText)
{
    // A damaged text without a word still gets a name.
    const QString word = worksText.section(u' ', 0, 0, QString::SectionSkipEmpty);
    // A works text of "  palco vip" is named "PALCO"; a text made only of blanks is named "sin
    // nombre".
    return word.isEmpty() ? QStringLiteral("sin nombre") : unicase::upper(word);
}

QString refusedWorksText(const QString &worksText, const QString &why)
{
    return QStringLiteral("Las obras de %1 se han anulado sin tocar el estadio: %2.").arg(worksName(worksText), why);
}

QString missingPlayerText(int playerId)
{
    return QStringLiteral("La oferta por el jugador número %1 se ha retirado: ese jugador no existe.").arg(playerId);
}

Verdict judgeOffer(qint64 fee, qint64 wage, qint64 clause, qint64 playerClause, qint64 playerWage)
{
    // The club's answer comes first: a fee of 900 for a player with a clause of 1000 is refused by
    // the club whatever the wage.
    if (fee < playerClause)
        return Verdict::ClubRefuses;
    if (wage < playerWage)
        return Verdict::WageTooLow;
    // A new clause of exactly twice the current one is still accepted; one more than that is
    // refused.
    if (clause > 2 * playerClause)
        return Verdict::ClauseTooHigh;
    return Verdict::Accepted;
}

QString verdictText(Verdict verdict, const QString &clubName, const QString &playerName)
{
    switch (verdict) {
    case Verdict::ClubRefuses:
        return QStringLiteral("El ") + clubName + QStringLiteral(" Ha rechazado su Oferta");
    case Verdict::WageTooLow:
        return playerName + QStringLiteral(" Ha rechazado su Oferta porque no está deacuedo con su Ficha");
    case Verdict::ClauseTooHigh:
        return playerName + QStringLiteral(" Ha rechazado su Oferta porque no está deacuedo con su Clausula de Rescisión");
    case Verdict::Accepted:
        return QStringLiteral("Has Fichado a ") + playerName + QStringLiteral(" del ") + clubName;
    }
    // Reached only by a value outside the four named verdicts, which gets an empty text.
    return {};
}

bool verdictHasIcon(Verdict verdict)
{
    return verdict == Verdict::ClubRefuses || verdict == Verdict::Accepted;
}

} // namespace career::pending
