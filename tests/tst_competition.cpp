/*
 * Drives the competition screens of a running career the way a user would: results, league table,
 * calendar, season summary and the preseason that follows. It works through the shared screen
 * instances returned by screen<T>(). A test starts a career with careerOnThePanel and advances it
 * with playWeek, which records the panel's match and reloads the panel. It then clicks buttons or
 * shows screens and compares their labels with the database. dump captures the league, calendar,
 * cash and career tables, so a screen that only displays them can be shown to leave them
 * unchanged.
 */
#include "calendario.h"
#include "clasificacion.h"
#include "careerscreens.h"
#include "dbsnapshot.h"
#include "drive.h"
#include "finall.h"
#include "form1.h"
#include "gamedb.h"
#include "gamefolder.h"
#include "newcareer.h"
#include "panel_control_manager.h"
#include "preseason.h"
#include "pretemporada.h"
#include "random.h"
#include "readerlog.h"
#include "result.h"
#include "resultados.h"
#include "season.h"
#include "testmode.h"
#include "twipscanvas.h"
#include "vocab.h"
#include "week.h"
#include "works.h"

using platform::screen;
namespace testing = platform::testing;

namespace {

// The user's club id, matching F.C. BARCELONA in the names passed to startNewCareer.
constexpr int User = 1;

// A career of club 1 with `friendlies` friendlies, its panel loaded on week 1.
void careerOnThePanel(int friendlies = 5)
{
    // Friendly slot n is played against club 16 + n, so slots 1 to 5 use clubs 17 to 21.
    QVERIFY(career::startNewCareer("Ana", "Ruiz", User, "F.C. BARCELONA").ok());
    for (int slot = 1; slot <= friendlies; ++slot)
        QVERIFY(career::preseason::addFriendly(slot, 16 + slot, User).ok());
    QVERIFY(career::season::start(User).ok());
    // Showing the panel loads the current week, which right after season::start is week 1.
    screen<Panel_Control_Manager>().show();
    QCOMPARE(screen<Panel_Control_Manager>().lblJornada->text(), QStringLiteral("1"));
}

// The match screen's SALIR: the result, then the next week's load.
void playWeek(const QString &homeGoals, const QString &awayGoals)
{
    // The panel's labels already hold the week's kind, match id and both club names; only the
    // goals come from the caller.
    Panel_Control_Manager &p = screen<Panel_Control_Manager>();
    QVERIFY(matchday::recordResult({p.Tipo->text(), p.partido->text(), p.lblEquipoLocal->text(), p.lblEquipoVis->text(),
                                    homeGoals, awayGoals})
                .ok());
    // The reload is what moves the panel on to the next week, for example from 29 to 30 in
    // seasonEndsIntoTheNextPreseason.
    p.unload();
    p.show();
}

// The league, the calendar, the cash and the career: what a screen that only
// shows them must leave as it found them.
QStringList dump() { return dbsnapshot::asText({"asobal", "liga_asobal", "calendario", "caja", "datos_jugador"}); }

// Background colour of a label, used to find the user's highlighted row.
QColor back(QLabel *l) { return l->palette().color(QPalette::Window); }

// Counts result rows whose home and away labels both carry the user-row colour. A row with only
// one side coloured returns -1, so a result of 1 means exactly one fully highlighted row.
int colouredRows(Resultados &r)
{
    int n = 0;
    for (std::size_t i = 0; i < Resultados::Rows; ++i) {
        const bool home = back(r.lblEquipoL[i]) == Resultados::UserRow;
        if (home != (back(r.lblEquipoV[i]) == Resultados::UserRow))
            return -1;
        n += home;
    }
    return n;
}

} // namespace

class TestCompetition : public QObject {
    Q_OBJECT

private slots:
    // Test mode is switched on once. init reseeds the generator before each test so simulated
    // results repeat, and cleanup resets the test platform after each one.
    void initTestCase() { testmode::on(); }
    void init() { rnd::seed(3); }
    void cleanup() { testing::reset(); }

