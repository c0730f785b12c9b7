#pragma once

#include <cstdint>
#include <iterator>
#include <random>
#include <utility>
#include <vector>

// The generator's own dice. The game's random module is seeded from the clock
// at start-up; the shipped database must come out the same on every build, so
// the generator keeps a Mersenne twister of its own with a fixed seed. The
// twister's sequence is fixed by the C++ standard, and the folding of its
// draws onto a range is ours (the library's distributions may differ between
// standard libraries, which would change the shipped file).
class Dice {
public:
    explicit Dice(std::uint32_t seed) : m_engine(seed) {}

    // A whole number from lo to hi, both included. The remainder's bias is a
    // few parts in a billion for the small ranges used here.
    int between(int lo, int hi)
    {
        const std::uint32_t width = std::uint32_t(hi - lo) + 1u;
        return lo + int(m_engine() % width);
    }

    // True `percent` times in a hundred.
    bool chance(int percent) { return between(1, 100) <= percent; }

    template <typename Container>
    const auto &pick(const Container &from)
    {
        return from[std::size_t(between(0, int(std::size(from)) - 1))];
    }

    template <typename T>
    void shuffle(std::vector<T> &items)
    {
        for (int i = int(items.size()) - 1; i > 0; --i)
            std::swap(items[std::size_t(i)], items[std::size_t(between(0, i))]);
    }

private:
    std::mt19937 m_engine;
};
