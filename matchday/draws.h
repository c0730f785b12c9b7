#pragma once

// Where the match takes its chances from: whole numbers 1..n. The game plays
// with the program's one generator; a test may script the draws it needs.
namespace matchday {

class Draws {
public:
    virtual ~Draws() = default;
    virtual int uniform(int n) = 0; // 1..n
};

} // namespace matchday
