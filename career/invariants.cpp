/*
 * Checks a career's database against its bookkeeping rules at a given Moment. check builds a
 * Checker, which runs its steps in a fixed order: career row, league table, squads, cash book, id
 * ranges and pending orders. Each broken rule is stored as a Violation with a rule key and a
 * Spanish detail, and checking goes on. A failed query stops the run. check returns that error
 * only when nothing has been found yet; otherwise it returns the violations. career must come
 * first, because it sets the week and club that later steps read.
 */
#include "invariants.h"

#include "gamedb.h"
#include "lineup.h"
#include "vocab.h"
#include "works.h"

#include <QSet>
#include <algorithm>
#include <optional>
#include <map>

namespace career::invariants {

namespace {

// Rows of the league table, and the draw numbers 1..16 they must hold.
constexpr int LeagueClubs = 16;
// Each match gives out two points in total, 2 for a win or 1 each for a draw, so every round adds
// 16.
constexpr int PointsPerRound = 16; // eight matches of two points each
constexpr int OfferWeeks = 3;      // an offer is answered three weeks after it is made

class Checker {
public:
    explicit Checker(const Moment &m) : m_moment(m) {}

    Status run()
    {
        // Steps run in this order and stop at the first that returns a failure; violations
        // recorded by earlier steps are kept.
        for (Status (Checker::*step)() : {&Checker::career, &Checker::league, &Checker::squads, &Checker::cash,
                                          &Checker::ids, &Checker::pending})
            if (Status s = (this->*step)(); !s)
                return s;
        return {};
    }

    // Read by check once run returns.
    std::vector<Violation> found;

private:
    // Records a broken rule and lets the step go on, so one run can report several.
    void fail(const char *rule, const QString &detail) { found.push_back({QString::fromLatin1(rule), detail}); }

    Outcome<Rows> rows(const QString &sql, const QVariantList &values = {}) { return db::select(sql, values); }

    Status career()
    {
        auto r = rows(QStringLiteral("select jornada, idequipo from datos_jugador"));
        if (!r)
            return Status::from(r);
        // Anything but exactly one row ends the run. The violation has been recorded first, so
        // check returns the list rather than the error.
        if (r.value().count() != 1) {
            fail("carrera.fila", QStringLiteral("%1 filas en datos_jugador").arg(r.value().count()));
            return Status::failure(QStringLiteral("no hay una sola fila de carrera"));
        }
        m_week = r.value().value(0, 0).toInt();
        m_club = r.value().value(0, 1).toInt();
        return {};
    }

    // Rounds the season has recorded so far: the league weeks of the
    // calendar up to this week (this week's only once its match is played).
    Outcome<int> expectedRounds()
    {
        // At week 10, before its match, weeks up to 9 count; once it is played, weeks up to 10.
        // The count is of calendar rows that join a league fixture by idpartido.
        const int upTo = m_moment.weekPlayed ? m_week : m_week - 1;
        auto n = db::scalar(QStringLiteral("select count(*) from calendario c join liga_asobal l on l.idpartido = c.idpartido "
                                           "where c.semana <= ?"),
                            {upTo});
        if (!n)
            return Outcome<int>::failure(n.error());
        return n.value().toInt();
    }

