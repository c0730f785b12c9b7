/*
 * Opens a game week and works out its fixture for the control panel header. start runs advance,
 * openBooks, clearRivalLineup and fixture in that order inside one database unit, so the new week,
 * its cash-book row, the cleared line-up and the fixture come from the same state and a failure
 * keeps none of them. fixture finds the week's match id in calendario, then decides between a
 * friendly, a pretemporada row, and a league match, filling in names and the rival only where the
 * lookups succeed.
 */
#include "week.h"

#include "gamedb.h"
#include "numbers.h"

namespace career::week {

namespace {

// A failed query and an empty result both give nullopt, so callers cannot tell a read error from a
// missing row.
std::optional<QSqlRecord> firstRow(const QString &sql, const QVariantList &values)
{
    auto rows = db::select(sql, values);
    if (!rows || rows.value().isEmpty())
        return std::nullopt;
    return rows.value().at(0);
}

std::optional<QSqlRecord> club(const QVariant &id)
{
    return firstRow(QStringLiteral("select * from Equipos where idequipo=?"), {id});
}

std::optional<int> userClubId()
{
    auto row = firstRow(QStringLiteral("select * from Datos_Jugador"), {});
    if (!row)
        return std::nullopt;
    const QVariant id = row->value(QStringLiteral("idequipo"));
    bool readable = false;
    const int club = id.toInt(&readable);
    // A null or non-numeric idequipo means no user club, rather than club 0.
    if (id.isNull() || !readable)
        return std::nullopt;
    return club;
}

// The rival is the side that is not the user's club. A side is known only
// through its club row, and the user's own club is never the rival: the
// line-up would field the user's players and could sign outsiders into the
// user's club. Without a side that is surely someone else the week has no
// rival.
std::optional<int> rivalOf(std::optional<int> homeId, std::optional<int> awayId)
{
    const std::optional<int> user = userClubId();
    if (!user)
        return std::nullopt;
    // Example: user 5, home 5, away 9 gives 9; home 3, away 4 gives 3, as the home side is taken
    // whenever it is not the user's; home 5 with away unknown gives none, as does 5 against 5.
    const std::optional<int> other = homeId == user ? awayId : homeId;
    if (other && *other != *user)
        return other;
    return std::nullopt;
}

std::optional<int> clubId(const std::optional<QSqlRecord> &club)
{
    if (!club)
        return std::nullopt;
    // A club row whose idequipo is null gives 0 here.
    return club->value(QStringLiteral("idequipo")).toInt();
}

void friendlyWeek(const QSqlRecord &match, Fixture &f)
{
    const auto home = club(match.value(QStringLiteral("equipo_local")));
    const auto away = club(match.value(QStringLiteral("equipo_visitante")));
    // A club that cannot be read leaves its name unset, so the header keeps its previous text.
    if (home)
        f.home = home->value(QStringLiteral("NombreEquipo")).toString();
    if (away)
        f.away = away->value(QStringLiteral("NombreEquipo")).toString();
    f.rivalId = rivalOf(clubId(home), clubId(away));
    f.kind = Friendly;
}

void leagueWeek(const QVariant &matchId, Fixture &f)
{
    // Kind and leagueId are set before the lookup, so a match id with no liga_asobal row still
    // yields a league week, only without names or rival.
    f.kind = League;
    f.leagueId = matchId.toString();
    const auto match = firstRow(QStringLiteral("select  * from liga_asobal where idpartido=?"), {matchId});
    if (!match)
        return;
    // Sides are stored by draw position; asobal turns the position into a club id through teams,
    // and Equipos gives the name.
    const auto side = [](const QVariant &drawNumber) {
        return firstRow(QStringLiteral("select * from asobal where puesto_anterior=?"), {drawNumber});
    };
    const auto homeRow = side(match->value(QStringLiteral("pos_equipo_local")));
    const auto awayRow = side(match->value(QStringLiteral("pos_equipo_visitante")));
    std::optional<int> homeId, awayId;
    if (homeRow) {
        const auto home = club(homeRow->value(QStringLiteral("teams")));
        homeId = clubId(home);
        if (home)
            f.home = home->value(QStringLiteral("NombreEquipo")).toString();
    }
    if (awayRow) {
        const auto away = club(awayRow->value(QStringLiteral("teams")));
        awayId = clubId(away);
        if (away)
            f.away = away->value(QStringLiteral("NombreEquipo")).toString();
    }
    f.rivalId = rivalOf(homeId, awayId);
}

} // namespace

Outcome<int> current()
{
    auto week = db::scalar(QStringLiteral("select jornada from datos_jugador"));
    if (!week)
        return Outcome<int>::failure(week.error());
    return week.value().toInt();
}

Outcome<int> advance()
{
    auto r = db::exec(QStringLiteral("update datos_jugador set jornada=jornada+1"));
    if (!r)
        return Outcome<int>::failure(r.error());
    return current();
}

Status clearRivalLineup() { return Status::from(db::exec(QStringLiteral("delete from jugar"))); }

// Guards the division: no calendar rows, or a negative count, gives 0 instead of dividing by zero.
qint64 wageShare(qint64 wageBill, qint64 weeks) { return weeks > 0 ? divRoundEven(wageBill, weeks) : 0; }

Status openBooks(int week)
{
    return db::inUnit([week]() -> Status {
        auto club = db::scalar(QStringLiteral("select idequipo from datos_jugador"));
        if (!club)
            return Status::failure(club.error());
        const QVariant clubId = club.value();
        // All three reads run before any is checked; the first failure in bill, weeks, budget
        // order is the one reported.
        auto bill = db::scalar(QStringLiteral("select sum(Ficha) from jugadores where idequipo=?"), {clubId});
        auto weeks = db::scalar(QStringLiteral("select count(*) from calendario"));
        auto budget = db::scalar(QStringLiteral("select presupuesto from infoteams where idequipo=?"), {clubId});
        for (const auto *r : {&bill, &weeks, &budget})
            if (!*r)
                return Status::failure(r->error());
        // Example: a wage bill of 900000 over 30 weeks gives w = 30000; with a budget of 500000
        // the row records 30000 wages, 1000 staff, 31000 spent and 469000 left.
        const qint64 w = wageShare(bill.value().toLongLong(), weeks.value().toLongLong());
        const qint64 p = budget.value().toLongLong();
        auto row = db::exec(QStringLiteral("insert into caja values(?,0,0,0,0,0,0,0,?,0,?,0,0,?,?)"),
                            {week, w, StaffCostPerWeek, w + StaffCostPerWeek, p - StaffCostPerWeek - w});
        if (!row)
            return Status::failure(row.error());
        // The budget is charged the same amounts the row recorded, so when both succeed the row's
        // closing figure equals the new budget.
        auto charge = db::exec(QStringLiteral("update infoteams set presupuesto=presupuesto-?-? where idequipo=?"),
                               {StaffCostPerWeek, w, clubId});
        return Status::from(charge);
    });
}

Outcome<Fixture> fixture(const QString &weekText)
{
    bool numeric = false;
    const int week = weekText.toInt(&numeric);
    // A numeric header text is bound as an integer, anything else as the text itself.
    auto id = db::select(QStringLiteral("select idpartido from calendario where semana=?"),
                         {numeric ? QVariant(week) : QVariant(weekText)});
    if (!id)
        return Outcome<Fixture>::failure(id.error());

    Fixture f;
    if (id.value().isEmpty()) {
        // A week beyond the calendar: nothing to look up.
        f.kind = Friendly;
        return f;
    }
    const QVariant matchId = id.value().first(0);
    auto friendly = db::select(QStringLiteral("select * from pretemporada where idpartido=?"), {matchId});
    // Exactly one pretemporada row makes a friendly; a failed read still gives a friendly with
    // nothing filled in; no row, or several, makes a league week.
    if (friendly && friendly.value().count() == 1)
        friendlyWeek(friendly.value().at(0), f);
    else if (!friendly)
        f.kind = Friendly;
    else
        leagueWeek(matchId, f);
    return f;
}

Outcome<Start> start()
{
    Start started;
    QString error;
    const Status unit = db::inUnit([&]() -> Status {
        auto week = advance();
        if (!week)
            return Status::failure(week.error());
        started.week = week.value();
        if (Status books = openBooks(started.week); !books)
            return books;
        if (Status cleared = clearRivalLineup(); !cleared)
            return cleared;
        // The week is passed as its number's text, so fixture takes the numeric path.
        auto f = fixture(QString::number(started.week));
        if (!f)
            return Status::failure(f.error());
        started.fixture = f.value();
        return {};
    });
    if (!unit)
        return Outcome<Start>::failure(unit.error());
    return started;
}

} // namespace career::week
