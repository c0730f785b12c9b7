/*
 * Checks the Caja screen, which shows one week of the cash book in one frame and season totals in
 * another. fillBook seeds weeks whose every cell encodes its week and column through amount, so a
 * label's text alone shows which row and column fed it. weekAmounts and previousOf build the
 * expected texts, while weekLabels and previous read the shown ones. press drives the arrow
 * buttons and records what the reader was given at each press. Each test opens the screen through
 * screen<Caja>() on a fresh GameFolder, and cleanup resets the test platform afterwards.
 */
#include "caja.h"
#include "drive.h"
#include "gamedb.h"
#include "gamefolder.h"
#include "panel_control_manager.h"
#include "readerlog.h"
#include "testmode.h"

#include <QAccessible>

using platform::screen;
namespace testing = platform::testing;

namespace {

// Week w's amount in column c (1 = ingresos_Taquilla .. 14 = Caja): every
// cell of the book tells which week and column it is.
qint64 amount(int week, int column) { return week * 1000 + column; }
// Plain digits and a euro sign with no grouping, so -1234567 becomes "-1234567 €".
QString euros(qint64 v) { return QString::number(v) + " €"; }

// Sets the current week to current and inserts weeks 1 to weeks, each row being the week followed
// by 14 amounts; week 3's column 14 holds 3014.
void fillBook(int weeks, int current)
{
    EXEC_OK("update datos_jugador set jornada=?", {current});
    for (int w = 1; w <= weeks; ++w) {
        QVariantList values{w};
        for (int c = 1; c <= 14; ++c)
            values << amount(w, c);
        EXEC_OK("insert into caja values(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)", values);
    }
}

// The week frame's labels in column order, element 0.
QStringList weekLabels(Caja &s, std::size_t e)
{
    // e picks the frame as the tests read it: 0 is the week frame, 1 the season frame.
    QStringList out;
    for (const platform::CtlArray<QLabel, 2> *l :
         {&s.lblTaquilla, &s.lblPublicidad, &s.lblTelevision, &s.lblVenta, &s.lblTiendas, &s.lblContratar,
          &s.lblRescindir, &s.lblSalario, &s.lblHospitales, &s.lblEmpleados, &s.lblRemodelar, &s.lblTI, &s.lblTG,
          &s.lblCA})
        out << (*l)[e]->text();
    return out;
}

// A week of 0 or below stands for a missing week: fourteen "0 €".
QStringList weekAmounts(int week)
{
    QStringList out;
    for (int c = 1; c <= 14; ++c)
        out << euros(week > 0 ? amount(week, c) : 0);
    return out;
}

QStringList previous(Caja &s)
{
    return {s.lblIngresosAnterior->text(), s.lblGastosAnterior->text(), s.lblCajaAnterior->text()};
}

// The previous-week labels show columns 12, 13 and 14 of that week; before week 1 they all read
// zero.
QStringList previousOf(int week)
{
    if (week < 1)
        return {"0 €", "0 €", "0 €"};
    return {euros(amount(week, 12)), euros(amount(week, 13)), euros(amount(week, 14))};
}

// The arrows pressed in turn; what the reader was given at each.
QStringList press(Caja &s, const QString &arrows)
{
    QStringList said;
    ReaderLog heard;
    for (const QChar a : arrows) {
        // Cleared on each press so lastSaid holds this press alone; an empty string means the
        // press said nothing.
        heard.clear();
        // '<' steps back a week, and any other character steps forward.
        drive::click(a == u'<' ? s.cmdmenos.get() : s.cmdmas.get());
        said << heard.lastSaid();
    }
    return said;
}

} // namespace

class TestCaja : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testmode::on(); }
    void cleanup() { testing::reset(); }

    void opensOnTheCurrentWeek();
    void arrows_data();
    void arrows();
    void seasonSumsWhateverTheShownWeek();
    void firstWeek();
    void negativeBalance();
    void missingWeekShowsZero();
    void weekFromThePanelWithoutLoadingIt();
    void newBookingsShowAfterAnArrow();
    void backButtonLeavesAFreshBook();
    void framesSwitch();
    void figuresSayTheirColumn_data();
    void figuresSayTheirColumn();
};

