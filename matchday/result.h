#pragma once

#include "outcome.h"

#include <QString>

namespace matchday {

// What the match screen hands on when the user leaves after the final
// whistle: the header's kind and fixture id, the two sides' names and the
// scoreboard, as the screen shows them.
struct MatchResult {
    QString kind;      // "LIGA" or "AMISTOSO"
    QString fixtureId; // the league fixture's id
    QString home;
    QString away;
    QString homeGoals;
    QString awayGoals;
};

// Records the user's league match and plays the rest of its round. Anything
// but a league match changes nothing.
Status recordResult(const MatchResult &result);

} // namespace matchday
