/*
 * Reads one player's row from jugadores by id into a PlayerSheet, then looks up two names the row
 * only holds as ids: his injury in lesiones and his club in equipos. Any failed query makes the
 * whole result a failure; a missing player is a success with no sheet.
 */
#include "playersheet.h"

#include "gamedb.h"

namespace squad {

Outcome<std::optional<PlayerSheet>> playerSheet(int id)
{
    using R = Outcome<std::optional<PlayerSheet>>;
    auto rows = db::select(QStringLiteral("select * from jugadores where idjugador=?"), {id});
    if (!rows)
        return R::failure(rows.error());
    // No row is not an error: the caller gets an empty optional and can tell it apart from a
    // database failure.
    if (rows.value().isEmpty())
        return std::optional<PlayerSheet>();
    const QSqlRecord &r = rows.value().at(0);
    PlayerSheet s;
    s.id = id;
    s.clubId = r.value(QStringLiteral("idequipo")).toInt();
    s.nombre = r.value(QStringLiteral("Nombre")).toString();
    s.apellidos = r.value(QStringLiteral("Apellidos")).toString();
    s.edad = r.value(QStringLiteral("Edad")).toInt();
    s.nacionalidad = r.value(QStringLiteral("Nacionalidad")).toString();
    s.posicion = r.value(QStringLiteral("Posicion")).toString();
    s.media = r.value(QStringLiteral("Media")).toInt();
    s.ficha = r.value(QStringLiteral("Ficha")).toLongLong();
    s.clausula = r.value(QStringLiteral("Clausula_Recision")).toLongLong();
    s.years = r.value(QString::fromUtf8("Años_Contrato")).toInt();
    // Only a stored 1 marks him listed; 0, any other number or a null all read false.
    s.listed = r.value(QStringLiteral("venta")).toInt() == 1;

    auto injury = db::scalar(QStringLiteral("select nombre_lesion from lesiones where idlesion=?"),
                             {r.value(QStringLiteral("Lesiones"))});
    if (!injury)
        return R::failure(injury.error());
    s.lesion = injury.value().toString();
    auto club = db::scalar(QStringLiteral("select NombreEquipo from equipos where idequipo=?"), {s.clubId});
    if (!club)
        return R::failure(club.error());
    s.club = club.value().toString();
    return std::optional<PlayerSheet>(s);
}

} // namespace squad
