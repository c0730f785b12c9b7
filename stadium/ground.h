#pragma once

#include "outcome.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

// What the stadium screen shows of the user's ground, read afresh at every
// load: the career row, the stadium row and the two match-day prices.
namespace stadium {

struct Career {
    int club = 0;
    int week = 0;
    QString name; // the user's club name as the career stores it
};

struct Ground {
    QString nombre;
    int capacity = 0;
    // Levels 0..3 as stored; a value outside that range is kept as it is.
    int focos = 0, marcadores = 0, accesos = 0, enfermeria = 0, lavabos = 0;
    bool tienda = false, cafeteria = false, calefaccion = false, parking = false;
};

struct GroundView {
    Career career;
    Ground ground;
    int ticketPrice = 0;
    int boardPrice = 0;
};

// The career row; fails (in Spanish) when the row is missing.
Outcome<Career> readCareer();

// Everything the load needs; fails when the career, stadium or a price row is
// missing or a price is not a number, so the screen can refuse to open.
Outcome<GroundView> readGround();

// Seat extensions that cannot be ordered at this capacity, for the
// "1000", "2000" and "4000 asientos" choices.
std::array<bool, 3> withheldExtensions(int capacity);

// The position in the twelve hall pictures (1..12), 0 below 3000 seats.
int hallPicture(int capacity);

// A works order waiting in `selects`, in stored order.
struct WaitingWorks {
    int orderWeek = 0;
    QString text; // observaciones
};
Outcome<std::vector<WaitingWorks>> waitingWorks();

// What the works table shows of one waiting row. Missing words leave their
// cells unset.
struct WorksLine {
    QString word;
    std::optional<QString> second;
    std::optional<QString> cost;
    std::optional<int> weeksLeft;
    std::optional<int> completedIn; // the week whose turn finishes it
};
// Null for rows with no text (an empty or missing `observaciones`).
std::optional<WorksLine> readWorksLine(const WaitingWorks &row, int currentWeek);

// The weekly turn finishes an order in the turn that opens its order week
// plus its length.
inline int completionWeek(int orderWeek, int length) { return orderWeek + length; }

// Weeks until the weekly turn finishes an order; never below 0.
int weeksLeft(int orderWeek, int length, int currentWeek);

} // namespace stadium
