#pragma once

#include "drivermessages.h"
#include "outcome.h"

#include <QList>
#include <QString>
#include <QTextStream>
#include <functional>

namespace career::invariants {
struct Moment;
}

// Plays whole seasons of a career without a screen, the way the control panel
// and the match screen would, and checks the database after every week and
// every season's end. Everything it needs to go on lives in its working
// folder: the career database and a small progress file written after every
// unit of work, so a run killed at any commit is taken up again at the next
// unit and ends with the very database an unbroken run would have left.
struct DriverOptions {
    int club = 1;
    int seasons = 1;
    quint64 seed = 1;
    QList<int> friendlies{5}; // per season; the last value holds for later seasons
    bool acceptBids = false;
    // The player also orders stadium works and bids for listed players, so
    // the turn's offer and works steps have something to settle.
    bool orders = false;
    QString work;     // working folder
    QString pristine; // the shipped pristine database
    bool resume = false;
    // Stop with SIGKILL right after this commit of the run (counting only the
    // commits of units of kind `killIn`, when given); 0 never.
    qint64 killAtCommit = 0;
    QString killIn;
    bool checkUnits = false; // the invariants after every unit, not only every week
    bool checkOnly = false;  // work out where the career stands, check it, change nothing
    bool figures = false;    // rows per table and the highest 16-bit values after every season
    bool countCommits = false; // the commits of every kind of unit, at the end
    // The progress file after every unit; a benchmark that never resumes
    // leaves it out, so it times the game and not the driver's bookkeeping.
    bool keepProgress = true;
};

class SeasonRun {
public:
    enum Exit { Clean = 0, DatabaseFailure = 1, RuleBroken = 2 };

    // The kinds of unit a season is made of, in the order a week takes them.
    enum class Unit {
        Career,
        Friendly,
        SeasonStart,
        WeekStart,
        RivalLineup,
        Offers,
        Works,
        Shop,
        Bid,
        Television,
        Orders,
        Squad,
        Match,
        Rollover,
    };
    static QString unitName(Unit unit);
    static QStringList unitNames();

    SeasonRun(DriverOptions options, QTextStream &out, QTextStream &err);

    Exit run();

    // For the benchmark: called once the database is open, after every week
    // and after every season's end.
    std::function<void()> onOpened;
    std::function<void(int season, int week)> onWeek;
    std::function<void(int season)> onSeasonEnd;

private:
    // Where the career stands: the last unit known to be done.
    struct Place {
        int seasonsDone = 0;
        bool careerStarted = false;
        bool planned = false; // this season's calendar is written
        int week = 0;         // the week the steps belong to
        int step = -1;        // the last step of that week done; -1 none
        int messages = 0, questions = 0, bids = 0, televised = 0, refusedOrders = 0;
    };

    Status setUp();
    Status locate();
    Status planSeason();
    Status playWeek(bool &ended);
    struct WeekContext;
    Status weekStep(int step, int week, const WeekContext &context);
    Status pickSquad();
    Status playMatch(const QString &kind, const QString &leagueId, const QString &home, const QString &away);
    Status placeOrders(int week);
    Status writeSeasonReport();
    Status endSeason();
    Status finishSeason();
    void printFigures();
    void enter(Unit unit, int week, int step);
    bool checked(bool afterRollover);
    bool checkedAt();
    bool checkNow(const career::invariants::Moment &moment);
    void loadProgress();
    void saveProgress();
    int friendliesThisSeason() const;
    Exit fail(const QString &what);

    DriverOptions m_options;
    QTextStream &m_out;
    QTextStream &m_err;
    DriverMessages m_messages;
    Place m_place;
    Unit m_unit = Unit::Career;
    qint64 m_commits = 0;
    qint64 m_commitsByUnit[int(Unit::Rollover) + 1] = {};
    bool m_broken = false;
};
