#pragma once

// The raw SQLite cost of the work a benchmark timed: every statement the game
// ran is recorded (with its bound values written in), then played again on a
// fresh copy of the same database through the C API alone, each timed piece
// as one transaction. The game's savepoints are left out: the replay is the
// floor under the game's data layer, not a second game. A replay can also
// commit wherever the game committed, so that it pays the disk's syncs as
// often as the game did and what is left between the two is the game's own.

#include "gamedb.h"

#include <QElapsedTimer>
#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

#include <string>
#include <vector>

namespace bench {

inline sqlite3 *gameHandle()
{
    const QVariant v = db::connection().driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(v.data());
}

class SqlRecorder {
public:
    struct Piece {
        bool timed = false;
        std::vector<std::string> sql;
        // The game committed after this many of the piece's statements.
        std::vector<std::size_t> commits;
    };
    enum class Commits { OnePerPiece, AsTheGame };

    // Records on the game's connection from now on, into an untimed piece.
    void attach()
    {
        m_pieces.push_back({});
        sqlite3_trace_v2(gameHandle(), SQLITE_TRACE_STMT, &SqlRecorder::trace, this);
    }
    void detach()
    {
        if (sqlite3 *h = gameHandle())
            sqlite3_trace_v2(h, 0, nullptr, nullptr);
    }
    // What follows belongs to a new piece, timed or not.
    void begin(bool timed) { m_pieces.push_back({timed, {}, {}}); }
    // The game's connection has just committed (told by a CommitCounter).
    void committed()
    {
        if (!m_pieces.empty())
            m_pieces.back().commits.push_back(m_pieces.back().sql.size());
    }

    const std::vector<Piece> &pieces() const { return m_pieces; }
    double statementsPerTimedPiece() const
    {
        std::size_t n = 0, timed = 0;
        for (const Piece &p : m_pieces)
            if (p.timed) {
                ++timed;
                for (const std::string &s : p.sql)
                    n += unitControl(s) ? 0 : 1;
            }
        return timed ? double(n) / double(timed) : 0;
    }

    static bool unitControl(const std::string &s)
    {
        return s.rfind("SAVEPOINT ", 0) == 0 || s.rfind("RELEASE ", 0) == 0 || s.rfind("ROLLBACK TO ", 0) == 0;
    }

    // Plays every piece on `h` (a fresh copy of the database the recording
    // started from, with the game's text functions); gives the time of each
    // timed piece in ms. Each piece is one transaction, or as many as the
    // game committed in it, ending where the game's did.
    std::vector<double> replay(sqlite3 *h, Commits commits = Commits::OnePerPiece) const
    {
        std::vector<double> times;
        for (const Piece &p : m_pieces) {
            QElapsedTimer clock;
            clock.start();
            sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
            auto nextCommit = p.commits.cbegin();
            for (std::size_t i = 0; i < p.sql.size(); ++i) {
                const std::string &s = p.sql[i];
                if (!unitControl(s)) {
                    sqlite3_stmt *st = nullptr;
                    if (sqlite3_prepare_v2(h, s.c_str(), int(s.size()), &st, nullptr) == SQLITE_OK && st)
                        while (sqlite3_step(st) == SQLITE_ROW)
                            for (int c = 0; c < sqlite3_column_count(st); ++c)
                                sqlite3_column_text(st, c);
                    sqlite3_finalize(st);
                }
                for (; nextCommit != p.commits.cend() && *nextCommit == i + 1; ++nextCommit)
                    if (commits == Commits::AsTheGame)
                        sqlite3_exec(h, "COMMIT; BEGIN", nullptr, nullptr, nullptr);
            }
            sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
            if (p.timed)
                times.push_back(double(clock.nsecsElapsed()) / 1e6);
        }
        return times;
    }

private:
    static int trace(unsigned, void *self, void *statement, void *text)
    {
        // A trigger's statements are reported as a comment naming the
        // trigger; the statement that fired it replays them by itself.
        if (static_cast<const char *>(text)[0] == '-' && static_cast<const char *>(text)[1] == '-')
            return 0;
        if (char *sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt *>(statement))) {
            static_cast<SqlRecorder *>(self)->m_pieces.back().sql.emplace_back(sql);
            sqlite3_free(sql);
        }
        return 0;
    }

    std::vector<Piece> m_pieces;
};

// Counts the commits that reach the disk on the game's connection, and
// tells a recorder where they fall.
class CommitCounter {
public:
    void attach(SqlRecorder *recorder = nullptr)
    {
        m_recorder = recorder;
        sqlite3_commit_hook(gameHandle(), &CommitCounter::hook, this);
    }
    long count = 0;

private:
    static int hook(void *self)
    {
        auto *counter = static_cast<CommitCounter *>(self);
        ++counter->count;
        if (counter->m_recorder)
            counter->m_recorder->committed();
        return 0;
    }

    SqlRecorder *m_recorder = nullptr;
};

} // namespace bench