    void resultsOpenOnTheWeeksRound_data();
    void resultsOpenOnTheWeeksRound();
    void resultsStepping();
    void resultsRoundIsSaid_data();
    void resultsRoundIsSaid();
    void resultsShowScores();
    void tableRanksAndWritesPlaces();
    void tableWritesNothingOnceTheCareerEnded();
    void calendarWindow_data();
    void calendarWindow();
    void summaryCrests_data();
    void summaryCrests();
    void summaryFillsEveryShow();
    void summaryThatCannotBeReadSaysSo();
    void seasonEndsIntoTheNextPreseason();
    void preseasonVolverLeavesThePanelClosed();
    void salirUnloadsTheCompetitionScreens();
};

// With five friendlies, weeks 1 to 5 are preseason and the results screen opens on round 1; after
// five played weeks (week 6) it still shows round 1. With two friendlies and four weeks played,
// week 5 is league round 3.
void TestCompetition::resultsOpenOnTheWeeksRound_data()
{
    QTest::addColumn<int>("friendlies");
    QTest::addColumn<int>("weeksPlayed");
    QTest::addColumn<QString>("round");
    QTest::newRow("friendly week") << 5 << 0 << "1";
    QTest::newRow("last friendly") << 5 << 4 << "1";
    QTest::newRow("first league week") << 5 << 5 << "1";
    QTest::newRow("third league week") << 2 << 4 << "3";
    QTest::newRow("no friendlies") << 0 << 0 << "1";
}

void TestCompetition::resultsOpenOnTheWeeksRound()
{
    QFETCH(int, friendlies);
    QFETCH(int, weeksPlayed);
    QFETCH(QString, round);
    GameFolder folder;
    careerOnThePanel(friendlies);
    for (int w = 0; w < weeksPlayed; ++w)
        playWeek("30", "20");
    drive::click(screen<Panel_Control_Manager>().cmdResultados);
    Resultados &r = screen<Resultados>();
    QVERIFY(r.isShown());
    QCOMPARE(r.lblJornada->text(), round);
    // The user's match is highlighted in whichever round is shown.
    QCOMPARE(colouredRows(r), 1);
}

// cmdmenos at round 1 and cmdmas at round 30 leave the round where it is. Stepping 30→29→30 must
// redraw the same first row.
void TestCompetition::resultsStepping()
{
    GameFolder folder;
    careerOnThePanel();
    drive::click(screen<Panel_Control_Manager>().cmdResultados);
    Resultados &r = screen<Resultados>();
    drive::click(r.cmdmenos);
    QCOMPARE(r.lblJornada->text(), QStringLiteral("1"));
    // Setting the label and calling jornada() loads a round directly, without clicking through
    // every round.
    r.lblJornada->setText("30");
    r.jornada();
    const QString home30 = r.lblEquipoL[0]->text();
    drive::click(r.cmdmas);
    QCOMPARE(r.lblJornada->text(), QStringLiteral("30"));
    drive::click(r.cmdmenos);
    QCOMPARE(r.lblJornada->text(), QStringLiteral("29"));
    QCOMPARE(colouredRows(r), 1);
    QVERIFY(r.lblEquipoL[0]->text() != home30 || r.lblEquipoV[0]->text() != QString());
    drive::click(r.cmdmas);
    QCOMPARE(r.lblEquipoL[0]->text(), home30);
    QCOMPARE(colouredRows(r), 1);
}

// At either end the number stays, and the announcement adds 'la última' or 'la primera'. Reaching
// the last round by a real step says only its number.
void TestCompetition::resultsRoundIsSaid_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<bool>("next"); // cmdmas, else cmdmenos
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("heard");
    QTest::newRow("next round") << 1 << true << "2" << "Jornada 2.";
    QTest::newRow("previous round") << 30 << false << "29" << "Jornada 29.";
    QTest::newRow("past the last") << 30 << true << "30" << "Jornada 30, la última.";
    QTest::newRow("before the first") << 1 << false << "1" << "Jornada 1, la primera.";
    QTest::newRow("to the last") << 29 << true << "30" << "Jornada 30.";
}

// The step buttons keep the focus and only the band's number changes: each
// press says the round now shown, and at either end that it stayed.
void TestCompetition::resultsRoundIsSaid()
{
    QFETCH(int, from);
    QFETCH(bool, next);
    QFETCH(QString, shown);
    QFETCH(QString, heard);
    GameFolder folder;
    careerOnThePanel();
    drive::click(screen<Panel_Control_Manager>().cmdResultados);
    Resultados &r = screen<Resultados>();
    r.lblJornada->setText(QString::number(from));
    r.jornada();
    ReaderLog said;
    // Space presses the button that has focus, as a keyboard user would.
    QTest::keyClick(next ? r.cmdmas : r.cmdmenos, Qt::Key_Space);
    QCOMPARE(r.lblJornada->text(), shown);
    QCOMPARE(said.said(), QStringList{heard});
}

