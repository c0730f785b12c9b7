#include "content.h"

#include "clubs.h"
#include "dice.h"
#include "gamedb.h"
#include "names.h"
#include "unicase.h"
#include "vocab.h"

#include <QDate>
#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace content {

namespace {

// Any fixed number would do; this one is the first matchday of the season.
constexpr std::uint32_t kSeed = 20040911;

constexpr int kGoalkeeper = 0; // index into vocab::positions

// The match engine scores when a draw 1..155 does not exceed the rating, so
// a side's average rating sets its goals: about 43 * r / 155 a match.
constexpr int kLeagueMin = 60, kLeagueMax = 125;
constexpr int kOtherMin = 65, kOtherMax = 115;
constexpr int kLeagueFieldAverageMin = 80, kLeagueFieldAverageMax = 108;
// The centre of a club's ratings by category 1..4.
constexpr int kLeagueCentre[4] = {101, 94, 89, 85};
constexpr int kOtherCentre[4] = {97, 90, 83, 77};

// Wages grow geometrically with the rating, from the weakest to a star.
constexpr double kWageAtWeakest = 12000.0, kWageAtBest = 300000.0;

// The season starts on the second Saturday of September; matchdays are a
// week apart, with two weeks off for Christmas after the first half.
const QDate kFirstMatchday(2004, 9, 11);
constexpr int kRounds = 15;
constexpr int kChristmasBreakDays = 14;
constexpr int kFixtureKeyBase = 100; // above the five friendly slots of calendario

// How far luck moves a club in last season's table, in rating points.
constexpr int kSeasonLuck = 6;

// Below this the stadium screen shows no picture: every league hall holds it.
constexpr int kLeagueHallMinSeats = 3000;

// A season must be playable on the opening budget.
constexpr int kBudgetMarginOverWages = 300000;

constexpr const char *kYouthTeam = "JUVENILES";
constexpr const char *kReleasedTeam = "JUGADORES LIBRES";
constexpr int kNoCountry = 0;
constexpr int kOutsideCategory = 5;

constexpr const char *kNoInjury = "Ninguna";
constexpr const char *kInjuries[] = {
    "Esguince de tobillo",     "Rotura fibrilar",          "Luxación de hombro",
    "Rotura de ligamentos cruzados", "Tendinitis rotuliana", "Contractura lumbar",
    "Fractura de muñeca",      "Esguince de rodilla",      "Sobrecarga en el gemelo",
    "Fisura en un dedo de la mano"};
constexpr int kInjuredPercent = 3;

constexpr const char *kChannels[] = {"Canal Balonmano",       "Tele Pabellón",
                                     "Onda Siete Metros",     "Cadena Contraataque",
                                     "Visión Deportiva Norte", "Red Autonómica Deportiva",
                                     "Estadio Visión"};

// Blank text columns hold '' rather than NULL (a null QString binds as NULL),
// so that comparing them with text works in every query.
const QString kBlank = QStringLiteral("");

constexpr int kOpeningTicketPrice = 15;
constexpr int kOpeningBoardPrice = 1200;
constexpr int kOpeningSystemCode = 1;

struct Club {
    int id;
    QString name;
    int country;
    int category;
    bool league;
    QString town; // empty for the league clubs, whose halls are named one by one
};

struct Player {
    int club;
    QString first;
    QString last;
    int age;
    int position; // index into vocab::positions
    int rating;
    int shirt;
    QString nationality;
    int wage;
    int releaseClause;
    int injury;
    int contractYears;
};

Status run(const QString &sql, const QVariantList &values)
{
    const Outcome<int> r = db::exec(sql, values);
    return r ? Status() : Status::failure(r.error());
}

// "insert into <table> values(?, ...)" with one placeholder per value.
Status insert(const char *table, const QVariantList &values)
{
    QStringList marks;
    for (qsizetype i = 0; i < values.size(); ++i)
        marks << QStringLiteral("?");
    return run(QStringLiteral("insert into %1 values(%2)").arg(QLatin1String(table), marks.join(u',')), values);
}

// A country's nationality as the game's nationality list writes it.
QString nationality(int countryCode)
{
    const vocab::Country *c = vocab::country(countryCode);
    for (const char *n : vocab::careerNationalities) {
        const QString text = QString::fromUtf8(n);
        if (c && unicase::equal(text, QString::fromUtf8(c->caption)))
            return text;
    }
    return {};
}

// Foreigners come mostly from the strong handball countries. Weights by
// country code 2..18; Spain (1) is never foreign.
constexpr int kForeignWeight[] = {
    0,  // 1 España
    10, // 2 Alemania
    10, // 3 Francia
    2,  // 4 Italia
    5,  // 5 Ucrania
    7,  // 6 Islandia
    9,  // 7 Dinamarca
    8,  // 8 Eslovenia
    9,  // 9 Suecia
    12, // 10 Croacia
    11, // 11 Rusia
    8,  // 12 Hungría
    5,  // 13 República Checa
    3,  // 14 Suiza
    1,  // 15 Grecia
    1,  // 16 Turquía
    4,  // 17 Portugal
    9,  // 18 Serbia-Montenegro
};
static_assert(std::size(kForeignWeight) == 18);

int foreignCountry(Dice &dice, int except)
{
    int total = 0;
    for (int code = 1; code <= int(std::size(kForeignWeight)); ++code)
        if (code != except)
            total += kForeignWeight[code - 1];
    int roll = dice.between(1, total);
    for (int code = 1; code <= int(std::size(kForeignWeight)); ++code) {
        if (code == except)
            continue;
        roll -= kForeignWeight[code - 1];
        if (roll <= 0)
            return code;
    }
    return vocab::SpainCode + 1;
}

// A player's first surname: the one a squad list shows him by.
QString firstSurname(const QString &surnames) { return surnames.section(u' ', 0, 0); }

class Generator {
public:
    Status fill();

private:
    Status writeClubs();
    Status writeCoaches();
    Status writePlayers();
    Status writeInjuries();
    Status writeLeague();
    Status writeSquadSlots();
    Status writeSettings();
    Status writeStadiums();
    Status writeBudgets();
    Status writeChannels();

