#pragma once

#include "ground.h"
#include "outcome.h"
#include "works.h"

#include <vector>

// Turning the works chosen on the stadium screen into pending orders.
namespace stadium {

// Writes one order per chosen entry, in the order given, stamped with the
// career's week, as one unit: either every row is written or none. Gives the
// orders as written.
Outcome<std::vector<WaitingWorks>> placeOrders(const std::vector<const WorksEntry *> &chosen);

} // namespace stadium