// With no friendlies, the first week played is league round 1. After the user wins 25-0, the
// round-1 fixture with the highest id is forced to 0-0.
void TestCompetition::resultsShowScores()
{
    GameFolder folder;
    careerOnThePanel(0);
    // Shown as stored: 0 beside a score, nothing for a 0-0.
    playWeek("25", "0");
    EXEC_OK("update liga_asobal set goles_equipo_local=0, goles_equipo_visitante=0 where jornada=1 and idpartido="
            "(select max(idpartido) from liga_asobal where jornada=1)");
    drive::click(screen<Panel_Control_Manager>().cmdResultados);
    Resultados &r = screen<Resultados>();
    r.lblJornada->setText("1");
    r.jornada();
    int empty = 0, zero = 0;
    for (std::size_t i = 0; i < Resultados::Rows; ++i) {
        QVERIFY(!r.lblEquipoL[i]->text().isEmpty());
        // A 0-0 shows as two empty labels, but a single 0 next to another score is shown. The
        // user's 25-0 must be the only away 0 in the round.
        empty += r.lblRL[i]->text().isEmpty() && r.lblRV[i]->text().isEmpty();
        zero += r.lblRV[i]->text() == "0";
        if (back(r.lblEquipoL[i]) == Resultados::UserRow)
            QCOMPARE(r.lblRL[i]->text() + "-" + r.lblRV[i]->text(), QStringLiteral("25-0"));
    }
    QCOMPARE(empty, 1);
    QCOMPARE(zero, 1);
    // Row 0 has either the user-row colour or the plain button-face background.
    QCOMPARE(back(r.lblEquipoL[0]) == Resultados::UserRow || back(r.lblEquipoL[0]) == platform::TwipsCanvas::buttonFace(), true);
    drive::snapshot(r.window(), "resultados");
}

// Three weeks are played, then every Puesto_Actual is cleared. Opening the table must rank clubs
// by points descending, goals against ascending and club id, and write places 1 to 16 in that
// order.
void TestCompetition::tableRanksAndWritesPlaces()
{
    GameFolder folder;
    careerOnThePanel(0);
    for (int w = 0; w < 3; ++w)
        playWeek("30", "20");
    EXEC_OK("update asobal set Puesto_Actual=0");
    drive::click(screen<Panel_Control_Manager>().cmdClasificacion);
    Clasificacion &c = screen<Clasificacion>();
    const Rows order = db::select("select a.teams, e.NombreEquipo, a.Puntos, a.Goles_Contra, a.Puesto_Actual from asobal a "
                                  "join equipos e on e.idequipo=a.teams order by a.Puntos desc, a.Goles_Contra, a.teams").value();
    for (int k = 0; k < 16; ++k) {
        QCOMPARE(c.lblEquipo[size_t(k)]->text(), order.value(k, 1).toString());
        QCOMPARE(c.lblPtos[size_t(k)]->text(), order.value(k, 2).toString());
        QCOMPARE(c.lblPJ[size_t(k)]->text(), QStringLiteral("3"));
        QCOMPARE(order.value(k, 4).toInt(), k + 1);
    }
    drive::snapshot(c.window(), "clasificacion");
    const QStringList once = dump();
    // VOLVER leaves the league, calendar, cash and career tables exactly as the table screen left
    // them.
    drive::click(c.cmdVOLVER);
    QCOMPARE(dump(), once);
}

// Once the panel has been unloaded, showing the table must not write places back.
void TestCompetition::tableWritesNothingOnceTheCareerEnded()
{
    GameFolder folder;
    careerOnThePanel(0);
    screen<Panel_Control_Manager>().unload();
    EXEC_OK("update asobal set Puesto_Actual=17-puesto_anterior");
    const QStringList before = dump();
    screen<Clasificacion>().show();
    QCOMPARE(dump(), before);
}

