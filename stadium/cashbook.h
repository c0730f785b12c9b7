#pragma once

#include "outcome.h"

#include <QString>
#include <array>
#include <optional>

// The club's weekly cash book, as the cash-book screen reads it.
namespace stadium::cashbook {

// The amounts of a `caja` row after its week, in stored order.
enum Column {
    Taquilla, Publi, TV, VentaJugador, Tienda,
    Fichajes, Despido, Fichas, Hospitales, Empleados, Remodelaciones,
    Ingresos, Gastos, Caja,
    ColumnCount
};
using Amounts = std::array<qint64, ColumnCount>;

// The week's row, or nothing when the book has no row for it.
Outcome<std::optional<Amounts>> week(int semana);

// The season's sums of every column; the balance is that of the latest week
// (0 for an empty book).
Outcome<Amounts> season();

// Money as the cash book shows it: plain digits, a minus sign when negative,
// then a blank and the euro sign.
QString money(qint64 amount);

} // namespace stadium::cashbook
