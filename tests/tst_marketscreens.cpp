/*
 * Qt Test cases that drive the transfer-market screens end to end: making offers, how the amount
 * boxes step and filter, contract renewal and dismissal, player searches, and closing every screen
 * when the career is left. Each test opens a fresh GameFolder and usually seeds it with
 * userCareer, then reaches screens through screen<T>() and works them through drive, QTest events
 * or accessibility interfaces. What a screen reader hears is caught by a ReaderLog created just
 * before the action under test, and stored effects are checked with db queries on jugadores, caja
 * and selects. act() turns the short text scripts in the data tables into steps on the offer
 * screen, and testing::reset runs after each test.
 */
#include "caja.h"
#include "careerscreens.h"
#include "drive.h"
#include "fichar.h"
#include "fichar_enventa.h"
#include "fichar_jugadores.h"
#include "form1.h"
#include "gamedb.h"
#include "gamefolder.h"
#include "keys.h"
#include "juveniles.h"
#include "numberfilter.h"
#include "panel_control_manager.h"
#include "plantilla.h"
#include "readerlog.h"
#include "renovar.h"
#include "season.h"
#include "secretario.h"
#include "testmode.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>

using platform::screen;
namespace testing = platform::testing;

namespace {

// The suffix the amount boxes show after a stepped or left number, as in "163 €"; typed, pasted or
// reader-set text may show no space or no suffix, as the amountBoxes rows expect.
const QString kEuro = QString::fromUtf8(" €");

// The user manages club 3 in week 7; player 512 asks 36150 and 1000 and
// club 3's highest shirt is 18.
void userCareer()
{
    // Week 7 matters later: offers() expects the stored offer to carry jornada 7, and
    // dismissalThroughSquad reads the caja row for semana=7.
    EXEC_OK("update datos_jugador set jornada=7, idequipo=3, NombreEquipo=(select NombreEquipo from equipos "
            "where idequipo=3)");
    // A cash-book row for week 7; dismissalThroughSquad later expects its Gastos_Despido column to
    // read 900.
    EXEC_OK("insert into caja values(7,0,0,0,0,0,0,0,1000,0,1000,0,0,2000,500000)");
    // Every squad shirt is set to 5 first, so the next line leaves 18 as the single highest;
    // offers() then expects the stored update to give the signed player dorsal 19.
    EXEC_OK("update jugadores set Dorsal=5 where idequipo=3");
    EXEC_OK("update jugadores set Dorsal=18 where idjugador=(select min(idjugador) from jugadores where idequipo=3)");
    // Player 512 goes to club 20, outside the user's squad; his Ficha and Clausula_Recision are
    // what the transfer-list offer screen starts from, 36150€ and 1000€.
    EXEC_OK("update jugadores set Ficha=36150, Clausula_Recision=1000, idequipo=20 where idjugador=512");
}

// A listed player the transfer list shows (pivots are shown nowhere).
int otherListedPlayer()
{
    // Ids above 600 and clubs other than 3, 84 and 85 keep this player apart from 512, the user's
    // squad, the club the youth tests insert into and the club a dismissed player goes to.
    const int id = db::scalar("select min(idjugador) from jugadores where idequipo not in (3,84,85) "
                              "and Posicion<>'Pivote' and idjugador>600").value().toInt();
    // venta=1 is what offers() also sets on 512 before a transfer-list pick, so the listed player
    // can be found there.
    db::exec("update jugadores set venta=1 where idjugador=?", {id});
    return id;
}

QVariant field(int player, const QString &column)
{
    // The column name is pasted into the SQL text because placeholders bind only values; the
    // player id is still bound, and callers pass fixed column names.
    return db::scalar(QString("select %1 from jugadores where idjugador=?").arg(column), {player}).value();
}

// A click on a cell of the player's row (not the id column).
void pickEntry(platform::DataList *list, const QString &text)
{
    // Searches column 0 for the first display text equal to the given one, so a name that differs
    // in case or spacing is not matched.
    const QModelIndexList hits = list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, text, 1,
                                                      Qt::MatchExactly);
    // On a miss the message names the text; QVERIFY2 returns only from this helper, after marking
    // the test failed.
    QVERIFY2(!hits.isEmpty(), qPrintable(text));
    // Scrolling first makes the row visible, so its visualRect gives a point inside the viewport
    // for the click.
    list->scrollTo(hits.first());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(hits.first()).center());
}

// The foreign leagues, as a person: the flag, the club, the player.
void foreignPick(int id)
{
    // The player's club decides both the flag to press and the club entry to pick.
    const int club = field(id, "idequipo").toInt();
    auto c = db::select("select NombreEquipo, codpais from equipos where idequipo=?", {club}).value();
    Fichar &f = screen<Fichar>();
    f.show();
    // countryButtons is indexed from 0 while codpais starts at 1, so codpais 1, shown as ESPAÑA in
    // fichar(), clicks button 0.
    drive::click(f.countryButtons[size_t(c.first(1).toInt() - 1)]);
    // Picking the club fills DataGrid1 with its players, as fichar() checks.
    pickEntry(f.DataList1, c.first(0).toString());
    // The pick on the club's grid opens the offer screen in foreign mode, as offers() checks with
    // transferListMode().
    drive::pickById(f.DataGrid1, id, 1);
}

// Name and surname joined by one space, the way lblNombre and the spoken sentences show a player.
QString fullName(int player) { return field(player, "Nombre").toString() + ' ' + field(player, "Apellidos").toString(); }

// What HACER OFERTA says once the offer is stored.
QString offerSpoken(int player, qint64 oferta, qint64 ficha, qint64 clausula, int years)
{
    // Amounts go in as plain integers with no thousands separator: the worked-example row expects
    // "... Oferta al equipo: 900 €. Ficha anual: 600 €. Cláusula de rescisión: 800 €. Años: 2.".
    return QString::fromUtf8("Oferta hecha por %1. Oferta al equipo: %2 €. Ficha anual: %3 €. Cláusula de rescisión: "
                             "%4 €. Años: %5.")
        .arg(fullName(player))
        .arg(oferta)
        .arg(ficha)
        .arg(clausula)
        .arg(years);
}

// What a press that closed its own window said: the window below takes the
// focus, as the desktop gives it, and its reader says what it was handed
// once its own focus is told. Anything said by another window is marked.
QStringList saidOnceBelow(const ReaderLog &log, platform::Screen &below)
{
    // When keys::settle reports that the window never took the focus, that alone is returned, so
    // the comparison fails with a readable line instead of an empty list.
    if (!keys::settle(below.window()))
        return {QStringLiteral("(the window below never took the focus)")};
    // The empty loop keeps calling readerDone on the window for as long as it returns true, and
    // only then is the log read.
    while (platform::testing::readerDone(below.window())) {
    }
    QStringList said;
    // Only Said entries count; any other kind the log holds is skipped.
    for (const ReaderLog::Told &t : log.all()) {
        if (t.kind != ReaderLog::Told::Said)
            continue;
        const auto *w = qobject_cast<const QWidget *>(t.object.data());
        // An entry whose object is gone or sits in another window is kept with an "(elsewhere) "
        // prefix, so a stray announcement makes the comparison fail instead of vanishing.
        said << (w && w->window() == below.window() ? t.text : QStringLiteral("(elsewhere) ") + t.text);
    }
    return said;
}

