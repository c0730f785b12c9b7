/*
 * Drives the new-career flow of the game end to end through its real screens: the club-choice
 * form, the pre-season planner and the weekly control panel. Each test starts from a fresh game
 * folder and works the widgets by clicks, key presses and typed text. It then checks what was
 * written to the game database, what each screen shows, and what was shown or spoken to the user.
 * `cleanup` resets the test platform after every test row. Several tests deny or refuse one
 * database read or write to check that a failed week start, paint or pick stops the game and
 * leaves the rows as they were.
 */
#include "careerscreens.h"
#include "dbsnapshot.h"
#include "drive.h"
#include "failingsql.h"
#include "fit.h"
#include "form1.h"
#include "gamedb.h"
#include "gamefolder.h"
#include "historia.h"
#include "liga_manager.h"
#include "panel_control_manager.h"
#include "panelturn.h"
#include "pretemporada.h"
#include "readerlog.h"
#include "testmode.h"
#include "vocab.h"

#include <QMouseEvent>

using platform::screen;
namespace testing = platform::testing;

using namespace careerscreens;

namespace {

// Reads one column of the first career row by index. The tests compare column 0 with the panel's
// week number, columns 1 and 2 with the typed name and surname, column 3 with the club number and
// column 4 with the club's name.
QVariant career(int field) { return db::select("select * from datos_jugador").value().first(field); }

// The mouse passing over a widget with no button held.
void hover(QWidget *w)
{
    // The move lands at (5, 5) inside the widget, and its global position is mapped from that same
    // point, so the widget sees a pointer resting inside its own rect.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // `sendEvent` delivers the move at once, so a label changed by the hover can be checked on the
    // very next line.
    QApplication::sendEvent(w, &move);
}

// Returns the match ids written to the pre-season table in ascending order. Skipped slots write no
// row, so "PNPNP" gives {1, 3, 5}.
QList<int> friendlySlots()
{
    QList<int> out;
    for (const QSqlRecord &r : db::select("select idpartido from pretemporada order by idpartido").value())
        out << r.value(0).toInt();
    return out;
}

// How a career is left before the next one starts.
enum class WayOut { Volver, PreseasonClose, VolverAfterPicks, Salir, PanelClose, MenuExit };

// The write that fails as a week starts.
enum class Failing { Books, Budget, Clearing, Header };

} // namespace

// Registering both enums with the meta-type system lets `QTest::addColumn` and `QFETCH` carry
// them. The macro has to stand at global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(WayOut)
Q_DECLARE_METATYPE(Failing)

class TestNewCareer : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before any test function.
    void initTestCase() { testmode::on(); }
    // QTest calls this after every data row, so each row starts with no screens loaded and no
    // scripted answers or denials left over.
    void cleanup() { testing::reset(); }

    // Each `_data` slot fills a table, and QTest runs the matching test once per row.
    void checksBeforeWriting_data();
    void checksBeforeWriting();
    void lastCrestIsTheClub();
    void crestPressSaysTheClub_data();
    void crestPressSaysTheClub();
    void chosenClubReadsWhole_data();
    void chosenClubReadsWhole();
    void namesStoredAsTyped();
    void longNamesFitTheColumns();
    void seguirResetsCareerAndOpensPreseason();
    void cancelChangesNothing();
    void preseasonSlotTable_data();
    void preseasonSlotTable();
    void preseasonPressesAreAnswered_data();
    void preseasonPressesAreAnswered();
    void spanishListLeavesOutOwnClub();
    void seguirNeedsFiveSlots();
    void unreadCareerStopsThePlan_data();
    void unreadCareerStopsThePlan();
    void seasonStartsAtWeekOne();
    void weekHeader_data();
    void weekHeader();
    void everyLoadIsOneWeek();
    void weeklyStepsRunOncePerLoad();
    void weekUnloadsSecondaryScreens();
    void salirThenNewCareerReachesWeekOne();
    void leavingThePanelAsksFirst_data();
    void leavingThePanelAsksFirst();
    void preseasonCloseBoxGoesBack();
    void secondCareerPlaysItsOwnClub_data();
    void secondCareerPlaysItsOwnClub();
    void weekStartFailureKeepsLastWeek_data();
    void weekStartFailureKeepsLastWeek();
    void paintFailureStopsAfterThePaint();
    void pickFailureKeepsNoFriendly();
    void spainButtonNeedsTheCareerRow();
};

void TestNewCareer::checksBeforeWriting_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("apellidos");
    QTest::addColumn<int>("club");
    QTest::addColumn<QString>("message");
    // The blank first name is three spaces and still fails, so the check looks past whitespace. In
    // the "neither" row the name message wins, so the name is checked before the crest.
    QTest::newRow("blank first name") << "   " << "Ruiz" << 3 << "introduce Nombre y Apellidos";
    QTest::newRow("no surname") << "Ana" << "" << 3 << "introduce Nombre y Apellidos";
    QTest::newRow("no crest") << "Ana" << "Ruiz" << 0 << "Selecciona un Equipo de la Liga ASOBAL";
    QTest::newRow("neither") << "" << "" << 0 << "introduce Nombre y Apellidos";
}

void TestNewCareer::checksBeforeWriting()
{
    QFETCH(QString, nombre);
    QFETCH(QString, apellidos);
    QFETCH(int, club);
    QFETCH(QString, message);
    GameFolder folder;
    // A lone cash row set up beforehand; finding exactly one row at the end proves a refused
    // SEGUIR wrote and cleared nothing.
    db::exec("insert into caja (semana) values(1)");
    throughMenu([&](Liga_Manager &s) {
        drive::type(s.txtNombre, nombre);
        drive::type(s.txtApellidos, apellidos);
        // A club of 0 stands for no crest pressed at all.
        if (club)
            chooseClub(s, club);
        drive::click(s.cmdSeguir);
        QVERIFY(s.isShownModal()); // a failed check leaves the screen as it was
        QCOMPARE(s.txtNombre->text(), nombre);
        // `Command2` is the cancel button: it closes the form and returns to the menu, as
        // `cancelChangesNothing` shows.
        drive::click(s.Command2);
    });
    // Exactly one message: the first failed check is reported and no second one follows.
    QCOMPARE(drive::messages(), QStringList{message});
    QCOMPARE(testing::shownMessages().first().icon, platform::MsgIcon::Exclamation);
    QCOMPARE(db::count("select * from caja").value(), 1);
    QVERIFY(!screen<Pretemporada>().isLoaded());
}

