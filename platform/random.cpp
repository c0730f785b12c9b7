/*
 * Holds the program's one 64-bit Mersenne Twister, and each draw seeds it from the clock and
 * device entropy only if nothing has seeded it yet.
 */
#include "random.h"

#include <chrono>
#include <random>

namespace rnd {

namespace {
std::mt19937_64 g_engine;
bool g_seeded = false;
} // namespace

void seed(quint64 value)
{
    g_engine.seed(value);
    g_seeded = true;
}

void seedFromClock()
{
    seed(quint64(std::chrono::high_resolution_clock::now().time_since_epoch().count()) ^ std::random_device{}());
}

void reseed()
{
    if (!g_seeded)
        seedFromClock();
}

double next()
{
    reseed();
    return double(g_engine() >> 11) * (1.0 / 9007199254740992.0);
}

// With n 6, a draw of 0.99 gives int(6.94), which is 6.
int uniform(int n) { return int(next() * n + 1); }

} // namespace rnd
