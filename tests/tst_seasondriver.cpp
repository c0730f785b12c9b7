/*
 * Runs whole simulated seasons through SeasonRun and checks what they report, and checks how the
 * driver's command-line options are parsed. Each run gets its own temporary work folder and the
 * shipped pristine data, so every run starts from the same state. Report text and errors go into
 * strings through QTextStream, and the tests read the exit code, the hook counts and the Spanish
 * report lines.
 */
#include "driveroptions.h"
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
    // The folder is removed when this function returns, so the run must finish before then; only
    // the captured strings and the exit code outlive it.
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
    void rulesHoldAtEveryUnit();
    void killOptions_data();
    void killOptions();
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
    // The hooks are set before run() so that they see every week and every season end.
    run.onWeek = [&](int, int) { ++weeks; };
    run.onSeasonEnd = [&](int) { ++ends; };
    QCOMPARE(int(run.run()), int(SeasonRun::Clean));
    QVERIFY2(errors.isEmpty(), qPrintable(errors));
    // 35 weeks plus 30 weeks gives 65 calls to onWeek, and 2 seasons give 2 calls to onSeasonEnd.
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
    // Two runs from the same options must give the same output, and a different seed must change
    // it.
    const Played a = drive(o), b = drive(o);
    QCOMPARE(a.exit, 0);
    QCOMPARE(a.out, b.out);
    o.seed = 5;
    QVERIFY(drive(o).out != a.out);
}

// With the player's orders and bids, every unit of the season (each offer
// answered, each works finished, the shop, a sale) ends at a boundary where
// the rules hold, inside the week as well as at its end.
void TestSeasonDriver::rulesHoldAtEveryUnit()
{
    DriverOptions o;
    o.seed = 9;
    o.club = 3;
    o.orders = true;
    o.acceptBids = true;
    o.checkUnits = true;
    const Played p = drive(o);
    QVERIFY2(p.exit == 0, qPrintable(p.err));
    QVERIFY(p.out.contains(QStringLiteral("Órdenes rechazadas: 0")));
}

void TestSeasonDriver::killOptions_data()
{
    QTest::addColumn<QStringList>("line");
    QTest::addColumn<QString>("error"); // empty: accepted
    QTest::newRow("a commit") << QStringList{"--kill-at-commit", "7"} << QString();
    QTest::newRow("a commit of a kind") << QStringList{"--kill-at-commit", "2", "--kill-in", "fin"} << QString();
    QTest::newRow("negative") << QStringList{"--kill-at-commit", "-1"} << "--kill-at-commit";
    QTest::newRow("not a number") << QStringList{"--kill-at-commit", "x"} << "--kill-at-commit";
    QTest::newRow("unknown kind") << QStringList{"--kill-in", "siesta"} << "--kill-in";
    QTest::newRow("check without resume") << QStringList{"--check"} << "--check";
}

void TestSeasonDriver::killOptions()
{
    QFETCH(QStringList, line);
    QFETCH(QString, error);
    auto parsed = parseDriverOptions(QStringList{"season_driver"} + line);
    // A row with an empty error must parse, and any other row must fail with a message that names
    // the option it expects.
    QCOMPARE(parsed.ok(), error.isEmpty());
    if (!parsed)
        QVERIFY2(parsed.error().contains(error), qPrintable(parsed.error()));
}

QTEST_GUILESS_MAIN(TestSeasonDriver)
#include "tst_seasondriver.moc"
