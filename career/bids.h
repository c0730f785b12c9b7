#pragma once

#include "messages.h"

// A computer club's bid for one of the user's transfer-listed players: a
// short random search for one, a drawn bidder and amount, and the user's
// answer. The sale is one unit, told after it is committed.
namespace career {

inline constexpr int BidSearchTries = 101;
inline constexpr int BidHighestPlayerId = 1270;
inline constexpr int BidHighestClubId = 83;
inline constexpr int BidHighestAmount = 1075140;
inline constexpr int SmallestSellingSquad = 15;

// True when a player was sold.
bool computerBid(Messages &messages);

} // namespace career
