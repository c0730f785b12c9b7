#pragma once

#include "messages.h"
#include "outcome.h"

// The rival's seven players for this week's match, one per court position:
// its single best-rated player there, or else a player signed from outside
// the league for good.
namespace career {

// Club ids above this are outside the league; 84 and 85 are the youth squad
// and the released players.
inline constexpr int LastLeagueClub = 16;
inline constexpr int YouthTeamId = 84;
inline constexpr int DismissedTeamId = 85;

// Writes the line-up of `rivalId` as one unit; 0 (or a club that does not
// exist) means no match this week, and nothing is written. Gives the number
// of rows written.
Outcome<int> buildRivalLineup(int rivalId);

// The weekly step: a failure is told to the player and the turn goes on.
void rivalLineup(int rivalId, Messages &messages);

} // namespace career
