#pragma once

#include <QString>
#include <QVariantList>
#include <array>

// The queries behind the market's grids and lists. Every value typed by the
// user is bound; typed '%' and '_' keep their pattern meaning, an apostrophe
// is only a letter. Lists with no order of their own come in id order.
namespace squad::lists {

struct Query {
    QString sql;
    QVariantList values;
};

// The foreign-leagues screen before any choice: every club, every player.
Query allClubs();
Query allPlayers();
// The players of the club of that name (letter case ignored).
Query clubPlayers(const QString &clubName);

// The user's squad and the transfer list, one query per grid: goalkeepers,
// wings, backs, centres. Pivots have no grid.
inline constexpr int GridCount = 4;
std::array<Query, GridCount> squadGrids(int userClub);
std::array<Query, GridCount> transferGrids();

// The player search.
Query searchOpening(); // every player, first names in a Spanish reader's order
struct Criteria {
    QString nombre;     // empty or blanks only: any
    QString apellidos;  // the same
    int media = 0;      // 0: any
    int edad = 0;       // 0: any
    QString posicion;   // empty: any
};
// All five criteria only with both names and both numbers; otherwise the
// names with the quality, else with the age, else with the position.
Query search(const Criteria &criteria);
// A number box's value: its digits as a whole number, 0 when empty.
int searchNumber(const QString &text);

// The youth squad.
Query youthOpening();
Query youth(const QString &position);

} // namespace squad::lists