// With the book at week 12, the screen opens on that week, captioned "Act", with the week frame
// shown and the previous-week labels on week 11.
void TestCaja::opensOnTheCurrentWeek()
{
    GameFolder folder;
    fillBook(12, 12);
    Caja &s = screen<Caja>();
    s.show();
    QCOMPARE(s.window()->windowTitle(), QString("Caja"));
    QCOMPARE(s.txtSemana->text(), QString("Act"));
    QVERIFY(!s.FSemana->isHidden());
    QVERIFY(s.FTemp->isHidden());
    QCOMPARE(weekLabels(s, 0), weekAmounts(12));
    QCOMPARE(s.lblISA[0]->text(), euros(amount(12, 12)));
    QCOMPARE(s.lblGSA[0]->text(), euros(amount(12, 13)));
    QCOMPARE(previous(s), previousOf(11));
    drive::snapshot(s.window(), "caja_semana");
}

void TestCaja::arrows_data()
{
    QTest::addColumn<QString>("presses");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("week");
    // What the reader is given at the last press; every press says something.
    QTest::addColumn<QString>("said");
    // Rows start on week 12. Each arrow moves one week, down to 1 and up to the current week. A
    // press that can't move still speaks, adding "sin cambios", and the current week adds
    // "actual". Eleven lefts reach week 1, so fourteen leave it there.
    QTest::newRow("left from Act") << "<" << "11" << 11 << "Semana 11";
    QTest::newRow("back to Act") << "<>" << "Act" << 12 << "Semana 12, actual";
    QTest::newRow("right from Act stays") << ">" << "Act" << 12 << "Semana 12, actual, sin cambios";
    QTest::newRow("three back") << "<<<" << "9" << 9 << "Semana 9";
    QTest::newRow("9 then right") << "<<<>" << "10" << 10 << "Semana 10";
    QTest::newRow("9 then right twice") << "<<<>>" << "11" << 11 << "Semana 11";
    QTest::newRow("down to week 1") << "<<<<<<<<<<<" << "1" << 1 << "Semana 1";
    QTest::newRow("week 1 holds") << "<<<<<<<<<<<<<<" << "1" << 1 << "Semana 1, sin cambios";
    QTest::newRow("from 1 up") << "<<<<<<<<<<<<<<>" << "2" << 2 << "Semana 2";
}

void TestCaja::arrows()
{
    QFETCH(QString, presses);
    QFETCH(QString, caption);
    QFETCH(int, week);
    QFETCH(QString, said);
    GameFolder folder;
    fillBook(12, 12);
    Caja &s = screen<Caja>();
    s.show();
    const QStringList heardAtEach = press(s, presses);
    // Every press gave the reader something; the joined list shows which press did not.
    QVERIFY2(!heardAtEach.contains(QString()), qPrintable(heardAtEach.join(" | ")));
    QCOMPARE(heardAtEach.last(), said);
    // No press raised a message box.
    QVERIFY(drive::messages().isEmpty());
    QCOMPARE(s.txtSemana->text(), caption);
    QCOMPARE(int(s.semanaVista), week);
    QCOMPARE(weekLabels(s, 0), weekAmounts(week));
    QCOMPARE(previous(s), previousOf(week - 1));
}

// Columns 1 to 13 sum all twelve weeks, whatever week is shown: column 1 is 1001 + 2001 + … +
// 12001 = 78012. The balance is week 12's alone, 12014.
void TestCaja::seasonSumsWhateverTheShownWeek()
{
    GameFolder folder;
    fillBook(12, 12);
    Caja &s = screen<Caja>();
    s.show();
    QStringList sums;
    for (int c = 1; c <= 13; ++c) {
        qint64 total = 0;
        for (int w = 1; w <= 12; ++w)
            total += amount(w, c);
        sums << euros(total);
    }
    sums << euros(amount(12, 14)); // the balance where the book stands: the latest week
    for (const QString &arrows : {QString(), QString("<"), QString("<<<<"), QString("<<<<>")}) {
        press(s, arrows);
        QCOMPARE(weekLabels(s, 1), sums);
        QCOMPARE(s.lblISA[1]->text(), sums[11]);
        QCOMPARE(s.lblGSA[1]->text(), sums[12]);
    }
    // Command1 brings up the season frame for the snapshot.
    drive::click(s.Command1);
    drive::snapshot(s.window(), "caja_temporada");
}