    Status league()
    {
        auto expected = expectedRounds();
        if (!expected)
            return Status::from(expected);
        const int R = expected.value();

        auto table = rows(QStringLiteral("select teams, puesto_anterior, [Partidos_ Ganados], Partidos_Empatados, "
                                         "Partidos_Perdidos, Goles_Favor, Goles_Contra, Puntos from asobal order by teams"));
        if (!table)
            return Status::from(table);
        auto fixtures = rows(QStringLiteral("select jornada, pos_equipo_local, pos_equipo_visitante, goles_equipo_local, "
                                            "goles_equipo_visitante, idpartido from liga_asobal order by idpartido"));
        if (!fixtures)
            return Status::from(fixtures);

        // Fixtures name clubs by draw number, puesto_anterior, so this map turns a draw number
        // into its club.
        std::map<int, int> clubOfDraw;
        QSet<int> draws;
        for (const QSqlRecord &t : table.value()) {
            const int d = t.value(1).toInt();
            draws.insert(d);
            clubOfDraw[d] = t.value(0).toInt();
        }
        // Sixteen rows, sixteen distinct numbers, a minimum of 1 and a maximum of 16 together mean
        // exactly 1..16.
        if (table.value().count() != LeagueClubs || draws.size() != LeagueClubs || *std::min_element(draws.begin(), draws.end()) != 1
            || *std::max_element(draws.begin(), draws.end()) != LeagueClubs)
            fail("liga.sorteo", QStringLiteral("los números de sorteo no son 1 a 16 sin repetir"));

        std::map<int, qint64> gf, gc;
        qint64 goals = 0;
        for (const QSqlRecord &f : fixtures.value()) {
            const int round = f.value(0).toInt();
            const int h = f.value(3).toInt(), a = f.value(4).toInt();
            // A 0-0 score is read as not played.
            const bool scored = h != 0 || a != 0;
            // Rounds after R must still be 0-0, and rounds up to R must not be.
            if (round > R && scored)
                fail("liga.futuras", QStringLiteral("el partido %1 de la jornada %2 tiene resultado (%3-%4) sin haberse jugado")
                                         .arg(f.value(5).toString()).arg(round).arg(h).arg(a));
            if (round <= R && !scored)
                fail("liga.jugadas", QStringLiteral("el partido %1 de la jornada %2 sigue a 0-0")
                                         .arg(f.value(5).toString()).arg(round));
            // The total covers every fixture, including those whose draw number has no club.
            goals += h + a;
            // A draw number without a club maps to 0, so its goals go to a key that no table row
            // reads.
            const int home = clubOfDraw.count(f.value(1).toInt()) ? clubOfDraw[f.value(1).toInt()] : 0;
            const int away = clubOfDraw.count(f.value(2).toInt()) ? clubOfDraw[f.value(2).toInt()] : 0;
            gf[home] += h;
            gc[home] += a;
            gf[away] += a;
            gc[away] += h;
        }

        qint64 won = 0, lost = 0, points = 0, sumGf = 0, sumGc = 0;
        for (const QSqlRecord &t : table.value()) {
            const int club = t.value(0).toInt();
            const int pg = t.value(2).toInt(), pe = t.value(3).toInt(), pp = t.value(4).toInt();
            const int f = t.value(5).toInt(), c = t.value(6).toInt(), pts = t.value(7).toInt();
            // Games played must equal the rounds recorded.
            if (pg + pe + pp != R)
                fail("liga.pj", QStringLiteral("el club %1 lleva %2 partidos y se han jugado %3 jornadas").arg(club).arg(pg + pe + pp).arg(R));
            // Two points per win, one per draw: 5 won and 3 drawn must give 13.
            if (pts != 2 * pg + pe)
                fail("liga.puntos", QStringLiteral("el club %1 tiene %2 puntos con %3 ganados y %4 empatados").arg(club).arg(pts).arg(pg).arg(pe));
            if (f != gf[club] || c != gc[club])
                fail("liga.goles_club", QStringLiteral("el club %1 tiene %2-%3 goles y sus partidos suman %4-%5")
                                            .arg(club).arg(f).arg(c).arg(gf[club]).arg(gc[club]));
            won += pg;
            lost += pp;
            points += pts;
            sumGf += f;
            sumGc += c;
        }
        // Every decided match adds one win and one loss, so the totals match.
        if (won != lost)
            fail("liga.ganados_perdidos", QStringLiteral("%1 ganados y %2 perdidos").arg(won).arg(lost));
        // With R = 3, the table must hold 48 points in all.
        if (points != qint64(PointsPerRound) * R)
            fail("liga.suma_puntos", QStringLiteral("%1 puntos en %2 jornadas").arg(points).arg(R));
        // Each goal is scored for one club and against another, so both sums equal the fixtures'
        // total.
        if (sumGf != goals || sumGc != goals)
            fail("liga.suma_goles", QStringLiteral("goles a favor %1, en contra %2, en los partidos %3").arg(sumGf).arg(sumGc).arg(goals));
        return {};
    }

