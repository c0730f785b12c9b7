#pragma once

// What every benchmark program shares: the figures of a sample, the memory
// the process holds, and the one line per benchmark that scripts/bench
// gathers into its table. The line is tab-separated and starts with BENCH:
//   BENCH name unit median p90 raw raw_game_commits commits peak_kB target met
// A figure that does not apply is "-"; met is yes, no or "-".
//
// Every program exits non-zero when it cannot run what it times (its career
// not prepared, a run that did not end clean), so that nothing is reported
// from a run that never happened.

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QtGlobal>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace bench {

// BENCH_SHORT=1 asks for a short run, as the test suite makes one: the same
// pieces played and checked (a season's end, a whole season) but few of
// them, in seconds. Its figures are not worth reading.
inline bool shortRun() { return qEnvironmentVariableIntValue("BENCH_SHORT") > 0; }

inline double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(p * double(v.size() - 1) + 0.5))];
}

// A line of /proc/self/status in kB: VmRSS now, VmHWM the peak so far.
inline long statusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').first().toLong();
    return 0;
}
inline long rssKb() { return statusKb("VmRSS:"); }
inline long peakRssKb() { return statusKb("VmHWM:"); }

// What one sync of a small file costs in `folder`: every commit of a career
// pays it once, so it is the floor under any unit of work on this disk.
inline double syncMs(const QString &folder)
{
    const QByteArray path = QFile::encodeName(QDir(folder).filePath(QStringLiteral("sync.probe")));
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return -1;
    std::vector<double> ms;
    const std::string page(4096, 'x');
    for (int i = 0; i < 20; ++i) {
        if (::write(fd, page.data(), page.size()) != ssize_t(page.size()))
            break;
        QElapsedTimer clock;
        clock.start();
        ::fdatasync(fd);
        ms.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    ::close(fd);
    ::unlink(path.constData());
    return percentile(ms, 0.5);
}

struct Row {
    std::string name;
    std::string unit = "ms";
    double median = 0;
    double p90 = -1;     // negative: a single run, no spread
    double raw = -1;     // the same statements through the C API, one transaction; negative: none
    double commits = -1; // per run; negative: not counted
    std::string target;  // empty: none set
    int met = -1;        // 1 met, 0 missed, -1 no target
    long peakKb = 0;     // 0: the process's peak so far
    // The same statements committed wherever the game committed, so they pay
    // the disk's syncs as often; negative: none.
    double rawAtGameCommits = -1;
};

inline void report(const Row &r)
{
    const auto num = [](double v) { return v < 0 ? std::string("-") : std::to_string(v); };
    std::printf("BENCH\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%ld\t%s\t%s\n", r.name.c_str(), r.unit.c_str(),
                num(r.median).c_str(), num(r.p90).c_str(), num(r.raw).c_str(), num(r.rawAtGameCommits).c_str(),
                num(r.commits).c_str(), r.peakKb ? r.peakKb : peakRssKb(),
                r.target.empty() ? "-" : r.target.c_str(), r.met < 0 ? "-" : (r.met ? "yes" : "no"));
    std::fflush(stdout);
}

} // namespace bench