// The transfer list's grid for the player's position.
void transferListPick(int id)
{
    Fichar_EnVenta &s = screen<Fichar_EnVenta>();
    s.show();
    const QString pos = field(id, "Posicion").toString();
    // 'Portero', positions starting with 'Extremo' and those starting with 'Lateral' each have
    // their own grid; any other position goes to DataGrid4.
    platform::DataGrid *grid = pos == "Portero" ? s.DGPorteros.get()
        : pos.startsWith("Extremo")             ? s.DGExtremos.get()
        : pos.startsWith("Lateral")             ? s.DGLaterales.get()
                                                : s.DataGrid4.get();
    drive::pickById(grid, id, 1);
}

// Holds a step button for `ticks` ticks of its screen's repeat clock.
void hold(platform::StepButton *button, platform::Timer *timer, int ticks, Qt::MouseButton mouse = Qt::LeftButton)
{
    // The press starts the screen's repeat clock, as holdEndsWhenScreenCloses checks; in
    // amountBoxes each tick adds 54 to the fee, so 3 ticks take "1 €" to "163 €".
    QTest::mousePress(button, mouse, {}, button->rect().center());
    // Ticks are fired by hand, so their count is exact and no real time has to pass.
    for (int i = 0; i < ticks; ++i)
        timer->fire();
    // Released off the button: the hold still ends.
    QTest::mouseRelease(button, mouse, {}, QPoint(-40, -40));
}

// Text pasted over the box's selection, as Ctrl+V does (the offscreen
// platform may keep no clipboard: then the text goes in as a paste would).
void paste(QLineEdit *box, const QString &text)
{
    // Focus first, so the Ctrl+V key click is taken by this box.
    box->setFocus();
    QApplication::clipboard()->setText(text);
    // Reading the clipboard back tells whether the platform kept the text.
    if (QApplication::clipboard()->text() == text)
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    else
        box->insert(text);
}

// A screen reader changing a box's text through its accessible interface:
// "set" (the whole value), "insert" POS TEXT, "replace" START END TEXT,
// "delete" START END.
void reader(QLineEdit *box, const QString &how, const QStringList &args)
{
    // The box is changed through its accessible interface rather than its QLineEdit API, so the
    // tests see how the box handles a change it did not get as keys.
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(box);
    QVERIFY(iface);
    if (how == "set") {
        // The arguments are joined back with ':' because act() split the step on that character,
        // so a text holding ':' arrives whole.
        iface->setText(QAccessible::Value, args.join(':'));
        return;
    }
    // Positions are character offsets in the box's current text: "replace 0 1" swaps the first
    // character of "1 €".
    QAccessibleEditableTextInterface *edit = iface->editableTextInterface();
    QVERIFY(edit);
    if (how == "insert")
        edit->insertText(args.at(0).toInt(), args.mid(1).join(':'));
    else if (how == "replace")
        edit->replaceText(args.at(0).toInt(), args.at(1).toInt(), args.mid(2).join(':'));
    else if (how == "delete")
        edit->deleteText(args.at(0).toInt(), args.at(1).toInt());
    else
        QFAIL(qPrintable("unknown reader step " + how));
}

// One step of an amount-box script on the offer screen: "type:BOX:TEXT",
// "paste:BOX:TEXT", "set:BOX:TEXT" (as a screen sets it), "reader-HOW:BOX:..."
// (a screen reader's change, see `reader`), "up:BOX:N",
// "down:BOX:N", "tab:BOX", "keys:BOX:TEXT" (typed without clearing),
// "scroll:N" (years bar), "press-release:BOX" (released before a tick),
// "space:BOX", "hold-close:BOX". BOX is fee, wage, clause or years.
void act(Fichar_Jugadores &s, const QString &step)
{
    // The step splits on ':' into the action, the box name and whatever follows.
    const QStringList p = step.split(':');
    const QString &what = p.at(0);
    QLineEdit *box = nullptr;
    platform::StepButton *up = nullptr, *down = nullptr;
    // An unknown box name leaves box and both buttons null; "years" sets no buttons, so up, down,
    // right-up, press-release and space steps must name an amount box.
    if (p.size() > 1) {
        if (p[1] == "fee") { box = s.txtOferta; up = s.subeoferta; down = s.bajaoferta; }
        if (p[1] == "wage") { box = s.txtficha; up = s.subeficha; down = s.bajaficha; }
        if (p[1] == "clause") { box = s.txtclausula; up = s.subleclausula; down = s.bajaclausula; }
        if (p[1] == "years") box = s.txtaños;
    }
    // Everything after the box is rejoined, so a typed or pasted TEXT may itself contain ':'.
    const QString arg = p.size() > 2 ? p.mid(2).join(':') : QString();
    if (what == "type") drive::type(box, arg);
    else if (what == "keys") { box->setFocus(); QTest::keyClicks(box, arg); }
    else if (what == "paste") { box->selectAll(); paste(box, arg); }
    else if (what == "set") NumberFilter::setScreenText(box, arg);
    else if (what.startsWith("reader-")) reader(box, what.mid(7), p.mid(2));
    else if (what == "up") hold(up, s.Timer1, arg.toInt());
    else if (what == "down") hold(down, s.Timer1, arg.toInt());
    else if (what == "right-up") hold(up, s.Timer1, arg.toInt(), Qt::RightButton);
    else if (what == "tab") { box->setFocus(); QTest::keyClick(box, Qt::Key_Tab); }
    else if (what == "scroll") s.HScroll4->setValue(p.at(1).toInt());
    else if (what == "press-release") hold(up, s.Timer1, 0);
    else if (what == "space") { QTest::keyClick(up, Qt::Key_Space); QTest::keyClick(up, Qt::Key_Return); s.Timer1->fire(); }
    else QFAIL(qPrintable("unknown step " + step));
}

} // namespace

// Each private slot is one test; a slot with a _data twin runs once for each row that table adds.
class TestMarketScreens : public QObject {
    Q_OBJECT

private slots:
    // Test mode is switched on once, before any test runs.
    void initTestCase() { testmode::on(); }
    // testing::reset runs after each test function, and after each row of a data-driven one.
    void cleanup() { testing::reset(); }

    void offers_data();
    void offers();
    void amountBoxes_data();
    void amountBoxes();
    void holdSaysWhereTheBoxStopped_data();
    void holdSaysWhereTheBoxStopped();
    void holdEndsWhenScreenCloses();
    void foreignPickWinsOverTransferList();
    void searchPickGoesThroughForeignLabel();
    void youthPickGoesThroughTransferLabel();
    void youthOfferSaysWhatAndForWhom();
    void fichar();
    void flagSaysCountryAndClubs_data();
    void flagSaysCountryAndClubs();
    void renewalThroughSquad();
    void contractSaysWhomFor_data();
    void contractSaysWhomFor();
    void contractKeepsItsPlayer();
    void contractOfNobody();
    void dismissalThroughSquad();
    void listingToggles();
    void secretarioBoxes();
    void searchSaysHowManyFound_data();
    void searchSaysHowManyFound();
    void panelOpensAndUnloads();
    void leavingCareerClosesEveryScreen_data();
    void leavingCareerClosesEveryScreen();
};

