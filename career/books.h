#pragma once

#include "outcome.h"

// The week's row of the cash book. Every booking goes to one income or
// expense column and to the week's total, and moves the balance with it, so
// the row always adds up; none reaches the club's budget.
namespace career::books {

enum class Entry {
    Gate,         // ingresos_Taquilla
    Advertising,  // Ingresos_Publi
    Television,   // ingresos_TV
    PlayerSale,   // Ingresos_Venta_Jugador
    Shop,         // Ingresos_Tienda: the club shop and the cafeterias
    Transfer,     // Gastos_Fichajes
    Dismissal,    // Gastos_Despido
    Works,        // Gastos_Remodelaciones
};

// Books `amount` in `week`'s row. Gives the rows changed: 0 when the week
// has no row, which takes no booking.
Outcome<int> book(int week, Entry entry, qint64 amount);

} // namespace career::books
