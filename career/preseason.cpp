/*
 * Helpers for the pre-season screen: the date of each friendly's slot, the queries that list a
 * country's clubs, and reads of the career row and of club ids. addFriendly and removeFriendly
 * write the pretemporada table. addFriendlyAndRead inserts a friendly and reads its slot back as
 * names and a date, both steps inside one db::inUnit call.
 */
#include "preseason.h"

#include "gamedb.h"
#include "vocab.h"

namespace career::preseason {

QDate slotDate(int slot)
{
    static constexpr int days[SlotCount] = {1, 7, 14, 21, 28};
    // Slots outside 1..SlotCount are clamped, so slot 0 reads as slot 1 and slot 9 as slot 5, day
    // 28.
    return QDate(2004, 8, days[qBound(1, slot, SlotCount) - 1]);
}

Query countryClubs(int countryCode, int userClubId)
{
    if (countryCode == vocab::SpainCode)
        return {QStringLiteral("select NombreEquipo from equipos where codpais=? and idequipo<>? order by idequipo"),
                {countryCode, userClubId}};
    // Clubs of other countries are listed in full, since the user's club can only be among the
    // Spanish ones.
    return {QStringLiteral("select NombreEquipo from equipos where codpais=? order by idequipo"), {countryCode}};
}

Outcome<Query> countryClubsOfCareer(int countryCode)
{
    // No career row is needed here, so the 0 passed is never used.
    if (countryCode != vocab::SpainCode)
        return countryClubs(countryCode, 0);
    // Without the career row the list would offer the user's own club.
    auto user = userClubId();
    if (!user)
        return Outcome<Query>::failure(user.error());
    return countryClubs(countryCode, user.value());
}

QSqlRecord careerRow()
{
    auto career = db::select(QStringLiteral("select * from Datos_Jugador"));
    // A failed query and an empty table both give an empty record; the error is not passed on.
    return career && !career.value().isEmpty() ? career.value().at(0) : QSqlRecord();
}

Outcome<int> userClubId()
{
    auto id = db::scalar(QStringLiteral("select idEquipo from datos_jugador"));
    if (!id)
        return Outcome<int>::failure(id.error());
    if (!id.value().isValid())
        return Outcome<int>::failure(QStringLiteral("No hay ninguna carrera en curso (datos_jugador está vacía)."));
    return id.value().toInt();
}

Outcome<std::optional<int>> clubIdByName(const QString &name)
{
    auto id = db::scalar(QStringLiteral("select idequipo from equipos where nombreequipo=? collate UNICASE"), {name});
    if (!id)
        return Outcome<std::optional<int>>::failure(id.error());
    // An unknown name is an empty optional, kept apart from a failed query; the UNICASE collation
    // makes the match ignore case.
    if (!id.value().isValid())
        return std::optional<int>();
    return std::optional<int>(id.value().toInt());
}

Status addFriendly(int slot, int opponentId, int userClubId)
{
    // Only the presentation match is played at home; in every other slot the user's club is the
    // visitor.
    const bool atHome = slot == PresentationSlot;
    auto r = db::exec(QStringLiteral("insert into pretemporada values(?,?,?,?)"),
                      {slot, atHome ? userClubId : opponentId, atHome ? opponentId : userClubId,
                       slotDate(slot).toString(Qt::ISODate)});
    return Status::from(r);
}

Status removeFriendly(int slot)
{
    return Status::from(db::exec(QStringLiteral("delete from pretemporada where idpartido=?"), {slot}));
}

Outcome<SlotRow> slotRow(int slot)
{
    auto home = db::scalar(QStringLiteral("select e.nombreequipo from equipos e, pretemporada p "
                                          "where e.idequipo=(select equipo_local from pretemporada where idpartido=?)"),
                           {slot});
    auto away = db::scalar(QStringLiteral("select nombreequipo from equipos "
                                          "where idequipo=(select equipo_visitante from pretemporada where idpartido=?)"),
                           {slot});
    auto date = db::scalar(QStringLiteral("select fecha from pretemporada where idpartido=?"), {slot});
    // The first failed read is returned; a slot with no row reads as empty names and an invalid
    // date.
    for (const auto *r : {&home, &away, &date})
        if (!*r)
            return Outcome<SlotRow>::failure(r->error());
    return SlotRow{home.value().toString(), away.value().toString(),
                   QDate::fromString(date.value().toString(), Qt::ISODate)};
}

Outcome<SlotRow> addFriendlyAndRead(int slot, int opponentId, int userClubId)
{
    SlotRow shown;
    // shown is set only after both the insert and the read back succeed; a failure of either step
    // becomes the unit's error.
    const Status unit = db::inUnit([&]() -> Status {
        if (Status added = addFriendly(slot, opponentId, userClubId); !added)
            return added;
        auto row = slotRow(slot);
        if (!row)
            return Status::failure(row.error());
        shown = row.value();
        return {};
    });
    if (!unit)
        return Outcome<SlotRow>::failure(unit.error());
    return shown;
}

} // namespace career::preseason