// Each row says how the offer screen is opened, the act() script to run on it, and the amounts and
// years the stored offer must hold.
void TestMarketScreens::offers_data()
{
    QTest::addColumn<bool>("transferList");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<qint64>("oferta");
    QTest::addColumn<qint64>("clausula");
    QTest::addColumn<qint64>("ficha");
    QTest::addColumn<int>("years");
    // Opened from a foreign club, every amount starts at 1 and the years at 1.
    QTest::newRow("foreign defaults") << false << QStringList{} << qint64(1) << qint64(1) << qint64(1) << 1;
    // From the transfer list the fee starts at the player's clause (1000), the wage at his Ficha
    // (36150) and the years at 5.
    QTest::newRow("transfer-list defaults") << true << QStringList{} << qint64(1000) << qint64(1000) << qint64(36150) << 5;
    QTest::newRow("worked example")
        << false << QStringList{"type:fee:900", "type:wage:600", "type:clause:800", "type:years:2"} << qint64(900)
        << qint64(800) << qint64(600) << 2;
    // A fee emptied and then left is stored as 1.
    QTest::newRow("no digits") << true << QStringList{"type:fee:", "tab:fee"} << qint64(1) << qint64(1000)
                               << qint64(36150) << 5;
    // A typed zero wage is kept as 0, not raised to 1.
    QTest::newRow("zero") << false << QStringList{"type:wage:0"} << qint64(1) << qint64(1) << qint64(0) << 1;
    // 999999990 stepped up twice stops at 999999999, the cap.
    QTest::newRow("cap") << false << QStringList{"type:clause:999999990", "up:clause:2"} << qint64(1)
                         << qint64(999999999) << qint64(1) << 1;
    // The tenth typed digit is refused, leaving the first nine: 123456789.
    QTest::newRow("ten digits refused") << false << QStringList{"type:fee:1234567890"} << qint64(123456789)
                                        << qint64(1) << qint64(1) << 1;
    // Six years is kept as typed.
    QTest::newRow("typed 6 years") << true << QStringList{"type:years:6"} << qint64(1000) << qint64(1000)
                                   << qint64(36150) << 6;
    // Seven years is refused and the stored years fall back to 1, even from the transfer list's
    // default of 5.
    QTest::newRow("7 years") << true << QStringList{"type:years:7"} << qint64(1000) << qint64(1000)
                             << qint64(36150) << 1;
    QTest::newRow("reader sets letters") << true << QStringList{"reader-set:fee:abc"} << qint64(1) << qint64(1000)
                                         << qint64(36150) << 5;
    // The reader's "2.500 €" keeps its digits, 2500; replacing the first character of the clause's
    // "1 €" with "9x9" keeps "99".
    QTest::newRow("reader's amounts")
        << false << QStringList{QString::fromUtf8("reader-set:wage:2.500 €"), "reader-replace:clause:0:1:9x9"}
        << qint64(1) << qint64(99) << qint64(2500) << 1;
    // Deleting characters 0 to 4 of "1000€" removes all its digits, and the clause is stored as 1.
    QTest::newRow("reader deletes the terms' digits") << true << QStringList{"reader-delete:clause:0:4"} << qint64(1000)
                                                      << qint64(1) << qint64(36150) << 5;
}

void TestMarketScreens::offers()
{
    QFETCH(bool, transferList);
    QFETCH(QStringList, steps);
    QFETCH(qint64, oferta);
    QFETCH(qint64, clausula);
    QFETCH(qint64, ficha);
    QFETCH(int, years);
    GameFolder folder;
    userCareer();
    // Listing 512 lets transferListPick find him, while foreignPick reaches him through his club
    // 20 either way.
    EXEC_OK("update jugadores set venta=1 where idjugador=512");
    if (transferList)
        transferListPick(512);
    else
        foreignPick(512);
    Fichar_Jugadores &s = screen<Fichar_Jugadores>();
    QVERIFY(s.isShown());
    QCOMPARE(s.transferListMode(), transferList);
    QCOMPARE(s.lblNombre->text(), field(512, "Nombre").toString() + ' ' + field(512, "Apellidos").toString());
    QCOMPARE(s.txtaños->text(), transferList ? QString("5") : QString("1"));
    QCOMPARE(s.HScroll4->value(), 1); // the bar stays at 1
    if (transferList) {
        // From the transfer list the boxes show no space before €, unlike the "1 €" of a foreign
        // pick.
        QCOMPARE(s.txtOferta->text(), QString::fromUtf8("1000€"));
        QCOMPARE(s.txtficha->text(), QString::fromUtf8("36150€"));
        QCOMPARE(s.lblNotas->text(), QString::fromUtf8("El Jugador desea Cobrar como Mínimo 36150€. El Club, por lo "
                                                       "contrario quiere recibir como mínimo 1000€."));
    } else {
        QCOMPARE(s.txtOferta->text(), QString::fromUtf8("1 €"));
        QVERIFY(s.lblNotas->text().isEmpty());
    }
    // Only the default rows picture the screen, so each mode is pictured once as it first opens.
    if (steps.isEmpty())
        drive::snapshot(s.window(), transferList ? "fichar_jugadores_venta" : "fichar_jugadores_extranjero");
    for (const QString &step : steps)
        act(s, step);
    s.Check1->setChecked(true); // read by nothing
    // The log starts just before HACER OFERTA, so only what that press causes is compared.
    ReaderLog said;
    drive::click(s.cmdfichar);
    QVERIFY(!s.isLoaded());
    // The screen closes on the stored offer; what it was, and for whom, is
    // said where the focus goes.
    platform::Screen &below = transferList ? static_cast<platform::Screen &>(screen<Fichar_EnVenta>())
                                           : screen<Fichar>();
    // Exactly one sentence, said in the window below, shows the offer is spoken once and in the
    // right place.
    QCOMPARE(saidOnceBelow(said, below), QStringList{offerSpoken(512, oferta, ficha, clausula, years)});
    QVERIFY(testing::shownMessages().isEmpty());
    // The offer is kept as one selects row for week 7, holding the amounts and an update that
    // would move 512 to club 3 with dorsal 19, one above the squad's highest, 18.
    auto rows = db::select("select * from selects").value();
    QCOMPARE(rows.count(), 1);
    QCOMPARE(rows.value(0, "jornada").toInt(), 7);
    QCOMPARE(rows.value(0, "oferta").toLongLong(), oferta);
    QCOMPARE(rows.value(0, "clausula").toLongLong(), clausula);
    QCOMPARE(rows.value(0, "ficha").toLongLong(), ficha);
    QCOMPARE(rows.value(0, "jugador").toInt(), 512);
    QCOMPARE(rows.value(0, "select").toString(),
             QString::fromUtf8("update jugadores set idequipo=3, dorsal=19, ficha=%1, clausula_recision=%2, venta=0 , "
                               "años_contrato=%3 where idjugador=512")
                 .arg(ficha)
                 .arg(clausula)
                 .arg(years));
    QCOMPARE(field(512, "idequipo").toInt(), 20); // nothing about the player changes
}

