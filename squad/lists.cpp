/*
 * Builds the SQL text and bound values for each market list. Each function returns a `Query` that
 * a caller hands to a data source. Lists without an order of their own append `kById`, so their
 * rows come by player id.
 */
#include "lists.h"

#include "amounts.h"
#include "vocab.h"

namespace squad::lists {

namespace {

// The leading space lets this be appended straight after a table name or a where clause.
const QString kById = QStringLiteral(" order by idjugador");

// A name criterion as the search reads it: blanks alone count as nothing.
QString textCriterion(const QString &text) { return text.trimmed().isEmpty() ? QString() : text; }

} // namespace

Query allClubs() { return {QStringLiteral("select * from equipos order by idequipo"), {}}; }

Query allPlayers() { return {QStringLiteral("select * from jugadores") + kById, {}}; }

Query clubPlayers(const QString &clubName)
{
    // The subquery finds the club by name; when no club has that name, `idequipo` is compared with
    // null and no rows come back.
    return {QStringLiteral("select * from jugadores where idequipo="
                           "(select idequipo from equipos where NombreEquipo=? collate UNICASE)")
                + kById,
            {clubName}};
}

std::array<Query, GridCount> squadGrids(int userClub)
{
    const QString base = QStringLiteral("select * from jugadores where Posicion like ? and idequipo=?") + kById;
    // Porteros and Central carry no wildcard, so they match only that exact word; Extremo% and
    // Lateral% accept any ending.
    return {{{base, {QStringLiteral("Portero"), userClub}},
             {base, {QStringLiteral("Extremo%"), userClub}},
             {base, {QStringLiteral("Lateral%"), userClub}},
             {base, {QStringLiteral("Central"), userClub}}}};
}

std::array<Query, GridCount> transferGrids()
{
    const QString equal = QStringLiteral("select * from jugadores where venta=1 and Posicion=? collate UNICASE") + kById;
    const QString like = QStringLiteral("select * from jugadores where venta=1 and Posicion like ?") + kById;
    // The wing pattern needs a space after "Extremo", while the back pattern matches "Lateral"
    // anywhere in the position.
    return {{{equal, {QStringLiteral("Portero")}},
             {like, {QStringLiteral("%Extremo %")}},
             {like, {QStringLiteral("%Lateral%")}},
             {equal, {QStringLiteral("central")}}}};
}

Query searchOpening()
{
    return {QStringLiteral("select * from jugadores order by Nombre collate SPANISH, idjugador"), {}};
}

Query search(const Criteria &c)
{
    // Each name becomes a prefix pattern: "Ana" gives "Ana%", and blanks give "%", which matches
    // every name.
    const QString nombre = textCriterion(c.nombre) + u'%';
    const QString apellidos = textCriterion(c.apellidos) + u'%';
    const QString names = QStringLiteral("select * from jugadores where Nombre like ? and Apellidos like ?");
    // Only one criterion is applied besides the names unless all four are set. For example, nombre
    // "Luis", empty apellidos, media 80 and edad 20 is not full, so the media branch runs and edad
    // 20 is dropped.
    const bool full = !textCriterion(c.nombre).isEmpty() && !textCriterion(c.apellidos).isEmpty() && c.media != 0
        && c.edad != 0;
    if (full)
        return {names + QStringLiteral(" and Media=? and Posicion like ? and Edad=?") + kById,
                {nombre, apellidos, c.media, c.posicion + u'%', c.edad}};
    if (c.media != 0)
        return {names + QStringLiteral(" and Media=?") + kById, {nombre, apellidos, c.media}};
    if (c.edad != 0)
        return {names + QStringLiteral(" and Edad=?") + kById, {nombre, apellidos, c.edad}};
    // With an empty posicion the pattern is "%", so this fallback lists every player matching the
    // names.
    return {names + QStringLiteral(" and Posicion like ?") + kById, {nombre, apellidos, c.posicion + u'%'}};
}

int searchNumber(const QString &text)
{
    // At most `SearchNumberDigits` digits are kept; for example, "8a5" becomes "85" and then 85.
    const QString digits = amounts::FilterString(text, amounts::Digits).left(amounts::SearchNumberDigits);
    return digits.isEmpty() ? 0 : digits.toInt();
}

Query youthOpening()
{
    // Before the first search the grid shows this, which lists nobody the
    // shipped game holds.
    return {QStringLiteral("select * from jugadores where Nombre like '12'") + kById, {}};
}

Query youth(const QString &position)
{
    // The youth squad is the team with id `vocab::YouthTeamId`; the position is bound as a `like`
    // pattern exactly as typed.
    return {QStringLiteral("select * from jugadores where idequipo=? and Posicion like ?") + kById,
            {vocab::YouthTeamId, position}};
}

} // namespace squad::lists
