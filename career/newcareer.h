#pragma once

#include "outcome.h"

#include <QString>

namespace career {

// Starts a career for the coach with the chosen league club: the coach's row,
// the career row, and empty pre-season, calendar, cash book, pending items and
// rival line-up; nobody stays on the transfer list. One unit: all or nothing.
// Names with a control character, a broken character or beyond a text
// column's length are refused (typedtext::nameFault) and nothing is written.
// The rest of the game world (table, fixtures, budgets, stadiums, players'
// clubs, squad slots, settings) is left as it stands.
Status startNewCareer(const QString &nombre, const QString &apellidos, int clubId, const QString &clubCaption);

} // namespace career
