#include "seasonrun.h"

#include "engine.h"
#include "gamedb.h"
#include "invariants.h"
#include "newcareer.h"
#include "preseason.h"
#include "random.h"
#include "reset.h"
#include "result.h"
#include "rollover.h"
#include "season.h"
#include "standings.h"
#include "vocab.h"
#include "week.h"
#include "weeklyturn.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {

const QString ProgressFile = QStringLiteral("driver.progress");
constexpr int FirstFriendlyOpponent = 17; // slot k meets club 16 + k, never a league club

} // namespace

SeasonRun::SeasonRun(DriverOptions options, QTextStream &out, QTextStream &err)
    : m_options(std::move(options)), m_out(out), m_err(err), m_messages(m_options.acceptBids)
{
}

SeasonRun::Exit SeasonRun::fail(const QString &what)
{
    m_err << "Fallo en la temporada " << m_seasonsDone + 1 << ", semana " << m_week << ": " << what << Qt::endl;
    return m_broken ? RuleBroken : DatabaseFailure;
}

int SeasonRun::friendliesThisSeason() const
{
    const QList<int> &f = m_options.friendlies;
    return f.isEmpty() ? 0 : f.at(std::min<qsizetype>(m_seasonsDone, f.size() - 1));
}

Status SeasonRun::setUp()
{
    QDir().mkpath(m_options.work);
    db::setProgramFolder(m_options.work);
    if (!m_options.resume) {
        // The driver's own copy: the player's career file is never touched.
        if (!db::replaceWithCopy(m_options.pristine, db::careerFile())
            || !db::replaceWithCopy(m_options.pristine, db::pristineFile()))
            return Status::failure(QStringLiteral("no se puede copiar %1").arg(m_options.pristine));
        QFile::remove(QDir(m_options.work).filePath(ProgressFile));
    }
    if (Status s = db::open(); !s)
        return s;
    if (onOpened)
        onOpened();
    if (m_options.resume) {
        QFile progress(QDir(m_options.work).filePath(ProgressFile));
        if (progress.open(QIODevice::ReadOnly))
            m_seasonsDone = QString::fromLatin1(progress.readAll()).trimmed().toInt();
        return {};
    }
    const vocab::LeagueClub *club = vocab::leagueClub(m_options.club);
    if (!club)
        return Status::failure(QStringLiteral("el club %1 no es de la liga").arg(m_options.club));
    return career::startNewCareer(QStringLiteral("Piloto"), QStringLiteral("Automático"), club->id,
                                  QString::fromUtf8(club->caption));
}

void SeasonRun::saveProgress() const
{
    QSaveFile f(QDir(m_options.work).filePath(ProgressFile));
    if (f.open(QIODevice::WriteOnly)) {
        f.write(QByteArray::number(m_seasonsDone) + '\n');
        f.commit();
    }
}

Status SeasonRun::planSeason()
{
    const int friendlies = friendliesThisSeason();
    for (int slot = 1; slot <= friendlies; ++slot)
        if (Status s = career::preseason::addFriendly(slot, FirstFriendlyOpponent + slot - 1, m_options.club); !s)
            return s;
    rnd::reseed();
    return Status::from(career::season::start(m_options.club));
}

Status SeasonRun::pickSquad()
{
    // A fixed rule: each court place takes the best fit player of its
    // position, the bench the best of the rest; injured players last, ties
    // to the lower id.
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
    // The user's match is played by the match engine, as on the match screen.
    auto score = matchday::playWholeMatch(home, away);
    if (!score)
        return Status::from(score);
    // A friendly leaves no trace; the recording itself says so.
    return matchday::recordResult({kind, leagueId, home, away, QString::number(score.value().home),
                                   QString::number(score.value().away)});
}

Status SeasonRun::playWeek(bool &ended)
{
    ended = false;
    // The panel's load: the season's end first, then the week opens as one unit.
    auto due = career::rollover::due();
    if (!due)
        return Status::from(due);
    if (due.value()) {
        ended = true;
        return endSeason();
    }
    auto started = career::week::start();
    if (!started)
        return Status::from(started);
    m_week = started.value().week;
    const career::week::Fixture &f = started.value().fixture;
    const QString home = f.home.value_or(QString()), away = f.away.value_or(QString());
    career::weeklyTurn({m_week, f.rivalId.value_or(0), home, away, {}}, m_messages);
    // Squad selection, the match and its recording.
    if (Status s = pickSquad(); !s)
        return s;
    return playMatch(f.kind, f.leagueId.value_or(QString()), home, away);
}