// With five friendlies, weeks 1 to 5 are preseason, followed by 30 league rounds up to week 35.
// The window shows five entries starting at the panel's week. Entries past the end of the calendar
// stay blank, and so do their club lines: 5 of 6 at week 35 and 4 at week 34.
void TestCompetition::calendarWindow_data()
{
    QTest::addColumn<int>("week");
    QTest::addColumn<QStringList>("kinds"); // lblTipo 0..4 then lblTipo2 0..4
    QTest::addColumn<QString>("firstDate");
    QTest::addColumn<int>("blankClubs");
    QTest::newRow("first week") << 1
        << QStringList{"Pretemporada", "Pretemporada", "Pretemporada", "Pretemporada", "Pretemporada",
                       "Preparación", "Preparación", "Preparación", "Preparación", "Presentación"}
        << "01/08/2004" << 0;
    QTest::newRow("last friendly") << 5
        << QStringList{"Pretemporada", "Liga ASOBAL", "Liga ASOBAL", "Liga ASOBAL", "Liga ASOBAL",
                       "Presentación", "Jornada 1", "Jornada 2", "Jornada 3", "Jornada 4"}
        << "28/08/2004" << 0;
    QTest::newRow("last week") << 35
        << QStringList{"Liga ASOBAL", "", "", "", "", "Jornada 30", "", "", "", ""} << "" << 5;
    QTest::newRow("two weeks left") << 34
        << QStringList{"Liga ASOBAL", "Liga ASOBAL", "", "", "", "Jornada 29", "Jornada 30", "", "", ""} << "" << 4;
}

void TestCompetition::calendarWindow()
{
    QFETCH(int, week);
    QFETCH(QStringList, kinds);
    QFETCH(QString, firstDate);
    QFETCH(int, blankClubs);
    GameFolder folder;
    careerOnThePanel();
    // Only the panel's week label decides where the calendar starts; no week is played.
    screen<Panel_Control_Manager>().lblJornada->setText(QString::number(week));
    const QStringList before = dump();
    drive::click(screen<Panel_Control_Manager>().c);
    Calendario &cal = screen<Calendario>();
    QStringList shown;
    for (std::size_t k = 0; k < 5; ++k)
        shown << cal.lblTipo[k]->text();
    for (std::size_t k = 0; k < 5; ++k)
        shown << cal.lblTipo2[k]->text();
    QCOMPARE(shown, kinds);
    if (!firstDate.isEmpty())
        QCOMPARE(cal.lblFecha[0]->text(), firstDate);
    // Dates are shown as dd/MM/yyyy.
    QVERIFY(cal.lblFecha[0]->text().contains(QRegularExpression("^\\d\\d/\\d\\d/\\d{4}$")));
    int blank = 0;
    // Each of the six club lines is either empty or of the form 'home - away'.
    for (std::size_t k = 0; k < 6; ++k) {
        blank += cal.lblEquiposHoy[k]->text().isEmpty();
        QVERIFY(cal.lblEquiposHoy[k]->text().isEmpty() || cal.lblEquiposHoy[k]->text().contains(" - "));
    }
    QCOMPARE(blank, blankClubs);
    QCOMPARE(dump(), before);
    if (week == 35)
        drive::snapshot(cal.window(), "calendario_ultima");
    // Its back button reloads it hidden from the same week, and loads no panel week.
    drive::click(cal.cmdVOLVER);
    QCOMPARE(dump(), before);
}

// One row per league club in vocab::leagueClubs, named by its caption.
void TestCompetition::summaryCrests_data()
{
    QTest::addColumn<int>("club");
    for (const vocab::LeagueClub &c : vocab::leagueClubs)
        QTest::addRow("%s", c.caption) << c.id;
}