// Each row runs a script on a fresh offer screen, then names the text the last box touched must
// show and whether all of it is selected.
void TestMarketScreens::amountBoxes_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("selected");
    const QString e = kEuro;
    QTest::newRow("> 3 ticks") << QStringList{"up:fee:3"} << "163" + e << false;
    QTest::newRow("< back to 1") << QStringList{"up:fee:3", "down:fee:1"} << "109" + e << false;
    QTest::newRow("< twice") << QStringList{"up:fee:3", "down:fee:2"} << "55" + e << false;
    QTest::newRow("< thrice") << QStringList{"up:fee:3", "down:fee:3"} << "1" + e << false;
    QTest::newRow("< stays at 1") << QStringList{"up:fee:3", "down:fee:5"} << "1" + e << false;
    // Set text may carry € with no space; one tick up from 150 gives 204.
    QTest::newRow("150€ up") << QStringList{QString::fromUtf8("set:fee:150€"), "up:fee:1"} << "204" + e << false;
    // Stepping down from 30 stops at 1 instead of going below it.
    QTest::newRow("30 down") << QStringList{"set:fee:30" + e, "down:fee:1"} << "1" + e << false;
    // A 0 stays 0 when stepped down, yet one tick up from 0 gives 54.
    QTest::newRow("0 stays") << QStringList{"set:fee:0" + e, "down:fee:2"} << "0" + e << false;
    QTest::newRow("0 up") << QStringList{"set:fee:0" + e, "up:fee:1"} << "54" + e << false;
    QTest::newRow("right button steps") << QStringList{"right-up:fee:1"} << "55" + e << false;
    // An emptied fee shows "1 €" fully selected, so the next row's keys replace it with 2500.
    QTest::newRow("cleared") << QStringList{"type:fee:"} << "1" + e << true;
    QTest::newRow("cleared then 2500") << QStringList{"type:fee:", "keys:fee:2500", "tab:fee"} << "2500" + e << false;
    // Leading zeros are kept: "0025" only gains the suffix when the box is left.
    QTest::newRow("typed and left") << QStringList{"type:fee:0025", "tab:fee"} << "0025" + e << false;
    QTest::newRow("released before a tick") << QStringList{"press-release:fee"} << "1" + e << false;
    QTest::newRow("keys never step") << QStringList{"space:fee"} << "1" + e << false;
    // A paste keeps only the digits, and the suffix appears only once the box is left.
    QTest::newRow("pasted") << QStringList{QString::fromUtf8("paste:fee:1.500 €x")} << "1500" << false;
    QTest::newRow("pasted and left") << QStringList{QString::fromUtf8("paste:fee:1.500 €x"), "tab:fee"} << "1500" + e
                                     << false;
    QTest::newRow("pasted letters") << QStringList{"paste:fee:abc"} << "1" + e << true;
    // Letters, '-', '.' and spaces typed after "12" are each refused, and no suffix is added.
    QTest::newRow("refused keys") << QStringList{"type:fee:12", "keys:fee:a-. x"} << "12" << false;
    QTest::newRow("reader sets letters") << QStringList{"reader-set:fee:abc"} << "1" + e << true;
    QTest::newRow("reader sets a mixed text") << QStringList{QString::fromUtf8("reader-set:fee:1.500 €x")} << "1500"
                                              << false;
    QTest::newRow("reader sets a shown amount") << QStringList{QString::fromUtf8("reader-set:fee:150€")} << "150"
                                                << false;
    QTest::newRow("reader sets ten digits") << QStringList{"reader-set:fee:1234567890"} << "123456789" << false;
    // Inserting "x" after the first character is refused, leaving just the digit "1" with no
    // suffix.
    QTest::newRow("reader inserts a letter") << QStringList{"reader-insert:fee:1:x"} << "1" << false;
    // Replacing the "1" with "7a2" keeps its digits and drops the rest: "72".
    QTest::newRow("reader replaces the digit") << QStringList{"reader-replace:fee:0:1:7a2"} << "72" << false;
    // Deleting the only digit gives back a selected "1 €", as clearing the box does.
    QTest::newRow("reader deletes the digit") << QStringList{"reader-delete:fee:0:1"} << "1" + e << true;
    QTest::newRow("reader empties the box") << QStringList{"reader-delete:fee:0:3"} << "1" + e << true;
    QTest::newRow("reader's text stepped") << QStringList{"reader-set:fee:x150y", "up:fee:1"} << "204" + e << false;
    // Years above 6 fall back to a selected 1, and so do "5" followed by a letter and a pasted
    // "2.5".
    QTest::newRow("years 7") << QStringList{"type:years:7"} << "1" << true;
    QTest::newRow("years 6") << QStringList{"type:years:6"} << "6" << false;
    QTest::newRow("years 5a") << QStringList{"type:years:5", "keys:years:a"} << "1" << true;
    // "2" followed by "." falls back to a selected 1, which the typed 5 then replaces.
    QTest::newRow("years 2. then 5") << QStringList{"type:years:2", "keys:years:.5"} << "5" << false;
    QTest::newRow("years 2.5 pasted") << QStringList{"paste:years:2.5"} << "1" << true;
    QTest::newRow("years emptied then 3") << QStringList{"type:years:", "keys:years:3"} << "3" << false;
    // The years bar writes its value into the box.
    QTest::newRow("years scroll") << QStringList{"scroll:4"} << "4" << false;
}

void TestMarketScreens::amountBoxes()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, result);
    QFETCH(bool, selected);
    GameFolder folder;
    Fichar_Jugadores &s = screen<Fichar_Jugadores>();
    s.show();
    // The window is made active before any key, paste or reader step reaches its boxes.
    QApplication::setActiveWindow(s.window());
    for (const QString &step : steps)
        act(s, step);
    // Rows whose last step names years, or scrolls, are checked on the years box; every other row
    // on the fee box.
    QLineEdit *box = steps.last().contains("years") || steps.last().startsWith("scroll") ? s.txtaños.get()
                                                                                          : s.txtOferta.get();
    QCOMPARE(box->text(), result);
    // Selected means the whole text is selected, not part of it.
    QCOMPARE(box->hasSelectedText() && box->selectedText() == box->text(), selected);
    QVERIFY(!s.Timer1->isEnabled()); // every hold has ended
    QCOMPARE(s.txtficha->text(), QString::fromUtf8("1 €")); // the other boxes never move
    if (steps.last().startsWith("scroll")) {
        // After a scroll, typing 6 into the box leaves the bar where the scroll put it.
        drive::type(s.txtaños, "6");
        QCOMPARE(s.HScroll4->value(), 4); // the bar never follows the box
    }
}

// Each row holds one button and names the single sentence heard: the box's spoken label and where
// it stopped.
void TestMarketScreens::holdSaysWhereTheBoxStopped_data()
{
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("heard");
    QTest::newRow("> 3 ticks") << "up:fee:3" << "Oferta al equipo: 163 €.";
    QTest::newRow("< 1 tick") << "down:clause:1" << QString::fromUtf8("Cláusula de rescisión: 1 €.");
    QTest::newRow("released before a tick") << "press-release:wage" << "Ficha anual: 1 €.";
}

// The focus stays where it was while the mouse holds a "<" or ">": where
// the box stopped is said as the hold ends, moved or not.
void TestMarketScreens::holdSaysWhereTheBoxStopped()
{
    QFETCH(QString, step);
    QFETCH(QString, heard);
    GameFolder folder;
    Fichar_Jugadores &s = screen<Fichar_Jugadores>();
    s.show();
    // The log starts before the press, so it must hold only the sentence said when the hold ends.
    ReaderLog said;
    act(s, step);
    QCOMPARE(said.said(), QStringList{heard});
}

