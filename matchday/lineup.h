#pragma once

#include "outcome.h"

#include <QHash>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariantList>

// The fourteen slots of the match squad, in slot order.
namespace matchday::lineup {

// The squad list's row prefixes, in slot order ("PORTERO: " .. "SUPLENTE7: ").
QStringList prefixes();

// Whether no player holds a slot's row of miequipo: such a slot holds its
// own key for a name, and a screen reader is told it is empty instead.
bool isEmptySlot(const QSqlRecord &slot);
// What a screen reader hears of a slot's row in place of its name when no
// player holds it ("PORTERO: vacío"); empty for a slot a player holds.
QString heardIfEmpty(const QSqlRecord &slot);

// A slot's row of the squad list: prefix, name, surname, " - ", position.
// An empty slot shows its own key for the name ("PORTERO: PORTERO  - ").
struct ListRow {
    QString shown;
    QString heard; // what a screen reader hears of the line; empty when it is `shown`
};
// One list row per slot.
Outcome<QList<ListRow>> listRows();

// Slots that name a player.
Outcome<int> filledCount();
inline constexpr int SquadSize = 14;

// The grid of the user's players: its query and values.
struct Query {
    QString sql;
    QVariantList values;
};
Outcome<Query> playersQuery();

// The slot each squad player holds, by the player's id.
Outcome<QHash<int, QString>> slotsOfPlayers();

enum class Placed { Done, Unchanged, NoSlot, NoPlayer, NotOwnPlayer };

// What putting a player into a slot did to the squad.
struct Placing {
    Placed placed = Placed::Done;
    QString slot;     // the slot's key, as the squad list shows it
    QString player;   // the player's name and surname
    QString leftSlot; // the slot he held before, now empty; empty when none
    QString replaced; // the name and surname of the slot's holder, now out of the squad; empty when none
};

// Puts an own player into the slot of that key (ignoring case): his old slot
// is emptied, the slot's holder leaves the squad. One unit; a refusal
// changes nothing.
Outcome<Placing> place(const QString &slotKey, int playerId);

// A player who leaves the club (sold or dismissed) leaves the squad: his slot
// shows its own key again and its rating goes to 0, as an empty slot does.
Status leaveSquad(int playerId);

// The slot key of a squad-list row: the text before its first colon.
QString slotKeyOf(const QString &listRow);

} // namespace matchday::lineup