void TestNewCareer::lastCrestIsTheClub()
{
    GameFolder folder;
    throughMenu([&](Liga_Manager &s) {
        QCOMPARE(s.list1->currentText(), QString("España"));
        // The country list opens on España, at index 10.
        QCOMPARE(s.list1->currentIndex(), 10);
        // Crests are indexed from zero, so `crests[6]` is club 7.
        QCOMPARE(s.crests[6]->faceText(), QString("CAJA CANTABRIA"));
        drive::snapshot(s.window(), "liga_manager");
        chooseClub(s, 2);
        // Two crests pressed in a row: only the last one counts, which is why the career row below
        // holds 7.
        chooseClub(s, 7);
        QCOMPARE(s.lblEquiposel->text(), QString("CAJA CANTABRIA"));
        // Hovering shows a name without choosing it; the frame clears it.
        hover(s.crests[0]);
        QCOMPARE(s.lblEquipo->text(), QString("F.C. BARCELONA"));
        QCOMPARE(s.lblEquiposel->text(), QString("CAJA CANTABRIA"));
        hover(s.Frame);
        QVERIFY(s.lblEquipo->text().isEmpty());
        drive::type(s.txtNombre, "Ana");
        drive::type(s.txtApellidos, "Ruiz");
        drive::click(s.cmdSeguir);
    });
    // Club 7 with its name goes into the career row, and the coach row with the same id takes the
    // typed first name and a score of 5.
    QCOMPARE(career(3).toInt(), 7);
    QCOMPARE(career(4).toString(), QString("CAJA CANTABRIA"));
    auto coach = db::select("select * from entrenadores where idEntrenador=7").value();
    QCOMPARE(coach.first("nombre").toString(), QString("Ana"));
    QCOMPARE(coach.first("puntuacion").toInt(), 5);
}

void TestNewCareer::crestPressSaysTheClub_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QList<int>>("clubs"); // pressed in turn
    // The key is stored as an int and cast back to `Qt::Key` in the test.
    QTest::newRow("Space") << int(Qt::Key_Space) << QList<int>{1};
    QTest::newRow("Return") << int(Qt::Key_Return) << QList<int>{16};
    QTest::newRow("Space on another crest") << int(Qt::Key_Space) << QList<int>{3, 7};
    QTest::newRow("the same crest twice") << int(Qt::Key_Return) << QList<int>{5, 5};
}

// The crest pressed keeps the focus, and what it changes is only seen beside
// "Equipo:": each press says the club chosen, the same crest again included.
void TestNewCareer::crestPressSaysTheClub()
{
    QFETCH(int, key);
    QFETCH(QList<int>, clubs);
    GameFolder folder;
    throughMenu([&](Liga_Manager &s) {
        ReaderLog heard;
        for (int club : clubs) {
            // `keyClick` goes to the crest widget itself, so this also checks that a crest answers
            // the keyboard, not only the mouse.
            QTest::keyClick(s.crests[size_t(club - 1)], Qt::Key(key));
            QCOMPARE(s.selectedTeamId, club);
            QCOMPARE(heard.lastSaid(),
                     QString::fromUtf8("Equipo: ") + QString::fromUtf8(vocab::leagueClubs[size_t(club - 1)].caption));
        }
        // One announcement per press. The "same crest twice" row expects two, so pressing the
        // chosen crest again is still spoken.
        QCOMPARE(heard.said().size(), clubs.size());
        drive::click(s.Command2);
    });
}

void TestNewCareer::chosenClubReadsWhole_data()
{
    QTest::addColumn<int>("club");
    // One row per league club, named by its caption, so a failure names the club whose label is
    // cut.
    for (const vocab::LeagueClub &c : vocab::leagueClubs)
        QTest::newRow(c.caption) << c.id;
}

void TestNewCareer::chosenClubReadsWhole()
{
    QFETCH(int, club);
    GameFolder folder;
    throughMenu([&](Liga_Manager &s) {
        chooseClub(s, club);
        // On failure the label's text is printed, which shows what was cut.
        QVERIFY2(platform::fit::textFits(*s.lblEquiposel), qPrintable(s.lblEquiposel->text()));
        drive::click(s.Command2);
    });
}

void TestNewCareer::namesStoredAsTyped()
{
    GameFolder folder;
    // The leading and trailing spaces, the apostrophe and the percent sign must all reach the
    // database unchanged.
    newCareer(" Íñigo ", "O'Donnell 100%", 1);
    QCOMPARE(career(1).toString(), QString(" Íñigo "));
    QCOMPARE(career(2).toString(), QString("O'Donnell 100%"));
    QCOMPARE(db::scalar("select nombre from entrenadores where idEntrenador=1").value().toString(), QString(" Íñigo "));
    // The header joins name and surname with one space: " Íñigo " + " " + "O'Donnell 100%" gives
    // the two spaces in the middle.
    QCOMPARE(screen<Pretemporada>().lblNombre->text(), QString(" Íñigo  O'Donnell 100%"));
}

void TestNewCareer::longNamesFitTheColumns()
{
    GameFolder folder;
    // Long names are kept whole up to what a text column holds, and never
    // reach a statement that would refuse them.
    const QString nombre = QString(60, u'ñ');
    throughMenu([&](Liga_Manager &s) {
        // `setText` is used instead of typing so the whole string arrives in a single step.
        s.txtNombre->setText(nombre);
        s.txtApellidos->setText(QString(300, u'a'));
        // The surname field keeps only 254 of the 300 characters; `QLineEdit::setText` cuts to the
        // field's maximum length.
        QCOMPARE(s.txtApellidos->text().size(), 254);
        chooseClub(s, 1);
        drive::click(s.cmdSeguir);
    });
    // No stop: both long strings were stored without a refused statement.
    QVERIFY(!testing::programEnded());
    QCOMPARE(career(1).toString(), nombre);
    QCOMPARE(career(2).toString(), QString(254, u'a'));
}