void TestMarketScreens::holdEndsWhenScreenCloses()
{
    GameFolder folder;
    Fichar_Jugadores &s = screen<Fichar_Jugadores>();
    s.show();
    // A QPointer, so the check after closing still works if the screen's closing destroys the
    // timer.
    QPointer<platform::Timer> timer = s.Timer1.get();
    // A press with no release keeps the hold running: the clock is on, and one tick takes the wage
    // from 1 to 55.
    QTest::mousePress(s.subeficha, Qt::LeftButton);
    QVERIFY(timer->isEnabled());
    timer->fire();
    QCOMPARE(s.txtficha->text(), QString::fromUtf8("55 €"));
    ReaderLog said;
    drive::click(s.cmdCancelar);
    QVERIFY(!s.isLoaded());
    QVERIFY(said.said().isEmpty()); // a closed screen has nothing to say of its boxes
    QVERIFY(!timer || !timer->isEnabled());
    // Cancelling stores no offer.
    QCOMPARE(db::count("select * from selects").value(), 0);
}

void TestMarketScreens::foreignPickWinsOverTransferList()
{
    GameFolder folder;
    userCareer();
    EXEC_OK("update jugadores set venta=1 where idjugador=512");
    const int other = otherListedPlayer();
    // With a foreign pick open, the later transfer-list pick leaves the offer screen on 512 in
    // foreign mode with 1 year.
    foreignPick(512);
    transferListPick(other);
    Fichar_Jugadores &s = screen<Fichar_Jugadores>();
    QCOMPARE(s.shownId(), QString("512"));
    QVERIFY(!s.transferListMode());
    QCOMPARE(s.txtaños->text(), QString("1"));
    // After VOLVER the foreign label is empty: the transfer-list pick counts.
    drive::click(screen<Fichar>().cmdVOLVER);
    transferListPick(other);
    QCOMPARE(s.shownId(), QString::number(other));
    QVERIFY(s.transferListMode());
}

void TestMarketScreens::searchPickGoesThroughForeignLabel()
{
    GameFolder folder;
    userCareer();
    transferListPick(otherListedPlayer()); // the transfer list keeps its label
    screen<Fichar>().show();
    Secretario &s = screen<Secretario>();
    s.show();
    QCOMPARE(s.list1->selectedItems().size(), 1);
    QCOMPARE(s.list1->selectedItems().first()->text(), QString("TODOS"));
    QCOMPARE(s.txtEdad->text(), QString("0"));
    QCOMPARE(s.DGJugadores->model()->rowCount(), db::count("select * from jugadores").value());
    drive::snapshot(s.window(), "secretario");
    const QString nombre = field(512, "Nombre").toString(), apellidos = field(512, "Apellidos").toString();
    // Typing just the first two letters of the name, upper-cased, with the full surname still has
    // to find 512.
    drive::type(s.txtNombre, nombre.left(2).toUpper());
    drive::type(s.txtApellidos, apellidos);
    drive::click(s.cmdBuscar);
    QVERIFY(s.DGJugadores->model()->rowCount() >= 1);
    drive::pickById(s.DGJugadores, 512, 1);
    Fichar_Jugadores &offer = screen<Fichar_Jugadores>();
    QVERIFY(offer.isShown());
    QCOMPARE(offer.shownId(), QString("512"));
    QVERIFY(!offer.transferListMode());
    // The pick is handed on as a foreign one: the offer opens in foreign mode while Fichar stays
    // hidden with an empty lbl.
    QVERIFY(!screen<Fichar>().isShown());
    QVERIFY(screen<Fichar>().lbl->text().isEmpty());
    QVERIFY(s.isShown()); // the search stays with its results
    drive::click(s.cmdVOLVER);
    QVERIFY(!s.isShown());
    // VOLVER hides the search and empties its name box.
    QVERIFY(s.txtNombre->text().isEmpty());
}

void TestMarketScreens::youthPickGoesThroughTransferLabel()
{
    GameFolder folder;
    userCareer();
    // Player 1400, a 'Portero' on club 84, is the youth the search finds; his 36150 is the wage
    // the offer screen shows.
    EXEC_OK("insert into jugadores values(1400,84,'Hugo','Prieto',17,'Portero',95,1,'España',36150,1000,0,0,0,0,0,5)");
    Juveniles &j = screen<Juveniles>();
    j.show();
    QCOMPARE(j.list1->currentText(), QString("Portero"));
    // Nothing is listed until Command1 runs a search.
    QCOMPARE(j.DGJugadores->model()->rowCount(), 0);
    // Typed as "PORTERO", the position still finds the goalkeeper, and this text is what the
    // screen keeps after VOLVER.
    j.list1->setEditText("PORTERO");
    drive::click(j.Command1);
    QVERIFY(j.DGJugadores->model()->rowCount() >= 1);
    drive::snapshot(j.window(), "juveniles");
    // A foreign pick followed by VOLVER leaves Fichar's label empty before the youth pick is made.
    foreignPick(512);
    drive::click(screen<Fichar>().cmdVOLVER);
    drive::pickById(j.DGJugadores, 1400, 1);
    Fichar_Jugadores &offer = screen<Fichar_Jugadores>();
    QCOMPARE(offer.shownId(), QString("1400"));
    // A youth pick opens the offer in transfer-list mode with the player's wage, while
    // Fichar_EnVenta stays hidden with an empty lbl.
    QVERIFY(offer.transferListMode());
    QCOMPARE(offer.txtficha->text(), QString::fromUtf8("36150€"));
    QVERIFY(!screen<Fichar_EnVenta>().isShown());
    QVERIFY(screen<Fichar_EnVenta>().lbl->text().isEmpty());
    drive::click(j.cmdVOLVER);
    j.show(); // hidden only: the last search stays
    QCOMPARE(j.list1->currentText(), QString("PORTERO"));
    QVERIFY(j.DGJugadores->model()->rowCount() >= 1);
}

void TestMarketScreens::youthOfferSaysWhatAndForWhom()
{
    GameFolder folder;
    userCareer();
    EXEC_OK("insert into jugadores values(1400,84,'Hugo','Prieto',17,'Portero',95,1,'España',36150,1000,0,0,0,0,0,5)");
    Juveniles &j = screen<Juveniles>();
    j.show();
    drive::click(j.Command1);
    drive::pickById(j.DGJugadores, 1400, 1);
    Fichar_Jugadores &offer = screen<Fichar_Jugadores>();
    QVERIFY(offer.isShown());
    // Only the fee changes; the wage, clause and years stay at 36150, 1000 and 5, which the spoken
    // sentence repeats.
    drive::type(offer.txtOferta, "2500");
    ReaderLog said;
    drive::click(offer.cmdfichar);
    QCOMPARE(db::count("select * from selects where jugador=1400").value(), 1);
    // The sentence is heard in the Juveniles window, the one under the closed offer screen.
    QCOMPARE(saidOnceBelow(said, j), QStringList{offerSpoken(1400, 2500, 36150, 1000, 5)});
}

