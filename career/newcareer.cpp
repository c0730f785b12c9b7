/*
 * Starts a career once the typed names pass typedtext::namesFault, then runs a fixed list of
 * statements in one db::inUnit. The coach row whose id equals the club id takes the names and the
 * new-coach ratings, and the career row takes the names and club with week 0. Pre-season,
 * calendar, cash book, selects and jugar are emptied, and every player's venta is reset to 0.
 */
#include "newcareer.h"

#include "gamedb.h"
#include "typedtext.h"

namespace career {

namespace {
// The board's and the supporters' confidence and the coach's score of a new coach.
constexpr int kNewCoachRating = 5;
} // namespace

Status startNewCareer(const QString &nombre, const QString &apellidos, int clubId, const QString &clubCaption)
{
    // Names that would not come back as typed are refused before anything is written.
    if (const typedtext::Fault fault = typedtext::namesFault(nombre, apellidos); fault != typedtext::Fault::None)
        return Status::failure(typedtext::faultText(fault));
    // The names are checked again here because callers other than the screen may call this.
    return db::inUnit([&]() -> Status {
        const struct {
            QString sql;
            QVariantList values;
        } steps[] = {
            {QStringLiteral("update entrenadores set idEntrenador=?,nombre=?,apellidos=?, confianza_directivos=?, "
                            "confianza_publico=?, puntuacion=? where identrenador= ?"),
             {clubId, nombre, apellidos, kNewCoachRating, kNewCoachRating, kNewCoachRating, clubId}},
            {QStringLiteral("delete from pretemporada"), {}},
            {QStringLiteral("delete from calendario"), {}},
            {QStringLiteral("update jugadores set venta=0"), {}},
            {QStringLiteral("update datos_jugador set jornada=0, nombre=?,apellidos=?, idequipo=?, NombreEquipo=?"),
             {nombre, apellidos, clubId, clubCaption}},
            {QStringLiteral("delete from caja"), {}},
            {QStringLiteral("delete from selects"), {}},
            {QStringLiteral("delete from jugar"), {}},
        };
        // Steps run in array order. The first db::exec that fails ends the unit with its error, so
        // nothing written by earlier steps is kept.
        for (const auto &step : steps)
            if (Outcome<int> r = db::exec(step.sql, step.values); !r)
                return Status::failure(r.error());
        return {};
    });
}

} // namespace career