void TestNewCareer::seguirResetsCareerAndOpensPreseason()
{
    GameFolder folder;
    // Stale state from an earlier career: week 9, a pre-season row and players listed for sale.
    // SEGUIR must clear the first three kinds of change.
    db::exec("update datos_jugador set jornada=9");
    db::exec("insert into pretemporada values(1,20,3,'2004-08-01')");
    db::exec("update jugadores set venta=1 where idjugador<50");
    // Read before the new career so the test can show that the club's budget is left alone.
    const int budget = db::scalar("select presupuesto from infoteams where idequipo=5").value().toInt();
    newCareer("Luis", "Gil", 5);
    QCOMPARE(career(0).toInt(), 0);
    QCOMPARE(db::count("select * from pretemporada").value(), 0);
    QCOMPARE(db::count("select * from jugadores where venta=1").value(), 0);
    QCOMPARE(db::scalar("select presupuesto from infoteams where idequipo=5").value().toInt(), budget);
    // The menu is reloaded hidden, the new-career screen too; the pre-season is shown.
    QVERIFY(screen<Form1>().isLoaded() && !screen<Form1>().isShown());
    QVERIFY(screen<Liga_Manager>().isLoaded() && !screen<Liga_Manager>().isShown());
    Pretemporada &p = screen<Pretemporada>();
    QVERIFY(p.isShown());
    QCOMPARE(p.lblEquipo->text(), QString("BM VALLADOLID"));
    // Nothing modal appeared that the test had not scripted an answer for.
    QCOMPARE(testing::unscriptedModals(), 0);
}

void TestNewCareer::cancelChangesNothing()
{
    GameFolder folder;
    db::exec("update datos_jugador set jornada=4");
    throughMenu([](Liga_Manager &s) {
        drive::type(s.txtNombre, "Ana");
        chooseClub(s, 3);
        // Name and club are filled in but cancelled, and the week stays at 4 below.
        drive::click(s.Command2);
    });
    QVERIFY(!screen<Liga_Manager>().isLoaded());
    QVERIFY(screen<Form1>().isShown());
    QCOMPARE(career(0).toInt(), 4);
    QVERIFY(drive::messages().isEmpty());
}

void TestNewCareer::preseasonSlotTable_data()
{
    QTest::addColumn<QString>("actions");
    QTest::addColumn<QList<int>>("rows");
    // Actions are P pick a friendly, N "No Jugar", B undo the last decided slot. `count` is the
    // number of decided slots, skipped ones included.
    QTest::addColumn<QString>("labels"); // per slot: F friendly, N "No Jugar", - empty
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("noJugarEnabled");
    QTest::newRow("five picks") << "PPPPP" << QList<int>{1, 2, 3, 4, 5} << "FFFFF" << 5 << true;
    QTest::newRow("pick and skip") << "PNPNP" << QList<int>{1, 3, 5} << "FNFNF" << 5 << true;
    // Five skips decide every slot and write no row, and "No Jugar" turns off.
    QTest::newRow("skip five") << "NNNNN" << QList<int>{} << "NNNNN" << 5 << false;
    QTest::newRow("five picks then skip") << "PPPPPN" << QList<int>{1, 2, 3, 4, 5} << "FFFFF" << 5 << false;
    // B takes back only the most recent slot, so the fifth label empties and the count drops to 4.
    QTest::newRow("undo the fifth") << "PPPPPB" << QList<int>{1, 2, 3, 4} << "FFFF-" << 4 << true;
    QTest::newRow("undo and pick again") << "PPPPPBP" << QList<int>{1, 2, 3, 4, 5} << "FFFFF" << 5 << true;
    // Undo with nothing decided changes nothing and leaves the count at 0.
    QTest::newRow("undo at zero") << "B" << QList<int>{} << "-----" << 0 << true;
    QTest::newRow("undo a skipped slot") << "PNB" << QList<int>{1} << "F----" << 1 << true;
    // A sixth pick adds no sixth row.
    QTest::newRow("sixth pick") << "PPPPPP" << QList<int>{1, 2, 3, 4, 5} << "FFFFF" << 5 << true;
    // Undoing a skip frees a slot, so "No Jugar" is enabled again.
    QTest::newRow("skip then undo enables") << "NNNNNB" << QList<int>{} << "NNNN-" << 4 << true;
}

void TestNewCareer::preseasonSlotTable()
{
    QFETCH(QString, actions);
    QFETCH(QList<int>, rows);
    QFETCH(QString, labels);
    QFETCH(int, count);
    QFETCH(bool, noJugarEnabled);
    GameFolder folder;
    // The user's club is 2, which the labels show as BM CIUDAD REAL.
    newCareer("Ana", "Ruiz", 2);
    Pretemporada &p = screen<Pretemporada>();
    plan(p, actions);
    QCOMPARE(friendlySlots(), rows);
    QCOMPARE(p.friendlySlotCount, count);
    QCOMPARE(p.cmdNoJugar->isEnabled(), noJugarEnabled);
    // Every pick in these rows meets this same opponent.
    const QString opponent = firstForeignClub();
    // Each slot has a fixed date, one per slot index, shown day first.
    const char *dates[] = {"01/08/2004", "07/08/2004", "14/08/2004", "21/08/2004", "28/08/2004"};
    for (int i = 0; i < 5; ++i) {
        const size_t row = size_t(i);
        if (labels[i] == u'F') {
            // Only the fifth slot is played at home; slots 1 to 4 put the user's club as visitor.
            const bool home = i == 4;
            QCOMPARE(p.lblEquipoLocal[row]->text(), home ? QString("BM CIUDAD REAL") : opponent);
            QCOMPARE(p.lblEquipoVis[row]->text(), home ? opponent : QString("BM CIUDAD REAL"));
            QCOMPARE(p.lblFecha[row]->text(), QString(dates[i]));
        } else if (labels[i] == u'N') {
            QCOMPARE(p.lblEquipoLocal[row]->text(), QString("No Jugar"));
            QCOMPARE(p.lblEquipoVis[row]->text(), QString("No Jugar"));
            QCOMPARE(p.lblFecha[row]->text(), QString("-"));
        } else {
            // An undecided slot leaves both its team and date labels empty.
            QVERIFY(p.lblEquipoLocal[row]->text().isEmpty() && p.lblFecha[row]->text().isEmpty());
        }
    }
    // The picked club's name stays shown once any pick was made, and stays empty otherwise.
    QCOMPARE(p.lblNombreEquipo->text(), actions.contains(u'P') ? opponent : QString());
    if (actions == "PNPNP")
        drive::snapshot(p.window(), "pretemporada");
}