Status SeasonRun::endSeason()
{
    auto table = matchday::ranking();
    if (!table)
        return Status::from(table);
    auto lastCash = db::scalar(QStringLiteral("select Caja from caja order by semana desc limit 1"));
    if (!lastCash)
        return Status::from(lastCash);
    auto messages = career::rollover::roll();
    if (!messages)
        return Status::from(messages);
    for (const career::Message &m : messages.value())
        m_messages.ask(m);
    auto summary = career::rollover::summary();
    if (!summary)
        return Status::from(summary);
    auto budget = db::scalar(QStringLiteral("select presupuesto from infoteams where idequipo=?"), {m_options.club});
    if (!budget)
        return Status::from(budget);

    m_out << "Temporada " << m_seasonsDone + 1 << " (" << m_week << " semanas)\n";
    m_out << "Clasificación final\n";
    int place = 0;
    for (const matchday::Standing &s : table.value())
        m_out << QStringLiteral("%1 %2 PJ %3 PG %4 PE %5 PP %6 GF %7 GC %8 Ptos %9\n")
                     .arg(++place, 2)
                     .arg(s.name, -28)
                     .arg(s.played(), 2)
                     .arg(s.won, 2)
                     .arg(s.drawn, 2)
                     .arg(s.lost, 2)
                     .arg(s.goalsFor, 4)
                     .arg(s.goalsAgainst, 4)
                     .arg(s.points, 2);
    m_out << "Campeón: " << summary.value().champion << '\n';
    m_out << "Descienden: " << summary.value().fifteenth << ", " << summary.value().last << '\n';
    m_out << "Puesto del club: " << summary.value().userPlace << '\n';
    m_out << "Presupuesto: " << budget.value().toLongLong() << '\n';
    m_out << "Última caja: " << (lastCash.value().isValid() ? lastCash.value().toString() : QStringLiteral("-")) << '\n';
    m_out << "Mensajes: " << m_messages.messages << ", preguntas: " << m_messages.questions
          << ", partidos televisados: " << m_messages.televisedMatches << '\n';
    m_out.flush();
    return {};
}

bool SeasonRun::checked(bool afterRollover)
{
    auto found = career::invariants::check({true, afterRollover});
    if (!found) {
        m_err << "Fallo en la temporada " << m_seasonsDone + 1 << ", semana " << m_week
              << ": no se puede comprobar la base de datos: " << found.error() << Qt::endl;
        m_broken = true;
        return false;
    }
    if (found.value().empty())
        return true;
    for (const career::invariants::Violation &v : found.value())
        m_err << "Fallo en la temporada " << m_seasonsDone + 1 << ", semana " << m_week << ": regla " << v.rule << ": "
              << v.detail << Qt::endl;
    m_broken = true;
    return false;
}

SeasonRun::Exit SeasonRun::run()
{
    rnd::seed(m_options.seed);
    if (Status s = setUp(); !s)
        return fail(s.error());
    if (!checked(false))
        return RuleBroken;
    while (m_seasonsDone < m_options.seasons) {
        auto week = career::week::current();
        if (!week)
            return fail(week.error());
        auto weeks = db::scalar(QStringLiteral("select count(*) from calendario"));
        if (!weeks)
            return fail(weeks.error());
        if (week.value() == 0 && weeks.value().toInt() == 0)
            if (Status s = planSeason(); !s)
                return fail(s.error());
        bool ended = false;
        if (Status s = playWeek(ended); !s)
            return fail(s.error());
        if (ended) {
            if (!checked(true))
                return RuleBroken;
            ++m_seasonsDone;
            saveProgress();
            if (onSeasonEnd)
                onSeasonEnd(m_seasonsDone);
            continue;
        }
        if (!checked(false))
            return RuleBroken;
        if (onWeek)
            onWeek(m_seasonsDone + 1, m_week);
    }
    db::close();
    return Clean;
}
