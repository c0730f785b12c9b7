/*
 * Reads the player's career, the club's stadium and the two stored prices from the game database,
 * and turns the waiting works rows into table lines, each read returning an Outcome that holds
 * either the value or an error text. readGround calls readCareer first, because the stadium row is
 * looked up by the career's club, and then price for the ticket and the board. A failure at any
 * step drops the whole view. withheldExtensions, hallPicture and weeksLeft work on numbers alone
 * and touch no database.
 */
#include "ground.h"

#include "gamedb.h"
#include "vocab.h"

#include <QSqlRecord>

namespace stadium {

namespace {

// Null, non-numeric and out-of-int values all give nullopt; 3000000000 converts as a qlonglong but
// is above INT_MAX, so it is rejected rather than wrapped.
std::optional<int> wholeNumber(const QVariant &v)
{
    if (v.isNull())
        return std::nullopt;
    bool ok = false;
    const qlonglong n = v.toLongLong(&ok);
    if (!ok || n < INT_MIN || n > INT_MAX)
        return std::nullopt;
    return int(n);
}

// Looks up the row by the setting's integer value, and both settings read the precio_entrada
// column. Only the first matching row counts; a missing row or a non-numeric price fails with a
// text naming which price.
Outcome<int> price(vocab::Setting which)
{
    auto rows = db::select(QStringLiteral("select * from entradas where idPrecio=?"), {int(which)});
    if (!rows)
        return Outcome<int>::failure(rows.error());
    if (rows.value().isEmpty())
        return Outcome<int>::failure(QStringLiteral("falta el precio de %1")
                                         .arg(which == vocab::Setting::TicketPrice ? QStringLiteral("la entrada")
                                                                                   : QStringLiteral("la publicidad")));
    const auto n = wholeNumber(rows.value().first(QStringLiteral("precio_entrada")));
    if (!n)
        return Outcome<int>::failure(QStringLiteral("el precio guardado de %1 no es un número")
                                         .arg(which == vocab::Setting::TicketPrice ? QStringLiteral("la entrada")
                                                                                   : QStringLiteral("la publicidad")));
    return *n;
}

} // namespace

// Only the first row of datos_jugador is used, and toInt turns a null or non-numeric column into 0
// without failing.
Outcome<Career> readCareer()
{
    auto rows = db::select(QStringLiteral("select * from datos_jugador"));
    if (!rows)
        return Outcome<Career>::failure(rows.error());
    if (rows.value().isEmpty())
        return Outcome<Career>::failure(QStringLiteral("no hay ninguna carrera en la base de datos"));
    const QSqlRecord &r = rows.value().at(0);
    return Career{r.value(QStringLiteral("idequipo")).toInt(), r.value(QStringLiteral("jornada")).toInt(),
                  r.value(QStringLiteral("NombreEquipo")).toString()};
}

Outcome<GroundView> readGround()
{
    using R = Outcome<GroundView>;
    auto career = readCareer();
    if (!career)
        return R::failure(career.error());
    auto rows = db::select(QStringLiteral("select * from estadios where idequipo=?"), {career.value().club});
    if (!rows)
        return R::failure(rows.error());
    if (rows.value().isEmpty())
        return R::failure(QStringLiteral("tu club no tiene estadio en la base de datos"));
    const QSqlRecord &r = rows.value().at(0);
    // Missing or non-numeric columns read as 0 or false here rather than failing the read; the
    // initializer below must follow Ground's member order.
    const auto whole = [&r](const char *column) { return r.value(QLatin1String(column)).toInt(); };
    const auto flag = [&r](const char *column) { return r.value(QLatin1String(column)).toInt() != 0; };
    GroundView view;
    view.career = career.value();
    view.ground = Ground{r.value(QStringLiteral("Nombre")).toString(),
                         whole("min_gradas"),
                         whole("focos"),
                         whole("marcadores"),
                         whole("accesos"),
                         whole("enfermeria"),
                         whole("lavabos"),
                         flag("tienda"),
                         flag("cafeteria"),
                         flag("calefaccion"),
                         flag("parking")};
    auto ticket = price(vocab::Setting::TicketPrice);
    if (!ticket)
        return R::failure(ticket.error());
    auto board = price(vocab::Setting::BoardPrice);
    if (!board)
        return R::failure(board.error());
    view.ticketPrice = ticket.value();
    view.boardPrice = board.value();
    return view;
}

// With 17000 seats the result is true, true, false; with 18500 it is all true; below 16001 nothing
// is withheld.
std::array<bool, 3> withheldExtensions(int capacity)
{
    // Three tests one after the other; none gives back what an earlier one withheld.
    std::array<bool, 3> withheld{false, false, false};
    if (capacity >= 16001)
        withheld[0] = withheld[1] = true;
    if (capacity >= 18001)
        withheld[2] = withheld[1] = true;
    if (capacity >= 19001)
        withheld[2] = withheld[1] = withheld[0] = true;
    return withheld;
}

// Gives the largest n in 1..12 with capacity at least 2000 + 1000n: 5500 gives 3, anything under
// 3000 gives 0, and 14000 or more gives 12.
int hallPicture(int capacity)
{
    int picture = 0;
    for (int n = 1; n <= 12; ++n)
        if (capacity >= 2000 + 1000 * n)
            picture = n;
    return picture;
}

Outcome<std::vector<WaitingWorks>> waitingWorks()
{
    using R = Outcome<std::vector<WaitingWorks>>;
    // Ordering by rowid keeps the rows in the order they were stored.
    auto rows = db::select(QStringLiteral("select jornada, observaciones from selects order by rowid"));
    if (!rows)
        return R::failure(rows.error());
    std::vector<WaitingWorks> out;
    for (const QSqlRecord &r : rows.value()) {
        const QVariant text = r.value(QStringLiteral("observaciones"));
        // A null observaciones becomes an empty text, which readWorksLine then skips.
        out.push_back({r.value(QStringLiteral("jornada")).toInt(), text.isNull() ? QString() : text.toString()});
    }
    return out;
}

int weeksLeft(int orderWeek, int length, int currentWeek)
{
    // Clamped so that works already past their completion week show 0 weeks left instead of a
    // negative count.
    return std::max(0, completionWeek(orderWeek, length) - currentWeek);
}

std::optional<WorksLine> readWorksLine(const WaitingWorks &row, int currentWeek)
{
    if (row.text.isEmpty())
        return std::nullopt;
    // The text splits on single spaces, so two spaces in a row leave an empty word. If fewer than
    // four words are present, the missing fields keep their defaults.
    const QStringList words = row.text.split(QLatin1Char(' '));
    WorksLine line;
    line.word = words.at(0);
    if (words.size() > 1)
        line.second = words.at(1);
    if (words.size() > 2)
        line.cost = words.at(2);
    if (words.size() > 3) {
        bool ok = false;
        const int length = words.at(3).toInt(&ok);
        // If the fourth word is not an integer, weeksLeft and completedIn keep their defaults.
        if (ok) {
            line.weeksLeft = weeksLeft(row.orderWeek, length, currentWeek);
            line.completedIn = completionWeek(row.orderWeek, length);
        }
    }
    return line;
}

} // namespace stadium
