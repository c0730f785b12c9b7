/*
 * Simulates a handball match one event at a time. readSetup gathers the user's squad rows and the
 * rival's shooters and keeper from the database. MatchEngine then keeps the clock, and per side
 * the score, shots, attacks and possession, plus the goals/shots caption of each of the user's
 * rows. Each step draws the attacking side and shooter, may advance the minute, and then either
 * blows the half-time or full-time whistle or settles a shot with its commentary line.
 */
#include "engine.h"

#include "gamedb.h"
#include "numbers.h"
#include "randomdraws.h"
#include "unicase.h"

#include <map>

namespace matchday {

namespace {

// The commentary phrases, by outcome code.
const QString kGoal = QStringLiteral("Gol de ");
// The outcome codes used by step are 0 goal, 1 save, 2 miss, 3 keeper stop, 4 7-m goal and 5 7-m
// stop.
const QString kSave = QStringLiteral("Parada de ");
const QString kMiss = QStringLiteral("Lanzamiento fallado por ");
const QString kKeeperStops = QStringLiteral(" para el Lanzamiento de ");
const QString kSevenGoal = QStringLiteral("Gol de 7m. de ");
const QString kKeeperStopsSeven = QStringLiteral(" para 7m de ");
// The user's 7-m lines are padded so, the rival's are not.
const QString kSevenPadding = QString(15, u' ');

QString fullName(const QSqlRecord &r)
{
    return r.value("Nombre").toString() + u' ' + r.value("Apellidos").toString();
}

Outcome<std::array<LineupRow, SquadRows>> readSquad()
{
    auto rows = db::select(QStringLiteral("select Nombre, Apellidos, Posicion, Media from miequipo order by orden"));
    if (!rows)
        return Outcome<std::array<LineupRow, SquadRows>>::failure(rows.error());
    std::array<LineupRow, SquadRows> out;
    // A short table leaves the rest of the panel empty; no row shoots from it.
    for (int i = 0; i < SquadRows && i < rows.value().count(); ++i) {
        const QSqlRecord &r = rows.value().at(i);
        // The rating stays as text here; step reads it with wholeNumber, so a non-numeric rating
        // shoots as 0.
        out[std::size_t(i)] = {fullName(r), r.value("Posicion").toString(), r.value("Media").toString(), {}};
        out[std::size_t(i)].goals = QStringLiteral("0/0");
    }
    return out;
}

// Every field player of the rival whose id names a player; an id held by two
// rows names no one, as a lookup by id needs exactly one row.
Outcome<std::vector<RivalPlayer>> readRivalShooters()
{
    // The jugadores count bounds the ids taken from jugar: with 20 players, only ids 1 to 20 can
    // shoot.
    auto count = db::scalar(QStringLiteral("select count(*) from jugadores"));
    if (!count)
        return Outcome<std::vector<RivalPlayer>>::failure(count.error());
    auto rows = db::select(QStringLiteral("select idjugador, Nombre, Apellidos, Media from jugar "
                                          "where Posicion <> 'portero' collate UNICASE "
                                          "and idjugador between 1 and ? order by idjugador, rowid"),
                           {count.value().toLongLong()});
    if (!rows)
        return Outcome<std::vector<RivalPlayer>>::failure(rows.error());
    std::map<int, int> seen;
    // Ids are counted first so that a repeated id is dropped entirely: ids 3, 3 and 7 leave only
    // 7.
    for (const QSqlRecord &r : rows.value())
        ++seen[r.value("idjugador").toInt()];
    std::vector<RivalPlayer> out;
    for (const QSqlRecord &r : rows.value()) {
        const int id = r.value("idjugador").toInt();
        if (seen[id] == 1)
            out.push_back({id, fullName(r), r.value("Media").toInt()});
    }
    return out;
}

// Non-numeric or empty text gives 0, as QString::toInt does.
int wholeNumber(const QString &text) { return text.trimmed().toInt(); }

} // namespace

Outcome<MatchSetup> readSetup(const QString &home, const QString &away)
{
    MatchSetup setup;
    setup.home = home;
    setup.away = away;
    auto club = db::scalar(QStringLiteral("select NombreEquipo from datos_jugador"));
    if (!club)
        return Outcome<MatchSetup>::failure(club.error());
    setup.userAtHome = unicase::equal(home, club.value().toString());
    auto squad = readSquad();
    if (!squad)
        return Outcome<MatchSetup>::failure(squad.error());
    setup.rows = squad.value();
    auto shooters = readRivalShooters();
    if (!shooters)
        return Outcome<MatchSetup>::failure(shooters.error());
    setup.rivalShooters = shooters.value();
    auto keeper = db::select(QStringLiteral("select Nombre, Apellidos from jugar "
                                            "where Posicion = 'portero' collate UNICASE order by rowid limit 1"));
    if (!keeper)
        return Outcome<MatchSetup>::failure(keeper.error());
    // With no keeper row, the rival keeper's name stays empty.
    if (!keeper.value().isEmpty())
        setup.rivalKeeper = fullName(keeper.value().at(0));
    return setup;
}

// m_rows starts from the setup's rows; exchange reorders m_rows only.
MatchEngine::MatchEngine(MatchSetup setup, Draws *draws)
    : m_setup(std::move(setup)), m_rows(m_setup.rows), m_draws(draws)
{
}

Outcome<MatchEngine> MatchEngine::fromDatabase(const QString &home, const QString &away, Draws *draws)
{
    auto setup = readSetup(home, away);
    if (!setup)
        return Outcome<MatchEngine>::failure(setup.error());
    return MatchEngine(std::move(setup).value(), draws);
}

Draws &MatchEngine::draws()
{
    // One generator is shared by every engine built without its own Draws.
    static RandomDraws program;
    return m_draws ? *m_draws : program;
}

QString whistleWord(Whistle w)
{
    switch (w) {
    case Whistle::HalfTime: return QStringLiteral("Descanso");
    case Whistle::FullTime: return QStringLiteral("Final");
    case Whistle::None: break;
    }
    return QString();
}

Step MatchEngine::step()
{
    Step result;
    if (m_over)
        return result;

    // Draws come in a fixed order that a test script must follow: side, shooter, clock, then the
    // shot and its outcome. The first two are spent even on a whistle step.
    const bool user = draws().uniform(2) == 1;
    QString shooter;
    int rating = 0;
    int slot = 0;
    bool canShoot = true;
    if (user) {
        // The draw runs 1 to 6, so row 0, named as keeper in the commentary, never shoots.
        slot = draws().uniform(6);
        shooter = m_rows[std::size_t(slot)].name;
        rating = wholeNumber(m_rows[std::size_t(slot)].rating);
    } else if (m_setup.rivalShooters.empty()) {
        // With no rival field player, the clock still runs and whistles still come, but no attack
        // is played.
        canShoot = false;
    } else {
        const RivalPlayer &p = m_setup.rivalShooters[std::size_t(draws().uniform(int(m_setup.rivalShooters.size())) - 1)];
        shooter = p.name;
        rating = p.rating;
    }

    // Two draws in three advance the minute; a 1 keeps it, so several attacks can share a minute.
    if (draws().uniform(3) != 1)
        m_clock = ++m_minute;

    if (m_minute == HalfTimeMinute || m_minute == FullTimeMinute) {
        const bool final = m_minute == FullTimeMinute;
        result.whistle = final ? Whistle::FullTime : Whistle::HalfTime;
        const QString text = QStringLiteral("(%1)-> %2 :%3-%4")
                                 .arg(m_minute)
                                 .arg(whistleWord(result.whistle))
                                 .arg(m_score[Home])
                                 .arg(m_score[Away]);
        result.line = Line{text, LineColour::Whistle};
        if (final) {
            m_over = true;
        } else {
            m_halfTimeDone = true;
            // Moving past the half-time minute stops a later step that does not advance the clock
            // from whistling half time again.
            m_minute = HalfTimeMinute + 1;
        }
        return result;
    }
    if (!canShoot)
        return result;

    int code = -1;
    // A shot scores when the draw is at most the rating, so the chance is rating out of ShotScale.
    const bool goal = rating >= draws().uniform(ShotScale);
    if (goal) {
        code = draws().uniform(2) == 1 ? 0 : 4;
    } else {
        // A miss draws one of five; -1 is a miss with no commentary line.
        static constexpr int kMissCodes[] = {1, 2, 3, -1, 5};
        code = kMissCodes[draws().uniform(5) - 1];
    }

    const int side = user ? userSide() : rivalSide();
    ++m_shots[std::size_t(side)];
    if (goal)
        ++m_score[std::size_t(side)];
    if (user)
        addShot(m_rows[std::size_t(slot)].goals, goal);

    ++m_totalAttacks;
    const int attacks = ++m_attacks[std::size_t(side)];
    result.attack = true;
    result.side = side;
    result.code = code;
    result.goal = goal;
    if (code >= 0)
        result.line = outcomeLine(user, code, shooter);
    // Possession is each side's share of all attacks, and the other side takes the rest so the two
    // sum to 100: 3 of 4 attacks give 75 and 25.
    const int share = int(divRoundEven(100 * qint64(attacks), m_totalAttacks));
    m_possession[std::size_t(side)] = share;
    m_possession[std::size_t(1 - side)] = 100 - share;
    return result;
}

Line MatchEngine::outcomeLine(bool user, int code, const QString &shooter) const
{
    // The keeper named is the rival's when the user shoots, and otherwise the user's row 0.
    const QString keeper = user ? m_setup.rivalKeeper : m_rows[0].name;
    QString text;
    switch (code) {
    case 0: text = kGoal + shooter; break;
    // A save in a rival attack names the rival's own shooter.
    case 1: text = kSave + (user ? keeper : shooter); break;
    case 2: text = kMiss + shooter; break;
    case 3: text = keeper + kKeeperStops + shooter; break;
    case 4: text = kSevenGoal + shooter; break;
    case 5: text = keeper + kKeeperStopsSeven + shooter; break;
    }
    if (user && (code == 4 || code == 5))
        text += kSevenPadding;
    // Lines are prefixed with the minute and coloured by whose attack it was.
    return {QStringLiteral("(%1)->").arg(m_minute) + text, user ? LineColour::User : LineColour::Rival};
}

void MatchEngine::addShot(QString &caption, bool goal)
{
    // Missing parts count as 0. On a goal "2/5" becomes "3/6", and on a miss it becomes "2/6".
    const QStringList parts = caption.split(u'/');
    int goals = wholeNumber(parts.value(0));
    int shots = wholeNumber(parts.value(1));
    caption = QStringLiteral("%1/%2").arg(goals + (goal ? 1 : 0)).arg(shots + 1);
}

void MatchEngine::exchange(int court, int bench)
{
    // Only a court row paired with a bench row swaps, and anything else is ignored. The whole row
    // moves, its goals caption with it.
    if (court < 0 || court >= CourtRows || bench < CourtRows || bench >= SquadRows)
        return;
    std::swap(m_rows[std::size_t(court)], m_rows[std::size_t(bench)]);
}

QString MatchEngine::goalsText(int side) const
{
    return QStringLiteral("%1/%2").arg(score(side)).arg(shots(side));
}

Line MatchEngine::tacticLine(int minute, const QString &clubName, const QString &system)
{
    return {QStringLiteral("(%1)-> El %2 Cambia la Táctica a %3").arg(minute).arg(clubName, system), LineColour::Tactic};
}

FinalScore playWholeMatch(MatchEngine &engine)
{
    // Each step's lines are dropped; only the final score is kept.
    while (!engine.over())
        engine.step();
    return {engine.score(Home), engine.score(Away)};
}

Outcome<FinalScore> playWholeMatch(const QString &home, const QString &away, Draws *draws)
{
    // A failed database read comes back as the failure, and no step is played.
    auto engine = MatchEngine::fromDatabase(home, away, draws);
    if (!engine)
        return Outcome<FinalScore>::failure(engine.error());
    MatchEngine e = std::move(engine).value();
    return playWholeMatch(e);
}

} // namespace matchday
