/*
 * Writes the chosen stadium works as pending rows in `selects` inside one db::inUnit call, and
 * returns what it wrote only when that unit reports success. The career row gives the club and the
 * order week. The stadium's seats are read at most once, and only when a gradas entry is chosen.
 * For each entry, finishedValue gives the value that the facility statement will set, and the two
 * statements built in works.cpp are stored beside the week and the entry's text.
 */
#include "orders.h"

#include "gamedb.h"
#include "ground.h"

namespace stadium {

Outcome<std::vector<WaitingWorks>> placeOrders(const std::vector<const WorksEntry *> &chosen)
{
    std::vector<WaitingWorks> written;
    const Status done = db::inUnit([&]() -> Status {
        auto career = readCareer();
        if (!career)
            return Status::failure(career.error());
        const int club = career.value().club;
        const int week = career.value().week;
        // The seats of a gradas order are the capacity at ordering plus the
        // extension, so the stadium row is read only when one is chosen.
        std::optional<int> capacity;
        for (const WorksEntry *e : chosen) {
            // Only a seats entry depends on the capacity, so every other entry is valued with 0.
            int value = finishedValue(*e, 0);
            if (isSeats(*e)) {
                // The capacity is read once and never raised by earlier entries of the same call.
                // With 5000 seats stored, choosing "1000" and "2000 asientos" gives 6000 and 7000,
                // not 8000.
                if (!capacity) {
                    auto seats = db::scalar(QStringLiteral("select min_gradas from estadios where idequipo=?"), {club});
                    if (!seats)
                        return Status::failure(seats.error());
                    // An invalid value, meaning the query found no stadium for the club, stops the
                    // whole unit.
                    if (!seats.value().isValid())
                        return Status::failure(QStringLiteral("tu club no tiene estadio en la base de datos"));
                    capacity = seats.value().toInt();
                }
                value = finishedValue(*e, *capacity);
                // The limit is checked before this entry's row is written.
                if (value > MaxCapacity)
                    return Status::failure(QStringLiteral("el aforo pasaría del máximo que admite el estadio"));
            }
            const WaitingWorks order{week, QString::fromUtf8(e->text)};
            auto r = db::exec(QStringLiteral("insert into selects values(?, ?, 0, 0, 0, 0, ?, ?)"),
                              {facilityStatement(*e, club, value), order.orderWeek, order.text,
                               budgetStatement(*e, club)});
            if (!r)
                return Status::failure(r.error());
            written.push_back(order);
        }
        return Status();
    });
    // On failure the rows gathered in `written` are dropped and only the error is passed on.
    if (!done)
        return Outcome<std::vector<WaitingWorks>>::failure(done.error());
    return written;
}

} // namespace stadium
