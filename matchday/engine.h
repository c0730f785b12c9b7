#pragma once

#include "draws.h"
#include "outcome.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

// The user's match, attack by attack, as plain C++. The match screen shows
// what it returns; the season driver plays a whole match with it. Everything
// the match needs is read from the database once, before kick-off: nothing
// writes the squad or the rival's line-up while a match is played, and the
// engine itself writes nothing.
namespace matchday {

inline constexpr int SquadRows = 14;
inline constexpr int CourtRows = 7;   // row 0 keeps goal, rows 1..6 shoot
inline constexpr int HalfTimeMinute = 30;
inline constexpr int FullTimeMinute = 60;
inline constexpr int ShotScale = 155; // a rating r scores with chance r/155
inline constexpr int Home = 0, Away = 1;

// One row of the line-up panel, as its four captions.
struct LineupRow {
    QString name;     // Nombre, a blank, Apellidos
    QString position; // shown only
    QString rating;   // Media; read back as a whole number when he shoots
    QString goals = QStringLiteral("0/0"); // goals "/" shots in this match
};

struct RivalPlayer {
    int id = 0;
    QString name;
    int rating = 0;
};

// What a line of the commentary is drawn in.
enum class LineColour { User, Rival, Whistle, Tactic };

struct Line {
    QString text;
    LineColour colour = LineColour::User;
};

struct MatchSetup {
    QString home;
    QString away;
    bool userAtHome = true;
    std::array<LineupRow, SquadRows> rows; // slot order
    // The rival's field players whose ids lie within the players' ids, each
    // once; an empty list plays no rival attack.
    std::vector<RivalPlayer> rivalShooters;
    QString rivalKeeper; // empty when the rival line-up has no goalkeeper
};

// The week's sides by the header's names; the user's side is the one whose
// name equals the career's club name, ignoring case.
Outcome<MatchSetup> readSetup(const QString &home, const QString &away);

enum class Whistle { None, HalfTime, FullTime };

// The word a whistle's line gives it: "Descanso", "Final"; empty for none.
QString whistleWord(Whistle w);

// What one call did.
struct Step {
    Whistle whistle = Whistle::None;
    bool attack = false;          // an attack was resolved (counts changed)
    int side = -1;                // the attacking side, Home or Away; -1 without an attack
    int code = -1;                // its outcome code 0..5; -1 for none
    bool goal = false;            // the attack scored: `side` has one goal more
    std::optional<Line> line;     // the commentary line, newest on top
};

class MatchEngine {
public:
    // `draws` null: the program's generator. The draws object must outlive the engine.
    explicit MatchEngine(MatchSetup setup, Draws *draws = nullptr);
    static Outcome<MatchEngine> fromDatabase(const QString &home, const QString &away, Draws *draws = nullptr);

    // One call of the match: a side and a shooter are drawn, the clock may
    // move, then a whistle or one attack. After the final whistle it does nothing.
    Step step();

    // A substitution: court row `court` (0..6) and bench row `bench` (7..13)
    // exchange their four captions as they stand now.
    void exchange(int court, int bench);

    const MatchSetup &setup() const { return m_setup; }
    const LineupRow &row(int i) const { return m_rows.at(std::size_t(i)); }
    int userSide() const { return m_setup.userAtHome ? Home : Away; }
    int rivalSide() const { return 1 - userSide(); }

    int minute() const { return m_minute; }   // 31 right after half time
    int clock() const { return m_clock; }     // the minute the scoreboard shows
    bool halfTimeDone() const { return m_halfTimeDone; }
    bool over() const { return m_over; }

    int score(int side) const { return m_score.at(std::size_t(side)); }
    int shots(int side) const { return m_shots.at(std::size_t(side)); }
    int possession(int side) const { return m_possession.at(std::size_t(side)); }
    int attacks(int side) const { return m_attacks.at(std::size_t(side)); }
    QString goalsText(int side) const; // goals "/" shots

    // The line a change of defence system writes into the commentary.
    static Line tacticLine(int minute, const QString &clubName, const QString &system);

private:
    Draws &draws();
    Line outcomeLine(bool user, int code, const QString &shooter) const;
    void addShot(QString &caption, bool goal);

    MatchSetup m_setup;
    std::array<LineupRow, SquadRows> m_rows;
    Draws *m_draws = nullptr;
    int m_minute = 0;
    int m_clock = 0;
    bool m_halfTimeDone = false;
    bool m_over = false;
    std::array<int, 2> m_score{};
    std::array<int, 2> m_shots{};
    std::array<int, 2> m_possession{};
    std::array<int, 2> m_attacks{};
    int m_totalAttacks = 0;
};

struct FinalScore {
    int home = 0;
    int away = 0;
};

// Plays the match to its final whistle, through half time.
FinalScore playWholeMatch(MatchEngine &engine);
Outcome<FinalScore> playWholeMatch(const QString &home, const QString &away, Draws *draws = nullptr);

} // namespace matchday