void TestMarketScreens::fichar()
{
    GameFolder folder;
    userCareer();
    Fichar &f = screen<Fichar>();
    f.show();
    QCOMPARE(f.window()->windowTitle(), QString("Fichajes"));
    QCOMPARE(f.DataList1->model()->rowCount(), db::count("select * from equipos").value()); // 84 and 85 too
    QVERIFY(f.DataGrid1->isHidden());
    // A mouse move over the Norway button writes its name in lblPaises, the same text as its
    // accessible name.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), f.cmdNoruega->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(f.cmdNoruega, &move);
    QCOMPARE(f.lblPaises->text(), QString("NORUEGA"));
    QCOMPARE(f.cmdNoruega->accessibleName(), QString("NORUEGA"));
    // Clicking Norway selects no country, and the list still holds every club.
    drive::click(f.cmdNoruega);
    QVERIFY(f.lblPaisSel->text().isEmpty());
    QCOMPARE(f.DataList1->model()->rowCount(), db::count("select * from equipos").value());
    // Clicking Label1 clears the hovered country's name.
    drive::click(f.Label1);
    QVERIFY(f.lblPaises->text().isEmpty());

    drive::click(f.countryButtons[0]);
    QCOMPARE(f.lblPaisSel->text(), QString::fromUtf8("ESPAÑA"));
    // Spain lists its clubs less one, because the user's club 3 is left out, as the next check
    // shows.
    QCOMPARE(f.DataList1->model()->rowCount(), db::count("select * from equipos where codpais=1").value() - 1);
    const QString own = db::scalar("select NombreEquipo from equipos where idequipo=3").value().toString();
    QVERIFY(f.DataList1->model()->match(f.DataList1->model()->index(0, 0), Qt::DisplayRole, own).isEmpty());
    const QString club = db::scalar("select NombreEquipo from equipos where idequipo=5").value().toString();
    ReaderLog said;
    pickEntry(f.DataList1, club);
    QVERIFY(!f.DataGrid1->isHidden());
    // The list keeps the focus; the grid that shows is said.
    QCOMPARE(said.said(), QStringList{QStringLiteral("%1. Jugadores del equipo: %2.")
                                         .arg(club)
                                         .arg(db::count("select * from jugadores where idequipo=5").value())});
    QCOMPARE(f.lblNombreEquipo->text(), club);
    QCOMPARE(f.DataGrid1->model()->rowCount(), db::count("select * from jugadores where idequipo=5").value());
    // Another flag refills the list, but the grid and its club name stay on the earlier pick.
    drive::click(f.countryButtons[1]);
    QCOMPARE(f.lblNombreEquipo->text(), club); // the grid keeps the earlier club
    drive::snapshot(f.window(), "fichar");
    drive::click(f.cmdVOLVER);
    // VOLVER unloads Fichar, so the next show starts from its design state.
    QVERIFY(!f.isLoaded());

    // Back in the design state every club is offered, the released players' too.
    f.show();
    QVERIFY(f.lblPaisSel->text().isEmpty() && f.lbl->text().isEmpty());
    // Club 85 is emptied, so picking it shows an empty grid, and a click on that grid must open no
    // offer.
    EXEC_OK("delete from jugadores where idequipo=85");
    pickEntry(f.DataList1, db::scalar("select NombreEquipo from equipos where idequipo=85").value().toString());
    QCOMPARE(f.DataGrid1->model()->rowCount(), 0);
    QTest::mouseClick(f.DataGrid1->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    QVERIFY(!screen<Fichar_Jugadores>().isLoaded()); // an empty grid picks nothing
}

void TestMarketScreens::flagSaysCountryAndClubs_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("heard");
    QTest::addColumn<QString>("clubs"); // counted by the database
    // Codes 1 and 2 are countryButtons 0 and 1, and code 0 means Norway's own button, whose list
    // keeps every club.
    QTest::newRow("Spain, less the user's club")
        << 1 << QString::fromUtf8("ESPAÑA. Equipos: %1.") << "select count(*) - 1 from equipos where codpais=1";
    QTest::newRow("Germany") << 2 << "ALEMANIA. Equipos: %1." << "select count(*) from equipos where codpais=2";
    QTest::newRow("Norway lists nothing") << 0 << "NORUEGA: sin equipos." << "select count(*) from equipos";
}

// The flag keeps the focus and the list beside it is only seen: a flag says
// its country and how many clubs the list now holds.
void TestMarketScreens::flagSaysCountryAndClubs()
{
    QFETCH(int, code);
    QFETCH(QString, heard);
    QFETCH(QString, clubs);
    GameFolder folder;
    userCareer();
    Fichar &f = screen<Fichar>();
    f.show();
    const int count = db::scalar(clubs).value().toInt();
    ReaderLog said;
    // Space on the button, not a click, as a keyboard user presses it.
    QTest::keyClick(code ? f.countryButtons[std::size_t(code - 1)] : f.cmdNoruega.get(), Qt::Key_Space);
    QCOMPARE(f.DataList1->model()->rowCount(), count);
    // Norway's sentence has no count to fill in.
    QCOMPARE(said.said(), QStringList{heard.contains("%1") ? heard.arg(count) : heard});
}

void TestMarketScreens::renewalThroughSquad()
{
    GameFolder folder;
    userCareer();
    // The squad's first 'Central' lands in DataGrid4.
    const int p = db::scalar("select min(idjugador) from jugadores where idequipo=3 and Posicion='Central'").value().toInt();
    // A known contract: wage 500, clause 200 and two years left.
    EXEC_OK(QString::fromUtf8("update jugadores set Ficha=500, Clausula_Recision=200, Años_Contrato=2 where idjugador=?"), {p});
    Plantilla &pl = screen<Plantilla>();
    pl.show();
    QVERIFY(pl.lbl->text().isEmpty());
    // The four grids together hold the whole squad except any 'Pivote'.
    QCOMPARE(pl.DGPorteros->model()->rowCount() + pl.DGExtremos->model()->rowCount()
                 + pl.DGLaterales->model()->rowCount() + pl.DataGrid4->model()->rowCount(),
             db::count("select * from jugadores where idequipo=3 and Posicion<>'Pivote'").value());
    drive::snapshot(pl.window(), "plantilla");
    drive::pickById(pl.DataGrid4, p, 1);
    // The pick hands the id on through Plantilla's lbl.
    QCOMPARE(pl.lbl->text(), QString::number(p));
    Renovar &r = screen<Renovar>();
    QVERIFY(r.isShown());
    QCOMPARE(r.txtclausula->text(), QString::fromUtf8("200€"));
    QCOMPARE(r.txtficha->text(), QString::fromUtf8("500€"));
    // The years box starts at 5 whatever the years left, and what is typed there is added to them.
    QCOMPARE(r.txtaños->text(), QString("5"));
    drive::snapshot(r.window(), "renovar");
    drive::type(r.txtficha, "1500");
    drive::type(r.txtclausula, "300");
    // Wage 1500, clause 300 and 3 years are accepted: two messages, and Años_Contrato becomes 5,
    // the 2 left plus the 3 typed.
    drive::type(r.txtaños, "3");
    drive::click(r.cmdfichar);
    QCOMPARE(drive::messages().size(), 2);
    QCOMPARE(field(p, QString::fromUtf8("Años_Contrato")).toInt(), 5);
    QCOMPARE(field(p, "Ficha").toInt(), 1500);
    QVERIFY(!r.isLoaded());
    // Plantilla hides when the renewal closes.
    QVERIFY(!pl.isShown());
    pl.show(); // the reloaded lists show the new contract
    QVERIFY(pl.lbl->text().isEmpty());
    bool found = false;
    // Column 0 of the grid holds the id and column 6 the years, which must now read 5.
    for (int row = 0; row < pl.DataGrid4->model()->rowCount(); ++row)
        if (pl.DataGrid4->model()->index(row, 0).data().toInt() == p)
            found = pl.DataGrid4->model()->index(row, 6).data().toInt() == 5;
    QVERIFY(found);

    // A refusal closes the screen too.
    testing::clearMessages();
    drive::pickById(pl.DataGrid4, p, 1);
    drive::click(r.cmdfichar); // 5 + 5 years, wage not raised
    // A refusal shows one message instead of two.
    QCOMPARE(drive::messages().size(), 1);
    QVERIFY(!r.isLoaded());
}

