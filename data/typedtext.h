#pragma once

#include <QString>

// Names the player types (the coach's, a youth's) as the database can keep
// them. Not every text survives the trip: a NUL, a line break or half of a
// character outside the Basic Multilingual Plane comes back different, or
// shows as nothing in the grids; SQLite reads a byte-order mark (U+FEFF) or
// its swapped form (U+FFFE) at the start of a text as the order of the bytes
// that follow, drops it and may swap every character after it.
namespace typedtext {

enum class Fault {
    None,
    Control, // tab, line break, NUL, bell, DEL... (nothing a name is written with)
    Invalid, // a stray: half of a character, a byte-order mark, a non-character
    TooLong, // more than a text column holds
};

// Why `text` cannot be stored as a name; None when it can.
Fault nameFault(const QString &text);
// The first fault of the two texts, in their order.
Fault namesFault(const QString &first, const QString &second);

// What the player is told, in Spanish; empty for None.
QString faultText(Fault fault);

// Whether the UTF-16 unit at `i` belongs to a stray: half of a character that
// lost its other half, a byte-order mark, or a Unicode non-character
// (U+FDD0..U+FDEF and the last two code points of every plane). No name or
// search is written with them, and no text column keeps them all as given.
bool strayAt(const QString &text, qsizetype i);
// `text` without its strays.
QString withoutStrays(const QString &text);

} // namespace typedtext
