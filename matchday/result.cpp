#include "result.h"

namespace matchday {

// The round's recording joins the game with the results and the season's end.
Status recordResult(const MatchResult &) { return {}; }

} // namespace matchday
