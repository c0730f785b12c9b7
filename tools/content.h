#pragma once

#include "outcome.h"

// The starting content of the game database: clubs, players, the fixture
// list, the league table, stadiums, budgets, squad slots, settings, injuries
// and television channels. Written into the open database (whose tables
// exist and are empty). Everything is invented and drawn from a generator of
// its own with a fixed seed, so every build ships the same file.
namespace content {

Status fill();

} // namespace content
