/*
 * Reads the club's `caja` table and turns its rows into fixed arrays of 64-bit amounts indexed by
 * `Column`. `week` reads one week's row, while `season` sums each column over all rows but takes
 * the balance from the latest week. Both hand a database failure back unchanged.
 */
#include "cashbook.h"

#include "gamedb.h"

#include <QSqlRecord>

namespace stadium::cashbook {

namespace {
// The `caja` columns after `semana`, in stored order.
constexpr std::array<const char *, ColumnCount> kColumns{
    "ingresos_Taquilla", "Ingresos_Publi", "ingresos_TV", "Ingresos_Venta_Jugador", "Ingresos_Tienda",
    "Gastos_Fichajes", "Gastos_Despido", "Gastos_Fichas", "Gastos_Hospitales", "Gastos_Empleados",
    "Gastos_Remodelaciones", "Ingresos", "Gastos", "Caja"};
} // namespace

Outcome<std::optional<Amounts>> week(int semana)
{
    using R = Outcome<std::optional<Amounts>>;
    auto rows = db::select(QStringLiteral("select * from caja where semana=?"), {semana});
    if (!rows)
        return R::failure(rows.error());
    // No row for the week is not an error: the caller gets an empty optional.
    if (rows.value().isEmpty())
        return std::optional<Amounts>();
    const QSqlRecord &r = rows.value().at(0);
    // Each column is read by its name from `kColumns`, so that array's order decides the index; a
    // null value reads as 0.
    Amounts out{};
    for (int c = 0; c < ColumnCount; ++c)
        out[size_t(c)] = r.value(QLatin1String(kColumns[size_t(c)])).toLongLong();
    return std::optional<Amounts>(out);
}

Outcome<Amounts> season()
{
    QString sums;
    // `Caja` is 13, so only columns 0 to 12 are summed. `coalesce` turns an empty table's null
    // sums into 0.
    for (int c = 0; c < Caja; ++c)
        sums += QStringLiteral("%1coalesce(sum(\"%2\"), 0)").arg(c ? QStringLiteral(", ") : QString(), QLatin1String(kColumns[size_t(c)]));
    auto rows = db::select(QStringLiteral("select ") + sums + QStringLiteral(" from caja"));
    if (!rows)
        return Outcome<Amounts>::failure(rows.error());
    Amounts out{};
    for (int c = 0; c < Caja; ++c)
        out[size_t(c)] = rows.value().first(c).toLongLong();
    // The balance of the season is where the book stands now: the latest week.
    auto balance = db::scalar(QStringLiteral("select Caja from caja order by semana desc limit 1"));
    if (!balance)
        return Outcome<Amounts>::failure(balance.error());
    // This fills the one slot the sum loop left at 0.
    out[Caja] = balance.value().toLongLong();
    return out;
}

// For example, -1500 becomes "-1500 €".
QString money(qint64 amount) { return QString::number(amount) + QStringLiteral(" €"); }

} // namespace stadium::cashbook
