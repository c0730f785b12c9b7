#pragma once

#include "messages.h"
#include "outcome.h"

#include <QString>

// Television buys the week's big matches: the notice names a channel and its
// OK books the broadcasting income in the week's cash-book row.
namespace career {

inline constexpr qint64 TelevisionIncome = 450000;
inline constexpr int ChannelCount = 7;

// The weekly step: the hold message every week, then the notice when the
// header's two clubs make a big match.
void television(const QString &home, const QString &away, Messages &messages);

// A channel drawn uniformly among the seven.
Outcome<QString> drawChannel();

// The income of one confirmed notice, one unit.
Status bookTelevision();

} // namespace career