void TestMarketScreens::contractSaysWhomFor_data()
{
    QTest::addColumn<bool>("listed");
    QTest::addColumn<int>("yearsLeft");
    // Years left are 2 in one row and 4 in the other, so each row's number can only come from its
    // own player.
    QTest::newRow("in the squad") << false << 2;
    QTest::newRow("on the transfer list") << true << 4;
}

// The contract opens on the wage: whom it is about is said first, with the
// mark the screen shows under his sheet, then the years left of his
// contract, which only the squad's grid shows; the years box says that what
// is typed there is added to them.
void TestMarketScreens::contractSaysWhomFor()
{
    QFETCH(bool, listed);
    QFETCH(int, yearsLeft);
    GameFolder folder;
    userCareer();
    const int p = db::scalar("select min(idjugador) from jugadores where idequipo=3 and Posicion='Portero'").value().toInt();
    EXEC_OK(QString::fromUtf8("update jugadores set venta=?, Años_Contrato=? where idjugador=?"),
            {listed ? 1 : 0, yearsLeft, p});
    Plantilla &pl = screen<Plantilla>();
    pl.show();
    ReaderLog said;
    drive::pickById(pl.DGPorteros, p, 1);
    Renovar &r = screen<Renovar>();
    QVERIFY(r.isShown());
    // Focus lands on the wage box.
    QCOMPARE(r.window()->focusWidget(), static_cast<QWidget *>(r.txtficha));
    const QString years = QString::fromUtf8("Años de contrato que le quedan: %1").arg(yearsLeft);
    // One sentence: the name, the listed mark only when venta is 1, then the years left.
    QCOMPARE(said.said(), QStringList{(listed ? fullName(p) + QString::fromUtf8(". JUGADOR EN CONDICIÓN DE TRANSFERIBLE")
                                              : fullName(p))
                                      + QStringLiteral(". ") + years});
    // The years box names itself "Años" and its accessible description repeats the years left.
    QAccessibleInterface *box = QAccessible::queryAccessibleInterface(r.txtaños.get());
    QCOMPARE(box->text(QAccessible::Name), QString::fromUtf8("Años"));
    QCOMPARE(box->text(QAccessible::Description),
             QString::fromUtf8("Se suman a los años de contrato que le quedan: %1.").arg(yearsLeft));
}

void TestMarketScreens::contractKeepsItsPlayer()
{
    GameFolder folder;
    userCareer();
    const int p = db::scalar("select min(idjugador) from jugadores where idequipo=3 and Posicion='Portero'").value().toInt();
    Plantilla &pl = screen<Plantilla>();
    pl.show();
    drive::pickById(pl.DGPorteros, p, 1);
    drive::click(pl.cmdVOLVER); // the squad screen's label is empty now
    QVERIFY(pl.lbl->text().isEmpty());
    Renovar &r = screen<Renovar>();
    QVERIFY(r.isShown());
    // TRANSFERIR still acts on the picked player after Plantilla's label is cleared: it lists him
    // now, and after Plantilla unloads it delists him.
    drive::click(r.cmdTransferir);
    QCOMPARE(field(p, "venta").toInt(), 1);
    pl.unload(); // and even unloaded
    drive::click(r.cmdTransferir);
    QCOMPARE(field(p, "venta").toInt(), 0);
}

// A player gone before his contract filled the screen: its buttons act on
// nobody, and say so.
void TestMarketScreens::contractOfNobody()
{
    GameFolder folder;
    userCareer();
    Renovar &r = screen<Renovar>();
    // The screen is shown for an id that no row answers, so it has nobody to act on.
    r.showPlayer(32000);
    QVERIFY(r.isShown());
    ReaderLog said;
    drive::click(r.cmdTransferir);
    drive::click(r.cmdDespedir);
    // Each button says "Ningún jugador." once, and no message box is shown.
    QCOMPARE(said.said(), (QStringList{QString::fromUtf8("Ningún jugador."), QString::fromUtf8("Ningún jugador.")}));
    QVERIFY(testing::shownMessages().isEmpty());
}

void TestMarketScreens::dismissalThroughSquad()
{
    GameFolder folder;
    userCareer();
    const int p = db::scalar("select min(idjugador) from jugadores where idequipo=3 and Posicion='Portero'").value().toInt();
    // Wage 300 with three years left; the expected booking of 900 equals 300 a year for 3 years.
    EXEC_OK(QString::fromUtf8("update jugadores set Ficha=300, Años_Contrato=3 where idjugador=?"), {p});
    // The cash book open beside the squad must show the dismissal's booking.
    screen<Caja>().show();
    Plantilla &pl = screen<Plantilla>();
    pl.show();
    drive::pickById(pl.DGPorteros, p, 1);
    Renovar &r = screen<Renovar>();
    // Answering No keeps the player at club 3 and the screen open.
    testing::answerNext(platform::MsgAnswer::No);
    drive::click(r.cmdDespedir);
    QVERIFY(r.isShown());
    QCOMPARE(field(p, "idequipo").toInt(), 3);
    // The name is read before the screen unloads, for the sentence expected later.
    const QString name = r.lblNombre->text();
    ReaderLog said;
    // With Yes the player moves to club 85, the booking lands in week 7, and Renovar, Plantilla
    // and the open Caja all unload.
    testing::answerNext(platform::MsgAnswer::Yes);
    drive::click(r.cmdDespedir);
    QCOMPARE(testing::shownMessages().last().title, QString("Despedir"));
    QCOMPARE(field(p, "idequipo").toInt(), 85);
    QCOMPARE(db::scalar("select Gastos_Despido from caja where semana=7").value().toInt(), 900);
    QVERIFY(!r.isLoaded());
    QVERIFY(!pl.isLoaded());
    QVERIFY(!screen<Caja>().isLoaded());
    // The screen closed on the dismissal, which is said where the focus goes
    // next: here the panel, which comes up after.
    QVERIFY(said.said().isEmpty());
    screen<Panel_Control_Manager>().show();
    QCOMPARE(saidOnceBelow(said, screen<Panel_Control_Manager>()), QStringList{name + ": despedido."});
}

