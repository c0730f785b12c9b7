/*
 * Books one amount into a week's cash row. columnOf picks the column and whether it is income, and
 * book builds a single update that moves the balance, the week's total and that column together.
 */
#include "books.h"

#include "gamedb.h"

namespace career::books {

namespace {

struct Column {
    const char *name;
    bool income;
};

Column columnOf(Entry entry)
{
    switch (entry) {
    // The first five entries are income and add to Caja; the last three are expenses and subtract
    // from it.
    case Entry::Gate: return {"ingresos_Taquilla", true};
    case Entry::Advertising: return {"Ingresos_Publi", true};
    case Entry::Television: return {"ingresos_TV", true};
    case Entry::PlayerSale: return {"Ingresos_Venta_Jugador", true};
    case Entry::Shop: return {"Ingresos_Tienda", true};
    case Entry::Transfer: return {"Gastos_Fichajes", false};
    case Entry::Dismissal: return {"Gastos_Despido", false};
    case Entry::Works: return {"Gastos_Remodelaciones", false};
    }
    return {"", true};
}

} // namespace

Outcome<int> book(int week, Entry entry, qint64 amount)
{
    const Column c = columnOf(entry);
    // The column names come from the table above, never from outside.
    const QString sql = c.income
        ? QStringLiteral("update caja set Caja = Caja + ?, Ingresos = Ingresos + ?, %1 = %1 + ? where semana = ?")
        : QStringLiteral("update caja set Caja = Caja - ?, Gastos = Gastos + ?, %1 = %1 + ? where semana = ?");
    // The amount is bound three times: balance, total, column; the week picks the row. A sale of
    // 500 adds 500 to Caja, Ingresos and Ingresos_Venta_Jugador, while works of 500 take 500 from
    // Caja and add it to Gastos and Gastos_Remodelaciones.
    return db::exec(sql.arg(QLatin1String(c.name)), {amount, amount, amount, week});
}

} // namespace career::books
