/*
 * Supplies the fixed tables behind the starting database's clubs and answers lookups into them.
 * These are the invented clubs outside the league, the league clubs' categories and hall names,
 * and a pair of hall-name patterns per country. The caller numbers others() in sequence after the
 * last league id, so a club's place in the array is its id. Lookups by league id clamp to 1..16
 * instead of failing. stadiumName draws from the caller's Dice, so the halls it names depend on
 * how many draws were made before it.
 */
#include "clubs.h"

#include <QtGlobal>

namespace clubs {

namespace {

// Every town here is made up, so no name belongs to a club that exists.
// Strong handball countries get a top club; the smaller ones start lower.
constexpr Club otherClubs[] = {
    // Spain: the clubs below the league, for friendlies and transfers.
    {1, "BM Valdelobos", "Valdelobos", 2},
    {1, "C.B. Sierra Alta", "Sierra Alta", 2},
    {1, "BM Torremora", "Torremora", 3},
    {1, "C.D. Montecillo del Río", "Montecillo del Río", 3},
    {1, "BM Robledal", "Robledal", 3},
    {1, "C.B. Aguasclaras", "Aguasclaras", 3},
    {1, "BM Peñaroya del Valle", "Peñaroya del Valle", 4},
    {1, "A.D. Villanúcar", "Villanúcar", 4},
    {1, "BM Castrobuey", "Castrobuey", 4},
    {1, "C.B. Riomayor", "Riomayor", 4},
    // Germany
    {2, "TSV Altenbrück", "Altenbrück", 1},
    {2, "SG Wellingrode", "Wellingrode", 2},
    {2, "HSG Lindenfurt", "Lindenfurt", 3},
    {2, "TuS Ebersheide", "Ebersheide", 4},
    // France
    {3, "HBC Saint-Lorans", "Saint-Lorans", 1},
    {3, "US Montval HB", "Montval", 2},
    {3, "AS Villebrune HB", "Villebrune", 3},
    {3, "Entente Sorlanne HB", "Sorlanne", 4},
    // Italy
    {4, "Pallamano Valdorsa", "Valdorsa", 2},
    {4, "HC Castelbruno", "Castelbruno", 3},
    {4, "Polisportiva San Lauro", "San Lauro", 4},
    // Ukraine
    {5, "HC Zoryanivka", "Zoryanivka", 2},
    {5, "Kolos Verkhnyany", "Verkhnyany", 3},
    {5, "HK Stepove Pole", "Stepove Pole", 4},
    // Iceland
    {6, "UMF Grjótvík", "Grjótvík", 2},
    {6, "HK Hrafnsey", "Hrafnsey", 3},
    {6, "ÍF Steinafell", "Steinafell", 4},
    // Denmark
    {7, "Hjortebæk HK", "Hjortebæk", 1},
    {7, "Ravnsholm IF", "Ravnsholm", 2},
    {7, "Lyngvig Strand Håndbold", "Lyngvig Strand", 3},
    {7, "Østerkær HK", "Østerkær", 4},
    // Slovenia
    {8, "RK Zelenjak", "Zelenjak", 1},
    {8, "RK Gorski Potok", "Gorski Potok", 2},
    {8, "RK Lipovje", "Lipovje", 3},
    // Sweden
    {9, "IFK Björkvattnet", "Björkvattnet", 1},
    {9, "HK Ekeberga", "Ekeberga", 2},
    {9, "Tallviken HF", "Tallviken", 3},
    {9, "Sjöbacka IK", "Sjöbacka", 4},
    // Croatia
    {10, "RK Zlatna Draga", "Zlatna Draga", 1},
    {10, "RK Jadransko Selo", "Jadransko Selo", 2},
    {10, "RK Borovina", "Borovina", 3},
    {10, "RK Stari Gaj", "Stari Gaj", 4},
    // Russia
    {11, "HK Zarechensk", "Zarechensk", 1},
    {11, "Avangard Kedrovsk", "Kedrovsk", 2},
    {11, "Start Belozyorny", "Belozyorny", 3},
    {11, "Neftyanik Tayozhny", "Tayozhny", 4},
    // Hungary
    {12, "Kőhegyi KC", "Kőhegy", 1},
    {12, "Nyírvölgy SE", "Nyírvölgy", 2},
    {12, "Bakonyhát NKC", "Bakonyhát", 4},
    // Czech Republic
    {13, "HK Lesná Hora", "Lesná Hora", 2},
    {13, "TJ Kamenný Brod", "Kamenný Brod", 3},
    {13, "HC Dubová Lhota", "Dubová Lhota", 4},
    // Switzerland
    {14, "HC Seewilen", "Seewilen", 2},
    {14, "TV Bergacher", "Bergacher", 3},
    {14, "HSC Wildmatt", "Wildmatt", 4},
    // Greece
    {15, "AO Kalamonas", "Kalamonas", 3},
    {15, "GS Petrolofos", "Petrolofos", 4},
    {15, "Aetos Ano Kryovrysi", "Ano Kryovrysi", 4},
    // Turkey
    {16, "Karadere Kartallar SK", "Karadere", 3},
    {16, "Çamlıtepe GSK", "Çamlıtepe", 4},
    {16, "Demirkaya Spor", "Demirkaya", 4},
    // Portugal
    {17, "SC Ribeira Alta", "Ribeira Alta", 2},
    {17, "CD Serra Verde", "Serra Verde", 3},
    {17, "AD Castelo Claro", "Castelo Claro", 4},
    // Serbia and Montenegro
    {18, "RK Crveni Breg", "Crveni Breg", 2},
    {18, "RK Plavi Most", "Plavi Most", 3},
    {18, "RK Jelenak", "Jelenak", 3},
};

// By league club id 1..16: the four great clubs at the top, then the
// mid-table, the modest clubs and the newcomers.
constexpr int leagueCategories[16] = {1, 1, 1, 1, 2, 2, 3, 2, 2, 3, 3, 2, 4, 4, 3, 4};

// Indexed by league club id minus one, so the order must follow the league clubs' ids, as
// leagueCategories does.
constexpr const char *leagueStadiums[16] = {
    "Palau Blau de la Ribera",
    "Pabellón La Mancha Centro",
    "Pabellón Municipal del Bernesga",
    "Pabellón Arga Norte",
    "Polideportivo Campo Pisuerga",
    "Pabellón Municipal Sierra Bernia",
    "Pabellón Municipal Costa Pas",
    "Pabellón Municipal El Turia Alto",
    "Palau Municipal del Congost",
    "Pabellón Municipal Lérez",
    "Pabellón Municipal O Morrazo Sur",
    "Polideportivo Txingudi Berri",
    "Polideportivo Ibaizabal",
    "Pabellón Municipal Monte Alba",
    "Polideportivo Urki Gaina",
    "Pabellón Municipal Alcazaba Sur",
};

// Two ways a country names a hall, each with a %1 where the town goes.
struct HallStyle {
    int country;
    // The %1 may lead or trail, since some languages put the town before the word for hall.
    const char *patterns[2];
};

// The first entry also serves any country code that no entry lists, so it must stay first.
constexpr HallStyle hallStyles[] = {
    {1, {"Pabellón Municipal de %1", "Polideportivo %1"}},
    {2, {"Sporthalle %1", "Kreissporthalle %1"}},
    {3, {"Salle %1", "Palais des Sports de %1"}},
    {4, {"Palazzetto dello Sport di %1", "PalaSport %1"}},
    {5, {"Sportkompleks %1", "Palats Sportu %1"}},
    {6, {"Íþróttahús %1", "Íþróttamiðstöð %1"}},
    {7, {"%1 Hallen", "%1 Idrætscenter"}},
    {8, {"Športna dvorana %1", "Dvorana %1"}},
    {9, {"%1 Sporthall", "%1 Idrottshall"}},
    {10, {"Sportska dvorana %1", "Gradska dvorana %1"}},
    {11, {"Dvorets Sporta %1", "Sportkompleks %1"}},
    {12, {"%1 Sportcsarnok", "%1 Városi Sportcsarnok"}},
    {13, {"Sportovní hala %1", "Městská hala %1"}},
    {14, {"Sporthalle %1", "Mehrzweckhalle %1"}},
    {15, {"Kleisto Gymnastirio %1", "Gymnastirio %1"}},
    {16, {"%1 Spor Salonu", "%1 Kapalı Spor Salonu"}},
    {17, {"Pavilhão Municipal de %1", "Pavilhão %1"}},
    {18, {"Sportska hala %1", "Hala sportova %1"}},
};

} // namespace

// The span views a constexpr array with static storage, so it stays valid after the call returns.
std::span<const Club> others() { return otherClubs; }

// qBound maps out-of-range ids to the nearest end: 0 or -3 reads club 1's category and 20 reads
// club 16's. For example, id 7 gives index 6, which holds category 3.
int leagueCategory(int leagueClubId) { return leagueCategories[qBound(1, leagueClubId, 16) - 1]; }

QString leagueStadium(int leagueClubId)
{
    // The names are stored as UTF-8 byte strings with accented letters, so they are decoded with
    // fromUtf8 rather than as Latin-1.
    return QString::fromUtf8(leagueStadiums[qBound(1, leagueClubId, 16) - 1]);
}

QString stadiumName(int countryCode, const QString &town, Dice &dice)
{
    // Starting from the first entry keeps a valid style when the country code matches nothing.
    const HallStyle *style = &hallStyles[0];
    // Every entry is checked and a later match would replace an earlier one. Each code appears
    // once, so there is at most one match.
    for (const HallStyle &s : hallStyles)
        if (s.country == countryCode)
            style = &s;
    // One of the two patterns is drawn and the town fills %1. For country 7 and town "Hjortebæk",
    // this gives "Hjortebæk Hallen" or "Hjortebæk Idrætscenter".
    return QString::fromUtf8(dice.pick(style->patterns)).arg(town);
}

} // namespace clubs