void TestNewCareer::preseasonPressesAreAnswered_data()
{
    // The user's club is 2, BM CIUDAD REAL; P picks the first German club,
    // shown as %1; its date as the slot's row shows it.
    QTest::addColumn<QString>("actions");
    QTest::addColumn<QString>("heard");
    QTest::newRow("a friendly away") << "P"
                                     << "Preparación 1, fecha 01/08/2004, equipo local %1, "
                                        "equipo visitante BM CIUDAD REAL.";
    QTest::newRow("the presentation at home") << "NNNNP"
                                              << "Presentación 5, fecha 28/08/2004, equipo local BM CIUDAD REAL, "
                                                 "equipo visitante %1.";
    // The sixth pick fills no slot and is answered with only the club's name.
    QTest::newRow("a pick with every slot decided") << "PPPPPP" << "%1";
    QTest::newRow("a slot skipped") << "PN" << "Preparación 2: No Jugar.";
    QTest::newRow("the last slot skipped") << "NNNNN" << "Presentación 5: No Jugar.";
    QTest::newRow("no slot to skip") << "PPPPPN" << "Ningún partido por decidir.";
    QTest::newRow("a friendly cleared") << "PPPB" << "Preparación 3: borrado.";
    QTest::newRow("a skipped slot cleared") << "NNNNNB" << "Presentación 5: borrado.";
    QTest::newRow("nothing to clear") << "B" << "Ningún partido que borrar.";
}

// Each press on the pre-season is answered with what it changed, where the
// change is only seen: one answer a press, the last one as the row shows it.
void TestNewCareer::preseasonPressesAreAnswered()
{
    QFETCH(QString, actions);
    QFETCH(QString, heard);
    GameFolder folder;
    newCareer("Ana", "Ruiz", 2);
    Pretemporada &p = screen<Pretemporada>();
    ReaderLog said;
    // Country 2 is Germany, whose list supplies the opponent for every P.
    pickCountry(p, 2);
    // The country's flag is answered too, with its clubs.
    QCOMPARE(said.lastSaid(), QStringLiteral("ALEMANIA. Equipos del país: %1.")
                              .arg(db::count("select * from equipos where codpais=2").value()));
    for (const QChar a : actions) {
        // The log is cleared before each press, so the size check counts only that press's answer.
        said.clear();
        planAction(p, a);
        said.lastOnceSaid(p.window());
        QCOMPARE(said.said().size(), 1);
    }
    // Only the last press's answer is compared, with `%1` filled by the opponent.
    QCOMPARE(said.lastSaid(), QString(heard).replace(QStringLiteral("%1"), firstForeignClub()));
}

void TestNewCareer::spanishListLeavesOutOwnClub()
{
    GameFolder folder;
    // Club 3 is the club left out of the Spanish list below.
    newCareer("Ana", "Ruiz", 3);
    Pretemporada &p = screen<Pretemporada>();
    QCOMPARE(p.DataList1->model()->rowCount(), 0); // empty until a country is chosen
    // Hovering a country button names the country before any press.
    QTest::mouseMove(p.countryButtons[0], p.countryButtons[0]->rect().center());
    QCOMPARE(p.lblPaises->text(), QString("ESPAÑA"));
    pickCountry(p, 1);
    QCOMPARE(p.lblPaisSel->text(), QString("ESPAÑA"));
    const int spanish = db::count("select * from equipos where codpais=1").value();
    // The Spanish list shows every Spanish club but the user's own: one row fewer than the table
    // holds.
    QCOMPARE(p.DataList1->model()->rowCount(), spanish - 1);
    QVERIFY(p.DataList1->model()->match(p.DataList1->model()->index(0, 0), Qt::DisplayRole,
                                        "CAJA ESPAÑA ADEMAR DE LEÓN", 1, Qt::MatchExactly).isEmpty());
    pickCountry(p, 13);
    QCOMPARE(p.lblPaisSel->text(), QString("REPÚBLICA CHECA"));
    // For any other country, here 13, nothing is left out.
    QCOMPARE(p.DataList1->model()->rowCount(), db::count("select * from equipos where codpais=13").value());
}

void TestNewCareer::unreadCareerStopsThePlan_data()
{
    QTest::addColumn<QString>("actions");
    QTest::newRow("a friendly picked") << "P";
    QTest::newRow("SEGUIR") << "NNNNN";
}

void TestNewCareer::unreadCareerStopsThePlan()
{
    // The pre-season that could not read the career does not know the
    // user's club: it plans nothing for a club 0 and stops the game.
    QFETCH(QString, actions);
    GameFolder folder;
    newCareer("Ana", "Ruiz", 2);
    Pretemporada &p = screen<Pretemporada>();
    // Unloading and showing again rebuilds the screen, so its load reads the career while the name
    // column is denied.
    p.unload();
    failing::denyRead("datos_jugador", "nombre");
    p.show();
    // The denial is lifted straight away, so only the reload met it; the plan then runs with a
    // readable database.
    failing::denyRead(QString(), QString());
    plan(p, actions);
    // A pick may already stop the game; if it did not, SEGUIR must.
    if (!testing::programEnded())
        drive::click(p.cmdSeguir);
    QVERIFY(testing::programEnded());
    QCOMPARE(drive::messages().filter("No se puede leer la carrera en curso").size(), 1);
    // A stop may have closed the database, so it is reopened before the rows are counted.
    if (!db::isOpen())
        QVERIFY(db::open().ok());
    QCOMPARE(db::count("select * from pretemporada").value(), 0);
    QCOMPARE(db::count("select * from calendario").value(), 0);
}

