#pragma once

#include "dice.h"

#include <QString>

// Invented people for the starting database: a first name and surnames in the
// style of each country of the game (the codes of vocab::countries). Pools
// are mixed at random, and the surnames of well-known players are left out
// of them, so no combination names a real figure of the sport.
namespace names {

QString firstName(int countryCode, Dice &dice);
// Spaniards carry both surnames, everybody else one.
QString surnames(int countryCode, Dice &dice);

} // namespace names
