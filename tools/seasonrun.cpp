#include "seasonrun.h"

#include "bids.h"
#include "contract.h"
#include "attendance.h"
#include "engine.h"
#include "gamedb.h"
#include "invariants.h"
#include "newcareer.h"
#include "offer.h"
#include "orders.h"
#include "preseason.h"
#include "random.h"
#include "reset.h"
#include "result.h"
#include "rollover.h"
#include "schema.h"
#include "season.h"
#include "standings.h"
#include "vocab.h"
#include "week.h"
#include "weeklyturn.h"
#include "works.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace {

const QString ProgressFile = QStringLiteral("driver.progress");
const QString ReportFile = QStringLiteral("driver.report");
constexpr int FirstFriendlyOpponent = 17; // slot k meets club 16 + k, never a league club

using Unit = SeasonRun::Unit;

// A week's steps are the units from its start to its match, in order.
constexpr int FirstWeekUnit = int(Unit::WeekStart);
constexpr int LastWeekStep = int(Unit::Match) - FirstWeekUnit;
int stepOf(Unit unit) { return int(unit) - FirstWeekUnit; }
Unit unitOf(int step) { return Unit(step + FirstWeekUnit); }

// The player's orders: a works order in the second week of every season and
// a bid every fourth week.
constexpr int WorksOrderWeek = 2;
constexpr int BidEvery = 4;
constexpr int BidYears = 2;

// Every unit draws from a sequence of its own, so a unit run again after a
// kill draws what it drew the first time.
quint64 mix(quint64 x)
{
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// Replaces a file whole, so a kill leaves the old one or the new one.
bool writeWhole(const QString &path, const QByteArray &text)
{
    const QString temporary = path + QStringLiteral(".nuevo");
    QFile f(temporary);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text) != text.size())
        return false;
    f.close();
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(temporary).toStdString(), QFile::encodeName(path).toStdString(), ec);
    return !ec;
}

