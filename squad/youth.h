#pragma once

#include "outcome.h"

#include <QString>
#include <QStringList>

// Creating a youth player: he joins the youth squad with the standard youth
// terms (rating 95, wage 36150, release clause 1000, five years).
namespace squad::youth {

inline constexpr int MinAge = 16, MaxAge = 19;
inline constexpr int MinShirt = 1, MaxShirt = 99;

struct NewYouth {
    QString nombre;
    QString apellidos;
    QString posicion;
    QString nacionalidad;
    int edad = MinAge;
    int dorsal = MinShirt;
};

enum class Refusal { None, BadName, UnknownPosition, UnknownNationality, BadAge, BadShirt, NoFreeId };

// Why the youth cannot be created, before anything is written. Names that
// would not come back as typed (typedtext::nameFault) come first.
Refusal check(const NewYouth &youth, const QStringList &nationalities);

// Creates the youth under the next free id and gives that id. A refusal or a
// database failure writes nothing.
struct Created {
    Refusal refusal = Refusal::None;
    int id = 0;
};
Outcome<Created> create(const NewYouth &youth, const QStringList &nationalities);

} // namespace squad::youth
