#include "weeklyturn.h"

namespace career {

// The weekly steps join the game one by one; until then a week changes
// nothing beyond its books.
void weeklyTurn(const TurnContext &, Messages &) {}

} // namespace career
