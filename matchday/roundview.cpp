/*
 * Reads league round data for the results screen. currentRound derives the round from the career's
 * week counter less the number of preseason friendlies. roundRows joins each fixture of a round to
 * both clubs' names through their draw numbers, and flags each row where either side is the user's
 * club.
 */
#include "roundview.h"

#include "gamedb.h"

#include <algorithm>

namespace matchday {

Outcome<int> currentRound()
{
    auto week = db::scalar(QStringLiteral("select jornada from datos_jugador"));
    if (!week)
        return Outcome<int>::failure(week.error());
    auto friendlies = db::scalar(QStringLiteral("select count(*) from pretemporada"));
    if (!friendlies)
        return Outcome<int>::failure(friendlies.error());
    // For example, week 12 with 4 friendlies gives round 8, and week 2 with 4 friendlies gives
    // max(1, -2) = 1.
    return std::max(1, week.value().toInt() - friendlies.value().toInt());
}

Outcome<std::vector<RoundRow>> roundRows(int round)
{
    using R = Outcome<std::vector<RoundRow>>;
    // The user's club is recognised by name, as the career row keeps it.
    auto rows = db::select(QStringLiteral(
        "select eh.NombreEquipo, ea.NombreEquipo, l.goles_equipo_local, l.goles_equipo_visitante, "
        "coalesce(eh.NombreEquipo = d.NombreEquipo collate UNICASE, 0), "
        "coalesce(ea.NombreEquipo = d.NombreEquipo collate UNICASE, 0) "
        "from liga_asobal l "
        "left join asobal ah on ah.puesto_anterior = l.pos_equipo_local "
        "left join equipos eh on eh.idequipo = ah.teams "
        "left join asobal aa on aa.puesto_anterior = l.pos_equipo_visitante "
        "left join equipos ea on ea.idequipo = aa.teams "
        "left join (select NombreEquipo from datos_jugador limit 1) d on 1 = 1 "
        "where l.jornada = ? order by l.idpartido"),
        {round});
    if (!rows)
        return R::failure(rows.error());
    std::vector<RoundRow> out;
    // The left joins keep a fixture whose draw number has no club. Its name comes back NULL, which
    // toString turns into an empty string. Columns 4 and 5 are the per-side user flags, and
    // coalesce makes each 0 when there is no career row.
    for (const QSqlRecord &r : rows.value())
        out.push_back({r.value(0).toString(), r.value(1).toString(), r.value(2).toInt(), r.value(3).toInt(),
                       r.value(4).toInt() != 0 || r.value(5).toInt() != 0});
    return out;
}

} // namespace matchday
