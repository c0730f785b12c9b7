/*
 * Builds the rival's line-up for the week inside one database unit, going through vocab::positions
 * one position at a time. For each position, topRated looks for a single best-rated player of the
 * rival. A tie or an empty position sends fillPosition to drawSigning, which picks a random player
 * from the clubs outside the league; sign moves him to the rival before field writes his row into
 * jugar. The number of rows written comes back through buildRivalLineup, and rivalLineup turns a
 * failure into a message for the player.
 */
#include "rivallineup.h"

#include "gamedb.h"
#include "random.h"
#include "vocab.h"

#include <optional>

namespace career {

namespace {

// A player as read from jugadores; the four QVariant fields stay unconverted, so field writes them
// into jugar exactly as read, nulls included.
struct LineupPlayer {
    int id = 0;
    QVariant nombre, apellidos, media, posicion;
};

// Reads by column name, so it fits the selects of both topRated and drawSigning.
LineupPlayer fromRecord(const QSqlRecord &r)
{
    return {r.value(QStringLiteral("idjugador")).toInt(), r.value(QStringLiteral("Nombre")),
            r.value(QStringLiteral("Apellidos")), r.value(QStringLiteral("Media")),
            r.value(QStringLiteral("Posicion"))};
}

// The rival's players of the position with the top rating; the position's
// letter case does not matter, and unrated players never count.
Outcome<Rows> topRated(int rival, const char *position)
{
    // Every player tied on the top rating comes back, lowest idjugador first. fillPosition tells
    // one best player from a tie by the row count, and its last fallback takes the first row.
    return db::select(QStringLiteral("select idjugador, Nombre, Apellidos, Media, Posicion from jugadores "
                                     "where idequipo = ? and Posicion = ? collate UNICASE "
                                     "and Media = (select max(Media) from jugadores where idequipo = ? "
                                     "and Posicion = ? collate UNICASE) order by idjugador"),
                      {rival, QString::fromUtf8(position), rival, QString::fromUtf8(position)});
}

// One player drawn uniformly from those who may be signed for the position:
// spelled exactly as the position, of a club outside the league, not a youth.
Outcome<std::optional<LineupPlayer>> drawSigning(const char *position)
{
    using R = Outcome<std::optional<LineupPlayer>>;
    // The count and the row query share these parameters, so the draw is taken over exactly the
    // pool that was counted.
    const QVariantList where = {QString::fromUtf8(position), LastLeagueClub, YouthTeamId};
    const QString pool = QStringLiteral("from jugadores where Posicion = ? collate BINARY and idequipo > ? "
                                        "and idequipo <> ?");
    auto size = db::scalar(QStringLiteral("select count(*) ") + pool, where);
    if (!size)
        return R::failure(size.error());
    const int n = size.value().toInt();
    // An empty pool is not an error: fillPosition then falls back on the rival's own players.
    if (n == 0)
        return std::optional<LineupPlayer>();
    const int k = rnd::uniform(n);
    auto rows = db::select(QStringLiteral("select idjugador, Nombre, Apellidos, Media, Posicion ") + pool
                               + QStringLiteral(" order by idjugador limit 1 offset ?"),
                           QVariantList(where) << (k - 1));
    if (!rows)
        return R::failure(rows.error());
    // No row at the drawn offset is treated like an empty pool.
    if (rows.value().isEmpty())
        return std::optional<LineupPlayer>();
    return std::optional<LineupPlayer>(fromRecord(rows.value().at(0)));
}

Status sign(int rival, int userClub, const LineupPlayer &p)
{
    // max(Dorsal) is null when the user's club has no player with a shirt number; the branch below
    // checks for that.
    auto shirt = db::scalar(QStringLiteral("select max(Dorsal) from jugadores where idequipo = ?"), {userClub});
    if (!shirt)
        return Status::failure(shirt.error());
    // The signing wears the user's club's highest number; a user's club with
    // no shirt at all leaves the player his own.
    if (shirt.value().isNull())
        return Status::from(db::exec(QStringLiteral("update jugadores set idequipo = ? where idjugador = ?"),
                                     {rival, p.id}));
    return Status::from(db::exec(QStringLiteral("update jugadores set idequipo = ?, Dorsal = ? where idjugador = ?"),
                                 {rival, shirt.value(), p.id}));
}

Status field(int rival, const LineupPlayer &p, int number)
{
    // num_posicion records which court position the player fills, beside his name, rating and
    // position as read.
    return Status::from(db::exec(QStringLiteral("insert into jugar (idequipo, idjugador, Nombre, Apellidos, Media, "
                                                "Posicion, num_posicion) values (?, ?, ?, ?, ?, ?, ?)"),
                                 {rival, p.id, p.nombre, p.apellidos, p.media, p.posicion, number}));
}

// Fills one position; false when nobody at all can play it.
Outcome<bool> fillPosition(int rival, int userClub, const vocab::Position &position)
{
    auto top = topRated(rival, position.text);
    if (!top)
        return Outcome<bool>::failure(top.error());
    // Exactly one player at the top rating plays. Two tied on the top rating, say both at 80, or
    // nobody at all, moves on to a signing.
    if (top.value().count() == 1) {
        Status s = field(rival, fromRecord(top.value().at(0)), position.number);
        return s ? Outcome<bool>(true) : Outcome<bool>::failure(s.error());
    }
    auto drawn = drawSigning(position.text);
    if (!drawn)
        return Outcome<bool>::failure(drawn.error());
    if (drawn.value()) {
        const LineupPlayer &p = *drawn.value();
        // The move and the line-up row go together: a failed sign skips field and fails the
        // position.
        Status s = sign(rival, userClub, p);
        if (s)
            s = field(rival, p, position.number);
        return s ? Outcome<bool>(true) : Outcome<bool>::failure(s.error());
    }
    // Nobody left outside the league: the rival's own top player with the
    // lowest id plays, even when others share his rating.
    if (top.value().isEmpty())
        return false;
    Status s = field(rival, fromRecord(top.value().at(0)), position.number);
    return s ? Outcome<bool>(true) : Outcome<bool>::failure(s.error());
}

} // namespace

Outcome<int> buildRivalLineup(int rivalId)
{
    // A non-positive id answers zero rows before the database is touched.
    if (rivalId <= 0)
        return 0;
    int written = 0;
    Status s = db::inUnit([&]() -> Status {
        auto club = db::count(QStringLiteral("select idequipo from equipos where idequipo = ?"), {rivalId});
        if (!club)
            return Status::failure(club.error());
        // An id with no equipos row also means no match; the unit ends with nothing written.
        if (club.value() == 0)
            return {};
        auto user = db::scalar(QStringLiteral("select idequipo from datos_jugador"));
        if (!user)
            return Status::failure(user.error());
        // Reseeded once per build, before the first draw.
        rnd::reseed();
        for (const vocab::Position &position : vocab::positions) {
            auto filled = fillPosition(rivalId, user.value().toInt(), position);
            if (!filled)
                return Status::failure(filled.error());
            // A position nobody can fill adds nothing, so the count can be lower than the number
            // of positions.
            written += filled.value() ? 1 : 0;
        }
        return {};
    });
    // The count kept inside the unit is dropped when the unit fails.
    if (!s)
        return Outcome<int>::failure(s.error());
    return written;
}

void rivalLineup(int rivalId, Messages &messages)
{
    // The count is not used here; only a failure reaches the player.
    auto built = buildRivalLineup(rivalId);
    if (!built)
        messages.tell(QStringLiteral("No se ha podido preparar la alineación del rival (%1). "
                                     "Ningún jugador ha cambiado de equipo.")
                          .arg(built.error()),
                      Icon::Exclamation);
}

} // namespace career
