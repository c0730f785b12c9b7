#pragma once

#include "outcome.h"

// Turning the pre-season plan into the season.
namespace career::season {

inline constexpr int OpeningTransferDraws = 76;

// The user's calendar, one week a match: the friendlies played, in slot
// order, then the club's thirty league fixtures in round order.
Outcome<int> writeCalendar(int userClubId); // gives the last week written

// Players drawn at random join the transfer list; never the youth squad, the
// released players or the user's own. A draw that finds one of those, or a
// player already listed, is spent.
Status drawOpeningTransferList(int userClubId);

// Both, as one unit; gives the season's last week.
Outcome<int> start(int userClubId);

} // namespace career::season