// With only one week, "<" cannot move and reports week 1 as current and unchanged. The season
// frame matches the week, since one week's sums are that week and the balance is the latest.
void TestCaja::firstWeek()
{
    GameFolder folder;
    fillBook(1, 1);
    Caja &s = screen<Caja>();
    s.show();
    QCOMPARE(previous(s), previousOf(0));
    QCOMPARE(press(s, "<"), QStringList{"Semana 1, actual, sin cambios"});
    QCOMPARE(s.txtSemana->text(), QString("Act"));
    QCOMPARE(weekLabels(s, 0), weekAmounts(1));
    QCOMPARE(weekLabels(s, 1), weekAmounts(1));
}

void TestCaja::negativeBalance()
{
    GameFolder folder;
    fillBook(3, 3);
    // Negative and seven-digit amounts show unseparated, with their sign.
    EXEC_OK("update caja set Caja=-1234567, Gastos_Remodelaciones=1000000 where semana=3");
    Caja &s = screen<Caja>();
    s.show();
    QCOMPARE(s.lblCA[0]->text(), QString("-1234567 €"));
    QCOMPARE(s.lblCA[1]->text(), QString("-1234567 €"));
    QCOMPARE(s.lblRemodelar[0]->text(), QString("1000000 €"));
}

// With week 10 deleted, two lefts show it as zeros and raise no message box, while previous still
// shows week 9. One step right to week 11 then shows previous as zeros, because week 10 is gone.
void TestCaja::missingWeekShowsZero()
{
    GameFolder folder;
    fillBook(12, 12);
    EXEC_OK("delete from caja where semana=10");
    Caja &s = screen<Caja>();
    s.show();
    press(s, "<<");
    QCOMPARE(s.txtSemana->text(), QString("10"));
    QCOMPARE(weekLabels(s, 0), weekAmounts(0));
    QCOMPARE(previous(s), previousOf(9));
    press(s, ">");
    QCOMPARE(previous(s), previousOf(0));
    QVERIFY(drive::messages().isEmpty());
}

// Without the panel loaded, the screen opens on the current week, 12. Once the panel is loaded,
// its lblJornada text, 8, decides the week even though the stored current week is still 12.
void TestCaja::weekFromThePanelWithoutLoadingIt()
{
    GameFolder folder;
    fillBook(12, 12);
    Caja &s = screen<Caja>();
    s.show();
    QVERIFY(!screen<Panel_Control_Manager>().isLoaded());
    QCOMPARE(int(s.semanaVista), 12);
    s.unload();

    // The panel's header names the week when the panel is there.
    Panel_Control_Manager &panel = screen<Panel_Control_Manager>();
    panel.load();
    EXEC_OK("delete from caja where semana > 12");
    EXEC_OK("update datos_jugador set jornada=12");
    panel.lblJornada->setText("8");
    s.show();
    QCOMPARE(int(s.semanaVista), 8);
    QCOMPARE(weekLabels(s, 0), weekAmounts(8));
}

// A booking made after opening stays hidden until an arrow is pressed; ">" on the current week
// doesn't move, but it still reloads and shows 77777.
void TestCaja::newBookingsShowAfterAnArrow()
{
    GameFolder folder;
    fillBook(4, 4);
    Caja &s = screen<Caja>();
    s.show();
    EXEC_OK("update caja set ingresos_Taquilla=77777 where semana=4");
    QCOMPARE(s.lblTaquilla[0]->text(), euros(amount(4, 1)));
    press(s, ">");
    QCOMPARE(s.lblTaquilla[0]->text(), QString("77777 €"));
}

// VOLVER hides the screen yet keeps it loaded. Shown again, it starts over on the current week,
// with caption "Act" and the week frame, not on the week 3 and season frame it was left on.
void TestCaja::backButtonLeavesAFreshBook()
{
    GameFolder folder;
    fillBook(5, 5);
    Caja &s = screen<Caja>();
    s.show();
    press(s, "<<");
    drive::click(s.Command1);
    drive::click(s.cmdVOLVER);
    QVERIFY(s.isLoaded());
    QVERIFY(!s.isShown());
    s.show();
    QCOMPARE(s.txtSemana->text(), QString("Act"));
    QVERIFY(!s.FSemana->isHidden());
    QVERIFY(s.FTemp->isHidden());
    QCOMPARE(weekLabels(s, 0), weekAmounts(5));
}

