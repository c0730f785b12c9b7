#include "weeklyturn.h"

#include "bids.h"
#include "offerreplies.h"
#include "rivallineup.h"
#include "television.h"
#include "worksdone.h"

namespace career {

void weeklyTurn(const TurnContext &context, Messages &messages)
{
    rivalLineup(context.rivalId, messages);
    answerOffers(context.week, messages);
    finishWorks(messages);
    if (computerBid(messages) && context.playerSold)
        context.playerSold();
    television(context.home, context.away, messages);
}

} // namespace career
