/*
 * Closes a season as one database unit. roll first reads the user's club. renumber then turns the
 * final ranking into next season's draw numbers, and clearSeason empties the calendar and cash
 * tables and zeroes the standings. settlePending next works through each pending order in selects,
 * and finally the friendlies in pretemporada are deleted. Messages gathered while settling are
 * returned only when the unit succeeds. due says when the roll belongs, and summary reads club
 * names back through the draw numbers renumber wrote.
 */
#include "rollover.h"

#include "gamedb.h"
#include "pending.h"
#include "standings.h"

namespace career::rollover {

namespace {

// The champion's draw number, and the base from which summary turns a draw number into a place.
constexpr int LeagueClubs = 16;

QString worksFinishedText() { return QStringLiteral("Si Tenías Obras de Mejora del Estadio se Han terminado"); }

Status renumber()
{
    auto order = matchday::ranking();
    if (!order)
        return Status::failure(order.error());
    // The champion draws 16 for the next season, the last club 1.
    int number = LeagueClubs + 1;
    for (const matchday::Standing &s : order.value()) {
        --number;
        // Both columns get the same number; summary reads puesto_anterior to name the champion,
        // the fifteenth and the last.
        auto r = db::exec(QStringLiteral("update asobal set Puesto_Actual=?, puesto_anterior=? where teams=?"),
                          {number, number, s.club});
        if (!r)
            return Status::from(r);
    }
    return {};
}

Status clearSeason()
{
    const char *statements[] = {
        "delete from calendario",
        "update asobal set [Partidos_ Ganados]=0, Partidos_Empatados=0, Partidos_Perdidos=0, Goles_Favor=0, "
        "Goles_Contra=0, Puntos=0",
        "update liga_asobal set goles_equipo_local=0, goles_equipo_visitante=0",
        "update datos_jugador set jornada=0",
        "delete from caja",
    };
    // The first failing statement stops the list and fails the whole roll.
    for (const char *sql : statements)
        if (auto r = db::exec(QString::fromLatin1(sql)); !r)
            return Status::from(r);
    return {};
}

Status chargeBudget(int club, qint64 amount)
{
    // Used both for the cost of works and for the fee of an accepted offer, taken from the user's
    // club's presupuesto.
    return Status::from(
        db::exec(QStringLiteral("update infoteams set presupuesto=presupuesto-? where idequipo=?"), {amount, club}));
}

// An order that can never apply is told as the weekly turn tells it.
Message refused(const QString &text) { return {text, Buttons::Ok, Icon::Exclamation, {}}; }

Status settleWorks(const QSqlRecord &row, int club, QList<Message> &out)
{
    const QString text = row.value(QStringLiteral("observaciones")).toString();
    auto terms = pending::checkWorks(row.value(QStringLiteral("select")).toString(), text, club);
    // A works order that cannot apply is only reported; it is not a failure, so settlePending
    // still deletes its row.
    if (!terms) {
        out << refused(pending::refusedWorksText(text, terms.error()));
        return {};
    }
    // The cost is charged before the works are applied; if applying fails, the unit's failure
    // takes the charge with it.
    if (Status s = chargeBudget(club, terms.value().entry->cost); !s)
        return s;
    out << Message{worksFinishedText(), Buttons::Ok, Icon::None, {}};
    return pending::applyWorks(terms.value());
}

Status settleOffer(const QSqlRecord &row, int club, QList<Message> &out)
{
    const qint64 fee = row.value(QStringLiteral("oferta")).toLongLong();
    const qint64 wage = row.value(QStringLiteral("ficha")).toLongLong();
    const qint64 clause = row.value(QStringLiteral("clausula")).toLongLong();
    const int playerId = row.value(QStringLiteral("jugador")).toInt();
    // The player as the rows before this one have left him.
    auto player = db::select(QStringLiteral("select j.Nombre, j.Ficha, j.Clausula_Recision, e.NombreEquipo "
                                            "from jugadores j left join equipos e on e.idequipo = j.idequipo "
                                            "where j.idjugador=?"),
                             {playerId});
    if (!player)
        return Status::from(player);
    // A player who no longer exists gets a refusal, and the order is dropped like any settled one.
    if (player.value().isEmpty()) {
        out << refused(pending::missingPlayerText(playerId));
        return {};
    }
    const QSqlRecord &p = player.value().at(0);
    const QString name = p.value(0).toString();
    const QString clubName = p.value(3).toString();
    const pending::Verdict verdict = pending::judgeOffer(fee, wage, clause, p.value(2).toLongLong(), p.value(1).toLongLong());
    const Icon icon = pending::verdictHasIcon(verdict) ? Icon::Information : Icon::None;
    // Any verdict other than acceptance is told with the club and player names, and nothing
    // changes hands.
    if (verdict != pending::Verdict::Accepted) {
        out << Message{pending::verdictText(verdict, clubName, name), Buttons::Ok, icon, {}};
        return {};
    }
    auto terms = pending::checkOffer(row.value(QStringLiteral("select")).toString(), club, wage, clause, playerId);
    if (!terms) {
        out << refused(pending::refusedOfferText(name, terms.error()));
        return {};
    }
    // The acceptance is told only once checkOffer has passed, and the fee is charged only after
    // applyOffer succeeds.
    out << Message{pending::verdictText(verdict, clubName, name), Buttons::Ok, icon, {}};
    if (Status s = pending::applyOffer(terms.value()); !s)
        return s;
    return chargeBudget(club, fee);
}

Status settlePending(int club, QList<Message> &out)
{
    // fila lets each settled row be deleted by its rowid. Settling in stored order means a later
    // offer sees the player as an earlier one left him.
    auto rows = db::select(QStringLiteral("select rowid as fila, * from selects order by rowid"));
    if (!rows)
        return Status::from(rows);
    for (const QSqlRecord &row : rows.value()) {
        const bool works = !pending::isOffer(row.value(QStringLiteral("observaciones")).toString());
        const bool offer = !works && row.value(QStringLiteral("oferta")).toLongLong() != 0;
        if (!works && !offer)
            continue; // neither works nor an offer: nothing says how to settle it
        Status s = works ? settleWorks(row, club, out) : settleOffer(row, club, out);
        if (!s)
            return s;
        // Settled rows, refused ones included, are deleted one at a time; rows skipped above stay
        // in selects.
        if (auto d = db::exec(QStringLiteral("delete from selects where rowid=?"), {row.value(QStringLiteral("fila"))}); !d)
            return Status::from(d);
    }
    return {};
}

} // namespace

Outcome<bool> due()
{
    auto rows = db::select(QStringLiteral("select (select max(semana) from calendario), (select jornada from datos_jugador)"));
    if (!rows)
        return Outcome<bool>::failure(rows.error());
    const QVariant last = rows.value().value(0, 0);
    const QVariant week = rows.value().value(0, 1);
    // max is null when calendario has no rows, and jornada is null when datos_jugador has none.
    if (last.isNull() || week.isNull())
        return false;
    // The load that would open the week after the last one ends the season.
    return week.toLongLong() + 1 == last.toLongLong() + 1;
}

Outcome<QList<Message>> roll()
{
    QList<Message> messages;
    Status s = db::inUnit([&]() -> Status {
        // Read before anything changes; settlePending charges this club.
        auto club = db::scalar(QStringLiteral("select idequipo from datos_jugador"));
        if (!club)
            return Status::from(club);
        // renumber runs before clearSeason, while the season's points and goals are still in
        // asobal.
        if (Status st = renumber(); !st)
            return st;
        if (Status st = clearSeason(); !st)
            return st;
        if (Status st = settlePending(club.value().toInt(), messages); !st)
            return st;
        // The last step, so no friendly row carries over into the next season.
        return Status::from(db::exec(QStringLiteral("delete from pretemporada")));
    });
    if (!s)
        return Outcome<QList<Message>>::failure(s.error());
    return messages;
}

Outcome<Summary> summary()
{
    using R = Outcome<Summary>;
    const auto nameAt = [](int drawNumber) -> Outcome<QString> {
        auto name = db::scalar(QStringLiteral("select e.NombreEquipo from asobal a join equipos e on e.idequipo = a.teams "
                                              "where a.puesto_anterior=?"),
                               {drawNumber});
        if (!name)
            return Outcome<QString>::failure(name.error());
        // A draw number that no club holds is a failure, not an empty name.
        if (!name.value().isValid())
            return Outcome<QString>::failure(
                QStringLiteral("ningún club tiene el número de sorteo %1").arg(drawNumber));
        return name.value().toString();
    };
    Summary s;
    // As renumber dealt them: 16 is the champion, 2 the fifteenth and 1 the last.
    for (auto [number, field] : {std::pair{16, &s.champion}, std::pair{2, &s.fifteenth}, std::pair{1, &s.last}}) {
        auto n = nameAt(number);
        if (!n)
            return R::failure(n.error());
        *field = n.value();
    }
    auto drawn = db::scalar(QStringLiteral("select a.puesto_anterior from asobal a join datos_jugador d "
                                           "on a.teams = d.idequipo"));
    if (!drawn)
        return R::failure(drawn.error());
    // Turns the draw number back into a place: drawn 16 gives 1 and drawn 3 gives 14. A user's
    // club with no asobal row gets 0.
    s.userPlace = drawn.value().isValid() ? LeagueClubs + 1 - drawn.value().toInt() : 0;
    return s;
}

} // namespace career::rollover