// From week 2, "<" reaches week 1 while the season frame is shown, so going back with cmdSemana
// says "Semana 1".
void TestCaja::framesSwitch()
{
    GameFolder folder;
    fillBook(2, 2);
    Caja &s = screen<Caja>();
    s.show();
    // The buttons keep the focus: the reader is told the frame now shown.
    ReaderLog heard;
    drive::click(s.Command1);
    QVERIFY(s.FSemana->isHidden());
    QVERIFY(!s.FTemp->isHidden());
    QCOMPARE(heard.lastSaid(), QString("Temporada"));
    press(s, "<");
    heard.clear();
    drive::click(s.cmdSemana);
    QVERIFY(!s.FSemana->isHidden());
    QVERIFY(s.FTemp->isHidden());
    QCOMPARE(heard.lastSaid(), QString("Semana 1"));
}

// Each figure's accessible name is its caption prefix plus its amount. column and weekShift pick
// the expected amount, with -1 for the previous-week labels.
void TestCaja::figuresSayTheirColumn_data()
{
    QTest::addColumn<QString>("figure");
    QTest::addColumn<QString>("heard");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("weekShift");
    // A review reads the two columns of a line together: each figure says
    // its column where the line holds two alike, and its caption.
    QTest::newRow("income") << "lblTaquilla" << "INGRESOS, TAQUILLA: " << 1 << 0;
    QTest::newRow("expense") << "lblContratar" << "GASTOS, CONTRATAR JUGADOR: " << 6 << 0;
    QTest::newRow("total") << "lblTI" << "TOTAL INGRESOS: " << 12 << 0;
    QTest::newRow("the week before") << "lblIngresosAnterior" << "SEMANA ANTERIOR, INGRESOS: " << 12 << -1;
    QTest::newRow("the week shown") << "lblISA" << "SEMANA ACTUAL, INGRESOS: " << 12 << 0;
    QTest::newRow("the week before's balance") << "lblCajaAnterior" << "SEMANA ANTERIOR, CAJA: " << 14 << -1;
    QTest::newRow("the week shown's balance") << "lblCA" << "SEMANA ACTUAL, CAJA: " << 14 << 0;
}

void TestCaja::figuresSayTheirColumn()
{
    QFETCH(QString, figure);
    QFETCH(QString, heard);
    QFETCH(int, column);
    QFETCH(int, weekShift);
    GameFolder folder;
    fillBook(12, 12);
    Caja &s = screen<Caja>();
    s.show();
    const QHash<QString, QLabel *> figures{
        {"lblTaquilla", s.lblTaquilla[0]}, {"lblContratar", s.lblContratar[0]}, {"lblTI", s.lblTI[0]},
        {"lblIngresosAnterior", s.lblIngresosAnterior}, {"lblISA", s.lblISA[0]},
        {"lblCajaAnterior", s.lblCajaAnterior}, {"lblCA", s.lblCA[0]}};
    QLabel *label = figures.value(figure);
    QVERIFY(label);
    const auto read = [label] { return QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name); };
    // For lblCajaAnterior on week 12 this is "SEMANA ANTERIOR, CAJA: 11014 €", and after the click
    // below it becomes "10014 €".
    QCOMPARE(read(), heard + euros(amount(12 + weekShift, column)));
    // The caption beside it is not said again on its own.
    for (QLabel *caption : label->parentWidget()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        if (caption != label && caption->geometry().top() == label->geometry().top()
            && caption->geometry().right() < label->geometry().left()
            && caption->geometry().right() > label->geometry().left() - 20)
            QCOMPARE(QAccessible::queryAccessibleInterface(caption)->text(QAccessible::Name), QString());
    // A week earlier: the new figure is read, and told to the reader.
    ReaderLog notices;
    drive::click(s.cmdmenos.get());
    QCOMPARE(read(), heard + euros(amount(11 + weekShift, column)));
    // NameChanged notices sent for the label during the click; the last one must carry the name
    // read now.
    const QList<ReaderLog::Told> renamed = notices.notices(label, QAccessible::NameChanged);
    QVERIFY(!renamed.isEmpty());
    QCOMPARE(renamed.last().text, read());
}

QTEST_MAIN(TestCaja)
#include "tst_caja.moc"
