#pragma once

#include "dice.h"

#include <QString>
#include <span>

// The clubs of the starting database besides the sixteen of the league
// (whose captions live in vocab::leagueClubs): invented clubs of invented
// towns, a few Spanish ones and the rest spread over the foreign countries.
namespace clubs {

struct Club {
    int country;        // equipos.codpais
    const char *name;   // equipos.NombreEquipo
    const char *town;   // what the stadium is named after
    int category;       // 1 (top) .. 4
};

// Clubs 17..83 in the order of their ids.
std::span<const Club> others();

// The league clubs' category and stadium, by id 1..16.
int leagueCategory(int leagueClubId);
QString leagueStadium(int leagueClubId);

// A hall named after a town in its country's manner.
QString stadiumName(int countryCode, const QString &town, Dice &dice);

} // namespace clubs
