/*
 * Each of the match's chances is drawn from the program's shared `rnd` generator.
 */
#include "randomdraws.h"

#include "random.h"

namespace matchday {

int RandomDraws::uniform(int n) { return rnd::uniform(n); }

} // namespace matchday
