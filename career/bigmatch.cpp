/*
 * Decides whether a match is big by looking up both clubs by name. An equal, non-null category on
 * both answers true at once; otherwise the league places decide. A failed query returns its error.
 * An empty or unknown name gives false, and a missing league row gives true.
 */
#include "bigmatch.h"

#include "gamedb.h"

#include <optional>

namespace career {

namespace {

struct Club {
    int id = 0;
    QVariant category;
};

Outcome<std::optional<Club>> clubNamed(const QString &name)
{
    // A blank name counts as no club, with no query made.
    if (name.trimmed().isEmpty())
        return std::optional<Club>();
    auto rows = db::select(QStringLiteral("select categoria, idequipo from equipos "
                                          "where NombreEquipo = ? collate UNICASE"),
                           {name});
    if (!rows)
        return Outcome<std::optional<Club>>::failure(rows.error());
    if (rows.value().isEmpty())
        return std::optional<Club>();
    // When several clubs share the name, the first row returned is used.
    return std::optional<Club>(Club{rows.value().first("idequipo").toInt(), rows.value().first("categoria")});
}

// The club's place in the table; no value when it has no league row.
Outcome<std::optional<QVariant>> placeOf(int club)
{
    auto rows = db::select(QStringLiteral("select Puesto_Actual from asobal where teams = ?"), {club});
    if (!rows)
        return Outcome<std::optional<QVariant>>::failure(rows.error());
    if (rows.value().isEmpty())
        return std::optional<QVariant>();
    return std::optional<QVariant>(rows.value().first(0));
}

} // namespace

Outcome<bool> bigMatch(const QString &home, const QString &away)
{
    auto h = clubNamed(home);
    if (!h)
        return Outcome<bool>::failure(h.error());
    auto a = clubNamed(away);
    if (!a)
        return Outcome<bool>::failure(a.error());
    if (!h.value() || !a.value())
        return false;
    const Club &hc = *h.value();
    const Club &ac = *a.value();
    // Both categories must be present and equal as integers, e.g. 1 and 1; then the table is never
    // read.
    if (!hc.category.isNull() && !ac.category.isNull() && hc.category.toLongLong() == ac.category.toLongLong())
        return true;
    auto hp = placeOf(hc.id);
    if (!hp)
        return Outcome<bool>::failure(hp.error());
    auto ap = placeOf(ac.id);
    if (!ap)
        return Outcome<bool>::failure(ap.error());
    // A club with no league row makes the match big.
    if (!hp.value() || !ap.value())
        return true;
    const QVariant &hv = *hp.value();
    const QVariant &av = *ap.value();
    // A league row whose place is null makes the match not big.
    if (hv.isNull() || av.isNull())
        return false;
    // Places 3 and 4 give d = -1, a big match; places 3 and 5 give d = -2, not big.
    const qint64 d = hv.toLongLong() - av.toLongLong();
    return d == 1 || d == -1;
}

} // namespace career
