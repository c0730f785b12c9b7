#pragma once

#include <QString>
#include <array>

// The stadium works a club can order: what each costs, how long it takes and
// what it changes in the club's `estadios` row once finished. A pending works
// order names its entry by its text ("focos 1 120000 6").
namespace stadium {

struct WorksEntry {
    const char *control; // the stadium screen's choice box
    const char *caption;
    const char *text;    // facility word, level or seats, cost, weeks
    const char *word;    // the facility word
    int levelOrSeats;    // seats added for "gradas", the level reached, or 0 for on/off
    qint64 cost;         // whole euros
    int weeks;
    const char *column;  // the `estadios` column the works set
};

inline constexpr std::size_t WorksCount = 19;
const std::array<WorksEntry, WorksCount> &worksCatalogue();

// The entry with exactly this text, or null.
const WorksEntry *worksByText(const QString &text);

inline bool isSeats(const WorksEntry &e) { return QLatin1String(e.word) == QLatin1String("gradas"); }

// The value the finished works write: the absolute capacity for seats (worked
// out from the capacity at ordering), the level otherwise, 1 for on/off items.
int finishedValue(const WorksEntry &e, int capacityAtOrder);

// The stored texts of an order, exactly as the pending row keeps them.
QString facilityStatement(const WorksEntry &e, int club, int value);
QString budgetStatement(const WorksEntry &e, int club);

// Seats never go beyond what the 16-bit capacity column holds.
inline constexpr int MinCapacity = 1500;
inline constexpr int MaxCapacity = 32767;

} // namespace stadium
