#pragma once

#include <QString>
#include <QtGlobal>

// Money and contract years as the offer and contract screens enter them: the
// boxes hold text, and only its digits count.
namespace squad::amounts {

inline constexpr qint64 Step = 54;        // one tick of a "<" or ">" button
inline constexpr int TickMs = 50;         // the repeat clock of those buttons
inline constexpr int MaxDigits = 9;       // so every amount fits a 32-bit number
inline constexpr qint64 MaxAmount = 999'999'999;
inline constexpr qint64 Max32 = 2'147'483'647;
inline constexpr int MinYears = 1, MaxYears = 6;
inline constexpr int ScrollMaxYears = 5;  // the years scroll bar stops short of MaxYears
inline constexpr int SearchNumberDigits = 4;

inline const QString Digits = QStringLiteral("0123456789");
inline const QString DefaultAmount = QStringLiteral("1 €");
inline const QString DefaultYears = QStringLiteral("1");

// The characters of `text`, in order, that occur in `allowed` (exactly, case
// included).
QString FilterString(const QString &text, const QString &allowed);

// An amount as the boxes show it: its digits followed by " €"; empty stays empty.
QString precios(const QString &text);

// The key filter of the number boxes: a key whose code is 32 or more and not a
// digit is discarded (the code becomes 0); control keys and digits pass.
void solonumeros(int &keyAscii);

// The amount a box's text stands for: its digits as a whole number, 1 when it
// has none; never beyond a 32-bit number.
qint64 amountOf(const QString &text);

// One step of a ">" button: 54 more, never beyond MaxAmount (an amount
// already beyond it stays).
qint64 stepUp(qint64 amount);
// One step of a "<" button: 54 less above 54, down to 1 from 2..54; 1 or less
// stays (nothing to step).
qint64 stepDown(qint64 amount);
// Whether a "<" changes anything.
inline bool canStepDown(qint64 amount) { return amount > 1; }

// The years a box's text stands for, when it is a whole number from 1 to 6
// written in plain digits; 0 otherwise.
int yearsOf(const QString &text);

} // namespace squad::amounts
