/*
 * Sets up a new season for the user's club. It writes the calendar from the friendlies and then
 * the club's league fixtures, numbering weeks from 1, and puts randomly drawn players on the
 * transfer list. start runs both inside one database unit, so a failure in either keeps neither's
 * writes and gives no week.
 */
#include "season.h"

#include "gamedb.h"
#include "random.h"
#include "vocab.h"

namespace career::season {

Outcome<int> writeCalendar(int userClubId)
{
    // The club's fixtures are those where either side's position equals the club's puesto_anterior
    // in asobal, so without a row there no league weeks are written.
    auto fixtures = db::select(
        QStringLiteral("select idpartido, fecha from liga_asobal where pos_equipo_local=(select puesto_anterior "
                       "from asobal where teams= ?) or pos_equipo_visitante=(select puesto_anterior from asobal "
                       "where teams=?) order by jornada, idpartido"),
        {userClubId, userClubId});
    if (!fixtures)
        return Outcome<int>::failure(fixtures.error());
    auto friendlies = db::select(QStringLiteral("select idpartido, fecha from PRETEMPORADA order by idpartido"));
    if (!friendlies)
        return Outcome<int>::failure(friendlies.error());

    // The pre-increment numbers the first match week 1; with no friendlies and no fixtures nothing
    // is inserted and 0 is returned. Example: 4 friendlies and 30 fixtures give weeks 1 to 34 and
    // return 34.
    int week = 0;
    for (const Rows *rows : {&friendlies.value(), &fixtures.value()}) {
        for (const QSqlRecord &match : *rows) {
            // The date goes across as stored (ISO text), never through a locale.
            auto r = db::exec(QStringLiteral("insert into calendario values(?, ?, ?)"),
                              {++week, match.value(0), match.value(1)});
            if (!r)
                return Outcome<int>::failure(r.error());
        }
    }
    return week;
}

Status drawOpeningTransferList(int userClubId)
{
    auto players = db::scalar(QStringLiteral("select count(*) from jugadores"));
    if (!players)
        return Status::failure(players.error());
    const int n = players.value().toInt();
    // Each pass is one draw of a player id; an id that names no player, or a player of an excluded
    // club, updates no row, so fewer players than draws may be listed. With no players no draw is
    // made.
    for (int draw = 0; draw < OpeningTransferDraws && n > 0; ++draw) {
        auto r = db::exec(QStringLiteral("update jugadores set venta=1 where idjugador=? and idequipo<>?  and "
                                         "idequipo<>? and idequipo<>?"),
                          {rnd::uniform(n), vocab::YouthTeamId, vocab::DismissedTeamId, userClubId});
        if (!r)
            return Status::failure(r.error());
    }
    return {};
}

Outcome<int> start(int userClubId)
{
    // Set inside the unit and read only after the unit has succeeded.
    int lastWeek = 0;
    Status s = db::inUnit([&]() -> Status {
        auto weeks = writeCalendar(userClubId);
        if (!weeks)
            return Status::failure(weeks.error());
        lastWeek = weeks.value();
        return drawOpeningTransferList(userClubId);
    });
    if (!s)
        return Outcome<int>::failure(s.error());
    return lastWeek;
}

} // namespace career::season
