#pragma once

#include "draws.h"

namespace matchday {

// The match's chances from the program's one generator (`rnd`).
class RandomDraws : public Draws {
public:
    int uniform(int n) override;
};

} // namespace matchday
