#pragma once

#include "drivermessages.h"
#include "outcome.h"

#include <QList>
#include <QString>
#include <QTextStream>
#include <functional>

// Plays whole seasons of a career without a screen, the way the control panel
// and the match screen would, and checks the database after every week and
// every season's end. Everything it needs to go on lives in its working
// folder: the career database and a small progress file written after each
// season's end, so a run that was killed can be taken up again.
struct DriverOptions {
    int club = 1;
    int seasons = 1;
    quint64 seed = 1;
    QList<int> friendlies{5}; // per season; the last value holds for later seasons
    bool acceptBids = false;
    QString work;     // working folder
    QString pristine; // the shipped pristine database
    bool resume = false;
};

class SeasonRun {
public:
    enum Exit { Clean = 0, DatabaseFailure = 1, RuleBroken = 2 };

    SeasonRun(DriverOptions options, QTextStream &out, QTextStream &err);

    Exit run();

    // For the benchmark: called once the database is open, after every week
    // and after every season's end.
    std::function<void()> onOpened;
    std::function<void(int season, int week)> onWeek;
    std::function<void(int season)> onSeasonEnd;

private:
    Status setUp();
    Status planSeason();
    // One load of the panel and the week's match; sets `ended` when this load
    // rolled the season over instead.
    Status playWeek(bool &ended);
    Status pickSquad();
    Status playMatch(const QString &kind, const QString &leagueId, const QString &home, const QString &away);
    Status endSeason();
    bool checked(bool afterRollover);
    void saveProgress() const;
    int friendliesThisSeason() const;
    Exit fail(const QString &what);

    DriverOptions m_options;
    QTextStream &m_out;
    QTextStream &m_err;
    DriverMessages m_messages;
    int m_seasonsDone = 0;
    int m_week = 0;
    bool m_broken = false;
};
