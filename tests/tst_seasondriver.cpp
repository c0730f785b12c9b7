#include "gamefolder.h"
#include "seasonrun.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

struct Played {
    int exit = -1;
    QString out;
    QString err;
};

Played drive(const DriverOptions &base)
{
    QTemporaryDir dir;
    DriverOptions o = base;
    o.work = dir.path();
    o.pristine = shippedPristine();
    Played p;
    QTextStream out(&p.out), err(&p.err);
    SeasonRun run(o, out, err);
    p.exit = run.run();
    return p;
}

} // namespace

class TestSeasonDriver : public QObject {
    Q_OBJECT

private slots:
    void twoSeasonsCheckedWeekly();
    void sameSeedSameOutput();
};

void TestSeasonDriver::twoSeasonsCheckedWeekly()
{
    DriverOptions o;
    o.club = 3;
    o.seasons = 2;
    o.seed = 17;
    o.friendlies = {5, 0}; // 35 weeks, then 30
    int weeks = 0, ends = 0;
    QTemporaryDir dir;
    o.work = dir.path();
    o.pristine = shippedPristine();
    QString text, errors;
    QTextStream out(&text), err(&errors);
    SeasonRun run(o, out, err);
    run.onWeek = [&](int, int) { ++weeks; };
    run.onSeasonEnd = [&](int) { ++ends; };
    QCOMPARE(int(run.run()), int(SeasonRun::Clean));
    QVERIFY2(errors.isEmpty(), qPrintable(errors));
    QCOMPARE(weeks, 65);
    QCOMPARE(ends, 2);
    QVERIFY(text.contains("Temporada 1 (35 semanas)"));
    QVERIFY(text.contains("Temporada 2 (30 semanas)"));
    QCOMPARE(text.count(" PJ 30 "), 32);
}

void TestSeasonDriver::sameSeedSameOutput()
{
    DriverOptions o;
    o.seed = 4;
    o.friendlies = {2};
    const Played a = drive(o), b = drive(o);
    QCOMPARE(a.exit, 0);
    QCOMPARE(a.out, b.out);
    o.seed = 5;
    QVERIFY(drive(o).out != a.out);
}

QTEST_GUILESS_MAIN(TestSeasonDriver)
#include "tst_seasondriver.moc"
