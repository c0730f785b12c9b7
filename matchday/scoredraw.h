#pragma once

#include "outcome.h"

// How a fixture that nobody watches is played out: the stronger squad scores
// 21 to 41, the other 1 to 41, so a stronger side can still draw or lose.
namespace matchday {

inline constexpr int MaxGoals = 41;
inline constexpr int StrongSideMinGoals = 21;

struct Score {
    int home = 0;
    int away = 0;
};

// A squad's strength: the exact average rating of the club's players, to the
// nearest whole number, halves to the even one. A club with no players has 0.
Outcome<int> clubStrength(int clubId);

// One draw. The home side is the stronger only when strictly stronger: equal
// squads favour the visitor.
Score drawScore(int homeStrength, int awayStrength);

} // namespace matchday
