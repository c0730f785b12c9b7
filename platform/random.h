#pragma once

#include <QtGlobal>

// The one random generator of the program, seeded once.
namespace rnd {

void seed(quint64 value);  // tests
void seedFromClock();      // once, at start-up
// A reseed point of the game: the running sequence goes on (restarting it
// from a coarse clock would repeat draws); seeds from the clock only when
// nothing has seeded it yet.
void reseed();
double next();             // uniform in [0, 1)
int uniform(int n);        // 1..n: the whole part of (next() * n + 1)

} // namespace rnd