    Status squads()
    {
        // A left join keeps slots whose player row is gone; their club comes back null.
        auto squad = rows(QStringLiteral("select m.Pos_Partido, m.idjugador, j.idequipo from miequipo m "
                                         "left join jugadores j on j.idjugador = m.idjugador order by m.orden"));
        if (!squad)
            return Status::from(squad);
        QSet<QString> keys;
        QSet<int> players;
        for (const QSqlRecord &s : squad.value()) {
            // Keys are gathered for empty slots too, so the slot-name check sees all rows.
            keys.insert(s.value(0).toString());
            if (matchday::lineup::isEmptySlot(s))
                continue;
            const int player = s.value(1).toInt();
            if (players.contains(player))
                fail("plantilla.repetido", QStringLiteral("el jugador %1 ocupa dos puestos").arg(player));
            players.insert(player);
            // A null club, or another club, means the slot holds someone who is not the user's
            // player.
            if (s.value(2).isNull() || s.value(2).toInt() != m_club)
                fail("plantilla.club", QStringLiteral("el jugador %1 del puesto %2 no es del club").arg(player).arg(s.value(0).toString()));
        }
        QSet<QString> wanted;
        for (const char *key : vocab::squadSlots)
            wanted.insert(QString::fromLatin1(key));
        // The count catches a repeated slot; the set comparison catches a missing or unknown one.
        if (squad.value().count() != int(vocab::squadSlots.size()) || keys != wanted)
            fail("plantilla.puestos", QStringLiteral("miequipo tiene %1 filas, no los 14 puestos").arg(squad.value().count()));

        // Any position held by more than one player in jugar.
        auto lineup = rows(QStringLiteral("select Posicion, count(*) from jugar group by Posicion having count(*) > 1"));
        if (!lineup)
            return Status::from(lineup);
        for (const QSqlRecord &p : lineup.value())
            fail("jugar.posicion", QStringLiteral("%1 jugadores en %2").arg(p.value(1).toInt()).arg(p.value(0).toString()));

        // Players whose club id has no row in equipos.
        auto orphans = rows(QStringLiteral("select idjugador, idequipo from jugadores where idequipo not in (select idequipo from equipos)"));
        if (!orphans)
            return Status::from(orphans);
        for (const QSqlRecord &o : orphans.value())
            fail("jugadores.club", QStringLiteral("el jugador %1 es del club %2, que no existe").arg(o.value(0).toInt()).arg(o.value(1).toInt()));
        return {};
    }

    Status cash()
    {
        // Columns, newest week first: 0 week, 1 sum of income columns, 2 sum of expense columns, 3
        // Ingresos, 4 Gastos, 5 Caja, 6 weekly charges (fichas plus empleados).
        auto book = rows(QStringLiteral(
            "select semana, ingresos_Taquilla + Ingresos_Publi + ingresos_TV + Ingresos_Venta_Jugador + Ingresos_Tienda, "
            "Gastos_Fichajes + Gastos_Despido + Gastos_Fichas + Gastos_Hospitales + Gastos_Empleados + Gastos_Remodelaciones, "
            "Ingresos, Gastos, Caja, Gastos_Fichas + Gastos_Empleados from caja order by semana desc"));
        if (!book)
            return Status::from(book);
        auto budget = db::scalar(QStringLiteral("select presupuesto from infoteams where idequipo=?"), {m_club});
        if (!budget)
            return Status::from(budget);
        // One row for each week from 1 to the current one.
        if (book.value().count() != m_week)
            fail("caja.semanas", QStringLiteral("%1 filas en caja en la semana %2").arg(book.value().count()).arg(m_week));
        // Walking back from this week, each week's opening budget is today's
        // plus every weekly charge from that week on.
        qint64 opening = budget.value().toLongLong();
        int expectWeek = m_week;
        for (const QSqlRecord &r : book.value()) {
            const int week = r.value(0).toInt();
            // expectWeek follows the row actually read, so one gap is reported once, not for every
            // later row.
            if (week != expectWeek)
                fail("caja.semanas", QStringLiteral("falta la fila de la semana %1").arg(expectWeek));
            expectWeek = week - 1;
            // Charges are added before the check. With a budget of 1000 now and charges of 100
            // each week, week 2's opening is 1100 and week 1's is 1200, and week 2's Caja must
            // equal 1100 + in - out.
            opening += r.value(6).toLongLong();
            const qint64 in = r.value(3).toLongLong(), out = r.value(4).toLongLong();
            if (in != r.value(1).toLongLong())
                fail("caja.ingresos", QStringLiteral("semana %1: Ingresos %2, sus columnas suman %3").arg(week).arg(in).arg(r.value(1).toLongLong()));
            if (out != r.value(2).toLongLong())
                fail("caja.gastos", QStringLiteral("semana %1: Gastos %2, sus columnas suman %3").arg(week).arg(out).arg(r.value(2).toLongLong()));
            if (r.value(5).toLongLong() != opening + in - out)
                fail("caja.saldo", QStringLiteral("semana %1: Caja %2, debería ser %3").arg(week).arg(r.value(5).toLongLong()).arg(opening + in - out));
        }
        return {};
    }