void TestNewCareer::seguirNeedsFiveSlots()
{
    GameFolder folder;
    newCareer("Ana", "Ruiz", 2);
    Pretemporada &p = screen<Pretemporada>();
    // Only four slots are decided.
    plan(p, "PPPP");
    drive::click(p.cmdSeguir);
    // This is an information message rather than a warning, and it is the only message shown.
    QCOMPARE(drive::messages(), QStringList{"Selecciona 5 Partidos de Pretemporada, Jugados o No Jugados"});
    QCOMPARE(testing::shownMessages().first().icon, platform::MsgIcon::Information);
    QCOMPARE(db::count("select * from calendario").value(), 0);
    QCOMPARE(db::count("select * from jugadores where venta=1").value(), 0);
    QVERIFY(!screen<Panel_Control_Manager>().isLoaded());
}

void TestNewCareer::seasonStartsAtWeekOne()
{
    GameFolder folder;
    newCareer("Ana", "Ruiz", 2);
    // Wage bill and budget are read before SEGUIR, because the first week charges the budget.
    const int wageBill = db::scalar("select sum(Ficha) from jugadores where idequipo=2").value().toInt();
    const int budget = db::scalar("select presupuesto from infoteams where idequipo=2").value().toInt();
    Pretemporada &p = screen<Pretemporada>();
    // Two friendlies plus the 30 league weeks give 32 calendar weeks; skipped slots add none.
    plan(p, "PNPNN");
    drive::click(p.cmdSeguir);
    QVERIFY(!p.isShown());
    QCOMPARE(p.calendarWeek, 32);
    QCOMPARE(db::count("select * from calendario").value(), 32);
    // The user's club and clubs 84 and 85 get no players listed; the overall number listed must be
    // between 1 and 76.
    QCOMPARE(db::count("select * from jugadores where venta=1 and idequipo in (2,84,85)").value(), 0);
    const int listed = db::count("select * from jugadores where venta=1").value();
    QVERIFY(listed > 0 && listed <= 76);

    Panel_Control_Manager &panel = screen<Panel_Control_Manager>();
    QVERIFY(panel.isShown());
    QCOMPARE(panel.lblJornada->text(), QString("1"));
    QCOMPARE(career(0).toInt(), 1);
    // Wage bill over 32 weeks, rounded half up: 1010 gives (2020 + 32) / 64 = 32, matching 1010 /
    // 32 = 31.56. A wage bill of 1000 gives 31.
    const qint64 w = (2 * qint64(wageBill) + 32) / 64; // wages over 32 weeks, to the nearest euro
    auto cash = db::select("select * from caja").value();
    QCOMPARE(cash.count(), 1);
    QCOMPARE(cash.value(0, "semana").toInt(), 1);
    // A difference of one euro is allowed against this rounding.
    QVERIFY(qAbs(cash.value(0, "Gastos_Fichas").toLongLong() - w) <= 1);
    // Total spending is the wage charge plus a fixed 1000.
    QCOMPARE(cash.value(0, "Gastos").toLongLong(), cash.value(0, "Gastos_Fichas").toLongLong() + 1000);
    QCOMPARE(cash.value(0, "Caja").toLongLong(), budget - cash.value(0, "Gastos").toLongLong());
    // The club's budget is overwritten with the week's closing cash.
    QCOMPARE(db::scalar("select presupuesto from infoteams where idequipo=2").value().toLongLong(),
             cash.value(0, "Caja").toLongLong());
    // The weekly tick runs on a 100 ms timer started by the load.
    QVERIFY(panel.Timer1->isEnabled());
    QCOMPARE(panel.Timer1->interval(), 100);
    const QStringList headings = {"MERCADO", "FINANZAS", "SEGUIMIENTO", "ENTRENADOR"};
    for (std::size_t i = 0; i < 4; ++i)
        QCOMPARE(panel.Label1[i]->text(), headings[int(i)]);
    drive::snapshot(panel.window(), "panel");
}

void TestNewCareer::weekHeader_data()
{
    QTest::addColumn<QString>("actions");
    QTest::addColumn<int>("week");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("userAtHome");
    QTest::newRow("away friendly") << "PNNNN" << 1 << "AMISTOSO" << false;
    QTest::newRow("home friendly") << "NNNNP" << 1 << "AMISTOSO" << true;
    QTest::newRow("first league week") << "NNNNN" << 1 << "LIGA" << false;
    QTest::newRow("second league week") << "NNNNN" << 2 << "LIGA" << false;
}

void TestNewCareer::weekHeader()
{
    QFETCH(QString, actions);
    QFETCH(int, week);
    QFETCH(QString, kind);
    QFETCH(bool, userAtHome);
    GameFolder folder;
    newCareer("Ana", "Ruiz", 2);
    Pretemporada &p = screen<Pretemporada>();
    plan(p, actions);
    drive::click(p.cmdSeguir);
    Panel_Control_Manager &panel = screen<Panel_Control_Manager>();
    // Each unload and show starts one more week, so reaching week 2 takes one cycle.
    for (int w = 1; w < week; ++w) { // the next week, as the match screen's leave button starts it
        panel.unload();
        panel.show();
    }
    QCOMPARE(panel.lblJornada->text(), QString::number(week));
    QCOMPARE(panel.Tipo->text(), kind);

    const QVariant id = db::scalar("select idpartido from calendario where semana=?", {week}).value();
    int home = 0, away = 0;
    // A friendly's teams come from the pre-season row, and its match label stays empty.
    if (kind == "AMISTOSO") {
        auto f = db::select("select * from pretemporada where idpartido=?", {id}).value();
        home = f.first("equipo_local").toInt();
        away = f.first("equipo_visitante").toInt();
        QVERIFY(panel.partido->text().isEmpty());
        QCOMPARE(home == 2, userAtHome);
    } else {
        // A league match stores draw positions. Each position is turned into a club through
        // `asobal.puesto_anterior`, and the match label shows the id.
        auto f = db::select("select * from liga_asobal where idpartido=?", {id}).value();
        auto team = [](const QVariant &draw) {
            return db::scalar("select teams from asobal where puesto_anterior=?", {draw}).value().toInt();
        };
        home = team(f.first("pos_equipo_local"));
        away = team(f.first("pos_equipo_visitante"));
        QCOMPARE(panel.partido->text(), id.toString());
    }
    auto name = [](int club) {
        return db::scalar("select NombreEquipo from equipos where idequipo=?", {club}).value().toString();
    };
    QCOMPARE(panel.lblEquipoLocal->text(), name(home));
    QCOMPARE(panel.lblEquipoVis->text(), name(away));
    // The rival is whichever side is not club 2.
    QCOMPARE(panel.idrival, home == 2 ? away : home);
    // A repaint works it out again and lands on the same values.
    panel.Tipo->clear();
    panel.window()->grab();
    QCOMPARE(panel.Tipo->text(), kind);
    QCOMPARE(panel.lblEquipoLocal->text(), name(home));
    QCOMPARE(panel.idrival, home == 2 ? away : home);
}

