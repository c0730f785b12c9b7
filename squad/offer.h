#pragma once

#include "outcome.h"

#include <QString>

// A bid for another club's player. It is stored as a pending transfer (a row
// of `selects` carrying the statement that will move him) and answered by
// the weekly turn three weeks later; nothing about the player changes now.
namespace squad::offer {

// What a listed player and his club ask for, shown beside the bid.
QString notes(qint64 ficha, qint64 clausula);

struct Bid {
    qint64 player = 0; // as handed over by the pick
    qint64 fee = 0;
    qint64 clause = 0;
    qint64 wage = 0;
    int years = 1;     // 1..6
};

enum class Refusal { None, NoPlayer, PlayerOutOfRange, ShirtOutOfRange, BadTerms };

// Stores the bid for the user's club in the current week, the shirt number
// one above the club's highest at this moment. No check of money or terms:
// any bid is stored. A refusal stores nothing.
Outcome<Refusal> make(const Bid &bid);

// Why a bid was not stored, in Spanish; empty for None.
QString refusalText(Refusal refusal);

} // namespace squad::offer