void TestCompetition::summaryCrests()
{
    QFETCH(int, club);
    GameFolder folder;
    // Names in any mix of capitals still find their crest.
    const QString caption = QString::fromUtf8(vocab::leagueClub(club)->caption);
    QString mixed;
    // Every second letter is lowered, so the crest can only be found if the lookup ignores case.
    for (int i = 0; i < caption.size(); ++i)
        mixed += i % 2 ? caption[i].toLower() : caption[i];
    EXEC_OK("update equipos set NombreEquipo=? where idequipo=?", {mixed, club});
    // The chosen club gets puesto_anterior 16, and clubs with higher ids move down one, keeping
    // 1..16 distinct. For club 3, clubs 1 and 2 keep 1 and 2 while clubs 4..16 get 3..15. A
    // puesto_anterior of 16 marks the champion.
    EXEC_OK("update asobal set puesto_anterior=case when teams=? then 16 else teams - (teams>?) end", {club, club});
    screen<Finall>().show();
    Finall &f = screen<Finall>();
    QCOMPARE(f.win->text(), mixed);
    // The crest file comes from the club's asset name, while the face text repeats the stored name
    // as written.
    QCOMPARE(f.Imagen->picture(), QStringLiteral(":/crests/%1.svg").arg(QLatin1String(vocab::leagueClub(club)->asset)));
    QCOMPARE(f.Imagen->faceText(), mixed);
    QCOMPARE(f.Compra2->text(), f.uno->text());
    QCOMPARE(f.compra1->text(), f.dos->text());
    if (club == 1)
        drive::snapshot(f.window(), "finall");
}

// Finall refills its labels on every show, not only on its first load.
void TestCompetition::summaryFillsEveryShow()
{
    GameFolder folder;
    QVERIFY(career::startNewCareer("Ana", "Ruiz", User, "F.C. BARCELONA").ok());
    EXEC_OK("update asobal set puesto_anterior=teams"); // club 16 champion, club 1 last
    screen<Finall>().show();
    Finall &f = screen<Finall>();
    // The user's club has puesto_anterior 1 and is shown in place 16.
    QCOMPARE(f.pos->text(), QStringLiteral("16"));
    QCOMPARE(f.dos->text(), QStringLiteral("F.C. BARCELONA"));
    // OK hides the summary but keeps it loaded, so the next show reuses the same instance.
    drive::click(f.cmdOK);
    QVERIFY(!f.isShown());
    QVERIFY(f.isLoaded());
    // A second season: the user first, and an unknown name shows no crest.
    EXEC_OK("update asobal set puesto_anterior=17-teams");
    EXEC_OK("update equipos set NombreEquipo='OTRO CLUB' where idequipo=1");
    f.show();
    QCOMPARE(f.pos->text(), QStringLiteral("1"));
    QCOMPARE(f.win->text(), QStringLiteral("OTRO CLUB"));
    QVERIFY(!f.Imagen->hasPicture());
}

void TestCompetition::summaryThatCannotBeReadSaysSo()
{
    GameFolder folder;
    QVERIFY(career::startNewCareer("Ana", "Ruiz", User, "F.C. BARCELONA").ok());
    EXEC_OK("update asobal set puesto_anterior=teams");
    screen<Finall>().show();
    // The first show must fill the winner label, so blanks after the second show come from the
    // missing champion and not from a screen that was never filled.
    const QString before = screen<Finall>().win->text();
    QVERIFY(!before.isEmpty());
    screen<Finall>().hide();
    // Nobody holds the champion's draw number: the screen shows no earlier
    // season's names and says why.
    EXEC_OK("update asobal set puesto_anterior=0 where puesto_anterior=16");
    testing::clearMessages();
    screen<Finall>().show();
    QVERIFY(screen<Finall>().win->text().isEmpty());
    QVERIFY(screen<Finall>().pos->text().isEmpty());
    // Exactly one message is raised, and the program keeps running.
    QCOMPARE(drive::messages().filter("No se puede mostrar el resumen de la temporada").size(), 1);
    QVERIFY(!testing::programEnded());
}