void TestNewCareer::everyLoadIsOneWeek()
{
    GameFolder folder;
    newCareer("Ana", "Ruiz", 2);
    plan(screen<Pretemporada>(), "NNNNN");
    drive::click(screen<Pretemporada>().cmdSeguir);
    Panel_Control_Manager &panel = screen<Panel_Control_Manager>();
    // Showing a panel that is already loaded must not start a week.
    panel.show(); // showing the loaded panel starts no week
    QCOMPARE(career(0).toInt(), 1);
    QCOMPARE(db::count("select * from caja").value(), 1);
    panel.unload();
    // Only a fresh load after an unload starts the next week.
    panel.show();
    QCOMPARE(career(0).toInt(), 2);
    QCOMPARE(panel.lblJornada->text(), QString("2"));
    QCOMPARE(db::count("select * from caja").value(), 2);
    // The budget pays both weeks.
    auto cash = db::select("select Caja, Gastos from caja order by semana").value();
    // Week 2's cash is week 1's cash minus week 2's spending.
    QCOMPARE(cash.value(1, 0).toLongLong(), cash.value(0, 0).toLongLong() - cash.value(1, 1).toLongLong());
}

void TestNewCareer::weeklyStepsRunOncePerLoad()
{
    GameFolder folder;
    newCareer("Ana", "Ruiz", 2);
    plan(screen<Pretemporada>(), "NNNNN");
    drive::click(screen<Pretemporada>().cmdSeguir);
    Panel_Control_Manager &panel = screen<Panel_Control_Manager>();
    // The weekly steps wait for the first timer tick, so none have run right after the load.
    QCOMPARE(panel.weeklyTurns(), 0); // the tick comes after the load
    weeklyTurn(panel);
    // The tick switches off its own timer after running.
    QVERIFY(!panel.Timer1->isEnabled());
    QCOMPARE(panel.weeklyTurns(), 1);
    // Forcing the timer back on simulates a repeated tick; the count must stay at 1 in the same
    // week.
    panel.Timer1->setEnabled(true); // a tick that arrives again in the same week
    weeklyTurn(panel);
    QCOMPARE(panel.weeklyTurns(), 1);
    panel.unload();
    panel.show();
    weeklyTurn(panel);
    QCOMPARE(panel.weeklyTurns(), 2);
}

void TestNewCareer::weekUnloadsSecondaryScreens()
{
    GameFolder folder;
    newCareer("Ana", "Ruiz", 2);
    plan(screen<Pretemporada>(), "NNNNN");
    // A secondary screen left loaded before SEGUIR, to show the week start unloads it.
    screen<Historia>().load();
    drive::click(screen<Pretemporada>().cmdSeguir);
    QVERIFY(!screen<Historia>().isLoaded());
    QVERIFY(!screen<Pretemporada>().isLoaded());
    QVERIFY(!screen<Liga_Manager>().isLoaded());
    QVERIFY(screen<Form1>().isLoaded()); // the menu stays
}

void TestNewCareer::salirThenNewCareerReachesWeekOne()
{
    GameFolder folder;
    newCareer("Ana", "Ruiz", 2);
    plan(screen<Pretemporada>(), "NNNNN");
    drive::click(screen<Pretemporada>().cmdSeguir);
    Panel_Control_Manager &panel = screen<Panel_Control_Manager>();
    // One more load brings the career to week 2 before leaving.
    panel.unload();
    panel.show();
    QCOMPARE(career(0).toInt(), 2);

    QVERIFY(leaveCareer());
    // Week 0 and an empty cash table show the whole career was dropped, not just hidden.
    QCOMPARE(career(0).toInt(), 0); // the career was discarded
    QCOMPARE(db::count("select * from caja").value(), 0);

    newCareer("Eva", "Sanz", 9);
    plan(screen<Pretemporada>(), "PNNNN");
    drive::click(screen<Pretemporada>().cmdSeguir);
    // The same panel object is shown again for the second career.
    QVERIFY(panel.isShown());
    QCOMPARE(panel.lblJornada->text(), QString("1"));
    QCOMPARE(career(0).toInt(), 1);
    QCOMPARE(panel.Tipo->text(), QString("AMISTOSO"));
    // Club 9 visits in slot 1, so it appears as the visitor.
    QCOMPARE(panel.lblEquipoVis->text(), QString("BM GRANOLLERS"));
    QCOMPARE(db::count("select * from caja").value(), 1);
}

void TestNewCareer::leavingThePanelAsksFirst_data()
{
    QTest::addColumn<LeaveBy>("by");
    QTest::addColumn<bool>("leave");
    QTest::newRow("close box, yes") << LeaveBy::CloseBox << true;
    QTest::newRow("close box, no") << LeaveBy::CloseBox << false;
    QTest::newRow("SALIR, yes") << LeaveBy::Salir << true;
    QTest::newRow("SALIR, no") << LeaveBy::Salir << false;
}

