/*
 * Validates a new youth player and inserts him into jugadores under the next id, on the youth team
 * with fixed terms. create runs check first, so nothing is read or written for a refused youth.
 */
#include "youth.h"

#include "gamedb.h"
#include "typedtext.h"
#include "vocab.h"

namespace squad::youth {

namespace {
constexpr int kYouthRating = 95;
constexpr int kYouthWage = 36150;
constexpr int kYouthClause = 1000;
constexpr int kYouthContractYears = 5;
} // namespace

// Rules are checked in this order and the first one broken is the answer: a youth aged 20 with
// shirt 0 gets BadAge, not BadShirt.
Refusal check(const NewYouth &youth, const QStringList &nationalities)
{
    if (typedtext::namesFault(youth.nombre, youth.apellidos) != typedtext::Fault::None)
        return Refusal::BadName;
    if (!vocab::positionByText(youth.posicion))
        return Refusal::UnknownPosition;
    if (!nationalities.contains(youth.nacionalidad))
        return Refusal::UnknownNationality;
    if (youth.edad < MinAge || youth.edad > MaxAge)
        return Refusal::BadAge;
    if (youth.dorsal < MinShirt || youth.dorsal > MaxShirt)
        return Refusal::BadShirt;
    return Refusal::None;
}

Outcome<Created> create(const NewYouth &youth, const QStringList &nationalities)
{
    if (const Refusal r = check(youth, nationalities); r != Refusal::None)
        return Created{r, 0};
    auto top = db::scalar(QStringLiteral("SELECT max(idjugador) from jugadores"));
    if (!top)
        return Outcome<Created>::failure(top.error());
    // An empty table starts the ids at 1.
    const qint64 id = top.value().toLongLong() + 1;
    // For example, a highest id of 240 gives 241; an id that db::fitsWhole16 rejects is a refusal,
    // not a failure.
    if (!db::fitsWhole16(id))
        return Created{Refusal::NoFreeId, 0};
    // Twelve values fill the twelve placeholders in the table's column order, and the five columns
    // between them are set to 0.
    auto r = db::exec(QStringLiteral("insert into jugadores values(?,?,?,?,?,?,?,?,?,?,?,0,0,0,0,0,?)"),
                      {id, vocab::YouthTeamId, youth.nombre, youth.apellidos, youth.edad, youth.posicion,
                       kYouthRating, youth.dorsal, youth.nacionalidad, kYouthWage, kYouthClause,
                       kYouthContractYears});
    if (!r)
        return Outcome<Created>::failure(r.error());
    return Created{Refusal::None, int(id)};
}

} // namespace squad::youth
