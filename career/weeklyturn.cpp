/*
 * Runs the computer's share of a week as a fixed sequence of steps, each handed to its own module
 * with the context's week, rival or club names. Only the bid step can report a sale, and
 * weeklyTurn then calls playerSold if one was given.
 */
#include "weeklyturn.h"

#include "bids.h"
#include "offerreplies.h"
#include "rivallineup.h"
#include "television.h"
#include "worksdone.h"

namespace career {

bool runTurnStep(TurnStep step, const TurnContext &context, Messages &messages)
{
    switch (step) {
    case TurnStep::RivalLineup:
        rivalLineup(context.rivalId, messages);
        return false;
    case TurnStep::Offers:
        answerOffers(context.week, messages);
        return false;
    case TurnStep::Works:
        settleWorks(messages);
        return false;
    case TurnStep::Shop:
        payShop(messages);
        return false;
    case TurnStep::Bid:
        return computerBid(messages);
    case TurnStep::Television:
        television(context.home, context.away, messages);
        return false;
    }
    return false;
}

void weeklyTurn(const TurnContext &context, Messages &messages)
{
    for (TurnStep step : TurnSteps)
        if (runTurnStep(step, context, messages) && context.playerSold)
            context.playerSold();
}

} // namespace career
