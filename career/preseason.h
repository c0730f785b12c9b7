#pragma once

#include "outcome.h"

#include <QDate>
#include <QSqlRecord>
#include <QString>
#include <QVariantList>
#include <optional>

// The five pre-season slots: 1 to 4 are preparation matches away at the
// opponent's ground, 5 the presentation match at home. A friendly is a row
// of `pretemporada`; a skipped slot has none.
namespace career::preseason {

inline constexpr int SlotCount = 5;
inline constexpr int PresentationSlot = 5;

// The friendly's date: 1, 7, 14, 21 and 28 August 2004, every season.
QDate slotDate(int slot);

struct Query {
    QString sql;
    QVariantList values;
};
// The clubs a country button lists; Spain's leaves out the user's own club.
Query countryClubs(int countryCode, int userClubId);
// The same for the career as it stands: Spain's list reads the user's club
// afresh, so it is never offered.
Outcome<Query> countryClubsOfCareer(int countryCode);

// The career row (empty when it cannot be read).
QSqlRecord careerRow();

// The user's club, from the career row; a missing row is a failure.
Outcome<int> userClubId();

// The id of the club of that name (letter case ignored), if there is one.
Outcome<std::optional<int>> clubIdByName(const QString &name);

Status addFriendly(int slot, int opponentId, int userClubId);
Status removeFriendly(int slot);

struct SlotRow {
    QString home;
    QString away;
    QDate date;
};
Outcome<SlotRow> slotRow(int slot);

// Adds the friendly and reads its row back as the screen shows it, as one
// unit: on failure no row stays.
Outcome<SlotRow> addFriendlyAndRead(int slot, int opponentId, int userClubId);

} // namespace career::preseason