    // The query gives min, max, count and distinct count. The range passes when it starts at
    // first, ends at last if given, has no duplicates and no holes: ids 1, 2, 4 give hi - lo + 1 =
    // 4 against 3 rows. An empty table passes only when no last is required.
    Status gapless(const char *rule, const QString &what, const QString &sql, qint64 first, std::optional<qint64> last)
    {
        auto r = rows(sql);
        if (!r)
            return Status::from(r);
        const qint64 lo = r.value().value(0, 0).toLongLong(), hi = r.value().value(0, 1).toLongLong();
        const qint64 n = r.value().value(0, 2).toLongLong(), distinct = r.value().value(0, 3).toLongLong();
        if (n == 0 && !last)
            return {};
        if (lo != first || (last && hi != *last) || distinct != n || hi - lo + 1 != n)
            fail(rule, QStringLiteral("%1: de %2 a %3, %4 filas, %5 distintas").arg(what).arg(lo).arg(hi).arg(n).arg(distinct));
        return {};
    }

    Status ids()
    {
        if (Status s = gapless("ids.jugadores", QStringLiteral("jugadores"),
                               QStringLiteral("select min(idjugador), max(idjugador), count(*), count(distinct idjugador) from jugadores"),
                               1, std::nullopt); !s)
            return s;
        // Ids above LastOtherClubId are left out; those up to it must be exactly
        // 1..LastOtherClubId.
        if (Status s = gapless("ids.equipos", QStringLiteral("equipos 1 a 83"),
                               QStringLiteral("select min(idequipo), max(idequipo), count(*), count(distinct idequipo) from equipos "
                                              "where idequipo between 1 and %1").arg(vocab::LastOtherClubId),
                               1, vocab::LastOtherClubId); !s)
            return s;
        return gapless("ids.calendario", QStringLiteral("semanas del calendario"),
                       QStringLiteral("select min(semana), max(semana), count(*), count(distinct semana) from calendario"), 1,
                       std::nullopt);
    }

    Status pending()
    {
        // Rows are read in insertion order.
        auto r = rows(QStringLiteral("select jornada, oferta, observaciones from selects order by rowid"));
        if (!r)
            return Status::from(r);
        for (const QSqlRecord &row : r.value()) {
            const int made = row.value(0).toInt();
            const QString text = row.value(2).toString();
            // After the season rollover, any pending row breaks the rule, whatever it holds.
            if (m_moment.afterRollover) {
                fail("pendientes.fin", QStringLiteral("queda una orden pendiente tras el fin de temporada (%1)").arg(text));
                continue;
            }
            // A single space marks a row that is not works; any other text must name a known work.
            if (text != QLatin1String(" ")) {
                // A work made in week 4 lasting 3 weeks is flagged at week 7 once works are
                // finished, or at week 8 otherwise.
                const stadium::WorksEntry *e = stadium::worksByText(text);
                if (!e)
                    fail("pendientes.obra", QStringLiteral("obra desconocida '%1'").arg(text));
                else if (made + e->weeks <= (m_moment.worksFinished ? m_week : m_week - 1))
                    fail("pendientes.obra", QStringLiteral("la obra '%1' de la semana %2 ya debía estar terminada").arg(text).arg(made));
            } else if (row.value(1).toLongLong() == 0) {
                // A row that is not works and carries offer 0 is neither kind.
                fail("pendientes.otra", QStringLiteral("una fila que no es obra ni oferta"));
            } else if (made + OfferWeeks <= (m_moment.offersAnswered ? m_week : m_week - 1)) {
                fail("pendientes.oferta", QStringLiteral("la oferta de la semana %1 ya debía estar resuelta").arg(made));
            }
        }
        return {};
    }

    // Copied so that each step sees the same Moment.
    Moment m_moment;
    int m_week = 0;
    int m_club = 0;
};

} // namespace

Outcome<std::vector<Violation>> check(const Moment &moment)
{
    Checker c(moment);
    // A query error is returned only when nothing was recorded; otherwise the violations found
    // before it stand for the result.
    if (Status s = c.run(); !s && c.found.empty())
        return Outcome<std::vector<Violation>>::failure(s.error());
    return c.found;
}

} // namespace career::invariants
