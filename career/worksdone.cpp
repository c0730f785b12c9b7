/*
 * Finishes stadium works and pays the shop income for the current week. settleWorks reads the
 * career's club and week, then walks the pending rows in selects in rowid order, skipping offers;
 * each row is either refused and deleted, left for a later week, or charged, applied and deleted
 * in one unit. payShop books the weekly income only when the club's stadium has a shop. Each
 * failure is told to the player as a warning rather than returned.
 */
#include "worksdone.h"

#include "books.h"
#include "gamedb.h"
#include "ground.h"
#include "pending.h"
#include "unicase.h"

#include <optional>

namespace career {

namespace {

Status removeRow(qint64 rowid)
{
    return Status::from(db::exec(QStringLiteral("delete from selects where rowid = ?"), {rowid}));
}

Status chargeWorks(qint64 cost, int week)
{
    return Status::from(books::book(week, books::Entry::Works, cost));
}

void settle(const QSqlRecord &r, int userClub, int week, Messages &messages)
{
    // Column 0 is the rowid, as settleWorks selects rowid before the other columns.
    const qint64 rowid = r.value(0).toLongLong();
    const QString text = r.value(QStringLiteral("observaciones")).toString();
    auto terms = pending::checkWorks(r.value(QStringLiteral("select")).toString(), text, userClub);
    // Works that fail the check are deleted from the pending rows, so the same refusal is not told
    // again next week; if the delete fails the player is told both errors.
    if (!terms) {
        Status s = removeRow(rowid);
        messages.tell(s ? pending::refusedWorksText(text, terms.error())
                        : QStringLiteral("Las obras de %1 no se pueden terminar (%2) y no se han podido anular (%3).")
                              .arg(pending::worksName(text), terms.error(), s.error()),
                      Icon::Exclamation);
        return;
    }
    const stadium::WorksEntry &entry = *terms.value().entry;
    // Works not yet due are left in place without a message; the completion week comes from the
    // week they were ordered and their length.
    if (stadium::completionWeek(r.value(QStringLiteral("jornada")).toInt(), entry.weeks) > week)
        return;
    // Charge, stadium change and removal are undone together on failure, so works are never paid
    // for without being applied, or applied without being removed.
    Status done = db::inUnit([&]() -> Status {
        if (Status s = chargeWorks(entry.cost, week); !s)
            return s;
        if (Status s = pending::applyWorks(terms.value()); !s)
            return s;
        return removeRow(rowid);
    });
    const QString name = unicase::upper(QString::fromUtf8(entry.word));
    if (!done) {
        messages.tell(QStringLiteral("No se han podido terminar las obras de %1 (%2). El estadio y la caja no han "
                                     "cambiado y las obras siguen pendientes.")
                          .arg(name, done.error()),
                      Icon::Exclamation);
        return;
    }
    messages.tell(QStringLiteral("Las Obras de La mejora de las ") + name + QStringLiteral(" Han Terminado"));
}

void shopIncome(int userClub, int week, Messages &messages)
{
    auto shop = db::scalar(QStringLiteral("select tienda from estadios where idequipo = ?"), {userClub});
    Status s = Status::from(shop);
    // A failed read of the shop flag skips the booking and is told; a shop value of 0 books
    // nothing and says nothing.
    if (s && shop.value().toInt() != 0)
        s = Status::from(books::book(week, books::Entry::Shop, ShopIncomePerWeek));
    if (!s)
        messages.tell(QStringLiteral("No se han podido anotar los ingresos de la tienda (%1). La caja no ha cambiado.")
                          .arg(s.error()),
                      Icon::Exclamation);
}

} // namespace

namespace {

struct Career {
    int club = 0;
    int week = 0;
};

std::optional<Career> readCareer(const QString &what, Messages &messages)
{
    auto career = db::select(QStringLiteral("select idequipo, jornada from datos_jugador"));
    // A failed read and a missing career row get the same message, built from what the caller was
    // about to do.
    if (!career || career.value().isEmpty()) {
        messages.tell(QStringLiteral("No se han podido %1: no se puede leer la carrera.").arg(what), Icon::Exclamation);
        return std::nullopt;
    }
    return Career{career.value().first(0).toInt(), career.value().first(1).toInt()};
}

} // namespace

void settleWorks(Messages &messages)
{
    const auto career = readCareer(QStringLiteral("revisar las obras"), messages);
    if (!career)
        return;
    auto rows = db::select(QStringLiteral("select rowid, * from selects order by rowid"));
    // Each row is settled on its own, so a failure on one still lets later works finish.
    if (!rows)
        messages.tell(QStringLiteral("No se han podido leer las obras pendientes (%1).").arg(rows.error()),
                      Icon::Exclamation);
    else
        for (const QSqlRecord &r : rows.value())
            if (!pending::isOffer(r.value(QStringLiteral("observaciones")).toString()))
                settle(r, career->club, career->week, messages);
}

void payShop(Messages &messages)
{
    if (const auto career = readCareer(QStringLiteral("anotar los ingresos de la tienda"), messages))
        shopIncome(career->club, career->week, messages);
}

void finishWorks(Messages &messages)
{
    settleWorks(messages);
    // The shop pays whether or not works were looked at, and a shop finished
    // this week already pays.
    payShop(messages);
}

} // namespace career
