#pragma once

#include "outcome.h"

#include <QString>
#include <vector>

// One league round as the results screen shows it.
namespace matchday {

inline constexpr int LeagueRounds = 30;

struct RoundRow {
    QString home;
    QString away;
    int homeGoals = 0;
    int awayGoals = 0;
    bool users = false; // the user's club plays in it, home or away
    // A fixture still at 0-0 is shown as not yet played.
    bool played() const { return homeGoals != 0 || awayGoals != 0; }
};

// The round of the current week: the week less the season's friendlies, never
// below round 1.
Outcome<int> currentRound();

// The round's fixtures in key order.
Outcome<std::vector<RoundRow>> roundRows(int round);

} // namespace matchday
