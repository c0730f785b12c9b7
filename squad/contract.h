#pragma once

#include "messages.h"
#include "outcome.h"

// The contract of one of the user's players: renewal, dismissal and the
// transfer list. The player answers through `messages`.
namespace squad::contract {

inline constexpr int MaxContractYears = 10;
inline constexpr qint64 RaiseAsked = 1000;   // a renewal's wage must rise at least this much
inline constexpr int MinSquadAfterDismissal = 15; // players counted + 3

enum class Renewal { TooManyYears, ClauseTooHigh, WageTooLow, Renewed };

// The player's answer, tests in this order: contract years left plus the
// years offered beyond 10; the clause offered beyond 1.5 times his clause;
// the wage offered below his wage plus 1000.
Renewal judgeRenewal(int yearsLeft, int yearsOffered, qint64 clause, qint64 clauseOffered, qint64 wage,
                     qint64 wageOffered);

// The renewal: a refusal writes nothing and says why; an accepted one
// replaces wage and clause and adds the years, committed before the player
// says so. Nothing is booked in the cash book.
Outcome<Renewal> renew(int player, qint64 wageOffered, qint64 clauseOffered, int yearsOffered,
                       career::Messages &messages);

enum class Dismissal { Declined, TooFewPlayers, CashOverflow, Dismissed };

// The dismissal, asked first: the player goes to the released players' club,
// his indemnity (wage times years left) is charged to this week's cash row
// and his match-squad slot is emptied, all together or not at all.
Outcome<Dismissal> dismiss(int player, career::Messages &messages);

// Puts the player on the transfer list or takes him off.
Status setListed(int player, bool listed);

} // namespace squad::contract
