#pragma once

#include <QString>
#include <QStringList>
#include <array>

// The small value sets the whole game shares, each written once.
namespace vocab {

struct Position {
    int number;          // the order the rival's line-up is built in
    const char *text;    // jugadores.Posicion, exactly so
    const char *slotKey; // miequipo.Pos_Partido
};

inline constexpr std::array<Position, 7> positions{{
    {1, "Portero", "PORTERO"},
    {2, "Extremo Izquierdo", "EXTREMO IZQUIERDO"},
    {3, "Extremo Derecho", "EXTREMO DERECHO"},
    {4, "Lateral Izquierdo", "LATERAL IZQUIERDO"},
    {5, "Lateral Derecho", "LATERAL DERECHO"},
    {6, "Pivote", "PIVOTE"},
    {7, "Central", "CENTRAL"},
}};

// The fourteen match-squad slots in their stored order.
inline constexpr std::array<const char *, 14> squadSlots{
    "PORTERO", "EXTREMO IZQUIERDO", "EXTREMO DERECHO", "LATERAL IZQUIERDO", "LATERAL DERECHO",
    "PIVOTE", "CENTRAL", "SUPLENTE1", "SUPLENTE2", "SUPLENTE3", "SUPLENTE4", "SUPLENTE5",
    "SUPLENTE6", "SUPLENTE7"};

// Defence and attack systems; the stored code is the 1-based place.
inline constexpr std::array<const char *, 5> defenceSystems{"6-0", "5-1", "3-3", "3-2-1", "4-2"};
inline constexpr std::array<const char *, 2> attackSystems{"6-0", "2-2-2"};

struct LeagueClub {
    int id;
    const char *crest;   // the crest control's name
    const char *caption; // what a career stores as the club's name
    const char *asset;   // picture key
};

inline constexpr std::array<LeagueClub, 16> leagueClubs{{
    {1, "IBarcelona", "F.C. BARCELONA", "barcelona"},
    {2, "ICReal", "BM CIUDAD REAL", "creal"},
    {3, "IAdemar", "CAJA ESPAÑA ADEMAR DE LEÓN", "ademar"},
    {4, "IPortland", "PORTLAND SAN ANTONIO", "portland"},
    {5, "IValladolid", "BM VALLADOLID", "valladolid"},
    {6, "IAletea", "BM ALTEA", "altea"},
    {7, "ICantabria", "CAJA CANTABRIA", "cantabria"},
    {8, "IValencia", "BM VALENCIA", "valencia"},
    {9, "IGranollers", "BM GRANOLLERS", "granollers"},
    {10, "ITeucro", "S.D. TEUCRO", "teucro"},
    {11, "ICangas", "FRG. MORRAZO CANGAS", "cangas"},
    {12, "IBidasoa", "C.D. BIDASOA", "bidasoa"},
    {13, "IBaracaldo", "BARAKALDO UPV", "barakaldo"},
    {14, "IOctavio", "OCTAVIO PILOTES POSADA", "octavio"},
    {15, "IArrate", "J.D. ARRATE", "arrate"},
    {16, "IAlmeria", "ALMERIA 2005", "almeria"},
}};

struct Country {
    int code;            // equipos.codpais
    const char *button;  // the country button's name
    const char *caption; // shown when chosen
    const char *asset;   // flag picture key
};

inline constexpr std::array<Country, 18> countries{{
    {1, "cmdEspaña", "ESPAÑA", "espana"},
    {2, "cmdAlemania", "ALEMANIA", "alemania"},
    {3, "cmdFrancia", "FRANCIA", "francia"},
    {4, "cmdItalia", "ITALIA", "italia"},
    {5, "cmdUcrania", "UCRANIA", "ucrania"},
    {6, "cmdIslandia", "ISLANDIA", "islandia"},
    {7, "cmdDinamarca", "DINAMARCA", "dinamarca"},
    {8, "cmdEslovenia", "ESLOVENIA", "eslovenia"},
    {9, "cmdSuecia", "SUECIA", "suecia"},
    {10, "cmdCroacia", "CROACIA", "croacia"},
    {11, "cmdRusia", "RUSIA", "rusia"},
    {12, "cmdHungria", "HUNGRÍA", "hungria"},
    {13, "cmdCheca", "REPÚBLICA CHECA", "checa"},
    {14, "cmdSuiza", "SUIZA", "suiza"},
    {15, "cmdGrecia", "GRECIA", "grecia"},
    {16, "cmdTurquia", "TURQUÍA", "turquia"},
    {17, "cmdPortugal", "PORTUGAL", "portugal"},
    {18, "cmdSerbiaMontenegro", "SERBIA-MONTENEGRO", "serbiamontenegro"},
}};

inline constexpr int SpainCode = 1;
inline constexpr int YouthTeamId = 84;
inline constexpr int DismissedTeamId = 85;
inline constexpr int LastLeagueClubId = 16;
inline constexpr int LastOtherClubId = 83;

// The four setting rows of `entradas`.
enum class Setting { TicketPrice = 1, BoardPrice = 2, DefenceCode = 3, AttackCode = 4 };

inline constexpr int TicketPriceMin = 5, TicketPriceMax = 30, TicketPriceStep = 5;
inline constexpr int BoardPriceMin = 900, BoardPriceMax = 1800, BoardPriceStep = 100;

// The nationality list of the new-career screen (kept in alphabetical order
// by the list itself) and that of the youth-creation screen, which spells
// one country differently.
inline constexpr std::array<const char *, 30> careerNationalities{
    "Albania", "Argelia", "Australia", "Alemania", "Brasil", "Canada", "China", "Croacia",
    "Dinamarca", "España", "Eslovenia", "Francia", "Grecia", "Hungría", "Islandia", "Italia",
    "Inglaterra", "Japón", "Luxemburgo", "Macedonia", "Marruecos", "Noruega", "Portugal", "Rusia",
    "República Checa", "Suiza", "Suecia", "Serbia-Montenegro", "Turquía", "Ucrania"};

inline constexpr std::array<const char *, 30> youthNationalities{
    "Albania", "Argelia", "Australia", "Alemania", "Brasil", "Canada", "China", "Croacia",
    "Dinamarca", "España", "Eslovenia", "Francia", "Grecia", "Hungría", "Islandia", "Italia",
    "Inglaterra", "Japón", "Luxemburgo", "Macedonia", "Marruecos", "Noruega", "Portugal", "Rusia",
    "República Checa", "Suiza", "Suecia", "Serbia Montenegro", "Turquía", "Ucrania"};

// A list of texts of this file as Qt strings.
template <std::size_t N>
QStringList texts(const std::array<const char *, N> &list)
{
    QStringList out;
    for (const char *text : list)
        out << QString::fromUtf8(text);
    return out;
}

const LeagueClub *leagueClub(int id);
const Country *country(int code);
const Position *positionByText(const QString &text); // exact text
QStringList positionTexts();

} // namespace vocab
