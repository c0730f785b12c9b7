/*
 * Records the user's finished league match and settles the rest of its round. recordResult checks
 * the kind and reads both scoreboard texts, then runs recordRound inside one db::inUnit call.
 * recordRound stores the user's score, adds both clubs to the asobal table, and plays out every
 * other fixture of the same jornada with drawScore on the two clubs' strengths. Each step returns
 * a Status, and the first failure ends the chain. A round whose other fixtures already hold a
 * non-zero score is left as it is, so a second call does not count the round twice.
 */
#include "result.h"

#include "gamedb.h"
#include "scoredraw.h"

#include <optional>

namespace matchday {

namespace {

// Plain decimal digits, as the scoreboard writes them.
std::optional<int> goals(const QString &text)
{
    // Empty text or more than four characters is refused, which also keeps toInt well inside the
    // int range.
    if (text.isEmpty() || text.size() > 4)
        return std::nullopt;
    // isDigit also accepts digits of other scripts, so the code-point check leaves only '0' to
    // '9'.
    for (const QChar ch : text)
        if (!ch.isDigit() || ch.unicode() > 127)
            return std::nullopt;
    return text.toInt();
}

// Every column is incremented, not set, so each call adds one match. The bound values follow the
// SQL's order (won, drawn, lost, own, other, points, club), not the order of the parameters.
Status addToTable(int club, int own, int other, int won, int drawn, int lost, int points)
{
    return Status::from(db::exec(
        QStringLiteral("update asobal set [Partidos_ Ganados]=[Partidos_ Ganados]+?, "
                       "Partidos_Empatados=Partidos_Empatados+?, Partidos_Perdidos=Partidos_Perdidos+?, "
                       "Goles_Favor=Goles_Favor+?, Goles_Contra=Goles_Contra+?, Puntos=Puntos+? where teams=?"),
        {won, drawn, lost, own, other, points, club}));
}

// Both clubs' rows of the table; the winner's first, in a draw the home club's.
Status recordInTable(int homeClub, int awayClub, const Score &s)
{
    // A win gives the winner 2 points and the loser 0. For example, 25-23 adds won 1, points 2 to
    // the home club and lost 1 to the away club.
    if (s.home > s.away) {
        if (Status st = addToTable(homeClub, s.home, s.away, 1, 0, 0, 2); !st)
            return st;
        return addToTable(awayClub, s.away, s.home, 0, 0, 1, 0);
    }
    if (s.away > s.home) {
        if (Status st = addToTable(awayClub, s.away, s.home, 1, 0, 0, 2); !st)
            return st;
        return addToTable(homeClub, s.home, s.away, 0, 0, 1, 0);
    }
    // Equal scores, such as 20-20, give each club one draw and 1 point.
    if (Status st = addToTable(homeClub, s.home, s.away, 0, 1, 0, 1); !st)
        return st;
    return addToTable(awayClub, s.away, s.home, 0, 1, 0, 1);
}

// Overwrites both goal columns of one fixture.
Status storeScore(const QVariant &fixtureId, const Score &s)
{
    return Status::from(db::exec(
        QStringLiteral("update liga_asobal set goles_equipo_local=?, goles_equipo_visitante=? where idpartido=?"),
        {s.home, s.away, fixtureId}));
}

// The name is matched without regard to case, and with several matches the order by puts the
// lowest id first. A query that finds no row comes back as an invalid value and becomes a failure.
Outcome<int> clubByName(const QString &name)
{
    auto id = db::scalar(QStringLiteral("select idequipo from equipos where NombreEquipo = ? collate UNICASE "
                                        "order by idequipo"),
                         {name});
    if (!id)
        return Outcome<int>::failure(id.error());
    if (!id.value().isValid())
        return Outcome<int>::failure(QStringLiteral("no hay ningún club llamado %1").arg(name));
    return id.value().toInt();
}

// A fixture names its sides by draw number, which the table keeps as puesto_anterior.
Outcome<int> clubByDrawNumber(const QVariant &drawNumber)
{
    auto id = db::scalar(QStringLiteral("select teams from asobal where puesto_anterior=?"), {drawNumber});
    if (!id)
        return Outcome<int>::failure(id.error());
    if (!id.value().isValid())
        return Outcome<int>::failure(QStringLiteral("la clasificación no tiene el número de sorteo %1")
                                         .arg(drawNumber.toString()));
    return id.value().toInt();
}

// Plays a fixture nobody watches: slot 0 is the home side and slot 1 the away side. Any lookup
// failure stops it before anything is stored.
Status playOut(const QSqlRecord &fixture)
{
    int club[2] = {0, 0};
    int strength[2] = {0, 0};
    const char *side[2] = {"pos_equipo_local", "pos_equipo_visitante"};
    for (int i = 0; i < 2; ++i) {
        auto id = clubByDrawNumber(fixture.value(QLatin1String(side[i])));
        if (!id)
            return Status::failure(id.error());
        auto s = clubStrength(id.value());
        if (!s)
            return Status::failure(s.error());
        club[i] = id.value();
        strength[i] = s.value();
    }
    const Score score = drawScore(strength[0], strength[1]);
    if (Status st = storeScore(fixture.value(QStringLiteral("idpartido")), score); !st)
        return st;
    return recordInTable(club[0], club[1], score);
}

Status recordRound(const MatchResult &result, const Score &score)
{
    // A fixture id with no row gives a failure, not an empty round.
    auto round = db::scalar(QStringLiteral("select jornada from liga_asobal where idpartido=?"), {result.fixtureId});
    if (!round)
        return Status::failure(round.error());
    if (!round.value().isValid())
        return Status::failure(QStringLiteral("no existe el partido %1 de la liga").arg(result.fixtureId));
    auto others = db::select(QStringLiteral("select * from liga_asobal where idpartido<>? and jornada=? "
                                            "order by idpartido"),
                             {result.fixtureId, round.value()});
    if (!others)
        return Status::failure(others.error());
    // The round was recorded already (a second call for one match): counting
    // it again would put every match of the round twice in the table.
    for (const QSqlRecord &r : others.value())
        if (r.value(QStringLiteral("goles_equipo_local")).toInt() != 0
            || r.value(QStringLiteral("goles_equipo_visitante")).toInt() != 0)
            return {};

    if (Status st = storeScore(result.fixtureId, score); !st)
        return st;
    auto home = clubByName(result.home);
    if (!home)
        return Status::failure(home.error());
    auto away = clubByName(result.away);
    if (!away)
        return Status::failure(away.error());
    if (Status st = recordInTable(home.value(), away.value(), score); !st)
        return st;
    // The other fixtures are played in idpartido order. A failure partway returns at once.
    for (const QSqlRecord &r : others.value())
        if (Status st = playOut(r); !st)
            return st;
    return {};
}

} // namespace

Status recordResult(const MatchResult &result)
{
    // Friendlies, and any kind but "LIGA", succeed without touching the database.
    if (result.kind != QLatin1String("LIGA"))
        return {};
    const auto home = goals(result.homeGoals);
    const auto away = goals(result.awayGoals);
    // For example, "7" and "x" give a failure whose message quotes both texts.
    if (!home || !away)
        return Status::failure(QStringLiteral("el marcador %1-%2 no es válido").arg(result.homeGoals, result.awayGoals));
    return db::inUnit([&]() { return recordRound(result, Score{*home, *away}); });
}

} // namespace matchday
