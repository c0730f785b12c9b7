// A whole season played the way a person plays it: a new career from the
// menu, the pre-season, then every week through the control panel, squad
// selection and the live match, into the next season's pre-season and its
// first weeks. The career's rules are checked after every week.

#include "alinear.h"
#include "careerscreens.h"
#include "drive.h"
#include "finall.h"
#include "gamedb.h"
#include "gamefolder.h"
#include "invariants.h"
#include "modalanswers.h"
#include "panel_control_manager.h"
#include "partido.h"
#include "pretemporada.h"
#include "random.h"
#include "tele.h"
#include "testmode.h"
#include "vocab.h"

using platform::screen;
namespace testing = platform::testing;

namespace {

constexpr int kClub = 7;

int careerWeek() { return db::scalar("select jornada from datos_jugador").value().toInt(); }

QString brokenRules(const career::invariants::Moment &moment)
{
    auto found = career::invariants::check(moment);
    if (!found)
        return found.error();
    QStringList out;
    for (const auto &v : found.value())
        out << v.rule + QStringLiteral(": ") + v.detail;
    return out.join(u'\n');
}

// The player's side of every modal screen the season shows. Exactly one
// answer is kept queued, so whichever screen comes next finds it.
class Player : public ModalAnswers {
public:
    int notices = 0;
    int matches = 0;
    int summaries = 0;
    int preseasons = 0;

protected:
    void answer(platform::Screen &s) override
    {
        if (&s == &screen<Tele>()) {
            ++notices;
            drive::click(screen<Tele>().cmdOK);
        } else if (&s == &screen<partido>()) {
            ++matches;
            playMatch(screen<partido>());
        } else if (&s == &screen<Finall>()) {
            ++summaries;
            drive::click(screen<Finall>().cmdOK);
        } else if (&s == &screen<Pretemporada>()) {
            ++preseasons;
            Pretemporada &p = screen<Pretemporada>();
            careerscreens::plan(p, "PNNNP");
            drive::click(p.cmdSeguir);
        } else {
            QFAIL("a modal screen the season does not show");
        }
    }

    static void playMatch(partido &p)
    {
        for (int half = 0; half < 2; ++half) {
            drive::click(p.cmdStart);
            for (int ticks = 0; p.Timer1->isEnabled() && ticks < 1000; ++ticks)
                p.Timer1->fire();
        }
        QVERIFY(p.matchOver());
        drive::click(p.cmdSalir);
    }
};

} // namespace

class TestGuiSeason : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testmode::on(); }
    void init() { rnd::seed(2024); }
    void cleanup() { testing::reset(); }

    void wholeSeasonThroughTheScreens();
};

void TestGuiSeason::wholeSeasonThroughTheScreens()
{
    GameFolder folder;
    Player player;
    careerscreens::newCareer("Ana", "Ruiz", kClub);
    Pretemporada &pre = screen<Pretemporada>();
    careerscreens::plan(pre, "PNPNN");
    drive::click(pre.cmdSeguir);
    const int weeks = db::count("select * from calendario").value();
    QCOMPARE(weeks, 32);

    Panel_Control_Manager &panel = screen<Panel_Control_Manager>();
    const auto weekOpen = career::invariants::Moment{false, false, false, false};
    for (int w = 1; w <= weeks + 2; ++w) {
        const int season = w <= weeks ? 1 : 2;
        const int week = season == 1 ? w : w - weeks;
        QCOMPARE(panel.lblJornada->text(), QString::number(week));
        QCOMPARE(careerWeek(), week);
        QString broken = brokenRules(weekOpen);
        QVERIFY2(broken.isEmpty(), qPrintable(QString("semana %1 abierta: %2").arg(w).arg(broken)));

        player.arm();
        panel.Timer1->fire();
        QCOMPARE(db::count("select * from caja where semana=?", {week}).value(), 1);

        drive::click(panel.cmdSeguir);
        Alinear &a = screen<Alinear>();
        QVERIFY(a.isShown());
        if (w == 1)
            careerscreens::fillSquad(a, kClub);
        player.arm();
        drive::click(a.cmdJugar);

        // Leaving the match opened the next week (or, after the last one,
        // ended the season and opened the next season's first week).
        QVERIFY(panel.isShown());
        broken = brokenRules(weekOpen);
        QVERIFY2(broken.isEmpty(), qPrintable(QString("tras el partido de la semana %1: %2").arg(w).arg(broken)));
        if (w == weeks) {
            QCOMPARE(player.summaries, 1);
            QCOMPARE(player.preseasons, 1);
            QCOMPARE(careerWeek(), 1);
            QCOMPARE(db::count("select * from calendario").value(), 32);
            // The new season's table starts afresh.
            QCOMPARE(db::scalar("select sum(Puntos) from asobal").value().toInt(), 0);
        }
    }
    QCOMPARE(player.matches, weeks + 2);
    QVERIFY(player.notices > 0);
    QVERIFY(testing::programEnded() == false);
}

QTEST_MAIN(TestGuiSeason)
#include "tst_guiseason.moc"
