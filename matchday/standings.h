#pragma once

#include "outcome.h"

#include <QString>
#include <vector>

// The league table's one order: most points first, then fewest goals
// against, then the club id, so equal clubs always come out the same way.
// The table screen, the season's end and the season driver all rank by it.
namespace matchday {

struct Standing {
    int club = 0;
    QString name; // empty when the club has no `equipos` row
    int won = 0;
    int drawn = 0;
    int lost = 0;
    int goalsFor = 0;
    int goalsAgainst = 0;
    int points = 0;
    int played() const { return won + drawn + lost; }
};

Outcome<std::vector<Standing>> ranking();

// Writes the places 1 (the top) to 16 into `Puesto_Actual`, as one unit.
Status writePlaces(const std::vector<Standing> &order);

} // namespace matchday
