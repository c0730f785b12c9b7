#pragma once

#include "outcome.h"

#include <QString>

namespace career {

// A big match fills the hall and is bought by television: both clubs of one
// category, or next to each other in the league table. A club with no league
// row (a foreign side met in a friendly) makes any match big; a name that is
// empty or names no club (a week without a match) never does. Names are
// compared ignoring letter case, Ñ and accented capitals included, never as
// a pattern.
Outcome<bool> bigMatch(const QString &home, const QString &away);

} // namespace career
