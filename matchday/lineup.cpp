/*
 * Reads and edits the match squad kept in miequipo, one row per slot, against the club's players
 * in jugadores, with the club found through datos_jugador. The list functions only read, pairing
 * rows with slot prefixes by their orden position. place checks the player, then the slot, then
 * writes twice inside one db::inUnit call: his old slot is emptied before the target slot is
 * filled. An empty slot is a row whose idjugador is 0 and whose Nombre holds its own Pos_Partido
 * key.
 */
#include "lineup.h"

#include "gamedb.h"
#include "vocab.h"

namespace matchday::lineup {

QStringList prefixes()
{
    QStringList out;
    for (const char *slot : vocab::squadSlots)
        out << QString::fromUtf8(slot) + QStringLiteral(": ");
    return out;
}

bool isEmptySlot(const QSqlRecord &slot) { return slot.value("idjugador").toInt() == 0; }

QString heardIfEmpty(const QSqlRecord &slot)
{
    return isEmptySlot(slot) ? slot.value("Nombre").toString() + QStringLiteral(": vacío") : QString();
}

Outcome<QList<ListRow>> listRows()
{
    auto rows =
        db::select(QStringLiteral("select idjugador, Nombre, Apellidos, Posicion from miequipo order by orden"));
    if (!rows)
        return Outcome<QList<ListRow>>::failure(rows.error());
    const QStringList prefix = prefixes();
    QList<ListRow> out;
    // Rows and prefixes are paired by index, so the list stops at the shorter of the two: rows
    // beyond the slot names are dropped, and a short table gives a short list.
    for (int i = 0; i < rows.value().count() && i < prefix.size(); ++i) {
        const QSqlRecord &r = rows.value().at(i);
        const QString heard = heardIfEmpty(r);
        // A line of the list is heard as a sentence of its own.
        out << ListRow{prefix[i] + r.value("Nombre").toString() + u' ' + r.value("Apellidos").toString()
                           + QStringLiteral(" - ") + r.value("Posicion").toString(),
                       heard.isEmpty() ? QString() : heard + u'.'};
    }
    return out;
}

Outcome<int> filledCount()
{
    // Empty slots keep idjugador 0, so only slots that hold a player are counted.
    auto n = db::scalar(QStringLiteral("select count(idjugador) from miequipo where idjugador <> 0"));
    if (!n)
        return Outcome<int>::failure(n.error());
    return n.value().toInt();
}

Outcome<Query> playersQuery()
{
    // db::scalar gives one value, taken as the career club's id and bound to the grid's single
    // placeholder.
    auto club = db::scalar(QStringLiteral("select idequipo from datos_jugador"));
    if (!club)
        return Outcome<Query>::failure(club.error());
    return Query{QStringLiteral("select idjugador, Nombre, Apellidos, Posicion, Media, Dorsal, Lesiones "
                                "from jugadores where idequipo = ? order by Posicion collate UNICASE, idjugador"),
                 {club.value()}};
}

// A row with no colon gives its whole text back.
QString slotKeyOf(const QString &listRow) { return listRow.section(u':', 0, 0); }

namespace {

QString fullName(const QSqlRecord &r)
{
    return r.value("Nombre").toString() + u' ' + r.value("Apellidos").toString();
}

} // namespace

Outcome<QHash<int, QString>> slotsOfPlayers()
{
    auto rows = db::select(QStringLiteral("select idjugador, Pos_Partido from miequipo where idjugador <> 0"));
    if (!rows)
        return Outcome<QHash<int, QString>>::failure(rows.error());
    QHash<int, QString> out;
    for (const QSqlRecord &r : rows.value())
        out.insert(r.value("idjugador").toInt(), r.value("Pos_Partido").toString());
    return out;
}

Outcome<Placing> place(const QString &slotKey, int playerId)
{
    Placing placing;
    Status s = db::inUnit([&]() -> Status {
        // Id 0 is refused before any query, so nothing is written.
        if (playerId == 0) {
            placing.placed = Placed::NoPlayer;
            return {};
        }
        // The join with datos_jugador keeps the player only while his idequipo is the career
        // club's; an empty result marks him as not an own player.
        auto player = db::select(QStringLiteral("select j.idequipo, j.Nombre, j.Apellidos, j.Media, j.Posicion "
                                                "from jugadores j join datos_jugador d on d.idequipo = j.idequipo "
                                                "where j.idjugador = ?"),
                                 {playerId});
        if (!player)
            return Status::from(player);
        if (player.value().isEmpty()) {
            placing.placed = Placed::NotOwnPlayer; // sold or released since he was picked
            return {};
        }
        auto slot = db::select(QStringLiteral("select Pos_Partido, idjugador, Nombre, Apellidos from miequipo "
                                              "where Pos_Partido = ? collate UNICASE"),
                               {slotKey});
        if (!slot)
            return Status::from(slot);
        // An empty key or a key naming no slot is refused here, before either write.
        if (slotKey.isEmpty() || slot.value().isEmpty()) {
            placing.placed = Placed::NoSlot;
            return {};
        }
        const QSqlRecord &p = player.value().at(0);
        const QSqlRecord &holder = slot.value().at(0);
        placing.slot = holder.value("Pos_Partido").toString();
        placing.player = fullName(p);
        const int holderId = holder.value("idjugador").toInt();
        // Unchanged still runs both writes below: his slot is emptied and then refilled with him,
        // taking fresh values from jugadores.
        if (holderId == playerId)
            placing.placed = Placed::Unchanged;
        else if (holderId != 0)
            placing.replaced = fullName(holder);
        // This must be read before the next update sets his idjugador to 0; after that, no row
        // names him.
        auto left = db::scalar(QStringLiteral("select Pos_Partido from miequipo where idjugador = ?"), {playerId});
        if (!left)
            return Status::from(left);
        if (placing.placed == Placed::Done)
            placing.leftSlot = left.value().toString();
        // The emptying must come before the fill: the reverse order would have this update match
        // the newly filled slot too, clearing it again. This emptying leaves Media and idequipo as
        // they were.
        auto empty = db::exec(QStringLiteral("update miequipo set Nombre = Pos_Partido, Apellidos = '', idjugador = 0, "
                                             "Posicion = '' where idjugador = ?"),
                              {playerId});
        if (!empty)
            return Status::from(empty);
        // The holder's row is overwritten in full, so a replaced holder is left without any slot.
        auto fill = db::exec(QStringLiteral("update miequipo set idequipo = ?, idjugador = ?, Nombre = ?, Apellidos = ?, "
                                            "Media = ?, Posicion = ? where Pos_Partido = ? collate UNICASE"),
                             {p.value("idequipo"), playerId, p.value("Nombre"), p.value("Apellidos"), p.value("Media"),
                              p.value("Posicion"), slotKey});
        return Status::from(fill);
    });
    if (!s)
        return Outcome<Placing>::failure(s.error());
    return placing;
}

Status leaveSquad(int playerId)
{
    // Unlike the emptying inside place, this also sets Media to 0. A player who holds no slot
    // matches no row, and nothing changes.
    return Status::from(db::exec(QStringLiteral("update miequipo set idjugador = 0, Nombre = Pos_Partido, Apellidos = '', "
                                                "Media = 0, Posicion = '' where idjugador = ?"),
                                 {playerId}));
}

} // namespace matchday::lineup
