/*
 * Builds one week's calendar entry from the calendario table. A preseason friendly is read from
 * pretemporada and a league fixture from liga_asobal. Club ids are turned into names, and dates
 * stored as ISO are shown day first.
 */
#include "calendarview.h"

#include "gamedb.h"

#include <QDate>

namespace matchday {

namespace {

// A failed read or a missing club gives an empty name instead of stopping the entry.
QString clubName(const QVariant &id)
{
    return db::scalar(QStringLiteral("select NombreEquipo from equipos where idequipo=?"), {id})
        .valueOr(QVariant())
        .toString();
}

QString shownDate(const QVariant &stored)
{
    const QDate d = QDate::fromString(stored.toString(), Qt::ISODate);
    // Text that is not an ISO date is shown as stored.
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : stored.toString();
}

} // namespace

Outcome<std::optional<CalendarEntry>> calendarWeek(int week)
{
    using R = Outcome<std::optional<CalendarEntry>>;
    auto id = db::select(QStringLiteral("select idpartido from calendario where semana=?"), {week});
    if (!id)
        return R::failure(id.error());
    // A week with no match, like a match with no fixture row, is an empty optional, not a failure.
    if (id.value().isEmpty())
        return std::optional<CalendarEntry>();
    const QVariant match = id.value().first(0);

    auto friendly = db::select(QStringLiteral("select * from pretemporada where idpartido=?"), {match});
    if (!friendly)
        return R::failure(friendly.error());
    CalendarEntry e;
    // Only exactly one friendly row makes a preseason entry; otherwise the league table is tried.
    if (friendly.value().count() == 1) {
        const QSqlRecord &f = friendly.value().at(0);
        e.clubs = clubName(f.value(QStringLiteral("equipo_local"))) + QStringLiteral(" - ")
                  + clubName(f.value(QStringLiteral("equipo_visitante")));
        e.kind = QStringLiteral("Pretemporada");
        e.detail = match.toInt() == PresentationMatchId ? QStringLiteral("Presentación") : QStringLiteral("Preparación");
        e.date = shownDate(f.value(QStringLiteral("fecha")));
        return std::optional<CalendarEntry>(e);
    }
    auto fixture = db::select(QStringLiteral("select * from liga_asobal where idpartido=?"), {match});
    if (!fixture)
        return R::failure(fixture.error());
    if (fixture.value().isEmpty())
        return std::optional<CalendarEntry>();
    const QSqlRecord &l = fixture.value().at(0);
    // League rows hold draw numbers, which asobal maps through puesto_anterior to a club id and
    // then to its name.
    const auto side = [](const QVariant &drawNumber) {
        return clubName(db::scalar(QStringLiteral("select teams from asobal where puesto_anterior=?"), {drawNumber})
                            .valueOr(QVariant()));
    };
    e.clubs = side(l.value(QStringLiteral("pos_equipo_local"))) + QStringLiteral(" - ")
              + side(l.value(QStringLiteral("pos_equipo_visitante")));
    e.kind = QStringLiteral("Liga ASOBAL");
    e.detail = QStringLiteral("Jornada ") + l.value(QStringLiteral("jornada")).toString();
    e.date = shownDate(l.value(QStringLiteral("fecha")));
    return std::optional<CalendarEntry>(e);
}

} // namespace matchday
