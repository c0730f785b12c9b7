#pragma once

#include "messages.h"

#include <QString>
#include <functional>

// The computer's part of a week, after the week has been opened and its
// fixture worked out: the rival's line-up, answers to offers made three weeks
// ago, finished works and the shop, a bid for a listed player, television.
// The control panel runs it on its weekly tick; the season driver runs it
// directly.
namespace career {

struct TurnContext {
    int week = 0;     // the week as the header shows it
    int rivalId = 0;  // this week's rival; 0 when there is none
    QString home;     // the header's club names
    QString away;
    // Runs after a listed player has been sold, so screens that list the
    // squad can let go of what they read.
    std::function<void()> playerSold;
};

void weeklyTurn(const TurnContext &context, Messages &messages);

// The turn's steps in the order it takes them. Each leaves the database at a
// unit boundary, so a caller that keeps its own place (the season driver)
// can take them one at a time and carry on after any of them.
enum class TurnStep { RivalLineup, Offers, Works, Shop, Bid, Television };
inline constexpr TurnStep TurnSteps[] = {TurnStep::RivalLineup, TurnStep::Offers, TurnStep::Works,
                                         TurnStep::Shop,        TurnStep::Bid,    TurnStep::Television};

// Runs one step; gives true when it sold a listed player.
bool runTurnStep(TurnStep step, const TurnContext &context, Messages &messages);

} // namespace career