QString readWhole(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

struct SeasonRun::WeekContext {
    int week = 0;
    career::week::Fixture fixture;
    QString home, away;
};

QString SeasonRun::unitName(Unit unit)
{
    static const char *const names[] = {"carrera", "amistoso", "temporada", "semana",     "alineacion",
                                        "ofertas", "obras",    "tienda",    "puja",       "television",
                                        "ordenes", "plantilla", "partido",  "fin"};
    return QString::fromLatin1(names[int(unit)]);
}

QStringList SeasonRun::unitNames()
{
    QStringList names;
    for (int u = 0; u <= int(Unit::Rollover); ++u)
        names << unitName(Unit(u));
    return names;
}

SeasonRun::SeasonRun(DriverOptions options, QTextStream &out, QTextStream &err)
    : m_options(std::move(options)), m_out(out), m_err(err), m_messages(m_options.acceptBids)
{
}

SeasonRun::Exit SeasonRun::fail(const QString &what)
{
    m_err << "Fallo en la temporada " << m_place.seasonsDone + 1 << ", semana " << m_place.week << ": " << what
          << Qt::endl;
    return m_broken ? RuleBroken : DatabaseFailure;
}

int SeasonRun::friendliesThisSeason() const
{
    const QList<int> &f = m_options.friendlies;
    return f.isEmpty() ? 0 : f.at(std::min<qsizetype>(m_place.seasonsDone, f.size() - 1));
}

void SeasonRun::enter(Unit unit, int week, int step)
{
    m_unit = unit;
    quint64 h = mix(m_options.seed);
    for (quint64 part : {quint64(m_place.seasonsDone), quint64(week), quint64(unit), quint64(step)})
        h = mix(h ^ part);
    rnd::seed(h);
}

// --- the progress file ---------------------------------------------------------

void SeasonRun::loadProgress()
{
    const QString text = readWhole(QDir(m_options.work).filePath(ProgressFile));
    Place p;
    for (const QString &line : text.split(u'\n', Qt::SkipEmptyParts)) {
        const QString key = line.section(u'=', 0, 0), value = line.section(u'=', 1);
        const int n = value.toInt();
        if (key == QLatin1String("temporadas"))
            p.seasonsDone = n;
        else if (key == QLatin1String("carrera"))
            p.careerStarted = n != 0;
        else if (key == QLatin1String("planificada"))
            p.planned = n != 0;
        else if (key == QLatin1String("semana"))
            p.week = n;
        else if (key == QLatin1String("paso"))
            p.step = n;
        else if (key == QLatin1String("mensajes"))
            p.messages = n;
        else if (key == QLatin1String("preguntas"))
            p.questions = n;
        else if (key == QLatin1String("pujas"))
            p.bids = n;
        else if (key == QLatin1String("televisados"))
            p.televised = n;
        else if (key == QLatin1String("rechazadas"))
            p.refusedOrders = n;
    }
    m_place = p;
    m_messages.messages = p.messages;
    m_messages.questions = p.questions;
    m_messages.bidsAnswered = p.bids;
    m_messages.televisedMatches = p.televised;
}

void SeasonRun::saveProgress()
{
    if (m_options.checkOnly || !m_options.keepProgress)
        return;
    m_place.messages = m_messages.messages;
    m_place.questions = m_messages.questions;
    m_place.bids = m_messages.bidsAnswered;
    m_place.televised = m_messages.televisedMatches;
    const Place &p = m_place;
    const QString text = QStringLiteral("temporadas=%1\ncarrera=%2\nplanificada=%3\nsemana=%4\npaso=%5\nmensajes=%6\n"
                                        "preguntas=%7\npujas=%8\ntelevisados=%9\nrechazadas=%10\n")
                             .arg(p.seasonsDone)
                             .arg(p.careerStarted ? 1 : 0)
                             .arg(p.planned ? 1 : 0)
                             .arg(p.week)
                             .arg(p.step)
                             .arg(p.messages)
                             .arg(p.questions)
                             .arg(p.bids)
                             .arg(p.televised)
                             .arg(p.refusedOrders);
    if (!writeWhole(QDir(m_options.work).filePath(ProgressFile), text.toUtf8()))
        m_err << "Aviso: no se ha podido guardar el progreso en " << m_options.work << Qt::endl;
}

// --- setting up and finding the place --------------------------------------------

Status SeasonRun::setUp()
{
    QDir().mkpath(m_options.work);
    db::setProgramFolder(m_options.work);
    if (!m_options.resume) {
        // The driver's own copy: the player's career file is never touched.
        if (!db::replaceWithCopy(m_options.pristine, db::careerFile())
            || !db::replaceWithCopy(m_options.pristine, db::pristineFile()))
            return Status::failure(QStringLiteral("no se puede copiar %1").arg(m_options.pristine));
        QFile::remove(QDir(m_options.work).filePath(ReportFile));
        m_place = {};
        saveProgress();
    }
    if (Status s = db::open(); !s)
        return s;
    if (onOpened)
        onOpened();
    if (m_options.resume) {
        loadProgress();
        return locate();
    }
    return {};
}

// The progress file names the last unit known done; the unit after it may
// have committed just before the kill. Every unit either leaves a mark the
// driver looks for before running it again, or gives the same database when
// run twice, so carrying on after the file's unit is always right.
Status SeasonRun::locate()
{
    if (!m_place.careerStarted || !m_place.planned)
        return {}; // the career's start and the season's plan redo what is missing
    auto state = db::select(QStringLiteral("select (select count(*) from calendario), (select jornada from datos_jugador)"));
    if (!state)
        return Status::from(state);
    const int calendar = state.value().value(0, 0).toInt();
    const int week = state.value().value(0, 1).toInt();
    if (calendar == 0 && week == 0)
        return {}; // the season's end committed; run() finishes its report
    if (week == m_place.week + 1) {
        m_place.week = week; // the week's start committed
        m_place.step = stepOf(Unit::WeekStart);
    } else if (week != m_place.week) {
        return Status::failure(QStringLiteral("la carrera está en la semana %1 y el progreso dice %2")
                                   .arg(week)
                                   .arg(m_place.week));
    }
    return {};
}

// --- the season's plan --------------------------------------------------------------

Status SeasonRun::planSeason()
{
    // Each friendly is a unit of its own, as on the pre-season screen; one
    // already there was added before a kill.
    const int friendlies = friendliesThisSeason();
    for (int slot = 1; slot <= friendlies; ++slot) {
        auto there = db::count(QStringLiteral("select idpartido from pretemporada where idpartido=?"), {slot});
        if (!there)
            return Status::from(there);
        if (there.value() > 0)
            continue;
        enter(Unit::Friendly, 0, slot);
        if (Status s = career::preseason::addFriendly(slot, FirstFriendlyOpponent + slot - 1, m_options.club); !s)
            return s;
        if (m_options.checkUnits && !checkedAt())
            return Status::failure(QStringLiteral("regla rota tras un amistoso"));
    }
    enter(Unit::SeasonStart, 0, 0);
    if (Status s = Status::from(career::season::start(m_options.club)); !s)
        return s;
    m_place.planned = true;
    m_place.week = 0;
    m_place.step = LastWeekStep;
    saveProgress();
    return {};
}

// --- one week ----------------------------------------------------------------------

Status SeasonRun::pickSquad()
{
    // A fixed rule: each court place takes the best fit player of its
    // position, the bench the best of the rest; injured players last, ties
    // to the lower id. Run twice on one database it writes the same squad.
    auto players = db::select(QStringLiteral("select idjugador, Nombre, Apellidos, Media, Posicion from jugadores "
                                             "where idequipo=? order by Lesiones<>0, Media desc, idjugador"),
                              {m_options.club});
    if (!players)
        return Status::from(players);
    std::vector<bool> used(size_t(players.value().count()), false);
    return db::inUnit([&]() -> Status {
        for (std::size_t slot = 0; slot < vocab::squadSlots.size(); ++slot) {
            const QString key = QString::fromLatin1(vocab::squadSlots[slot]);
            const QString position = slot < vocab::positions.size() ? QString::fromUtf8(vocab::positions[slot].text)
                                                                    : QString();
            int pick = -1;
            for (int i = 0; i < players.value().count() && pick < 0; ++i)
                if (!used[size_t(i)] && (position.isEmpty() || players.value().value(i, 4).toString() == position))
                    pick = i;
            Outcome<int> r = 0;
            if (pick < 0) {
                r = db::exec(QStringLiteral("update miequipo set idequipo=0, idjugador=0, Nombre=?, Apellidos='', "
                                            "Media=0, Posicion='' where Pos_Partido=?"),
                             {key, key});
            } else {
                used[size_t(pick)] = true;
                const QSqlRecord &p = players.value().at(pick);
                r = db::exec(QStringLiteral("update miequipo set idequipo=?, idjugador=?, Nombre=?, Apellidos=?, "
                                            "Media=?, Posicion=? where Pos_Partido=?"),
                             {m_options.club, p.value(0), p.value(1), p.value(2), p.value(3), p.value(4), key});
            }
            if (!r)
                return Status::from(r);
        }
        return {};
    });
}

Status SeasonRun::playMatch(const QString &kind, const QString &leagueId, const QString &home, const QString &away)
{
    // The match screen's load: the attendance, and a home match's receipts,
    // booked once a week however often the match is set up again.
    if (auto gate = matchday::aforos(home, away); !gate)
        return Status::from(gate);
    // The user's match is played by the match engine, as on the match screen.
    auto score = matchday::playWholeMatch(home, away);
    if (!score)
        return Status::from(score);
    // A friendly leaves no trace; the recording itself says so, and a round
    // already recorded is not counted twice.
    return matchday::recordResult({kind, leagueId, home, away, QString::number(score.value().home),
                                   QString::number(score.value().away)});
}

Status SeasonRun::placeOrders(int week)
{
    if (!m_options.orders)
        return {};
    // One of the squad is always on the transfer list, so computer clubs
    // have someone to bid for: the weakest, while the squad can spare him.
    auto listed = db::select(QStringLiteral("select (select count(*) from jugadores where idequipo=? and venta=1), "
                                            "(select count(*) from jugadores where idequipo=?), "
                                            "(select idjugador from jugadores where idequipo=? order by Media, idjugador limit 1)"),
                             {m_options.club, m_options.club, m_options.club});
    if (!listed)
        return Status::from(listed);
    if (listed.value().value(0, 0).toInt() == 0 && listed.value().value(0, 1).toInt() > career::SmallestSellingSquad)
        if (Status s = squad::contract::setListed(listed.value().value(0, 2).toInt(), true); !s)
            return s;
    // An order of this week is there already: it was placed before a kill.
    auto placed = db::scalar(QStringLiteral("select count(*) from selects where jornada=?"), {week});
    if (!placed)
        return Status::from(placed);
    if (placed.value().toInt() > 0)
        return {};
    if (week == WorksOrderWeek) {
        const auto &catalogue = stadium::worksCatalogue();
        const stadium::WorksEntry &e = catalogue[size_t(m_place.seasonsDone + m_options.club) % catalogue.size()];
        auto r = stadium::placeOrders({&e});
        if (!r) {
            // Refused as the stadium screen refuses it: nothing was written.
            ++m_place.refusedOrders;
            m_messages.tell(r.error(), career::Icon::Exclamation);
        }
        return {};
    }
    if (week % BidEvery != 0)
        return {};
    // The cheapest listed player of another club the budget can bear four
    // times over, on his own terms.
    auto pick = db::select(QStringLiteral("select j.idjugador, j.Clausula_Recision, j.Ficha from jugadores j, infoteams i "
                                          "where i.idequipo=? and j.venta=1 and j.idequipo not in (?, ?, ?) "
                                          "and j.Clausula_Recision * 4 <= i.presupuesto "
                                          "order by j.Clausula_Recision, j.idjugador limit 1"),
                           {m_options.club, m_options.club, vocab::YouthTeamId, vocab::DismissedTeamId});
    if (!pick)
        return Status::from(pick);
    if (pick.value().isEmpty())
        return {};
    const QSqlRecord &p = pick.value().at(0);
    squad::offer::Bid bid;
    bid.player = p.value(0).toLongLong();
    bid.fee = p.value(1).toLongLong();
    bid.clause = p.value(1).toLongLong();
    bid.wage = p.value(2).toLongLong();
    bid.years = BidYears;
    auto made = squad::offer::make(bid);
    if (!made)
        return Status::from(made);
    if (made.value() != squad::offer::Refusal::None) {
        ++m_place.refusedOrders;
        m_messages.tell(squad::offer::refusalText(made.value()), career::Icon::Exclamation);
    }
    return {};
}

Status SeasonRun::weekStep(int step, int week, const WeekContext &c)
{
    const Unit unit = unitOf(step);
    enter(unit, week, step);
    switch (unit) {
    case Unit::RivalLineup: {
        // The week's start clears the line-up: one there was made before a kill.
        auto made = db::scalar(QStringLiteral("select count(*) from jugar"));
        if (!made)
            return Status::from(made);
        if (made.value().toInt() > 0)
            return {};
        career::runTurnStep(career::TurnStep::RivalLineup, {week, c.fixture.rivalId.value_or(0), c.home, c.away, {}},
                            m_messages);
        return {};
    }
    case Unit::Shop:
    case Unit::Bid: {
        // Only the shop books shop income before the match, and one sale at
        // most is made a week: either in this week's row means it is done.
        const QString column = unit == Unit::Shop ? QStringLiteral("Ingresos_Tienda")
                                                  : QStringLiteral("Ingresos_Venta_Jugador");
        auto done = db::scalar(QStringLiteral("select %1 from caja where semana=?").arg(column), {week});
        if (!done)
            return Status::from(done);
        if (done.value().toLongLong() != 0)
            return {};
        career::runTurnStep(unit == Unit::Shop ? career::TurnStep::Shop : career::TurnStep::Bid,
                            {week, c.fixture.rivalId.value_or(0), c.home, c.away, {}}, m_messages);
        return {};
    }
    case Unit::Offers:
    case Unit::Works: {
        // Offers and works remove their rows as each is settled.
        const career::TurnStep s = unit == Unit::Offers ? career::TurnStep::Offers : career::TurnStep::Works;
        career::runTurnStep(s, {week, c.fixture.rivalId.value_or(0), c.home, c.away, {}}, m_messages);
        return {};
    }
    case Unit::Television: {
        // The notice's income is the week's only television booking.
        auto done = db::scalar(QStringLiteral("select ingresos_TV from caja where semana=?"), {week});
        if (!done)
            return Status::from(done);
        if (done.value().toLongLong() != 0)
            return {};
        career::runTurnStep(career::TurnStep::Television, {week, c.fixture.rivalId.value_or(0), c.home, c.away, {}},
                            m_messages);
        if (!m_messages.failures.isEmpty())
            return Status::failure(m_messages.failures.takeFirst());
        return {};
    }
    case Unit::Orders:
        return placeOrders(week);
    case Unit::Squad:
        return pickSquad();
    case Unit::Match:
        return playMatch(c.fixture.kind, c.fixture.leagueId.value_or(QString()), c.home, c.away);
    default:
        return {};
    }
}

Status SeasonRun::playWeek(bool &ended)
{
    ended = false;
    if (m_place.step >= LastWeekStep) {
        // The panel's load: the season's end first, then the week opens as one unit.
        auto due = career::rollover::due();
        if (!due)
            return Status::from(due);
        if (due.value()) {
            ended = true;
            return endSeason();
        }
        enter(Unit::WeekStart, m_place.week + 1, stepOf(Unit::WeekStart));
        auto started = career::week::start();
        if (!started)
            return Status::from(started);
        m_place.week = started.value().week;
        m_place.step = stepOf(Unit::WeekStart);
        saveProgress();
        if (m_options.checkUnits && !checkedAt())
            return Status::failure(QStringLiteral("regla rota tras el comienzo de la semana"));
    }
    WeekContext c;
    c.week = m_place.week;
    auto f = career::week::fixture(QString::number(c.week));
    if (!f)
        return Status::from(f);
    c.fixture = f.value();
    c.home = c.fixture.home.value_or(QString());
    c.away = c.fixture.away.value_or(QString());
    for (int step = m_place.step + 1; step <= LastWeekStep; ++step) {
        if (Status s = weekStep(step, c.week, c); !s)
            return s;
        m_place.step = step;
        saveProgress();
        if (m_options.checkUnits && step < LastWeekStep && !checkedAt())
            return Status::failure(QStringLiteral("regla rota tras la unidad %1").arg(unitName(unitOf(step))));
    }
    return {};
}

// --- the season's end --------------------------------------------------------------

Status SeasonRun::writeSeasonReport()
{
    auto table = matchday::ranking();
    if (!table)
        return Status::from(table);
    auto lastCash = db::scalar(QStringLiteral("select Caja from caja order by semana desc limit 1"));
    if (!lastCash)
        return Status::from(lastCash);
    QString text;
    QTextStream r(&text);
    r << "Temporada " << m_place.seasonsDone + 1 << " (" << m_place.week << " semanas)\n";
    r << "Clasificación final\n";
    int place = 0;
    for (const matchday::Standing &s : table.value())
        r << QStringLiteral("%1 %2 PJ %3 PG %4 PE %5 PP %6 GF %7 GC %8 Ptos %9\n")
                 .arg(++place, 2)
                 .arg(s.name, -28)
                 .arg(s.played(), 2)
                 .arg(s.won, 2)
                 .arg(s.drawn, 2)
                 .arg(s.lost, 2)
                 .arg(s.goalsFor, 4)
                 .arg(s.goalsAgainst, 4)
                 .arg(s.points, 2);
    r << "Última caja: " << (lastCash.value().isValid() ? lastCash.value().toString() : QStringLiteral("-")) << '\n';
    r.flush();
    // The table is cleared by the season's end: it is kept for the report
    // that follows, even when a kill falls between the two.
    if (!writeWhole(QDir(m_options.work).filePath(ReportFile), text.toUtf8()))
        return Status::failure(QStringLiteral("no se puede guardar el informe de la temporada"));
    return {};
}

Status SeasonRun::endSeason()
{
    if (Status s = writeSeasonReport(); !s)
        return s;
    enter(Unit::Rollover, 0, 0);
    auto messages = career::rollover::roll();
    if (!messages)
        return Status::from(messages);
    for (const career::Message &m : messages.value())
        m_messages.ask(m);
    return finishSeason();
}

// After the season's end has committed: the report, and the progress file
// moves on to the next season's plan.
Status SeasonRun::finishSeason()
{
    auto summary = career::rollover::summary();
    if (!summary)
        return Status::from(summary);
    auto budget = db::scalar(QStringLiteral("select presupuesto from infoteams where idequipo=?"), {m_options.club});
    if (!budget)
        return Status::from(budget);
    const QString report = readWhole(QDir(m_options.work).filePath(ReportFile));
    const QStringList lines = report.split(u'\n', Qt::SkipEmptyParts);
    for (const QString &line : lines)
        if (!line.startsWith(QLatin1String("Última caja")))
            m_out << line << '\n';
    m_out << "Campeón: " << summary.value().champion << '\n';
    m_out << "Descienden: " << summary.value().fifteenth << ", " << summary.value().last << '\n';
    m_out << "Puesto del club: " << summary.value().userPlace << '\n';
    m_out << "Presupuesto: " << budget.value().toLongLong() << '\n';
    for (const QString &line : lines)
        if (line.startsWith(QLatin1String("Última caja")))
            m_out << line << '\n';
    m_out << "Mensajes: " << m_messages.messages << ", preguntas: " << m_messages.questions
          << ", partidos televisados: " << m_messages.televisedMatches << '\n';
    if (m_options.orders)
        m_out << "Órdenes rechazadas: " << m_place.refusedOrders << '\n';
    if (m_options.figures)
        printFigures();
    m_out.flush();
    ++m_place.seasonsDone;
    m_place.planned = false;
    m_place.week = 0;
    m_place.step = -1;
    saveProgress();
    return {};
}

void SeasonRun::printFigures()
{
    // What a long career piles up: the rows of every table, and the 16-bit
    // columns nearest their limit.
    QStringList rows;
    struct Near {
        QString column;
        qint64 value;
    };
    std::vector<Near> near;
    for (const schema::Table &t : schema::tables()) {
        auto n = db::scalar(QStringLiteral("select count(*) from %1").arg(t.name));
        rows << QStringLiteral("%1=%2").arg(t.name).arg(n ? n.value().toLongLong() : -1);
        for (const schema::Column &c : t.columns) {
            if (c.type != schema::ColumnType::Whole16)
                continue;
            const QString col = schema::quoted(c.name);
            auto m = db::scalar(QStringLiteral("select max(abs(%1)) from %2").arg(col, t.name));
            if (m && m.value().isValid())
                near.push_back({t.name + u'.' + c.name, m.value().toLongLong()});
        }
    }
    std::sort(near.begin(), near.end(), [](const Near &a, const Near &b) { return a.value > b.value; });
    m_out << "Filas: " << rows.join(u' ') << '\n';
    m_out << "Mayores de 16 bits:";
    for (std::size_t i = 0; i < std::min<std::size_t>(5, near.size()); ++i)
        m_out << ' ' << near[i].column << '=' << near[i].value;
    m_out << '\n';
    auto squads = db::select(QStringLiteral("select (select max(n) from (select count(*) n from jugadores where idequipo "
                                            "between 1 and ? group by idequipo)), (select min(n) from (select count(*) n "
                                            "from jugadores where idequipo between ? and ? group by idequipo)), "
                                            "(select count(*) from jugadores where idequipo between ? and ?)"),
                             {vocab::LastLeagueClubId, vocab::LastLeagueClubId + 1, vocab::LastOtherClubId,
                              vocab::LastLeagueClubId + 1, vocab::LastOtherClubId});
    if (squads)
        m_out << "Plantillas: mayor de la liga " << squads.value().value(0, 0).toInt() << ", menor de fuera "
              << squads.value().value(0, 1).toInt() << ", jugadores de fuera " << squads.value().value(0, 2).toInt()
              << '\n';
}

// --- checks ------------------------------------------------------------------------

bool SeasonRun::checked(bool afterRollover)
{
    career::invariants::Moment moment;
    moment.afterRollover = afterRollover;
    return checkNow(moment);
}

// The rules as they stand at the boundary the progress names: inside a week,
// what the steps still to come will settle is not yet due.
bool SeasonRun::checkedAt()
{
    career::invariants::Moment moment;
    if (m_place.planned && m_place.week > 0) {
        moment.weekPlayed = m_place.step >= stepOf(Unit::Match);
        if (!moment.weekPlayed) {
            // The match may have been recorded just before a kill.
            auto recorded = db::scalar(QStringLiteral("select count(*) from calendario c join liga_asobal l "
                                                      "on l.idpartido = c.idpartido where c.semana = ? "
                                                      "and (l.goles_equipo_local <> 0 or l.goles_equipo_visitante <> 0)"),
                                       {m_place.week});
            moment.weekPlayed = recorded && recorded.value().toInt() > 0;
        }
        moment.offersAnswered = m_place.step >= stepOf(Unit::Offers);
        moment.worksFinished = m_place.step >= stepOf(Unit::Works);
    }
    return checkNow(moment);
}

bool SeasonRun::checkNow(const career::invariants::Moment &moment)
{
    auto found = career::invariants::check(moment);
    const QString where = QStringLiteral("Fallo en la temporada %1, semana %2").arg(m_place.seasonsDone + 1).arg(m_place.week);
    if (!found) {
        m_err << where << ": no se puede comprobar la base de datos: " << found.error() << Qt::endl;
        m_broken = true;
        return false;
    }
    if (found.value().empty())
        return true;
    for (const career::invariants::Violation &v : found.value())
        m_err << where << ": regla " << v.rule << ": " << v.detail << Qt::endl;
    m_broken = true;
    return false;
}

// --- the run ------------------------------------------------------------------------

SeasonRun::Exit SeasonRun::run()
{
    rnd::seed(m_options.seed);
    if (m_options.killAtCommit > 0 || m_options.countCommits)
        db::setCommitHook([this] {
            ++m_commitsByUnit[int(m_unit)];
            if (m_options.killAtCommit <= 0 || (!m_options.killIn.isEmpty() && unitName(m_unit) != m_options.killIn))
                return;
            if (++m_commits < m_options.killAtCommit)
                return;
            m_err.flush();
            const QByteArray line = QStringLiteral("Parada forzada tras el commit %1 (unidad %2)\n")
                                        .arg(m_commits)
                                        .arg(unitName(m_unit))
                                        .toUtf8();
            [[maybe_unused]] const ssize_t n = ::write(STDERR_FILENO, line.constData(), size_t(line.size()));
            ::raise(SIGKILL);
        });
    const Status ready = setUp();
    if (!ready) {
        db::setCommitHook({});
        return fail(ready.error());
    }
    if (m_options.checkOnly) {
        const bool rolled = m_place.planned && career::week::current().valueOr(-1) == 0
            && db::scalar(QStringLiteral("select count(*) from calendario")).valueOr(QVariant(1)).toInt() == 0;
        const bool ok = rolled ? checked(true) : checkedAt();
        if (ok)
            m_out << "Comprobada la temporada " << m_place.seasonsDone + 1 << ", semana " << m_place.week
                  << (rolled            ? QStringLiteral(", tras el fin de temporada")
                      : m_place.planned ? QStringLiteral(", tras la unidad %1").arg(unitName(unitOf(std::max(0, m_place.step))))
                                        : QStringLiteral(", antes del calendario"))
                  << Qt::endl;
        db::close();
        return ok ? Clean : RuleBroken;
    }
    if (!m_place.careerStarted) {
        // Run again after a kill it gives the same rows.
        const vocab::LeagueClub *club = vocab::leagueClub(m_options.club);
        if (!club)
            return fail(QStringLiteral("el club %1 no es de la liga").arg(m_options.club));
        enter(Unit::Career, 0, 0);
        if (Status s = career::startNewCareer(QStringLiteral("Piloto"), QStringLiteral("Automático"), club->id,
                                              QString::fromUtf8(club->caption));
            !s)
            return fail(s.error());
        m_place.careerStarted = true;
        saveProgress();
    }
    if (!checkedAt())
        return RuleBroken;
    while (m_place.seasonsDone < m_options.seasons) {
        if (!m_place.planned) {
            // The season's calendar may have been written just before a kill.
            auto weeks = db::scalar(QStringLiteral("select count(*) from calendario"));
            if (!weeks)
                return fail(weeks.error());
            if (weeks.value().toInt() > 0) {
                m_place.planned = true;
                m_place.week = 0;
                m_place.step = LastWeekStep;
                saveProgress();
            } else if (Status s = planSeason(); !s) {
                return fail(s.error());
            }
            if (!checkedAt())
                return RuleBroken;
            continue;
        }
        auto state = db::select(QStringLiteral("select (select count(*) from calendario), (select jornada from datos_jugador)"));
        if (!state)
            return fail(state.error());
        bool ended = false;
        if (state.value().value(0, 0).toInt() == 0 && state.value().value(0, 1).toInt() == 0) {
            // The season's end committed before a kill: only its report is left.
            ended = true;
            if (Status s = finishSeason(); !s)
                return fail(s.error());
        } else if (Status s = playWeek(ended); !s) {
            return fail(s.error());
        }
        if (ended) {
            if (!checked(true))
                return RuleBroken;
            if (onSeasonEnd)
                onSeasonEnd(m_place.seasonsDone);
            continue;
        }
        if (!checkedAt())
            return RuleBroken;
        if (onWeek)
            onWeek(m_place.seasonsDone + 1, m_place.week);
    }
    db::setCommitHook({});
    db::close();
    if (m_options.countCommits) {
        m_out << "Commits:";
        for (int u = 0; u <= int(Unit::Rollover); ++u)
            m_out << ' ' << unitName(Unit(u)) << '=' << m_commitsByUnit[u];
        m_out << Qt::endl;
    }
    return Clean;
}
