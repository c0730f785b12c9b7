#pragma once

#include "outcome.h"

#include <QString>
#include <optional>

// One week of the user's calendar as the calendar screen shows it.
namespace matchday {

struct CalendarEntry {
    QString clubs;  // "home - away"
    QString kind;   // "Pretemporada" or "Liga ASOBAL"
    QString detail; // "Preparación", "Presentación" or "Jornada n"
    QString date;   // dd/MM/yyyy
};

inline constexpr int PresentationMatchId = 5;

// Nothing for a week the calendar does not hold.
Outcome<std::optional<CalendarEntry>> calendarWeek(int week);

} // namespace matchday
