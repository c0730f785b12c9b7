#pragma once

#include "draws.h"
#include "outcome.h"

#include <QString>

// Spectators, advertising boards and the receipts of the week's match, in the
// home club's stadium. When the user's club is at home the receipts go into
// the week's cash-book row, once a week, never into the budget.
namespace matchday {

inline constexpr int Boards = 30;           // every hall has thirty boards
inline constexpr int MinBoardsHired = 10;
inline constexpr int MinCrowd = 1500;       // a normal match draws at least this many
inline constexpr qint64 CafeteriaPerHead = 2;

struct Attendance {
    bool stadiumFound = false; // no stadium row: nothing is shown or booked
    QString stadium;
    qint64 capacity = 0;
    bool bigMatch = false;
    qint64 spectators = 0;
    int fill = 0;              // per cent of the seats
    int boards = 0;
    int boardsShare = 0;       // per cent of the boards
    qint64 gate = 0;
    qint64 advertising = 0;
    bool userAtHome = false;
    bool cafeteria = false;    // the user's hall has its cafeterias
    bool booked = false;       // this call booked the receipts

    // The attendance frame's captions.
    QString capacityText() const;
    QString fillText() const;
    QString crowdText() const;
    QString gateText() const;
    QString boardsShareText() const;
    QString advertisingText() const;
};

// Works the match's crowd out (no writes). `home` and `away` are the header's names.
Outcome<Attendance> workOutAttendance(const QString &home, const QString &away, Draws *draws = nullptr);

// Books a home match's receipts in the current week's row, in one unit,
// unless this week's receipts are in already. Sets `booked` when it did.
Status bookReceipts(Attendance &attendance);

// Both: what the match screen's load runs.
Outcome<Attendance> aforos(const QString &home, const QString &away, Draws *draws = nullptr);

} // namespace matchday