// The career is lost on leaving the panel, by SALIR or by the close box:
// either asks once, the same question, and "No" leaves every row as it was.
void TestNewCareer::leavingThePanelAsksFirst()
{
    QFETCH(LeaveBy, by);
    QFETCH(bool, leave);
    GameFolder folder;
    newCareer("Ana", "Ruiz", 2);
    plan(screen<Pretemporada>(), "NNNNN");
    drive::click(screen<Pretemporada>().cmdSeguir);
    Panel_Control_Manager &panel = screen<Panel_Control_Manager>();
    // A snapshot of the whole database, used to prove that answering "No" changes no row.
    const dbsnapshot::Snapshot before = dbsnapshot::take();
    if (leave) {
        QVERIFY(leaveCareer(by));
    } else {
        // Scripts "No" for the next question before the leave attempt shows it.
        testing::answerNext(platform::MsgAnswer::No);
        askToLeave(by);
    }
    // Either path shows the question exactly once.
    QCOMPARE(testing::shownMessages().size(), 1);
    const testing::ShownMessage &asked = testing::shownMessages().first();
    QCOMPARE(asked.text, QString::fromUtf8("¿Quieres abandonar la carrera y volver al menú principal?\n"
                                           "La carrera se perderá."));
    QCOMPARE(asked.buttons, platform::MsgButtons::YesNo);
    QCOMPARE(asked.icon, platform::MsgIcon::Question);
    QCOMPARE(panel.isShown(), !leave);
    QCOMPARE(screen<Form1>().isShown(), leave);
    QCOMPARE(career(0).toInt(), leave ? 0 : 1);
    if (!leave) {
        const QList<dbsnapshot::Change> changed = dbsnapshot::changes(before, dbsnapshot::take());
        // On failure the first changed row is described.
        QVERIFY2(changed.isEmpty(), qPrintable(changed.isEmpty() ? QString() : changed.first().describe()));
        QCOMPARE(panel.lblJornada->text(), QString("1"));
    }
}

void TestNewCareer::preseasonCloseBoxGoesBack()
{
    GameFolder folder;
    newCareer("Ana", "Ruiz", 2);
    Pretemporada &p = screen<Pretemporada>();
    plan(p, "PP");
    p.window()->close();
    QVERIFY(screen<Form1>().isShown());
    QVERIFY(p.isLoaded() && !p.isShown());
    // Closing the pre-season clears its count of decided slots but keeps it loaded and hidden.
    QCOMPARE(p.friendlySlotCount, 0);
    QCOMPARE(friendlySlots(), (QList<int>{1, 2})); // rows written stay until the next career
}

void TestNewCareer::secondCareerPlaysItsOwnClub_data()
{
    // Each row leaves the first career differently before the second one starts.
    QTest::addColumn<WayOut>("wayOut");
    QTest::newRow("VOLVER on the pre-season") << WayOut::Volver;
    QTest::newRow("pre-season close box") << WayOut::PreseasonClose;
    QTest::newRow("VOLVER after picks") << WayOut::VolverAfterPicks;
    QTest::newRow("SALIR from the panel") << WayOut::Salir;
    QTest::newRow("panel close box") << WayOut::PanelClose;
    QTest::newRow("exit from the menu") << WayOut::MenuExit;
}

void TestNewCareer::secondCareerPlaysItsOwnClub()
{
    QFETCH(WayOut, wayOut);
    GameFolder folder;
    newCareer("Ana", "Ruiz", 2);
    Pretemporada &p = screen<Pretemporada>();
    switch (wayOut) {
    case WayOut::Volver:
        drive::click(p.cmdVOLVER);
        break;
    case WayOut::PreseasonClose:
        p.window()->close();
        break;
    case WayOut::VolverAfterPicks:
        plan(p, "PP");
        drive::click(p.cmdVOLVER);
        break;
    case WayOut::Salir:
    case WayOut::PanelClose:
    case WayOut::MenuExit:
        plan(p, "NNNNN");
        drive::click(p.cmdSeguir);
        QVERIFY(leaveCareer(wayOut == WayOut::PanelClose ? LeaveBy::CloseBox : LeaveBy::Salir));
        if (wayOut == WayOut::MenuExit) {
            // After leaving, the menu's exit ends the program.
            screen<Form1>().Image3_Click();
            QVERIFY(testing::programEnded());
            // The next run of the game, on the same files: every screen is new.
            testing::reset();
            QVERIFY(db::open().ok());
        }
        break;
    // Each case breaks on to the second career, so an unknown way fails here rather than after the
    // switch.
    default:
        // Every case breaks on to the next career, so a way no case takes
        // is caught here rather than after the switch.
        QFAIL("a row that leaves the career in no known way");
    }

    constexpr int club = 9;
    newCareer("Eva", "Sanz", club);
    Pretemporada &next = screen<Pretemporada>();
    const QString clubName = db::scalar("select NombreEquipo from equipos where idequipo=?", {club}).value().toString();
    // The header joins name and surname with a single space.
    QCOMPARE(next.lblNombre->text(), QString("Eva Sanz"));
    QCOMPARE(next.lblEquipo->text(), clubName);
    plan(next, "PNNNN");
    // Slot 1 is away, so the new club must be the visitor there, not the first career's club 2.
    QCOMPARE(db::scalar("select equipo_visitante from pretemporada where idpartido=1").value().toInt(), club);
    drive::click(next.cmdSeguir);

    // Every league week of the calendar is a fixture of this club's draw number.
    const int draw = db::scalar("select puesto_anterior from asobal where teams=?", {club}).value().toInt();
    // Every one of the 30 league weeks involves this club's draw number.
    QCOMPARE(db::count("select * from calendario c, liga_asobal l where c.idpartido=l.idpartido "
                       "and (l.pos_equipo_local=? or l.pos_equipo_visitante=?)", {draw, draw}).value(), 30);
    // The 30 league weeks plus the single friendly picked.
    QCOMPARE(db::count("select * from calendario").value(), 31);

    Panel_Control_Manager &panel = screen<Panel_Control_Manager>();
    QVERIFY(panel.isShown());
    QCOMPARE(panel.Tipo->text(), QString("AMISTOSO"));
    QCOMPARE(panel.lblEquipoVis->text(), clubName);
    panel.unload();
    // The friendly fills week 1, so week 2 is the first league week.
    panel.show(); // week 2, the first league week
    QCOMPARE(panel.Tipo->text(), QString("LIGA"));
    QVERIFY(panel.lblEquipoLocal->text() == clubName || panel.lblEquipoVis->text() == clubName);
}