// A pending stadium works statement sits in selects. The career is put at week 29 with cash rows
// for weeks 1 to 29, and one week is played to reach week 30.
void TestCompetition::seasonEndsIntoTheNextPreseason()
{
    GameFolder folder;
    careerOnThePanel(0);
    EXEC_OK("insert into selects values(?,3,0,0,0,0,'focos 1 120000 6',' ')",
            {stadium::facilityStatement(*stadium::worksByText("focos 1 120000 6"), User, 1)});
    // The last week's match is played: the next load rolls the season over.
    EXEC_OK("update datos_jugador set jornada=29");
    EXEC_OK("delete from caja");
    for (int w = 1; w <= 29; ++w)
        QVERIFY(career::week::openBooks(w).ok());
    playWeek("30", "20");
    QCOMPARE(screen<Panel_Control_Manager>().lblJornada->text(), QStringLiteral("30"));
    QStringList order;
    testing::clearMessages();
    // Handlers queued with onNextModal run one per modal screen in the order they were queued:
    // first the season summary, then the preseason.
    testing::onNextModal([&](platform::Screen &s) {
        order << "Finall";
        QVERIFY(&s == &screen<Finall>());
        QCOMPARE(screen<Finall>().pos->text().isEmpty(), false);
        // No message is shown before the summary is dismissed; the works message only comes with
        // the preseason.
        QCOMPARE(testing::shownMessages().size(), 0);
        drive::click(screen<Finall>().cmdOK);
    });
    qint64 budgetBefore = 0;
    testing::onNextModal([&](platform::Screen &s) {
        order << "Pretemporada";
        QVERIFY(&s == &screen<Pretemporada>());
        QCOMPARE(drive::messages(), QStringList{"Si Tenías Obras de Mejora del Estadio se Han terminado"});
        QVERIFY(!screen<Panel_Control_Manager>().isLoaded());
        QCOMPARE(db::scalar("select count(*) from caja").value().toInt(), 0);
        budgetBefore = db::scalar("select presupuesto from infoteams where idequipo=1").value().toLongLong();
        Pretemporada &p = screen<Pretemporada>();
        for (int i = 0; i < 5; ++i)
            drive::click(p.cmdNoJugar);
        drive::click(p.cmdSeguir);
    });
    // Playing week 30 ends the season. The summary and then the preseason open before the panel
    // reloads at week 1 of the new season with a single cash row.
    playWeek("28", "27");
    QCOMPARE(order, (QStringList{"Finall", "Pretemporada"}));
    Panel_Control_Manager &p = screen<Panel_Control_Manager>();
    QVERIFY(p.isLoaded());
    QCOMPARE(p.lblJornada->text(), QStringLiteral("1"));
    QCOMPARE(db::scalar("select count(*) from caja").value().toInt(), 1);
    const qint64 charge = db::scalar("select Gastos from caja").value().toLongLong();
    // The budget drops by exactly that row's Gastos, and the works statement in selects is gone.
    QCOMPARE(budgetBefore - db::scalar("select presupuesto from infoteams where idequipo=1").value().toLongLong(), charge);
    QCOMPARE(db::scalar("select count(*) from selects").value().toInt(), 0);
}

// With the career at week 30, reloading the panel opens the summary and then the preseason. VOLVER
// there closes the panel, shows Form1 and leaves the career at week 0 with no cash rows.
void TestCompetition::preseasonVolverLeavesThePanelClosed()
{
    GameFolder folder;
    careerOnThePanel(0);
    EXEC_OK("update datos_jugador set jornada=30");
    testing::onNextModal([](platform::Screen &) { drive::click(screen<Finall>().cmdOK); });
    testing::onNextModal([](platform::Screen &) { drive::click(screen<Pretemporada>().cmdVOLVER); });
    screen<Panel_Control_Manager>().unload();
    screen<Panel_Control_Manager>().show();
    QVERIFY(!screen<Panel_Control_Manager>().isLoaded());
    QVERIFY(screen<Form1>().isShown());
    QCOMPARE(db::scalar("select jornada from datos_jugador").value().toInt(), 0);
    QCOMPARE(db::scalar("select count(*) from caja").value().toInt(), 0);
}

// leaveCareer must unload the open results, table and calendar screens, not just hide them.
void TestCompetition::salirUnloadsTheCompetitionScreens()
{
    GameFolder folder;
    careerOnThePanel();
    Panel_Control_Manager &p = screen<Panel_Control_Manager>();
    drive::click(p.cmdResultados);
    drive::click(p.cmdClasificacion);
    drive::click(p.c);
    QVERIFY(screen<Resultados>().isShown() && screen<Clasificacion>().isShown() && screen<Calendario>().isShown());
    QVERIFY(careerscreens::leaveCareer());
    QVERIFY(!screen<Resultados>().isLoaded());
    QVERIFY(!screen<Clasificacion>().isLoaded());
    QVERIFY(!screen<Calendario>().isLoaded());
}

// A full application main, since these tests create and show screens.
QTEST_MAIN(TestCompetition)
#include "tst_competition.moc"
