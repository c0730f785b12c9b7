/*
 * Reads the league table in ranking order and writes each club's place back. writePlaces numbers
 * the clubs in whatever order it receives, so passing it the result of ranking() keeps the stored
 * places in step with the table.
 */
#include "standings.h"

#include "gamedb.h"

namespace matchday {

Outcome<std::vector<Standing>> ranking()
{
    auto rows = db::select(QStringLiteral(
        "select a.teams, e.NombreEquipo, a.[Partidos_ Ganados], a.Partidos_Empatados, a.Partidos_Perdidos, "
        "a.Goles_Favor, a.Goles_Contra, a.Puntos from asobal a left join equipos e on e.idequipo = a.teams "
        "order by a.Puntos desc, a.Goles_Contra, a.teams"));
    if (!rows)
        return Outcome<std::vector<Standing>>::failure(rows.error());
    std::vector<Standing> out;
    for (const QSqlRecord &r : rows.value())
        out.push_back({r.value(0).toInt(), r.value(1).toString(), r.value(2).toInt(), r.value(3).toInt(),
                       r.value(4).toInt(), r.value(5).toInt(), r.value(6).toInt(), r.value(7).toInt()});
    return out;
}

Status writePlaces(const std::vector<Standing> &order)
{
    return db::inUnit([&]() -> Status {
        // Pre-incremented, so the first club in the order gets place 1. The first update that
        // fails ends the unit and hands back its error.
        int place = 0;
        for (const Standing &s : order)
            if (auto r = db::exec(QStringLiteral("update asobal set Puesto_Actual=? where teams=?"), {++place, s.club}); !r)
                return Status::from(r);
        return {};
    });
}

} // namespace matchday
