#pragma once

#include "messages.h"

// Stadium works whose weeks have run out are finished, charged to the week's
// cash-book row and told, one unit each, in the order they were ordered; then
// the club shop pays its weekly income.
namespace career {

inline constexpr qint64 ShopIncomePerWeek = 1000;

void finishWorks(Messages &messages);

// Its two halves, for a caller that takes the week a step at a time.
void settleWorks(Messages &messages);
void payShop(Messages &messages);

} // namespace career
