#pragma once

#include "outcome.h"

#include <QString>
#include <vector>

// What must hold of a career's database between weeks: the league adds up,
// the squad slots and line-up make sense, the cash book agrees with the
// budget, ids have no gaps, and pending orders are only those still to come.
// The season driver runs it after every week and every season's end; tests
// run it on fixtures built to break one rule each.
namespace career::invariants {

struct Violation {
    QString rule;   // a short fixed name, e.g. "liga.puntos"
    QString detail; // what was found
};

struct Moment {
    // The current week's match has been played and recorded.
    bool weekPlayed = true;
    // The season has just been rolled over: nothing may be pending.
    bool afterRollover = false;
    // This week's turn has answered the offers due / finished the works due.
    // Before it has, orders falling due this very week may still be pending.
    bool offersAnswered = true;
    bool worksFinished = true;
};

Outcome<std::vector<Violation>> check(const Moment &moment = {});

} // namespace career::invariants
