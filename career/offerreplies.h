#pragma once

#include "messages.h"

// The answers to the user's offers for other clubs' players, three weeks
// after each was made. Each offer is settled as one unit and told once it is
// committed; an offer whose stored statement is not the game's own is
// withdrawn without touching the player or the books.
namespace career {

inline constexpr int OfferAnswerDelay = 3;

// `week` is the week as the panel's header shows it.
void answerOffers(int week, Messages &messages);

} // namespace career