void TestMarketScreens::listingToggles()
{
    GameFolder folder;
    userCareer();
    // A squad player whose position starts with 'Lateral' appears in DGLaterales.
    const int p = db::scalar("select min(idjugador) from jugadores where idequipo=3 and Posicion like 'Lateral%'").value().toInt();
    Plantilla &pl = screen<Plantilla>();
    pl.show();
    drive::pickById(pl.DGLaterales, p, 1);
    Renovar &r = screen<Renovar>();
    QVERIFY(r.lbltr->text().isEmpty());
    ReaderLog said;
    // Space on TRANSFERIR lists him: the mark shows and venta becomes 1.
    QTest::keyClick(r.cmdTransferir, Qt::Key_Space);
    QCOMPARE(r.lbltr->text(), QString::fromUtf8("JUGADOR EN CONDICIÓN DE TRANSFERIBLE"));
    QCOMPARE(field(p, "venta").toInt(), 1);
    // The red mark is only seen: the player is said with it.
    QCOMPARE(said.said(), QStringList{fullName(p) + QString::fromUtf8(": JUGADOR EN CONDICIÓN DE TRANSFERIBLE.")});
    Fichar_EnVenta &list = screen<Fichar_EnVenta>();
    list.show();
    drive::snapshot(list.window(), "fichar_enventa");
    drive::pickById(list.DGLaterales, p, 1); // the user's own listed player can be picked
    QCOMPARE(screen<Fichar_Jugadores>().shownId(), QString::number(p));
    // The log is cleared so the second toggle's sentence is compared on its own.
    said.clear();
    // A second press delists him and clears the mark.
    QTest::keyClick(r.cmdTransferir, Qt::Key_Space);
    QVERIFY(r.lbltr->text().isEmpty());
    QCOMPARE(field(p, "venta").toInt(), 0);
    QCOMPARE(said.said(), QStringList{fullName(p) + ": ya no es transferible."});
    drive::click(r.cmdCancelar);
    QVERIFY(!r.isLoaded());
}

void TestMarketScreens::secretarioBoxes()
{
    GameFolder folder;
    Secretario &s = screen<Secretario>();
    s.show();
    QApplication::setActiveWindow(s.window());
    s.txtEdad->selectAll();
    // "2x1234" pasted over the selected age keeps its digits, and only the first four: "2123".
    paste(s.txtEdad, "2x1234");
    QCOMPARE(s.txtEdad->text(), QString("2123"));
    // An emptied quality box shows 0 once the focus leaves it.
    drive::type(s.txtMedia, "");
    s.txtEdad->setFocus();
    QCOMPARE(s.txtMedia->text(), QString("0"));
    // A letter and a '.' are dropped as typed, leaving "9999".
    drive::type(s.txtMedia, "9a9.999");
    QCOMPARE(s.txtMedia->text(), QString("9999"));
    // A reader's "x12345" also keeps just four digits.
    reader(s.txtEdad, "set", {"x12345"});
    QCOMPARE(s.txtEdad->text(), QString("1234"));
    // A name with an apostrophe searches with no error: no rows, no message, and the program keeps
    // running.
    drive::type(s.txtNombre, "O'Neil");
    drive::click(s.cmdBuscar);
    QCOMPARE(s.DGJugadores->model()->rowCount(), 0);
    QVERIFY(testing::shownMessages().isEmpty());
    QVERIFY(!testing::programEnded());
}

void TestMarketScreens::searchSaysHowManyFound_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("media");
    QTest::addColumn<QString>("found"); // counted by the database
    // Each row's count comes from the database, so the expected number follows whatever the game
    // folder holds; empty boxes search every player.
    QTest::newRow("every player") << "" << "" << "select count(*) from jugadores";
    QTest::newRow("a first name's start") << "Ju" << "" << "select count(*) from jugadores where Nombre like 'Ju%'";
    QTest::newRow("a quality") << "" << "80" << "select count(*) from jugadores where Media=80";
    // "select 0" gives the count for a name nobody has.
    QTest::newRow("nobody") << "Zzq" << "" << "select 0";
}

// BUSCAR keeps the focus and what it finds is only seen in the grid: each
// search says how many players the grid now holds.
void TestMarketScreens::searchSaysHowManyFound()
{
    QFETCH(QString, nombre);
    QFETCH(QString, media);
    QFETCH(QString, found);
    GameFolder folder;
    Secretario &s = screen<Secretario>();
    s.show();
    drive::type(s.txtNombre, nombre);
    drive::type(s.txtMedia, media);
    const int count = db::scalar(found).value().toInt();
    ReaderLog said;
    QTest::keyClick(s.cmdBuscar, Qt::Key_Space);
    QCOMPARE(s.DGJugadores->model()->rowCount(), count);
    QCOMPARE(said.said(), QStringList{QStringLiteral("Jugadores encontrados: %1.").arg(count)});
}

void TestMarketScreens::panelOpensAndUnloads()
{
    GameFolder folder;
    // Week 0 with club 3, and season::start(3) must succeed before the panel opens.
    EXEC_OK("update datos_jugador set jornada=0, idequipo=3");
    QVERIFY(career::season::start(3).ok());
    Panel_Control_Manager &panel = screen<Panel_Control_Manager>();
    panel.show();
    drive::click(panel.cmdPlantilla);
    QVERIFY(screen<Plantilla>().isShown());
    drive::click(panel.cmdfichar);
    QVERIFY(screen<Fichar_EnVenta>().isShown());
    // The offer screen is shown directly, without a pick.
    screen<Fichar_Jugadores>().show();
    // A new week unloads the market's screens, but not the offer screen.
    panel.unload();
    panel.show();
    QVERIFY(!screen<Plantilla>().isLoaded());
    QVERIFY(!screen<Fichar_EnVenta>().isLoaded());
    QVERIFY(screen<Fichar_Jugadores>().isShown());
}

void TestMarketScreens::leavingCareerClosesEveryScreen_data()
{
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("SALIR") << false;
    QTest::newRow("close box") << true;
}

void TestMarketScreens::leavingCareerClosesEveryScreen()
{
    QFETCH(bool, closeBox);
    GameFolder folder;
    EXEC_OK("update datos_jugador set jornada=0, idequipo=3");
    QVERIFY(career::season::start(3).ok());
    Panel_Control_Manager &panel = screen<Panel_Control_Manager>();
    panel.show();
    // Listing 512 lets transferListPick find him later.
    EXEC_OK("update jugadores set venta=1 where idjugador=512");
    drive::click(panel.cmdPlantilla);
    // Picking the squad's first 'Portero' opens Renovar.
    drive::pickById(screen<Plantilla>().DGPorteros,
                    db::scalar("select min(idjugador) from jugadores where idequipo=3 and Posicion='Portero'").value().toInt(),
                    1);
    // Juveniles, Fichar_EnVenta and Secretario are opened from their buttons, so all seven screens
    // are shown before leaving.
    drive::click(screen<Plantilla>().cmdJuveniles);
    drive::click(panel.cmdfichar);
    drive::click(screen<Fichar_EnVenta>().cmdSecretario);
    transferListPick(512);
    screen<Fichar>().show();
    QList<platform::Screen *> all = {&screen<Plantilla>(), &screen<Renovar>(), &screen<Juveniles>(),
                                     &screen<Fichar_EnVenta>(), &screen<Secretario>(), &screen<Fichar>(),
                                     &screen<Fichar_Jugadores>()};
    for (platform::Screen *s : all)
        QVERIFY(s->isShown());
    // Either way of leaving must return true, show Form1 and unload all seven screens.
    QVERIFY(careerscreens::leaveCareer(closeBox ? careerscreens::LeaveBy::CloseBox : careerscreens::LeaveBy::Salir));
    QVERIFY(screen<Form1>().isShown());
    for (platform::Screen *s : all)
        QVERIFY(!s->isLoaded());
    // The offer screen open at that moment stores no offer.
    QCOMPARE(db::count("select * from selects").value(), 0);
}

// QTEST_MAIN builds the QApplication and runs every test slot of the class.
QTEST_MAIN(TestMarketScreens)
#include "tst_marketscreens.moc"