    void buildClubs();
    void buildSquads();
    void addSquad(const Club &club, std::vector<int> positions);
    void addYouth();
    void addReleased();
    Player person(int clubId, int countryCode, int position);
    int shirtFor(int position, QSet<int> &used);
    int wageFor(int rating);
    void keepLeagueAverage(int clubId);
    double strength(int clubId) const;

    Dice m_dice{kSeed};
    std::vector<Club> m_clubs;
    std::vector<Player> m_players;
    QSet<QString> m_usedNames;
    QSet<QString> m_squadSurnames; // the first surnames of the squad being built
};

void Generator::buildClubs()
{
    for (const vocab::LeagueClub &c : vocab::leagueClubs)
        m_clubs.push_back({c.id, QString::fromUtf8(c.caption), vocab::SpainCode, clubs::leagueCategory(c.id), true,
                           QString()});
    int id = vocab::LastLeagueClubId;
    for (const clubs::Club &c : clubs::others())
        m_clubs.push_back({++id, QString::fromUtf8(c.name), c.country, c.category, false, QString::fromUtf8(c.town)});
}

// Two of every position, then extra field players for the rest of the squad.
std::vector<int> squadPositions(int size, Dice &dice)
{
    std::vector<int> positions;
    for (int p = 0; p < int(vocab::positions.size()); ++p)
        positions.insert(positions.end(), 2, p);
    while (int(positions.size()) < size)
        positions.push_back(dice.between(kGoalkeeper + 1, int(vocab::positions.size()) - 1));
    std::sort(positions.begin(), positions.end());
    return positions;
}

void Generator::buildSquads()
{
    for (const Club &club : m_clubs) {
        const int size = club.league ? m_dice.between(16, 18) : m_dice.between(14, 16);
        addSquad(club, squadPositions(size, m_dice));
        if (club.league)
            keepLeagueAverage(club.id);
    }
    addYouth();
    addReleased();
}

Player Generator::person(int clubId, int countryCode, int position)
{
    Player p{};
    p.club = clubId;
    p.position = position;
    p.nationality = nationality(countryCode);
    // Redraw a name already given: two players with the same name would be
    // told apart by nobody on the transfer screens. A surname already in the
    // squad is redrawn too, while the country's pool offers others.
    for (int attempt = 0; attempt < 40; ++attempt) {
        p.first = names::firstName(countryCode, m_dice);
        p.last = names::surnames(countryCode, m_dice);
        const bool sameName = m_usedNames.contains(p.first + u'|' + p.last);
        const bool sameSurname = m_squadSurnames.contains(firstSurname(p.last)) && attempt < 30;
        if (!sameName && !sameSurname)
            break;
    }
    m_usedNames.insert(p.first + u'|' + p.last);
    m_squadSurnames.insert(firstSurname(p.last));
    p.contractYears = m_dice.between(1, 5);
    p.injury = m_dice.chance(kInjuredPercent) ? m_dice.between(1, int(std::size(kInjuries))) : 0;
    return p;
}

int Generator::shirtFor(int position, QSet<int> &used)
{
    int shirt = 0;
    if (position == kGoalkeeper)
        for (int usual : {1, 12, 16, 13})
            if (!used.contains(usual)) {
                shirt = usual;
                break;
            }
    while (shirt == 0 || used.contains(shirt))
        shirt = used.size() < 30 ? m_dice.between(2, 35) : m_dice.between(2, 99);
    used.insert(shirt);
    return shirt;
}

int Generator::wageFor(int rating)
{
    const double step = double(rating - kLeagueMin) / double(kLeagueMax - kLeagueMin);
    const double wage = kWageAtWeakest * std::pow(kWageAtBest / kWageAtWeakest, step) * m_dice.between(90, 110) / 100.0;
    return int(std::lround(wage / 100.0)) * 100;
}

void Generator::addSquad(const Club &club, std::vector<int> positions)
{
    m_squadSurnames.clear();
    const int centre = (club.league ? kLeagueCentre : kOtherCentre)[club.category - 1] + m_dice.between(-2, 2);
    const int lo = club.league ? kLeagueMin : kOtherMin;
    const int hi = club.league ? kLeagueMax : kOtherMax;
    // Spanish clubs sign abroad; foreign clubs mostly keep their own.
    const int homegrown = club.league ? 80 : 88;
    // The stronger league clubs have a star or two.
    int stars = club.league ? std::max(0, 3 - club.category) : 0;
    QSet<int> shirts;
    const std::size_t first = m_players.size();
    for (int position : positions) {
        const int country = m_dice.chance(homegrown) ? club.country : foreignCountry(m_dice, club.country);
        Player p = person(club.id, country, position);
        p.age = 18 + m_dice.between(0, 9) + m_dice.between(0, 9);
        // One draw per statement: the order operands are evaluated in is the
        // compiler's choice, and the shipped file must not depend on it.
        const int spread = m_dice.between(-9, 9);
        p.rating = centre + spread + m_dice.between(-5, 5);
        p.shirt = shirtFor(position, shirts);
        m_players.push_back(p);
    }
    while (stars-- > 0) {
        Player &star = m_players[first + std::size_t(m_dice.between(2, int(positions.size()) - 1))];
        star.rating += m_dice.between(10, 18);
    }
    for (std::size_t i = first; i < m_players.size(); ++i)
        m_players[i].rating = std::clamp(m_players[i].rating, lo, hi);
}

// A league club's field players must stay within the goals a match should
// give; should a squad's draw fall outside, the whole squad is moved back in.
void Generator::keepLeagueAverage(int clubId)
{
    int sum = 0, count = 0;
    for (const Player &p : m_players)
        if (p.club == clubId && p.position != kGoalkeeper) {
            sum += p.rating;
            ++count;
        }
    if (count == 0)
        return;
    const int average = sum / count;
    const int shift = average < kLeagueFieldAverageMin   ? kLeagueFieldAverageMin + 2 - average
                      : average > kLeagueFieldAverageMax ? kLeagueFieldAverageMax - 2 - average
                                                         : 0;
    if (shift == 0)
        return;
    for (Player &p : m_players)
        if (p.club == clubId)
            p.rating = std::clamp(p.rating + shift, kLeagueMin, kLeagueMax);
}

void Generator::addYouth()
{
    m_squadSurnames.clear();
    std::vector<int> positions = squadPositions(15, m_dice);
    QSet<int> shirts;
    for (int position : positions) {
        const int country = m_dice.chance(85) ? vocab::SpainCode : foreignCountry(m_dice, vocab::SpainCode);
        Player p = person(vocab::YouthTeamId, country, position);
        p.age = m_dice.between(16, 19);
        p.rating = m_dice.between(70, 95);
        p.shirt = shirtFor(position, shirts);
        m_players.push_back(p);
    }
}

void Generator::addReleased()
{
    m_squadSurnames.clear();
    // One of each position, then a handful more of any.
    std::vector<int> positions;
    for (int p = 0; p < int(vocab::positions.size()); ++p)
        positions.push_back(p);
    while (positions.size() < 12)
        positions.push_back(m_dice.between(0, int(vocab::positions.size()) - 1));
    std::sort(positions.begin(), positions.end());
    QSet<int> shirts;
    for (int position : positions) {
        const int country = m_dice.chance(55) ? vocab::SpainCode : foreignCountry(m_dice, vocab::SpainCode);
        Player p = person(vocab::DismissedTeamId, country, position);
        p.age = m_dice.between(27, 36);
        p.rating = m_dice.between(68, 100);
        p.shirt = shirtFor(position, shirts);
        m_players.push_back(p);
    }
}

Status Generator::writeClubs()
{
    for (const Club &c : m_clubs)
        if (Status s = insert("equipos", {c.id, c.name, c.country, c.category}); !s)
            return s;
    if (Status s = insert("equipos", {vocab::YouthTeamId, QString::fromUtf8(kYouthTeam), kNoCountry, kOutsideCategory});
        !s)
        return s;
    return insert("equipos",
                  {vocab::DismissedTeamId, QString::fromUtf8(kReleasedTeam), kNoCountry, kOutsideCategory});
}

Status Generator::writeCoaches()
{
    for (const Club &c : m_clubs) {
        if (!c.league)
            continue;
        const QString first = names::firstName(vocab::SpainCode, m_dice);
        const QString last = names::surnames(vocab::SpainCode, m_dice);
        const int score = c.category == 1 ? m_dice.between(7, 9) : m_dice.between(3, 8);
        // A braced list is evaluated left to right, so the draws keep their order.
        const QVariantList row{c.id, first, last, m_dice.between(5, 9), m_dice.between(4, 9), score};
        if (Status s = insert("entrenadores", row); !s)
            return s;
    }
    return {};
}

Status Generator::writePlayers()
{
    int id = 0;
    for (Player &p : m_players) {
        p.wage = wageFor(p.rating);
        p.releaseClause = p.wage * m_dice.between(30, 100) / 10;
        const QVariantList row{++id, p.club, p.first, p.last, p.age,
                               QString::fromUtf8(vocab::positions[std::size_t(p.position)].text), p.rating, p.shirt,
                               p.nationality, p.wage, p.releaseClause, p.injury,
                               0, 0, 0, 0, p.contractYears};
        if (Status s = insert("jugadores", row); !s)
            return s;
    }
    return {};
}

Status Generator::writeInjuries()
{
    if (Status s = insert("lesiones", {0, QString::fromUtf8(kNoInjury)}); !s)
        return s;
    int code = 0;
    for (const char *name : kInjuries)
        if (Status s = insert("lesiones", {++code, QString::fromUtf8(name)}); !s)
            return s;
    return {};
}

// A club's strength: the average rating of its best seven, the side it
// fields.
double Generator::strength(int clubId) const
{
    std::vector<int> ratings;
    for (const Player &p : m_players)
        if (p.club == clubId)
            ratings.push_back(p.rating);
    std::sort(ratings.rbegin(), ratings.rend());
    const std::size_t n = std::min<std::size_t>(7, ratings.size());
    double sum = 0;
    for (std::size_t i = 0; i < n; ++i)
        sum += ratings[i];
    return n ? sum / double(n) : 0.0;
}

// Last season's places are the draw numbers of the fixture list, 16 for the
// champion. Stronger clubs tend to have finished higher: each club's strength
// plus a draw of luck orders them. Nothing has been played yet, so the
// current place is the same.
Status Generator::writeLeague()
{
    const int teams = int(vocab::leagueClubs.size());
    std::vector<std::pair<double, int>> season; // (strength and luck, club)
    for (int team = 1; team <= teams; ++team) {
        const int luck = m_dice.between(-kSeasonLuck, kSeasonLuck);
        season.push_back({strength(team) + luck, team});
    }
    // Weakest first; a tie goes to the lower club id, so the order is fixed.
    std::sort(season.begin(), season.end(), [](const auto &a, const auto &b) {
        return a.first != b.first ? a.first < b.first : a.second > b.second;
    });
    std::vector<int> places(std::size_t(teams), 0);
    for (int rank = 0; rank < teams; ++rank)
        places[std::size_t(season[std::size_t(rank)].second - 1)] = rank + 1;
    for (int team = 1; team <= teams; ++team) {
        const int place = places[std::size_t(team - 1)];
        if (Status s = run(QStringLiteral("insert into asobal (teams, puesto_anterior, Puesto_Actual, "
                                          "[Partidos_ Ganados], Partidos_Empatados, Partidos_Perdidos, "
                                          "Goles_Favor, Goles_Contra, Puntos) values(?,?,?,?,?,?,?,?,?)"),
                           {team, place, place, 0, 0, 0, 0, 0, 0});
            !s)
            return s;
    }

    // The circle method: draw number 16 stays put while the others turn. The
    // fixed number alternates home and away; in the other pairs the upper
    // side plays at home on even boards, which leaves every number seven or
    // eight home matches in each half and few runs of two.
    const int fixturesPerRound = teams / 2;
    for (int half = 0; half < 2; ++half) {
        for (int r = 0; r < kRounds; ++r) {
            const int round = half * kRounds + r + 1;
            const QDate date = kFirstMatchday.addDays(7 * (round - 1) + (half ? kChristmasBreakDays : 0));
            std::vector<int> circle;
            for (int i = 0; i < teams - 1; ++i)
                circle.push_back((i + r) % (teams - 1) + 1);
            circle.push_back(teams);
            for (int f = 0; f < fixturesPerRound; ++f) {
                int home = circle[std::size_t(f)], away = circle[std::size_t(teams - 1 - f)];
                const bool upperAtHome = f == 0 ? r % 2 == 0 : f % 2 == 0;
                if (!upperAtHome)
                    std::swap(home, away);
                if (half == 1)
                    std::swap(home, away);
                const int key = kFixtureKeyBase + (round - 1) * fixturesPerRound + f + 1;
                if (Status s = insert("liga_asobal", {key, round, date.toString(Qt::ISODate), home, away, 0, 0}); !s)
                    return s;
            }
        }
    }
    return {};
}

Status Generator::writeSquadSlots()
{
    // `orden` numbers the slots 1..14, so every read can take them in slot order.
    int orden = 0;
    for (const char *slot : vocab::squadSlots)
        if (Status s = insert("miequipo", {QString::fromUtf8(slot), 0, 0, QString::fromUtf8(slot), kBlank, 0, kBlank,
                                           ++orden});
            !s)
            return s;
    return {};
}

Status Generator::writeSettings()
{
    using vocab::Setting;
    const std::pair<Setting, int> settings[] = {{Setting::TicketPrice, kOpeningTicketPrice},
                                                {Setting::BoardPrice, kOpeningBoardPrice},
                                                {Setting::DefenceCode, kOpeningSystemCode},
                                                {Setting::AttackCode, kOpeningSystemCode}};
    for (const auto &[setting, value] : settings)
        if (Status s = insert("entradas", {int(setting), value}); !s)
            return s;
    return insert("datos_jugador", {0, kBlank, kBlank, vocab::leagueClubs[0].id,
                                    QString::fromUtf8(vocab::leagueClubs[0].caption)});
}

// Better clubs have bigger and better equipped halls; the modest league
// clubs lack the shop, the cafeteria or the car park, so works are worth it.
Status Generator::writeStadiums()
{
    using Ranges = std::array<std::pair<int, int>, 4>; // by category 1..4
    using Chances = std::array<int, 4>;                // percent, by category 1..4
    const auto draw = [this](const Ranges &ranges, int category) {
        const auto [lo, hi] = ranges[std::size_t(category - 1)];
        return m_dice.between(lo, hi);
    };
    const auto has = [this](const Chances &chances, int category) {
        return m_dice.chance(chances[std::size_t(category - 1)]) ? 1 : 0;
    };
    for (const Club &c : m_clubs) {
        const QString name = c.league ? clubs::leagueStadium(c.id) : clubs::stadiumName(c.country, c.town, m_dice);
        const int k = c.category;
        const int seats = c.league ? 50 * draw({{{140, 240}, {90, 150}, {70, 110}, {kLeagueHallMinSeats / 50, 80}}}, k)
                                   : 50 * draw({{{140, 240}, {90, 150}, {60, 100}, {30, 64}}}, k);
        const int lights = draw({{{2, 3}, {1, 3}, {0, 2}, {0, 1}}}, k);
        const int boards = draw({{{3, 3}, {2, 3}, {1, 2}, {1, 1}}}, k);
        const int heating = has({100, 100, 50, 20}, k);
        const int gates = draw({{{3, 3}, {2, 3}, {1, 2}, {1, 1}}}, k);
        const int infirmary = draw({{{2, 3}, {1, 3}, {0, 2}, {0, 1}}}, k);
        const int shop = has({100, 60, 0, 0}, k);
        const int toilets = draw({{{3, 3}, {2, 3}, {1, 2}, {1, 1}}}, k);
        const int cafeteria = has({100, 70, 30, 0}, k);
        const int parking = has({100, 50, 20, 0}, k);
        if (Status s = insert("estadios", {c.id, name, seats, lights, boards, heating, gates, infirmary, shop, toilets,
                                           cafeteria, parking});
            !s)
            return s;
    }
    return {};
}

Status Generator::writeBudgets()
{
    constexpr int step = 10000;
    for (const Club &c : m_clubs) {
        if (!c.league)
            continue;
        qint64 wages = 0;
        for (const Player &p : m_players)
            if (p.club == c.id)
                wages += p.wage;
        const int k = c.category;
        const qint64 wanted = qint64(step) * (k == 1 ? m_dice.between(400, 700)
                                              : k == 2 ? m_dice.between(220, 350)
                                              : k == 3 ? m_dice.between(140, 220)
                                                       : m_dice.between(80, 150));
        const qint64 floor = wages + kBudgetMarginOverWages + qint64(step) * m_dice.between(5, 25);
        const qint64 budget = (std::max(wanted, floor) + step - 1) / step * step;
        if (Status s = insert("infoteams", {c.id, budget}); !s)
            return s;
    }
    return {};
}

Status Generator::writeChannels()
{
    int id = 0;
    for (const char *name : kChannels)
        if (Status s = insert("televisiones", {++id, QString::fromUtf8(name)}); !s)
            return s;
    return {};
}

Status Generator::fill()
{
    buildClubs();
    if (int(m_clubs.size()) != vocab::LastOtherClubId)
        return Status::failure(
            QStringLiteral("%1 clubes en lugar de %2").arg(m_clubs.size()).arg(vocab::LastOtherClubId));
    buildSquads();
    for (Status (Generator::*step)() : {&Generator::writeClubs, &Generator::writeCoaches, &Generator::writePlayers,
                                       &Generator::writeInjuries, &Generator::writeLeague, &Generator::writeSquadSlots,
                                       &Generator::writeSettings, &Generator::writeStadiums, &Generator::writeBudgets,
                                       &Generator::writeChannels})
        if (Status s = (this->*step)(); !s)
            return s;
    return {};
}

} // namespace

Status fill()
{
    Generator generator;
    return generator.fill();
}

} // namespace content
