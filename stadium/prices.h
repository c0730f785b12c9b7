#pragma once

#include "outcome.h"
#include "vocab.h"

#include <QString>

// The match-day prices: the ticket and the advertising board.
namespace stadium {

enum class PriceStep { Down, Up };

// The price after one press. The bound is met by equality: a price stored
// off its grid keeps moving by its step.
int nextPrice(vocab::Setting which, int shown, PriceStep step);

// Stores the price in its setting row.
Status storePrice(vocab::Setting which, int value);

// The user's club plays at home when this week's home club is the career's
// club, letter case aside (Spanish capitals included), blanks counted.
bool playsAtHome(const QString &homeClub, const QString &careerClub);

} // namespace stadium
