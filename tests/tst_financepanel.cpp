/*
 * Qt test of the control panel's ESTADIO and CAJA buttons, checking both the screens they open and
 * the career database underneath. Each test makes a GameFolder, shows the panel through
 * firstWeek(), clicks with drive::click and reads the database through week(), bookRows() and
 * db::scalar. Test mode is switched on once before any test, and testing::reset() runs after every
 * test.
 */
#include "caja.h"
#include "careerscreens.h"
#include "drive.h"
#include "estadios.h"
#include "gamedb.h"
#include "gamefolder.h"
#include "panel_control_manager.h"
#include "testmode.h"

using platform::screen;
namespace testing = platform::testing;

namespace {

// Reads the current week from datos_jugador; the tests expect 1 after the first panel load, 2
// after a reload and 0 once the career is left.
int week() { return db::scalar("select jornada from datos_jugador").value().toInt(); }
// Row count of the cash book, used to spot week starts: 1 after the first week, 0 after leaving.
int bookRows() { return db::count("select * from caja").value(); }

// The first week of the shipped career: the panel's load starts it.
Panel_Control_Manager &firstWeek()
{
    Panel_Control_Manager &panel = screen<Panel_Control_Manager>();
    panel.show();
    return panel;
}

} // namespace

// The panel's ESTADIO and CAJA buttons and the screens' place in the week.
class TestFinancePanel : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testmode::on(); }
    void cleanup() { testing::reset(); }

    void buttonsOpenEachScreenOnceModeless();
    void weekStartUnloadsThem();
    void leavingClosesThemAndStartsNoWeek_data();
    void leavingClosesThemAndStartsNoWeek();
};

void TestFinancePanel::buttonsOpenEachScreenOnceModeless()
{
    GameFolder folder;
    Panel_Control_Manager &panel = firstWeek();
    QCOMPARE(week(), 1);
    // Each button is clicked twice so the checks below show that a second click neither opens
    // another copy nor turns the screen modal.
    drive::click(panel.cmdEstadio);
    drive::click(panel.cmdEstadio);
    drive::click(panel.cmdCaja);
    drive::click(panel.cmdCaja);
    estadios &stadium = screen<estadios>();
    Caja &book = screen<Caja>();
    QVERIFY(stadium.isShown() && !stadium.isShownModal());
    QVERIFY(book.isShown() && !book.isShownModal());
    QVERIFY(panel.isShown());
    // No modal dialog may have appeared without a script in the test driving it.
    QCOMPARE(testing::unscriptedModals(), 0);
    // Neither started a week.
    QCOMPARE(week(), 1);
    QCOMPARE(bookRows(), 1);
    // In week 1 the book shows the current week, labelled "Act", and semanaVista is 1.
    QCOMPARE(book.txtSemana->text(), QString("Act"));
    QCOMPARE(int(book.semanaVista), 1);
    QCOMPARE(book.lblEmpleados[0]->text(), QString("1000 €"));
}

void TestFinancePanel::weekStartUnloadsThem()
{
    GameFolder folder;
    Panel_Control_Manager &panel = firstWeek();
    drive::click(panel.cmdEstadio);
    drive::click(panel.cmdCaja);
    // Remodelling in week 1 is what makes the Obras panel show, and Remodelar hide, on the stadium
    // screen in week 2.
    drive::click(screen<estadios>().cmdRemodelar);
    // The next week, as the match screen's leave button starts it.
    panel.unload();
    panel.show();
    QCOMPARE(week(), 2);
    // The reload that started week 2 left neither screen loaded.
    QVERIFY(!screen<estadios>().isLoaded());
    QVERIFY(!screen<Caja>().isLoaded());
    drive::click(panel.cmdCaja);
    QCOMPARE(int(screen<Caja>().semanaVista), 2);
    // The expected text is built from week 1's stored Gastos plus " €", not from a fixed number.
    const qint64 firstGastos = db::scalar("select Gastos from caja where semana=1").value().toLongLong();
    QCOMPARE(screen<Caja>().lblGastosAnterior->text(), QString::number(firstGastos) + " €");
    drive::click(panel.cmdEstadio);
    QVERIFY(!screen<estadios>().Obras->isHidden());
    QVERIFY(screen<estadios>().Remodelar->isHidden());
}

void TestFinancePanel::leavingClosesThemAndStartsNoWeek_data()
{
    // Each row leaves the career a different way: false through SALIR, true through the close box.
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("SALIR") << false;
    QTest::newRow("close box") << true;
}

void TestFinancePanel::leavingClosesThemAndStartsNoWeek()
{
    QFETCH(bool, closeBox);
    GameFolder folder;
    // Read before the panel loads, so the last check shows that leaving put the budget back.
    const QVariant budget = db::scalar("select presupuesto from infoteams where idequipo=1").value();
    Panel_Control_Manager &panel = firstWeek();
    drive::click(panel.cmdEstadio);
    drive::click(panel.cmdCaja);
    QVERIFY(careerscreens::leaveCareer(closeBox ? careerscreens::LeaveBy::CloseBox : careerscreens::LeaveBy::Salir));
    QVERIFY(!screen<estadios>().isLoaded());
    QVERIFY(!screen<Caja>().isLoaded());
    QVERIFY(!panel.isLoaded());
    // The career file is the pristine one again, with no phantom week in it.
    QCOMPARE(week(), 0);
    QCOMPARE(bookRows(), 0);
    QCOMPARE(db::scalar("select presupuesto from infoteams where idequipo=1").value(), budget);
}

QTEST_MAIN(TestFinancePanel)
#include "tst_financepanel.moc"
