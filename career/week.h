#pragma once

#include "outcome.h"

#include <QString>
#include <optional>

// The start of a game week and this week's fixture.
namespace career::week {

inline constexpr qint64 StaffCostPerWeek = 1000;

// The career row's week goes up by one; gives the new week.
Outcome<int> advance();

// The week's share of the squad's annual wages: the wage bill over the
// season's weeks, to the nearest euro, halves to the even one. No weeks (no
// calendar) gives 0.
qint64 wageShare(qint64 wageBill, qint64 weeks);

// The career row's week as it stands.
Outcome<int> current();

// The rival's line-up is made afresh every week.
Status clearRivalLineup();

// Books the week: a new cash-book row opening with the budget less the week's
// wages and staff cost, and the same charge taken from the budget. One unit.
Status openBooks(int week);

// This week's fixture as the control panel's header shows it. A value left
// unset means the header keeps what it showed.
struct Fixture {
    std::optional<QString> home;
    std::optional<QString> away;
    QString kind;                   // "LIGA" or "AMISTOSO"
    std::optional<QString> leagueId; // league weeks only
    std::optional<int> rivalId;
};
inline const QString League = QStringLiteral("LIGA");
inline const QString Friendly = QStringLiteral("AMISTOSO");

// `weekText` is the week as the header shows it. Fails only when the
// calendar cannot be read at all.
Outcome<Fixture> fixture(const QString &weekText);

// A new game week, as one unit: the week goes up by one, the week is booked,
// the rival's line-up is cleared and this week's fixture is read. On failure
// nothing of it is kept. The control panel's load and the season driver both
// start their weeks here, after the season's end has been ruled out.
struct Start {
    int week = 0;
    Fixture fixture;
};
Outcome<Start> start();

} // namespace career::week