namespace {

// The one message of a stop, which must promise only what is true.
void expectStop()
{
    // The stop ended the program and showed exactly one critical message. That message promises
    // the database was left as before, which the callers then check row by row.
    QVERIFY(testing::programEnded());
    QCOMPARE(testing::shownMessages().size(), 1);
    QCOMPARE(testing::shownMessages().first().icon, platform::MsgIcon::Critical);
    QVERIFY(testing::shownMessages().first().text.contains("La base de datos se ha dejado como estaba antes."));
    // The database is reopened so the caller can inspect what the stop left behind.
    QVERIFY(db::open().ok()); // the stop closed it; look at what it left
}

// A career in its first week, ready for the next load of the panel.
Panel_Control_Manager &firstWeek(const QString &actions = "NNNNN")
{
    // All five slots are skipped by default, so week 1 is a league week; callers pass other
    // actions to change that.
    newCareer("Ana", "Ruiz", 2);
    plan(screen<Pretemporada>(), actions);
    drive::click(screen<Pretemporada>().cmdSeguir);
    return screen<Panel_Control_Manager>();
}

} // namespace

void TestNewCareer::weekStartFailureKeepsLastWeek_data()
{
    QTest::addColumn<Failing>("failing");
    QTest::newRow("the cash row") << Failing::Books;
    QTest::newRow("the budget charge") << Failing::Budget;
    QTest::newRow("clearing the rival") << Failing::Clearing;
    QTest::newRow("the header read") << Failing::Header;
}

void TestNewCareer::weekStartFailureKeepsLastWeek()
{
    QFETCH(Failing, failing);
    GameFolder folder;
    Panel_Control_Manager &panel = firstWeek();
    // A row for the week start to clear, so that the Clearing case has something to delete.
    EXEC_OK("insert into jugar values(5,1,'N','A',80,'Pivote',1)");
    const qint64 budget = db::scalar("select presupuesto from infoteams where idequipo=2").value().toLongLong();
    // Earlier messages are dropped so `expectStop` counts only the stop's message.
    testing::clearMessages();
    const auto fail = [&] {
        switch (failing) {
        case Failing::Books:
            // Each case makes exactly one step of the week start fail.
            QVERIFY(failing::refuse("insert", "caja").ok());
            return;
        case Failing::Budget:
            QVERIFY(failing::refuse("update", "infoteams").ok());
            return;
        case Failing::Clearing:
            QVERIFY(failing::refuse("delete", "jugar").ok());
            return;
        case Failing::Header:
            failing::denyRead("calendario", "semana");
            return;
        }
        QFAIL("a row that fails nothing");
    };
    fail();
    // A `QVERIFY` inside the lambda returns only from the lambda, so the test has to check here
    // for a failure and stop itself.
    if (QTest::currentTestFailed())
        return;

    panel.unload();
    // The second week's start meets the failure and must stop the game.
    panel.show(); // the next week, as the match screen's leave button starts it
    expectStop();
    // All or nothing: the week, the cash rows, the budget and the row to be cleared all stay as
    // they were in week 1.
    QCOMPARE(career(0).toInt(), 1);
    QCOMPARE(db::count("select * from caja").value(), 1);
    QCOMPARE(db::scalar("select presupuesto from infoteams where idequipo=2").value().toLongLong(), budget);
    QCOMPARE(db::count("select * from jugar").value(), 1);
}

void TestNewCareer::paintFailureStopsAfterThePaint()
{
    GameFolder folder;
    // One friendly makes week 1 a friendly, so the header reads the calendar on paint.
    Panel_Control_Manager &panel = firstWeek("PNNNN");
    const QString home = panel.lblEquipoLocal->text();
    testing::clearMessages();
    failing::denyRead("calendario", "semana");
    // The paint meets the denied read.
    panel.window()->grab(); // a paint, as the offscreen platform draws one
    // Nothing is shown from inside the paint, and the header keeps its values.
    QVERIFY(testing::shownMessages().isEmpty());
    QVERIFY(!testing::programEnded());
    QCOMPARE(panel.lblEquipoLocal->text(), home);
    // A second paint while the failure is still pending must not add a second message.
    panel.window()->grab(); // a second paint before the stop asks nothing more
    // The denial is lifted and the queued events are run; the stop is expected to happen here,
    // outside the paint.
    failing::denyRead({}, {});
    QCoreApplication::processEvents();
    expectStop();
    QCOMPARE(career(0).toInt(), 1);
}

void TestNewCareer::pickFailureKeepsNoFriendly()
{
    GameFolder folder;
    newCareer("Ana", "Ruiz", 2);
    Pretemporada &p = screen<Pretemporada>();
    plan(p, "P");
    testing::clearMessages();
    // The second friendly is written, but its row cannot be read back.
    failing::denyRead("pretemporada", "fecha");
    // The second pick writes its row but cannot read the date back, which must stop the game.
    plan(p, "P");
    failing::denyRead({}, {});
    expectStop();
    // Only the first friendly is left: the second pick's row is not kept.
    QCOMPARE(friendlySlots(), (QList<int>{1}));
}

void TestNewCareer::spainButtonNeedsTheCareerRow()
{
    GameFolder folder;
    newCareer("Ana", "Ruiz", 2);
    Pretemporada &p = screen<Pretemporada>();
    testing::clearMessages();
    // The Spanish list needs the user's club from the career row to leave it out, so the club
    // column is denied.
    failing::denyRead("datos_jugador", "idequipo");
    pickCountry(p, vocab::SpainCode);
    failing::denyRead({}, {});
    expectStop();
    // The stop leaves the career row with club 2.
    QCOMPARE(career(3).toInt(), 2);
}

// Builds the test program's `main`, which creates the application object and runs every slot above
// in order.
QTEST_MAIN(TestNewCareer)
#include "tst_newcareer.moc"
