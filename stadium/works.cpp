/*
 * Holds the fixed catalogue of nineteen works and the helpers that turn one entry into what a
 * pending order stores. worksByText maps a stored text back to its entry. finishedValue gives the
 * value the works write. The two statement builders place the column, values and club directly
 * into SQL text, which the order row keeps as text.
 */
#include "works.h"

namespace stadium {

const std::array<WorksEntry, WorksCount> &worksCatalogue()
{
    // This is built on the first call and lives for the rest of the program, so the pointers that
    // worksByText returns stay valid. Each text repeats the entry's word, level or seats, cost and
    // weeks, and the two must agree.
    static const std::array<WorksEntry, WorksCount> catalogue = {{
        {"Option1", "1000 asientos", "gradas 1000 1000000 12", "gradas", 1000, 1000000, 12, "min_gradas"},
        {"Option2", "2000 asientos", "gradas 2000 5000000 17", "gradas", 2000, 5000000, 17, "min_gradas"},
        {"Option3", "4000 asientos", "gradas 4000 10000000 22", "gradas", 4000, 10000000, 22, "min_gradas"},
        {"Option5", "Con Parking", "parking 0 3500000 30", "parking", 0, 3500000, 30, "parking"},
        {"Option6", "170000 K.W.", "focos 1 120000 6", "focos", 1, 120000, 6, "focos"},
        {"Option7", "300000 K.W.", "focos 2 120000 6", "focos", 2, 120000, 6, "focos"},
        {"Option8", "500000 K.W.", "focos 3 120000 6", "focos", 3, 120000, 6, "focos"},
        {"Option12", "ELECTRÓNICO", "marcadores 2 120000 3", "marcadores", 2, 120000, 3, "marcadores"},
        {"Option11", "VÍDEO-MARCADOR", "marcadores 3 240000 3", "marcadores", 3, 240000, 3, "marcadores"},
        {"Option9", "Con Calefacción", "calefaccion 0 240000 10", "calefaccion", 0, 240000, 10, "calefaccion"},
        {"Option15", "FUNCIONALES", "accesos 2 540000 8", "accesos", 2, 540000, 8, "accesos"},
        {"Option14", "AMPLIOS", "accesos 3 540000 8", "accesos", 3, 540000, 8, "accesos"},
        {"Option17", "BÁSICA", "enfermeria 1 60000 4", "enfermeria", 1, 60000, 4, "enfermeria"},
        {"Option18", "COMPLETA", "enfermeria 2 60000 4", "enfermeria", 2, 60000, 4, "enfermeria"},
        {"Option19", "U.C.I.", "enfermeria 3 60000 4", "enfermeria", 3, 60000, 4, "enfermeria"},
        {"Option21", "15 Tiendas", "tienda 0 90000 7", "tienda", 0, 90000, 7, "tienda"},
        {"Option25", "15 Lavabos", "lavabos 2 612000 2", "lavabos", 2, 612000, 2, "lavabos"},
        {"Option26", "40 Lavabos", "lavabos 3 612000 3", "lavabos", 3, 612000, 3, "lavabos"},
        {"Option23", "20 Cafeterías", "cafeteria 0 135000 9", "cafeteria", 0, 135000, 9, "cafeteria"},
    }};
    return catalogue;
}

const WorksEntry *worksByText(const QString &text)
{
    // This is an exact, case-sensitive match in catalogue order. An unlisted text such as "focos 4
    // 120000 6" gives null.
    for (const WorksEntry &e : worksCatalogue())
        if (text == QLatin1String(e.text))
            return &e;
    return nullptr;
}

int finishedValue(const WorksEntry &e, int capacityAtOrder)
{
    // For example, "2000 asientos" ordered at 5000 seats writes 7000.
    if (isSeats(e))
        return capacityAtOrder + e.levelOrSeats;
    // On/off entries (level 0) write 1, so parking becomes 1, while "300000 K.W." writes focos 2.
    return e.levelOrSeats == 0 ? 1 : e.levelOrSeats;
}

QString facilityStatement(const WorksEntry &e, int club, int value)
{
    // For example, "170000 K.W." for club 7 gives "update estadios set focos=1 where idequipo=7".
    return QStringLiteral("update estadios set %1=%2 where idequipo=%3")
        .arg(QLatin1String(e.column)).arg(value).arg(club);
}

QString budgetStatement(const WorksEntry &e, int club)
{
    // For example, "Con Parking" for club 7 gives "update infoteams set presupuesto=presupuesto -
    // 3500000 where idequipo=7".
    return QStringLiteral("update infoteams set presupuesto=presupuesto - %1 where idequipo=%2").arg(e.cost).arg(club);
}

} // namespace stadium
