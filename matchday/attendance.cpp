/*
 * Works out a match's crowd and receipts from the home stadium row and the price table, then books
 * them in the week's cash-book row when the user's club is at home. workOutAttendance only reads
 * and draws, using the caller's Draws or a generator of its own. bookReceipts does the writing
 * inside one db::inUnit unit, and aforos runs the two in that order.
 */
#include "attendance.h"

#include "bigmatch.h"
#include "books.h"
#include "gamedb.h"
#include "numbers.h"
#include "randomdraws.h"
#include "unicase.h"
#include "vocab.h"

namespace matchday {

namespace {

QString money(qint64 amount) { return QStringLiteral("RECAUDACIÓN: %1 €").arg(amount); }
QString percent(int value) { return QStringLiteral("%1%").arg(value); }

// Reads one price from the entradas row keyed by the setting's number; a failed read is passed on
// as the failure.
Outcome<qint64> price(vocab::Setting row)
{
    auto v = db::scalar(QStringLiteral("select precio_entrada from entradas where idPrecio = ?"), {int(row)});
    if (!v)
        return Outcome<qint64>::failure(v.error());
    return v.value().toLongLong();
}

void drawCrowd(Attendance &a, Draws &draws)
{
    // A big match takes every seat and all thirty boards without drawing anything.
    if (a.bigMatch) {
        a.spectators = a.capacity;
        a.fill = 100;
        a.boards = Boards;
        a.boardsShare = 100;
        return;
    }
    // A hall smaller than a normal crowd is simply full.
    a.spectators = a.capacity < MinCrowd ? a.capacity : MinCrowd - 1 + draws.uniform(int(a.capacity - MinCrowd + 1));
    // The draw gives MinCrowd to capacity: for 2000 seats uniform(501) returns 1 to 501, so 1500
    // to 2000 spectators, and 1500 of 2000 is a fill of 75. A hall of no seats is 0% rather than a
    // division by zero.
    a.fill = a.capacity > 0 ? int(divRoundEven(a.spectators * 100, a.capacity)) : 0;
    // 9 + uniform(21) hires 10 to 30 boards; 15 boards are a share of 50.
    a.boards = MinBoardsHired - 1 + draws.uniform(Boards - MinBoardsHired + 1);
    a.boardsShare = int(divRoundEven(qint64(a.boards) * 100, Boards));
}

} // namespace

QString Attendance::capacityText() const { return QStringLiteral("AFORO: %1 Espectadores").arg(capacity); }
QString Attendance::fillText() const { return percent(fill); }
QString Attendance::crowdText() const { return QStringLiteral("ENTRADA: %1 Espectadores").arg(spectators); }
QString Attendance::gateText() const { return money(gate); }
QString Attendance::boardsShareText() const { return percent(boardsShare); }
QString Attendance::advertisingText() const { return money(advertising); }

Outcome<Attendance> workOutAttendance(const QString &home, const QString &away, Draws *draws)
{
    RandomDraws program;
    Draws &d = draws ? *draws : program;
    Attendance a;
    auto hall = db::select(QStringLiteral("select e.Nombre, e.min_gradas from estadios e "
                                          "join equipos q on q.idequipo = e.idequipo "
                                          "where q.NombreEquipo = ? collate UNICASE order by q.idequipo limit 1"),
                           {home});
    if (!hall)
        return Outcome<Attendance>::failure(hall.error());
    // No stadium for the home name gives a default Attendance with stadiumFound false, and nothing
    // more is read.
    if (hall.value().isEmpty())
        return a;
    a.stadiumFound = true;
    a.stadium = hall.value().first("Nombre").toString();
    // A negative stored capacity counts as zero, which then skips the crowd draw.
    a.capacity = std::max<qint64>(0, hall.value().first("min_gradas").toLongLong());

    auto me = db::select(QStringLiteral("select NombreEquipo, idequipo from datos_jugador"));
    auto ticket = price(vocab::Setting::TicketPrice);
    auto board = price(vocab::Setting::BoardPrice);
    auto big = career::bigMatch(home, away);
    // All four reads run before any is checked; the first failure in this order is the one
    // returned.
    if (!me)
        return Outcome<Attendance>::failure(me.error());
    if (!ticket)
        return Outcome<Attendance>::failure(ticket.error());
    if (!board)
        return Outcome<Attendance>::failure(board.error());
    if (!big)
        return Outcome<Attendance>::failure(big.error());

    a.bigMatch = big.value();
    drawCrowd(a, d);
    a.gate = a.spectators * ticket.value();
    a.advertising = qint64(a.boards) * board.value();
    a.userAtHome = unicase::equal(home, me.value().first("NombreEquipo").toString());
    if (a.userAtHome) {
        auto cafe = db::scalar(QStringLiteral("select cafeteria from estadios where idequipo = ?"),
                               {me.value().first("idequipo")});
        if (!cafe)
            return Outcome<Attendance>::failure(cafe.error());
        a.cafeteria = cafe.value().toInt() != 0;
    }
    return a;
}

Status bookReceipts(Attendance &a)
{
    // An away match or a missing stadium writes nothing and returns an empty Status.
    if (!a.stadiumFound || !a.userAtHome)
        return {};
    return db::inUnit([&]() -> Status {
        auto week = db::scalar(QStringLiteral("select jornada from datos_jugador"));
        if (!week)
            return Status::from(week);
        // Only the match books gate and boards: a week whose row holds either
        // has had its home match booked already (a replay after a close).
        auto done = db::scalar(QStringLiteral("select count(*) from caja where semana = ? "
                                              "and (ingresos_Taquilla <> 0 or Ingresos_Publi <> 0)"),
                               {week.value()});
        if (!done)
            return Status::from(done);
        // This week is already booked: nothing is written and booked stays false.
        if (done.value().toInt() > 0)
            return {};
        namespace books = career::books;
        const int w = week.value().toInt();
        auto r = books::book(w, books::Entry::Gate, a.gate);
        if (!r)
            return Status::from(r);
        if (auto p = books::book(w, books::Entry::Advertising, a.advertising); !p)
            return Status::from(p);
        // The cafeteria takes CafeteriaPerHead per spectator, so 1500 spectators book 3000.
        if (a.cafeteria) {
            if (auto c = books::book(w, books::Entry::Shop, CafeteriaPerHead * a.spectators); !c)
                return Status::from(c);
        }
        // booked follows the gate entry's result, and is set only after all entries went in.
        a.booked = r.value() > 0;
        return {};
    });
}

Outcome<Attendance> aforos(const QString &home, const QString &away, Draws *draws)
{
    // A failure of either step comes back as the failure; no booking follows a failed work-out.
    auto a = workOutAttendance(home, away, draws);
    if (!a)
        return a;
    Attendance out = std::move(a).value();
    if (Status s = bookReceipts(out); !s)
        return Outcome<Attendance>::failure(s.error());
    return out;
}

} // namespace matchday
