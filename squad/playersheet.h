#pragma once

#include "outcome.h"

#include <QString>
#include <optional>

// What the offer and contract screens show of a player, with his terms.
namespace squad {

struct PlayerSheet {
    int id = 0;
    int clubId = 0;
    QString nombre;
    QString apellidos;
    int edad = 0;
    QString nacionalidad;
    QString posicion;
    QString lesion; // the injury's name ("Ninguna" for none)
    int media = 0;
    QString club;   // the club's name
    qint64 ficha = 0;
    qint64 clausula = 0;
    int years = 0;  // contract years left
    bool listed = false;

    QString fullName() const { return nombre + u' ' + apellidos; }
};

// The player's sheet; no value when there is no such player.
Outcome<std::optional<PlayerSheet>> playerSheet(int id);

} // namespace squad
