/*
 * Computes a club's strength from its players' ratings and draws a fixture's score from two
 * strengths, giving the stronger side a higher floor on its goals.
 */
#include "scoredraw.h"

#include "gamedb.h"
#include "numbers.h"
#include "random.h"

namespace matchday {

Outcome<int> clubStrength(int clubId)
{
    // Summed and counted apart: the database's own integer division would
    // truncate 25.5 to 25.
    auto rows = db::select(QStringLiteral("select sum(media), count(*) from jugadores where idequipo=?"), {clubId});
    if (!rows)
        return Outcome<int>::failure(rows.error());
    const qint64 players = rows.value().value(0, 1).toLongLong();
    if (players == 0)
        return 0;
    return int(divRoundEven(rows.value().value(0, 0).toLongLong(), players));
}

Score drawScore(int homeStrength, int awayStrength)
{
    const bool homeStronger = homeStrength > awayStrength;
    rnd::reseed();
    // Draws below the floor are thrown away and drawn again, so the strong side's goals stay
    // evenly spread over the values that remain.
    int strong = rnd::uniform(MaxGoals);
    while (strong < StrongSideMinGoals)
        strong = rnd::uniform(MaxGoals);
    rnd::reseed();
    const int weak = rnd::uniform(MaxGoals);
    return homeStronger ? Score{strong, weak} : Score{weak, strong};
}

} // namespace matchday
