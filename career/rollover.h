#pragma once

#include "messages.h"
#include "outcome.h"

#include <QList>
#include <QString>

// The end of a season: the final order becomes next season's draw, the
// season's tables are cleared and every pending order is settled.
namespace career::rollover {

// True when the week about to open lies just past the calendar's last one
// (the career stands at the last week); never with no calendar.
Outcome<bool> due();

// The whole season's end as one unit. Gives, in the pending rows' stored
// order, what the player must be told once it has been committed.
Outcome<QList<Message>> roll();

// What the end-of-season summary names.
struct Summary {
    QString champion;
    QString fifteenth;
    QString last;
    int userPlace = 0; // 1 for the champion, 16 for the last
};
Outcome<Summary> summary();


} // namespace career::rollover
