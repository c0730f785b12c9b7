/*
 * Tests the stadium screen by driving it the way the game does and checking what it shows, ticks,
 * enables, stores and tells a screen reader. Each test builds a GameFolder before it touches the
 * database. It then rewrites the user's career row, stadium row and price rows with the helpers at
 * the top, and opens the screen with show() or load(). The screen takes its fixture from the
 * control panel's header labels, so panelWith fills them before the screen opens. The helpers map
 * the plain names used in data rows ("GRADAS", "Option17") to widgets, so tables can name buttons
 * as strings. Keyboard tests move focus with the keys helpers, and ReaderLog records what the
 * reader is given.
 */
#include "drive.h"
#include "estadios.h"
#include "gamedb.h"
#include "gamefolder.h"
#include "keys.h"
#include "panel_control_manager.h"
#include "pending.h"
#include "readerlog.h"
#include "testmode.h"
#include "works.h"

#include <QAccessible>
#include <QApplication>
#include <QSqlRecord>
#include <map>

using platform::screen;
namespace testing = platform::testing;
using keys::focused;
using keys::key;
using keys::settle;
using keys::tabTo;

namespace {

// The user's club in these tests: 1, whose stadium row the fixture rewrites.
constexpr int kClub = 1;

// The stadium values that setGround writes. By default every levelled facility is at level 1 and
// every on/off facility is absent. Absent on/off facilities make the load tick the matching "Sin
// ..." base boxes, 4, 10 and 22, as the tests below expect.
struct Levels {
    int focos = 1, marcadores = 1, accesos = 1, enfermeria = 1, lavabos = 1;
    bool tienda = false, cafeteria = false, calefaccion = false, parking = false;
};

// Rewrites club kClub's stadium row in one statement: the capacity goes to min_gradas and the
// levels to their columns. Tests call it after setCareer and before the screen is shown, because
// the screen reads the row when it loads.
void setGround(int capacity, const Levels &l = {})
{
    // The on/off facilities are passed as int, so their columns hold 0 or 1.
    auto r = db::exec("update estadios set min_gradas=?, focos=?, marcadores=?, accesos=?, enfermeria=?, lavabos=?, "
                      "tienda=?, cafeteria=?, calefaccion=?, parking=? where idequipo=?",
                      {capacity, l.focos, l.marcadores, l.accesos, l.enfermeria, l.lavabos, int(l.tienda),
                       int(l.cafeteria), int(l.calefaccion), int(l.parking), kClub});
    // The value is the number of rows changed. Exactly 1 proves the fixture has a stadium row for
    // club 1; 0 would mean the update matched nothing.
    QVERIFY2(r.ok() && r.value() == 1, qPrintable(r.error()));
}

// The update has no where clause, so every row of datos_jugador gets this week, club id and club
// name. The name is what the match-day tests compare with the panel's home club.
void setCareer(int week, const QString &name = QStringLiteral("F.C. BARCELONA"), int club = kClub)
{
    EXEC_OK("update datos_jugador set jornada=?, idequipo=?, NombreEquipo=?", {week, club, name});
}

// Every facility present and at level 1 but the ones a test sets: nothing
// is ticked by the load.
Levels quiet()
{
    // Starts from the defaults: every levelled facility at 1, and below every on/off facility
    // present.
    Levels l;
    // With all four on/off facilities present, none of the base boxes 4, 10 and 22 is ticked on
    // load. Tests that count ticks or clicks then start from nothing.
    l.tienda = l.cafeteria = l.calefaccion = l.parking = true;
    return l;
}

// The control panel loaded, with this week's fixture in its header.
Panel_Control_Manager &panelWith(const QString &home, const QString &away, const QString &kind = "LIGA")
{
    // The panel is loaded first and its labels overwritten afterwards, so the header the stadium
    // screen reads is the one given here, not the one the load set.
    Panel_Control_Manager &panel = screen<Panel_Control_Manager>();
    // Loading the panel matters too: loadReadsPanelWithoutLoadingIt shows the screen uses the
    // panel's away club and match kind only when the panel is loaded.
    panel.load();
    panel.lblEquipoLocal->setText(home);
    panel.lblEquipoVis->setText(away);
    // The match kind defaults to "LIGA", the kind the screen shows when no panel is loaded.
    panel.Tipo->setText(kind);
    return panel;
}

// A button or frame of the screen by the name the tests use.
QAbstractButton *button(estadios &s, const QString &name)
{
    // The map is built on every call from the screen's current widgets. "1000 asientos" is one
    // more name for Option1, used where a data row reads better by the box's text.
    const std::map<QString, QAbstractButton *> buttons{
        {"OBRAS", s.cmdObras}, {"REMODELAR", s.cmdRemodelar}, {"PARTIDO", s.cmdPartido},
        {"GRADAS", s.cmdGradas}, {"PARKING", s.cmdParking}, {"EQUIPAMIENTO", s.cmdEquipamiento},
        {"SERVICIOS", s.cmdServicios}, {"Focos", s.cmdFocos}, {"Calefaccion", s.cmdCalefaccion},
        {"Marcadores", s.cmdMarcadores}, {"Accesos", s.cmdAccesos}, {"Enfermeria", s.cmdEnfermería},
        {"Tienda", s.cmdTienda}, {"Cafeteria", s.cmdCafetería}, {"Wc", s.cmdWc},
        {"REESTABLECER", s.cmdReesTablecer}, {"1000 asientos", s.Option1}};
    // "OptionN" names go straight to box N. For example "Option17" loses its six-letter prefix,
    // leaving "17", which becomes box 17. This check comes first because std::map::at throws
    // std::out_of_range for a name the map lacks.
    if (name.startsWith("Option"))
        return s.option(name.mid(6).toInt());
    // An unknown name throws here instead of returning null, so a misspelled name in a data row
    // fails loudly instead of crashing on a null click.
    return buttons.at(name);
}

// The frames not hidden, by level: top, Remodelar's tab, Equipamiento's and
// Servicios' sub-frames.
QStringList shownFrames(estadios &s)
{
    // The frames are listed in a fixed order: top place, Remodelar's tab, then the equipment and
    // services sub-frames. Expected lists must be written in that order for QCOMPARE to match.
    QStringList out;
    // isHidden reports only an explicit hide, unlike isVisible, so the list depends only on what
    // the screen's buttons did and not on whether the window is on screen.
    const std::pair<const char *, QGroupBox *> frames[] = {
        {"Obras", s.Obras}, {"Remodelar", s.Remodelar}, {"Entradas", s.Entradas},
        {"gradas", s.gradas}, {"Parking", s.Parking}, {"Equipamiento", s.Equipamiento}, {"Servicios", s.Servicios},
        {"focos", s.focos}, {"cale", s.cale}, {"Marcadores", s.Marcadores}, {"Accesos", s.Accesos},
        {"Enfermeria", s.Enfermeria}, {"Tienda", s.Tienda}, {"Cafeteria", s.Cafeteria}, {"wc", s.wc}};
    for (const auto &[name, frame] : frames)
        if (!frame->isHidden())
            out << QString::fromLatin1(name);
    return out;
}

// A freshly opened screen shows the works status on top, the seats tab, the lights, the infirmary
// and the toilets. VOLVER and OBRAS return the screen to this state.
const QStringList kFreshFrames{"Obras", "gradas", "focos", "Enfermeria", "wc"};

// Every choice box, as the set of ticked numbers and the set of enabled ones.
QList<int> ticked(estadios &s)
{
    // Boxes are numbered 1 to 26. Both lists come out in ascending order, so expected lists are
    // written ascending.
    QList<int> out;
    for (int n = 1; n <= 26; ++n)
        if (s.option(n)->isChecked())
            out << n;
    return out;
}

QList<int> enabled(estadios &s)
{
    QList<int> out;
    for (int n = 1; n <= 26; ++n)
        if (s.option(n)->isEnabled())
            out << n;
    return out;
}

// Inclusive at both ends: range(1, 26) gives 26 numbers, and a first above last gives an empty
// list.
QList<int> range(int first, int last)
{
    QList<int> out;
    for (int n = first; n <= last; ++n)
        out << n;
    return out;
}

// The row count of `sql`, taken unchecked from db::count. Tests use it to show that nothing was
// written to selects or entradas.
int rows(const QString &sql) { return db::count(sql).value(); }

// Levels outside 0..3 and no on/off facility: every choice box enabled, and
// the load ticks only the base choices "Sin Parking", "Sin Calefacción" and
// "Sin Cafeterías".
Levels allOpen()
{
    // Level 9 lies outside 0..3, the range where the load limits a group to its next level, so
    // every levelled box stays enabled. The on/off facilities stay absent, so the load ticks boxes
    // 4, 10 and 22.
    Levels l;
    // All five levelled facilities get the same out-of-range level, so no levelled group is
    // narrowed.
    l.focos = l.marcadores = l.accesos = l.enfermeria = l.lavabos = 9;
    return l;
}

// The screen shown in a home week of week 4, every choice open.
estadios &openAtHomeAllOpen()
{
    // The home club is the career's default name, so PARTIDO opens the match day. The panel header
    // is set before the screen is shown, because the screen reads it when it loads.
    panelWith("F.C. BARCELONA", "BM GRANOLLERS");
    setCareer(4);
    // 5000 seats leaves all three seat extensions open, as the capacity rows show for anything up
    // to 16000.
    setGround(5000, allOpen());
    estadios &s = screen<estadios>();
    s.show();
    return s;
}

// --- the keyboard -------------------------------------------------------------

// A control by the name the tests use: the buttons of `button`, the choices
// as "OptionN", and the rest of the screen's buttons.
QString nameOf(estadios &s, QWidget *w)
{
    // A null focus reads as "nothing", so a failed walk prints a word instead of crashing on a
    // null pointer.
    if (!w)
        return QStringLiteral("nothing");
    // The tab buttons are tried first through `button`, then the numbered boxes, then the other
    // buttons of the screen. Each control then has one name, the one the data rows use.
    for (const char *name : {"OBRAS", "REMODELAR", "PARTIDO", "GRADAS", "PARKING", "EQUIPAMIENTO", "SERVICIOS",
                             "Focos", "Calefaccion", "Marcadores", "Accesos", "Enfermeria", "Tienda", "Cafeteria", "Wc"})
        if (button(s, QString::fromLatin1(name)) == w)
            return QString::fromLatin1(name);
    // Boxes are matched by pointer against every number from 1 to 26, so a box reads as "Option7"
    // and not by its caption.
    for (int n = 1; n <= 26; ++n)
        if (s.option(n) == w)
            return QStringLiteral("Option%1").arg(n);
    const std::pair<const char *, QWidget *> others[] = {
        {"REESTABLECER", s.cmdReesTablecer}, {"YA", s.cmdYA}, {"VOLVER", s.cmdVOLVER}, {"menos", s.cmdmenos},
        {"mas", s.cmdmas}, {"Reducir", s.cmdReducir}, {"Aumentar", s.cmdAumentar}};
    for (const auto &[name, widget] : others)
        if (widget == w)
            return QString::fromLatin1(name);
    // Any other widget reads as its class name, so an unexpected stop still shows in the compared
    // list.
    return QString::fromLatin1(w->metaObject()->className());
}

// The tab buttons of the choices, by the names the tests use.
const QStringList kGroupButtons{"GRADAS", "PARKING", "EQUIPAMIENTO", "SERVICIOS", "Focos", "Calefaccion",
                                "Marcadores", "Accesos", "Enfermeria", "Tienda", "Cafeteria", "Wc"};

// Every control of the window that the keyboard can ever reach, in the
// order of its Tab chain from the window itself, hidden ones included.
QList<QWidget *> tabChain(QWidget *window)
{
    // Follows nextInFocusChain from the window until the chain comes back round to it. It keeps
    // every widget that takes focus at all. Unlike real Tab presses, this includes hidden and
    // disabled ones, so the order tested holds whichever frames happen to be shown.
    QList<QWidget *> out;
    // A null link also ends the walk, so a broken chain cannot loop forever.
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (w->focusPolicy() != Qt::NoFocus)
            out << w;
    return out;
}

} // namespace

// Each private slot is one test; a slot ending in _data fills the rows its namesake runs once
// each. Every row opens its own GameFolder, so rows share no database state.
class TestEstadios : public QObject {
    Q_OBJECT

private slots:
    // Test mode is switched on once, before any test creates a screen.
    void initTestCase() { testmode::on(); }
    // Runs after every test function and every data row, so each one starts from the platform's
    // testing state as reset.
    void cleanup() { testing::reset(); }

    void framesFollowTheirButtons_data();
    void framesFollowTheirButtons();
    void eachButtonShowsItsFrameAlone_data();
    void eachButtonShowsItsFrameAlone();
    void backButtonLeavesAFreshScreen();
    void choices_data();
    void choices();
    void resetClearsLoadTicksAndDisabledBoxes();
    void loadOffersNextLevels_data();
    void loadOffersNextLevels();
    void capacity_data();
    void capacity();
    void loadReadsPanelWithoutLoadingIt();
    void missingRowsKeepTheScreenClosed_data();
    void missingRowsKeepTheScreenClosed();
    void orderStoresTheCatalogueRow_data();
    void orderStoresTheCatalogueRow();
    void orderMatchesTheWrittenForm();
    void fourOrdersOneMessage();
    void orderAnsweredOnThePanel_data();
    void orderAnsweredOnThePanel();
    void failedOrderWritesNothing();
    void worksTable_data();
    void worksTable();
    void prices_data();
    void prices();
    void priceSaidOnArrival_data();
    void priceSaidOnArrival();
    void matchDayOnlyAtHome_data();
    void matchDayOnlyAtHome();
    void looksFinished();
    void tabWalksIntoWhatAPressShows_data();
    void tabWalksIntoWhatAPressShows();
    void revealedControlsFollowTheirButton_data();
    void revealedControlsFollowTheirButton();
    void seatOptionsReadWithPriceAndWeeks_data();
    void seatOptionsReadWithPriceAndWeeks();
    void seatOptionNameFollowsItsLabel();
    void framesReadByTheirOwnTitle();
    void pressesAreAnswered_data();
    void pressesAreAnswered();
    void closedGroupsSayWhy_data();
    void closedGroupsSayWhy();
};

// Each row gives the club named as home in the panel, the buttons clicked in order, and the frames
// expected to be shown afterwards, in shownFrames order.
void TestEstadios::framesFollowTheirButtons_data()
{
    QTest::addColumn<QString>("home");
    QTest::addColumn<QStringList>("presses");
    QTest::addColumn<QStringList>("shown");
    const QString club = "F.C. BARCELONA", other = "BM GRANOLLERS";
    QTest::newRow("fresh") << club << QStringList{} << kFreshFrames;
    QTest::newRow("same frame again") << club << QStringList{"OBRAS", "OBRAS"} << kFreshFrames;
    // REMODELAR swaps the works status for the Remodelar tab in the top place; the sub-frames
    // below stay as they were.
    QTest::newRow("remodelar") << club << QStringList{"REMODELAR"}
                               << QStringList{"Remodelar", "gradas", "focos", "Enfermeria", "wc"};
    // Leaving Remodelar for OBRAS and coming back does not reset the tab: Equipamiento and its
    // heating sub-frame are still chosen.
    QTest::newRow("heating kept behind obras")
        << club << QStringList{"REMODELAR", "EQUIPAMIENTO", "Calefaccion", "OBRAS", "REMODELAR"}
        << QStringList{"Remodelar", "Equipamiento", "cale", "Enfermeria", "wc"};
    // Tienda takes the services place alone: both the infirmary and the toilets go, leaving
    // "focos" and "Tienda".
    QTest::newRow("toilets leave with another sub-tab")
        << club << QStringList{"REMODELAR", "SERVICIOS", "Tienda"}
        << QStringList{"Remodelar", "Servicios", "focos", "Tienda"};
    QTest::newRow("toilets by their button") << club << QStringList{"REMODELAR", "SERVICIOS", "Tienda", "Wc"}
                                             << QStringList{"Remodelar", "Servicios", "focos", "wc"};
    // Parking replaces the seats tab; the Accesos sub-frame chosen under Equipamiento stays,
    // hidden behind it, and shows again.
    QTest::newRow("parking then accesses")
        << club << QStringList{"REMODELAR", "PARKING", "EQUIPAMIENTO", "Accesos", "PARKING"}
        << QStringList{"Remodelar", "Parking", "Accesos", "Enfermeria", "wc"};
    // At home, PARTIDO puts the ticket frame Entradas in the top place in place of Remodelar.
    QTest::newRow("match day at home") << club << QStringList{"REMODELAR", "PARTIDO"}
                                       << QStringList{"Entradas", "gradas", "focos", "Enfermeria", "wc"};
    // The home club is matched without regard to letter case.
    QTest::newRow("home club in other case") << "f.c. barcelona" << QStringList{"PARTIDO"}
                                             << QStringList{"Entradas", "gradas", "focos", "Enfermeria", "wc"};
    // Away, PARTIDO changes nothing: Remodelar stays in the top place.
    QTest::newRow("away: nothing") << other << QStringList{"REMODELAR", "PARTIDO"}
                                   << QStringList{"Remodelar", "gradas", "focos", "Enfermeria", "wc"};
    // OBRAS after the match day returns to the fresh layout.
    QTest::newRow("match day then obras") << club << QStringList{"PARTIDO", "OBRAS"} << kFreshFrames;
}

void TestEstadios::framesFollowTheirButtons()
{
    QFETCH(QString, home);
    QFETCH(QStringList, presses);
    QFETCH(QStringList, shown);
    GameFolder folder;
    // The away club is chosen to differ from the home one, so the fixture is never a club against
    // itself.
    panelWith(home, home == "BM GRANOLLERS" ? "F.C. BARCELONA" : "BM GRANOLLERS");
    // The career's club name stays the default, so only the home label decides whether a row plays
    // at home.
    setCareer(4);
    estadios &s = screen<estadios>();
    s.show();
    for (const QString &p : presses)
        button(s, p)->click();
    // Direct clicks, not keyboard presses, so only the frames' show and hide logic is under test
    // here.
    QCOMPARE(shownFrames(s), shown);
    // Both shown: the infirmary lies in front of the toilets it shares a place with.
    const QObjectList &stack = s.Servicios->children();
    // A parent's children list is in stacking order: a later child is drawn on top. The infirmary
    // must come after the toilets whenever both are shown.
    if (!s.Enfermeria->isHidden() && !s.wc->isHidden())
        QVERIFY(stack.indexOf(s.Enfermeria.get()) > stack.indexOf(s.wc.get()));
    // Frame switching raises no message box in any row.
    QVERIFY(drive::messages().isEmpty());
}

// Each row gives a path of clicks that first shows another frame in the place, then the button
// that must bring its own frame back. The expected box numbers are listed top to bottom.
void TestEstadios::eachButtonShowsItsFrameAlone_data()
{
    // way: the buttons that open the frame's place first; choices: the
    // frame's own choices from top to bottom.
    QTest::addColumn<QStringList>("way");
    QTest::addColumn<QString>("pressed");
    QTest::addColumn<QString>("frame");
    QTest::addColumn<QList<int>>("choices");
    const QStringList top{"REMODELAR"}, equipment{"REMODELAR", "EQUIPAMIENTO"}, services{"REMODELAR", "SERVICIOS"};
    QTest::newRow("OBRAS") << top << "OBRAS" << "Obras" << QList<int>{};
    QTest::newRow("REMODELAR") << QStringList{"OBRAS"} << "REMODELAR" << "Remodelar" << QList<int>{};
    QTest::newRow("PARTIDO") << top << "PARTIDO" << "Entradas" << QList<int>{};
    // GRADAS is pressed after PARKING, so the press has to switch the seats tab back and is not a
    // no-op on a fresh screen.
    QTest::newRow("GRADAS") << QStringList{"REMODELAR", "PARKING"} << "GRADAS" << "gradas" << QList<int>{1, 2, 3};
    QTest::newRow("PARKING") << top << "PARKING" << "Parking" << QList<int>{4, 5};
    QTest::newRow("EQUIPAMIENTO") << top << "EQUIPAMIENTO" << "Equipamiento" << QList<int>{};
    QTest::newRow("SERVICIOS") << top << "SERVICIOS" << "Servicios" << QList<int>{};
    // Focos comes after Accesos for the same reason: the lights frame is the default and would
    // already be shown.
    QTest::newRow("Focos") << QStringList{"REMODELAR", "EQUIPAMIENTO", "Accesos"} << "Focos" << "focos"
                           << QList<int>{6, 7, 8};
    // In the heating frame, box 10 sits above box 9 on screen, so the expected order runs 10, 9.
    QTest::newRow("Calefaccion") << equipment << "Calefaccion" << "cale" << QList<int>{10, 9};
    QTest::newRow("Marcadores") << equipment << "Marcadores" << "Marcadores" << QList<int>{13, 12, 11};
    QTest::newRow("Accesos") << equipment << "Accesos" << "Accesos" << QList<int>{16, 15, 14};
    // Enfermeria is reached after Tienda hid it, so its press must show it again.
    QTest::newRow("Enfermeria") << QStringList{"REMODELAR", "SERVICIOS", "Tienda"} << "Enfermeria" << "Enfermeria"
                                << QList<int>{17, 18, 19};
    QTest::newRow("Tienda") << services << "Tienda" << "Tienda" << QList<int>{20, 21};
    QTest::newRow("Cafeteria") << services << "Cafeteria" << "Cafeteria" << QList<int>{22, 23};
    QTest::newRow("Wc") << services << "Wc" << "wc" << QList<int>{24, 25, 26};
}

void TestEstadios::eachButtonShowsItsFrameAlone()
{
    QFETCH(QStringList, way);
    QFETCH(QString, pressed);
    QFETCH(QString, frame);
    QFETCH(QList<int>, choices);
    GameFolder folder;
    // Every box enabled, so the comparisons below are not disturbed by levels.
    estadios &s = openAtHomeAllOpen();
    for (const QString &p : way)
        button(s, p)->click();
    button(s, pressed)->click();
    // The frames that share a place: the pressed one alone is shown there.
    const std::vector<std::map<QString, QGroupBox *>> places{
        {{"Obras", s.Obras}, {"Remodelar", s.Remodelar}, {"Entradas", s.Entradas}},
        {{"gradas", s.gradas}, {"Parking", s.Parking}, {"Equipamiento", s.Equipamiento}, {"Servicios", s.Servicios}},
        {{"focos", s.focos}, {"cale", s.cale}, {"Marcadores", s.Marcadores}, {"Accesos", s.Accesos}},
        {{"Enfermeria", s.Enfermeria}, {"Tienda", s.Tienda}, {"Cafeteria", s.Cafeteria}, {"wc", s.wc}}};
    // Points to the pressed frame, found in the place that holds it. A null afterwards means the
    // frame's name was in no place.
    QGroupBox *shown = nullptr;
    for (const auto &place : places) {
        // Only the place that holds the pressed frame is checked; the other places may show
        // anything.
        if (!place.count(frame))
            continue;
        shown = place.at(frame);
        // Each frame is compared as a "name shown/hidden" string, so a failure names the frame
        // that is wrong instead of printing two bools.
        for (const auto &[name, f] : place)
            QCOMPARE(name + (f->isHidden() ? " hidden" : " shown"), name + (name == frame ? " shown" : " hidden"));
    }
    // isVisible also requires every ancestor to be shown. This proves the pressed frame's whole
    // way up, including its tab, is on screen.
    QVERIFY(shown && shown->isVisible());
    // What the frame offers, top to bottom, and nothing else.
    QList<QAbstractButton *> inside = shown->findChildren<QAbstractButton *>(Qt::FindDirectChildrenOnly);
    // Only radio buttons and check boxes count as choices. Direct children only, so a nested
    // frame's boxes do not count as this frame's.
    inside.removeIf([](QAbstractButton *b) { return !qobject_cast<QRadioButton *>(b) && !qobject_cast<QCheckBox *>(b); });
    // Sorted by vertical position, so the expected numbers read as the screen lays them out from
    // top to bottom.
    std::sort(inside.begin(), inside.end(), [](QWidget *a, QWidget *b) { return a->y() < b->y(); });
    // Each box is turned back into its number by matching it against all 26.
    QList<int> offered;
    for (QAbstractButton *b : inside)
        for (int n = 1; n <= 26; ++n)
            if (s.option(n) == b)
                offered << n;
    QCOMPARE(offered, choices);
    // Every choice in the frame must be one of the 26 numbered boxes; an unnumbered one would
    // leave the two sizes different.
    QCOMPARE(offered.size(), inside.size());
}

void TestEstadios::backButtonLeavesAFreshScreen()
{
    GameFolder folder;
    setCareer(2);
    // With every on/off facility present, no base box is ticked, so Option2 is the only tick
    // before VOLVER.
    setGround(5000, quiet());
    estadios &s = screen<estadios>();
    s.show();
    // Walks deep into the sub-frames, so a layout that survived VOLVER would show.
    for (const char *p : {"REMODELAR", "SERVICIOS", "Cafeteria", "EQUIPAMIENTO", "Marcadores"})
        button(s, p)->click();
    s.Option2->click();
    // VOLVER hides the screen but keeps it loaded, as the next two checks require.
    drive::click(s.cmdVOLVER);
    QVERIFY(s.isLoaded());
    QVERIFY(!s.isShown());
    // Showing again must give the fresh frames and drop the Option2 tick made before leaving.
    s.show();
    QCOMPARE(shownFrames(s), kFreshFrames);
    QVERIFY(!s.Option2->isChecked());
}

// Boxes 6 to 16 form the equipment group and 17 to 26 the services group. Options 1 to 3 (seats)
// and 4 to 5 (parking) are exclusive option buttons. Within a group, ticking a second box clears
// both.
void TestEstadios::choices_data()
{
    // c: the user clicks the box; s/u: code ticks/unticks it; o: the user
    // picks the option button; R: REESTABLECER.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("one box") << "c6" << QList<int>{6};
    // c6 ticks box 6. c9 is in the same equipment group, so it clears 6 and does not stay ticked
    // itself. That leaves nothing; the next row ticks 9 again and it stays.
    QTest::newRow("second box of the group clears both") << "c6 c9" << QList<int>{};
    QTest::newRow("then it ticks") << "c6 c9 c9" << QList<int>{9};
    QTest::newRow("unticking a box") << "c6 c6" << QList<int>{};
    // Ticking by code goes through the same rule: s17 then s20 are both services, so both end
    // clear.
    QTest::newRow("code tick behaves as a click") << "s17 s20" << QList<int>{};
    // Unticking a box that is already clear leaves the group's tick alone.
    QTest::newRow("code untick of a clear box") << "c17 u20" << QList<int>{17};
    QTest::newRow("code untick of the ticked box") << "c17 u17" << QList<int>{};
    QTest::newRow("groups are independent") << "c8 c26" << QList<int>{8, 26};
    QTest::newRow("boxes never touch options") << "o2 o5 c14 c23" << QList<int>{2, 5, 14, 23};
    QTest::newRow("seat options exclude each other") << "o1 o3" << QList<int>{3};
    QTest::newRow("a selected option stays") << "o1 o1" << QList<int>{1};
    // 19 then 24 are both services and clear each other; 11 is in the equipment group and stays.
    QTest::newRow("services never touch equipment") << "c11 c19 c24" << QList<int>{11};
    QTest::newRow("reset clears all") << "o1 o4 c6 c17 R" << QList<int>{};
    // After reset the option buttons exclude again: 2 then 3 leave 3, and 4 then 5 leave 5.
    QTest::newRow("options exclude again after reset") << "o1 R o2 o3 o4 o5" << QList<int>{3, 5};
    QTest::newRow("reset with nothing") << "R" << QList<int>{};
}

void TestEstadios::choices()
{
    QFETCH(QString, steps);
    QFETCH(QList<int>, expected);
    GameFolder folder;
    setCareer(2);
    // Levels outside 0..3 leave every levelled box as designed: enabled.
    Levels l;
    l.focos = l.marcadores = l.accesos = l.enfermeria = l.lavabos = 9;
    setGround(5000, l);
    estadios &s = screen<estadios>();
    s.show();
    // Only the base boxes are ticked on load, since allOpen leaves every on/off facility absent.
    QCOMPARE(ticked(s), (QList<int>{4, 10, 22})); // the load's base choices
    // REESTABLECER sits in the Remodelar frame. Clearing the base ticks first means each row
    // starts from no tick, with every one of the 26 boxes enabled.
    drive::click(s.cmdRemodelar);
    drive::click(s.cmdReesTablecer);
    QCOMPARE(ticked(s), QList<int>{});
    QCOMPARE(enabled(s), range(1, 26));
    // A step is one letter followed by a box number. For R the number part is empty, gives 0 and
    // is not used.
    for (const QString &step : steps.split(' ')) {
        const int n = step.mid(1).toInt();
        switch (step.at(0).toLatin1()) {
        case 'c':
        case 'o':
            // Clicks, both on boxes and on option buttons, go through the button's own click path.
            s.option(n)->click();
            break;
        case 's':
            // setChecked is the code path, without a click.
            s.option(n)->setChecked(true);
            break;
        case 'u':
            s.option(n)->setChecked(false);
            break;
        case 'R':
            drive::click(s.cmdReesTablecer);
            break;
        default:
            // An unknown letter fails the row instead of being skipped.
            QFAIL(qPrintable("no step is written " + step));
        }
    }
    QCOMPARE(ticked(s), expected);
}

void TestEstadios::resetClearsLoadTicksAndDisabledBoxes()
{
    GameFolder folder;
    setCareer(2);
    // Level 3 in the lights leaves boxes 6 to 8 disabled, as loadOffersNextLevels shows for
    // focos=3.
    Levels l; // heating, shop, cafeteria and parking absent
    l.focos = 3;
    setGround(5000, l);
    estadios &s = screen<estadios>();
    s.show();
    QCOMPARE(ticked(s), (QList<int>{4, 10, 22}));
    // A disabled box ticked by code is cleared too, and stays disabled.
    s.Option8->setChecked(true);
    QCOMPARE(ticked(s), (QList<int>{4, 22})); // the heating box took it away with it
    // The heating box is already cleared, so nothing else in the group is ticked and box 8 stays
    // this time.
    s.Option8->setChecked(true);
    QCOMPARE(ticked(s), (QList<int>{4, 8, 22}));
    // REESTABLECER is pressed with the services tab up: the reset must not depend on which frame
    // is shown.
    drive::click(s.cmdRemodelar);
    drive::click(s.cmdServicios);
    drive::click(s.cmdReesTablecer);
    QCOMPARE(ticked(s), QList<int>{});
    // Reset clears ticks but leaves enabled states: 10 and 4 stay open, and the lights box 8 stays
    // disabled at level 3.
    QVERIFY(s.Option10->isEnabled());
    QVERIFY(!s.Option8->isEnabled());
    QVERIFY(s.Option4->isEnabled());
    // Pressing REESTABLECER leaves the frames as they stood.
    QCOMPARE(shownFrames(s), (QStringList{"Remodelar", "Servicios", "focos", "Enfermeria", "wc"}));
    // Reset writes no order.
    QCOMPARE(rows("select * from selects"), 0);
}

// Each row is a SQL fragment applied over quiet(), the boxes it concerns, which of them are
// expected enabled, and which the load ticks.
void TestEstadios::loadOffersNextLevels_data()
{
    QTest::addColumn<QString>("assignments");
    QTest::addColumn<QList<int>>("boxes");
    QTest::addColumn<QList<int>>("open");
    QTest::addColumn<QList<int>>("tickedBoxes");
    const QList<int> focos{6, 7, 8}, marcadores{11, 12, 13}, accesos{14, 15, 16}, enfermeria{17, 18, 19},
        lavabos{24, 25, 26}, shopCafe{20, 21, 22, 23}, heating{9, 10};
    // A levelled group opens only the box for the next level: lights 0 opens 6, 1 opens 7, 2 opens
    // 8, and 3 opens none.
    QTest::newRow("focos 0") << "focos=0" << focos << QList<int>{6} << QList<int>{};
    QTest::newRow("focos 1") << "focos=1" << focos << QList<int>{7} << QList<int>{};
    QTest::newRow("focos 2") << "focos=2" << focos << QList<int>{8} << QList<int>{};
    QTest::newRow("focos 3") << "focos=3" << focos << QList<int>{} << QList<int>{};
    // Levels outside 0..3 leave all of the group's boxes enabled.
    QTest::newRow("focos 4 as designed") << "focos=4" << focos << focos << QList<int>{};
    QTest::newRow("focos -1 as designed") << "focos=-1" << focos << focos << QList<int>{};
    // The scoreboard boxes run the other way: level 0 opens 13 and level 2 opens 11.
    QTest::newRow("marcadores 0: only MANUAL") << "marcadores=0" << marcadores << QList<int>{13} << QList<int>{};
    QTest::newRow("marcadores 2") << "marcadores=2" << marcadores << QList<int>{11} << QList<int>{};
    QTest::newRow("accesos 1") << "accesos=1" << accesos << QList<int>{15} << QList<int>{};
    QTest::newRow("accesos 3") << "accesos=3" << accesos << QList<int>{} << QList<int>{};
    QTest::newRow("enfermeria 0") << "enfermeria=0" << enfermeria << QList<int>{17} << QList<int>{};
    QTest::newRow("lavabos 0") << "lavabos=0" << lavabos << QList<int>{24} << QList<int>{};
    QTest::newRow("lavabos 2") << "lavabos=2" << lavabos << QList<int>{26} << QList<int>{};
    // With shop and cafeteria both absent, all four boxes are open and the load ticks 22, "Sin
    // Cafeterías".
    QTest::newRow("shop and cafeteria absent") << "tienda=0, cafeteria=0" << shopCafe << shopCafe << QList<int>{22};
    // A present cafeteria shuts its own boxes 22 and 23, and the base tick moves to 20 in the
    // shop's pair.
    QTest::newRow("shop absent, cafeteria present") << "tienda=0, cafeteria=1" << shopCafe << QList<int>{20, 21}
                                                    << QList<int>{20};
    QTest::newRow("shop present, cafeteria absent") << "tienda=1, cafeteria=0" << shopCafe << QList<int>{22, 23}
                                                    << QList<int>{22};
    QTest::newRow("both present") << "tienda=1, cafeteria=1" << shopCafe << QList<int>{} << QList<int>{};
    QTest::newRow("heating absent") << "calefaccion=0" << heating << heating << QList<int>{10};
    QTest::newRow("heating present") << "calefaccion=1" << heating << QList<int>{} << QList<int>{};
    QTest::newRow("parking absent") << "parking=0" << QList<int>{4, 5} << QList<int>{4, 5} << QList<int>{4};
    QTest::newRow("parking present") << "parking=1" << QList<int>{4, 5} << QList<int>{} << QList<int>{};
    // Every tick the load gives at once, one per group, over every box.
    QTest::newRow("shop, cafeteria, heating and parking absent")
        << "tienda=0, cafeteria=0, calefaccion=0, parking=0" << range(1, 26)
        << (QList<int>{1, 2, 3, 4, 5, 7, 9, 10, 12, 15, 18, 20, 21, 22, 23, 25}) << (QList<int>{4, 10, 22});
}

void TestEstadios::loadOffersNextLevels()
{
    QFETCH(QString, assignments);
    QFETCH(QList<int>, boxes);
    QFETCH(QList<int>, open);
    QFETCH(QList<int>, tickedBoxes);
    GameFolder folder;
    setCareer(2);
    // quiet() first and the fragment after it, so only the columns a row names differ from a quiet
    // stadium.
    setGround(5000, quiet());
    EXEC_OK("update estadios set " + assignments + " where idequipo=1");
    ReaderLog heard;
    estadios &s = screen<estadios>();
    s.show();
    // Lets the window finish showing before the reader log is read.
    QVERIFY(settle(s.window()));
    // A tick the load gives is no player's: nothing says a box was cleared.
    QCOMPARE(heard.lastOnceSaid(s.window()), QString());
    QList<int> gotOpen, gotTicked;
    for (int n : boxes) {
        if (s.option(n)->isEnabled())
            gotOpen << n;
        if (s.option(n)->isChecked())
            gotTicked << n;
    }
    // Only the enabled list is sorted, so a row may list its boxes in any order. The ticked list
    // keeps the order of `boxes`.
    std::sort(gotOpen.begin(), gotOpen.end());
    QCOMPARE(gotOpen, open);
    QCOMPARE(gotTicked, tickedBoxes);
    // The two parking rows also check the label under the parking tab: "parking=1" ends in '1'.
    if (assignments.startsWith("parking"))
        QCOMPARE(s.lblSIparking->text(), QString(assignments.endsWith('1') ? "Estadio Con 4 Parkings"
                                                                           : "Estadio Sin Parkings Propios"));
}

// Each row gives a capacity, the seat extensions (boxes 1 to 3) left open, and the hall picture
// number. The rows sit on the edges: picture 0 at 2999 and 1 at 3000; 11 at 13999 and 12 from
// 14000 on. All three extensions are open up to 16000, only box 3 from 16001 to 18000, and none
// from 18001.
void TestEstadios::capacity_data()
{
    QTest::addColumn<int>("seats");
    QTest::addColumn<QList<int>>("extensions");
    QTest::addColumn<int>("picture");
    QTest::newRow("2999") << 2999 << QList<int>{1, 2, 3} << 0;
    QTest::newRow("3000") << 3000 << QList<int>{1, 2, 3} << 1;
    QTest::newRow("13999") << 13999 << QList<int>{1, 2, 3} << 11;
    QTest::newRow("14000") << 14000 << QList<int>{1, 2, 3} << 12;
    QTest::newRow("16000") << 16000 << QList<int>{1, 2, 3} << 12;
    QTest::newRow("16001") << 16001 << QList<int>{3} << 12;
    QTest::newRow("18000") << 18000 << QList<int>{3} << 12;
    QTest::newRow("18001") << 18001 << QList<int>{} << 12;
    QTest::newRow("19001") << 19001 << QList<int>{} << 12;
}

void TestEstadios::capacity()
{
    QFETCH(int, seats);
    QFETCH(QList<int>, extensions);
    QFETCH(int, picture);
    GameFolder folder;
    setCareer(2);
    setGround(seats, quiet());
    estadios &s = screen<estadios>();
    s.show();
    QList<int> open;
    for (int n = 1; n <= 3; ++n)
        if (s.option(n)->isEnabled())
            open << n;
    QCOMPARE(open, extensions);
    // The capacity label joins the number and the word with no blank, e.g. "5000Asientos".
    QCOMPARE(s.lblAforo->text(), QString::number(seats) + "Asientos");
    // The picture number is padded to two digits, e.g. 3 becomes pabellon_03.svg. Picture 0 means
    // no path at all.
    const QString hall = picture ? QString(":/estadios/pabellon_%1.svg").arg(picture, 2, 10, QChar('0')) : QString();
    QCOMPARE(s.img->picture(), hall);
    QCOMPARE(s.img->hasPicture(), picture > 0);
    QCOMPARE(s.img->faceText(), QString("Estadio Palau Blau de la Ribera"));
    // The accessible description carries the capacity with a blank, unlike the label.
    QVERIFY(s.img->accessibleDescription().contains(QString::number(seats) + " asientos"));
    // The facilities are drawn over a hall only.
    QCOMPARE(s.imgCapas[0]->isHidden(), picture == 0);
    if (picture)
        QVERIFY(s.imgCapas[0]->hasPicture());
}

void TestEstadios::loadReadsPanelWithoutLoadingIt()
{
    GameFolder folder;
    // A mixed-case name, so the check below shows the header takes the career's spelling.
    setCareer(6, "Club Balonmano Águilas");
    setGround(5000, quiet());
    // Row 1 of entradas is the ticket price and row 2 the advertising board price, as the two
    // labels below show.
    EXEC_OK("update entradas set precio_entrada=20 where idPrecio=1");
    EXEC_OK("update entradas set precio_entrada=1500 where idPrecio=2");
    estadios &s = screen<estadios>();
    s.show();
    // Opening the screen does not load the panel; with no panel there is no away club and the kind
    // reads "LIGA".
    QVERIFY(!screen<Panel_Control_Manager>().isLoaded());
    QCOMPARE(s.lblEquipoLoc->text(), QString("Club Balonmano Águilas"));
    QCOMPARE(s.lblEquipoVis->text(), QString());
    QCOMPARE(s.lblTipo->text(), QString("LIGA"));
    QCOMPARE(s.txtEntrada->text(), QString("20"));
    QCOMPARE(s.txtVallas->text(), QString("1500"));
    QCOMPARE(s.lblEstadio->text(), QString("Palau Blau de la Ribera"));
    QCOMPARE(s.lblEstadio2->text(), QString("Palau Blau de la Ribera"));
    // Without the panel there is no fixture: the match day stays shut.
    drive::click(s.cmdPartido);
    QCOMPARE(shownFrames(s), kFreshFrames);
    QVERIFY(!screen<Panel_Control_Manager>().isLoaded());
    // Unloaded so the next show loads again, now with the panel.
    s.unload();

    // With it, its away club and match kind, and still the career's own name.
    panelWith("CLUB BALONMANO ÁGUILAS", "BM ANTEQUERA", "AMISTOSO");
    s.show();
    QCOMPARE(s.lblEquipoLoc->text(), QString("Club Balonmano Águilas"));
    QCOMPARE(s.lblEquipoVis->text(), QString("BM ANTEQUERA"));
    QCOMPARE(s.lblTipo->text(), QString("AMISTOSO"));
}

// Each statement removes or empties something the load needs: the career row, club 1's stadium,
// either price, or a price's value.
void TestEstadios::missingRowsKeepTheScreenClosed_data()
{
    QTest::addColumn<QString>("statement");
    QTest::newRow("no career") << "delete from datos_jugador";
    QTest::newRow("no stadium") << "delete from estadios where idequipo=1";
    QTest::newRow("no ticket price") << "delete from entradas where idPrecio=1";
    QTest::newRow("no board price") << "delete from entradas where idPrecio=2";
    QTest::newRow("price without a value") << "update entradas set precio_entrada=NULL where idPrecio=2";
}

void TestEstadios::missingRowsKeepTheScreenClosed()
{
    QFETCH(QString, statement);
    GameFolder folder;
    setCareer(2);
    EXEC_OK(statement);
    // The price rows are counted before, to show below that the failed load wrote none.
    const int prices = rows("select * from entradas");
    estadios &s = screen<estadios>();
    s.show();
    // The load fails, the screen stays unloaded, and exactly one message says why.
    QVERIFY(!s.isLoaded());
    QCOMPARE(drive::messages().size(), 1);
    QVERIFY(drive::messages().first().startsWith("No se puede abrir el estadio: "));
    // Nothing was ordered and no price row was added or removed.
    QCOMPARE(rows("select * from selects"), 0);
    QCOMPARE(rows("select * from entradas"), prices);
}

// One row per works catalogue entry, named by the entry's text.
void TestEstadios::orderStoresTheCatalogueRow_data()
{
    QTest::addColumn<int>("entry");
    for (int i = 0; i < int(stadium::WorksCount); ++i)
        QTest::newRow(stadium::worksCatalogue()[size_t(i)].text) << i;
}

void TestEstadios::orderStoresTheCatalogueRow()
{
    QFETCH(int, entry);
    const stadium::WorksEntry &e = stadium::worksCatalogue()[size_t(entry)];
    GameFolder folder;
    setCareer(7);
    // The stadium one level below the works, so that its box is open.
    Levels l = quiet();
    const QString word = e.word;
    // For a seats entry, levelOrSeats is a seat count and `below` is unused. No word matches, and
    // 5000 seats leaves every extension open.
    const int below = e.levelOrSeats - 1;
    if (word == "focos") l.focos = below;
    if (word == "marcadores") l.marcadores = below;
    if (word == "accesos") l.accesos = below;
    if (word == "enfermeria") l.enfermeria = below;
    if (word == "lavabos") l.lavabos = below;
    if (word == "parking") l.parking = false;
    if (word == "calefaccion") l.calefaccion = false;
    if (word == "tienda") l.tienda = false;
    if (word == "cafeteria") l.cafeteria = false;
    setGround(5000, l);
    // The row before the order, to show later that applying the order changes one column only.
    const QSqlRecord before = db::select("select * from estadios where idequipo=1").value().at(0);

    estadios &s = screen<estadios>();
    s.show();
    // The entry names its control; the digits after its six-letter prefix give the box number.
    QAbstractButton *box = s.option(QByteArray(e.control).mid(6).toInt());
    QVERIFY(box->isEnabled());
    // A base box ticked by the load costs the first click.
    for (int i = 0; i < 2 && !box->isChecked(); ++i)
        box->click();
    QVERIFY(box->isChecked());
    drive::click(s.cmdYA);

    // Exactly one message, titled "Remodelación" and with no icon.
    QCOMPARE(drive::messages(), QStringList{"Las Obras Empezarán en la Jornada Actual"});
    QCOMPARE(testing::shownMessages().first().title, QString("Remodelación"));
    QCOMPARE(testing::shownMessages().first().icon, platform::MsgIcon::None);
    auto stored = db::select("select * from selects").value();
    QCOMPARE(stored.count(), 1);
    // A seats order stores the new capacity, 5000 plus the seats added; any other order stores the
    // value finishedValue gives for the entry.
    const int value = stadium::isSeats(e) ? 5000 + e.levelOrSeats : stadium::finishedValue(e, 0);
    QCOMPARE(stored.value(0, "select").toString(), stadium::facilityStatement(e, kClub, value));
    QCOMPARE(stored.value(0, "jornada").toInt(), 7);
    // An order has no offer, clause, fee or player, so those columns hold 0.
    for (const char *zero : {"oferta", "clausula", "ficha", "jugador"})
        QCOMPARE(stored.value(0, zero).toInt(), 0);
    QCOMPARE(stored.value(0, "observaciones").toString(), QString::fromUtf8(e.text));
    // The cost statement takes the entry's cost from the club's budget.
    QCOMPARE(stored.value(0, "sql_coste").toString(),
             QString("update infoteams set presupuesto=presupuesto - %1 where idequipo=1").arg(e.cost));

    // The weekly turn accepts the row, and its statement changes its column only.
    auto terms = career::pending::checkWorks(stored.value(0, "select").toString(),
                                             stored.value(0, "observaciones").toString(), kClub);
    QVERIFY2(terms.ok(), qPrintable(terms.error()));
    QVERIFY(career::pending::applyWorks(terms.value()).ok());
    const QSqlRecord after = db::select("select * from estadios where idequipo=1").value().at(0);
    // Only e.column takes the ordered value; every other column compares equal to the row before.
    for (int c = 0; c < after.count(); ++c) {
        if (after.fieldName(c) == QLatin1String(e.column))
            QCOMPARE(after.value(c).toInt(), value);
        else
            QCOMPARE(after.value(c), before.value(c));
    }

    // The screen was loaded again, hidden, and now shows the order.
    QVERIFY(s.isLoaded());
    // The order closes the screen but leaves it loaded.
    QVERIFY(!s.isShown());
    // The loaded screen now shows the waiting order, and the ordered box is disabled.
    QVERIFY(!s.option(QByteArray(e.control).mid(6).toInt())->isEnabled());
}

void TestEstadios::orderMatchesTheWrittenForm()
{
    GameFolder folder;
    // Club 3, not kClub, so the stored statements must follow the career's club.
    setCareer(5, "C.B. CIUDAD DE ALMERÍA", 3);
    // The stadium row is set directly, since setGround writes club 1's row only.
    EXEC_OK("update estadios set min_gradas=5000 where idequipo=3");
    estadios &s = screen<estadios>();
    s.show();
    s.Option1->click();
    drive::click(s.cmdYA);
    auto row = db::select("select * from selects").value();
    QCOMPARE(row.count(), 1);
    // The statement gives the new capacity: 5000 plus 1000 is 6000.
    QCOMPARE(row.value(0, "select").toString(), QString("update estadios set min_gradas=6000 where idequipo=3"));
    // The text holds the word, the amount, the cost and the weeks; orderAnsweredOnThePanel shows
    // the last field as weeks (7 + 12 = 19).
    QCOMPARE(row.value(0, "observaciones").toString(), QString("gradas 1000 1000000 12"));
    QCOMPARE(row.value(0, "sql_coste").toString(),
             QString("update infoteams set presupuesto=presupuesto - 1000000 where idequipo=3"));
    QCOMPARE(row.value(0, "jornada").toInt(), 5);
}

void TestEstadios::fourOrdersOneMessage()
{
    GameFolder folder;
    setCareer(9);
    // Parking absent opens box 5. Lights at 0 open box 6, and infirmary at 2 opens box 19.
    Levels l = quiet();
    l.parking = false;
    l.focos = 0;
    l.enfermeria = 2;
    // 16500 seats leaves only box 3 open among the extensions.
    setGround(16500, l);
    estadios &s = screen<estadios>();
    s.show();
    // Ticked in the tabs, ordered from the works status.
    s.Option3->click();
    s.Option5->click();
    s.Option6->click();
    s.Option19->click();
    // Clicking boxes directly does not switch frames, so the fresh layout is still shown when YA
    // is pressed.
    QCOMPARE(shownFrames(s), kFreshFrames);
    drive::click(s.cmdYA);
    // Four orders give one message, not one each.
    QCOMPARE(drive::messages(), QStringList{"Las Obras Empezarán en la Jornada Actual"});
    QStringList texts;
    for (const QSqlRecord &r : db::select("select * from selects order by rowid").value()) {
        texts << r.value("observaciones").toString();
        QCOMPARE(r.value("jornada").toInt(), 9);
    }
    // Rows are stored in group order: seats, parking, equipment, services.
    QCOMPARE(texts, (QStringList{"gradas 4000 10000000 22", "parking 0 3500000 30", "focos 1 120000 6",
                                 "enfermeria 3 60000 4"}));
    // The seats statement adds 4000 to 16500, giving 20500.
    QCOMPARE(db::scalar("select \"select\" from selects order by rowid limit 1").value().toString(),
             QString("update estadios set min_gradas=20500 where idequipo=1"));
    // Every group now waits: nothing can be ticked.
    QCOMPARE(enabled(s), QList<int>{});
}

// The expected phrases give each order's finishing week as the current week plus its weeks. From
// week 7, 1000 seats (12 weeks) end in week 19, 2000 seats (17) in 24, parking (30) in 37,
// scoreboards (3) in 10 and toilets (2) in 9.
void TestEstadios::orderAnsweredOnThePanel_data()
{
    // The choices ticked by number (the base boxes the load ticked stay),
    // and what the panel then says.
    QTest::addColumn<QList<int>>("choices");
    QTest::addColumn<QString>("said");
    QTest::newRow("nothing marked writes nothing") << QList<int>{} << "Remodelación: ninguna obra encargada";
    QTest::newRow("1000 seats, twelve weeks") << QList<int>{1}
                                             << "Remodelación: Gradas, 1000 asientos, 1000000 €, terminan en la "
                                                "semana 19";
    QTest::newRow("4000 seats, 22 weeks") << QList<int>{3}
                                         << "Remodelación: Gradas, 4000 asientos, 10000000 €, terminan en la "
                                            "semana 29";
    QTest::newRow("one of each group") << QList<int>{2, 5, 12, 25}
                                      << "Remodelación: Gradas, 2000 asientos, 5000000 €, terminan en la semana 24; "
                                         "Parking, Con Parking, 3500000 €, terminan en la semana 37; "
                                         "Marcadores, ELECTRÓNICO, 120000 €, terminan en la semana 10; "
                                         "W. C., 15 Lavabos, 612000 €, terminan en la semana 9";
}

void TestEstadios::orderAnsweredOnThePanel()
{
    QFETCH(QList<int>, choices);
    QFETCH(QString, said);
    GameFolder folder;
    // The panel is loaded and shown before the stadium screen, so the focus has a window to return
    // to when YA closes the screen.
    Panel_Control_Manager &panel = panelWith("F.C. BARCELONA", "BM GRANOLLERS");
    setCareer(7);
    setGround(5000); // the load ticks the base boxes
    panel.show();
    QVERIFY(settle(panel.window()));
    estadios &s = screen<estadios>();
    s.show();
    QVERIFY(settle(s.window()));
    QCOMPARE(ticked(s), (QList<int>{4, 10, 22}));
    // A base box ticked by the load costs a check box its first click.
    for (int n : choices)
        for (int i = 0; i < 2 && !s.option(n)->isChecked(); ++i)
            s.option(n)->click();
    // Calls readerDone on the panel's window until it returns false, so nothing the panel had
    // queued reaches the log started below.
    while (platform::testing::readerDone(panel.window())) {
    }
    ReaderLog heard;
    // YA is pressed from the keyboard, as a reader user would press it.
    QVERIFY(tabTo(s.cmdYA));
    QVERIFY(key(Qt::Key_Space));
    QCOMPARE(drive::messages(),
             choices.isEmpty() ? QStringList{} : QStringList{"Las Obras Empezarán en la Jornada Actual"});
    // One row per choice, all stamped with the current week; no choice writes no row and shows no
    // message.
    QCOMPARE(rows("select * from selects where jornada=7"), int(choices.size()));
    QVERIFY(s.isLoaded());
    QVERIFY(!s.isShown());
    // The screen only closes: the panel, where the focus goes back, says
    // what was ordered, or that nothing was.
    QVERIFY(settle(panel.window()));
    while (platform::testing::readerDone(panel.window())) {
    }
    // The panel says the order, or that none was made, once.
    QCOMPARE(heard.said(), QStringList{said});
}

void TestEstadios::failedOrderWritesNothing()
{
    GameFolder folder;
    setCareer(2);
    Levels l = quiet();
    l.parking = false;
    setGround(5000, l);
    // The trigger refuses any insert once selects holds two rows, so the third of the three orders
    // below fails.
    EXEC_OK("create trigger lleno before insert on selects when (select count(*) from selects) >= 2 "
            "begin select raise(abort, 'sin sitio'); end");
    estadios &s = screen<estadios>();
    s.show();
    s.Option2->click();
    s.Option5->click();
    s.Option7->click();
    drive::click(s.cmdYA);
    // No row is left, so the two accepted inserts were undone together with the refused one.
    QCOMPARE(rows("select * from selects"), 0);
    QCOMPARE(drive::messages().size(), 1);
    QVERIFY(drive::messages().first().contains("No se ha guardado ninguna orden."));
    // The screen stays as it was, the choices still ticked.
    QVERIFY(s.isShown());
    // The screen stays open with the three choices still ticked, ready to retry.
    QCOMPARE(ticked(s), (QList<int>{2, 5, 7}));
}

// Each row's order week plus its weeks, minus the current week, gives the weeks cell, floored at
// 0. Scoreboards ordered in week 8 for 3 weeks show 1 in week 10. The infirmary ordered in week 2
// for 4 weeks shows 0 in week 9, not -3.
void TestEstadios::worksTable_data()
{
    // Rows as "week:text", separated by '|'; then the table row expected
    // marked (by facility), its three cells, and the groups greyed out.
    QTest::addColumn<int>("week");
    QTest::addColumn<QString>("waiting");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("greyed");
    QTest::newRow("nothing waiting") << 3 << "" << "" << QStringList{} << "";
    // An order row with a blank text marks nothing and greys nothing.
    QTest::newRow("an offer") << 3 << "3: " << "" << QStringList{} << "";
    QTest::newRow("seats") << 3 << "3:gradas 2000 5000000 17" << "gradas" << QStringList{"2000", "5000000", "17"} << "G";
    // Parking level 0 reads "4 Parkings", and finishes 30 weeks after week 1.
    QTest::newRow("parking") << 1 << "1:parking 0 3500000 30" << "parking"
                             << QStringList{"4 Parkings", "3500000", "30"} << "P";
    QTest::newRow("scoreboard") << 10 << "8:marcadores 2 120000 3" << "marcadores"
                                << QStringList{"  MARCADORES", "120000", "1"} << "E";
    QTest::newRow("shop") << 4 << "4:tienda 0 90000 7" << "tienda" << QStringList{"  TIENDA", "90000", "7"} << "S";
    QTest::newRow("cafeteria") << 4 << "2:cafeteria 0 135000 9" << "cafeteria"
                               << QStringList{"  CAFETERÍA", "135000", "7"} << "S";
    QTest::newRow("toilets") << 4 << "4:lavabos 3 612000 3" << "lavabos" << QStringList{"  LAVABOS", "612000", "3"}
                             << "S";
    QTest::newRow("weeks never below 0") << 9 << "2:enfermeria 1 60000 4" << "enfermeria"
                                         << QStringList{"  ENFERMERIA", "60000", "0"} << "S";
    // A capitalised word is not recognised, so that row marks nothing.
    QTest::newRow("other letter case") << 3 << "3:Focos 1 120000 6" << "" << QStringList{} << "";
    // Two rows for the same facility: the later one fills the cells, 999 and 2 + 6 - 3 = 5.
    QTest::newRow("later row sets last") << 3 << "1:focos 1 120000 6|2:focos 2 999 6" << "focos"
                                         << QStringList{"  FOCOS", "999", "5"} << "E";
    // A text with missing fields leaves those cells empty.
    QTest::newRow("short text") << 3 << "3:accesos 2" << "accesos" << QStringList{"  ACCESOS", "", ""} << "E";
    // Weeks that are not a number leave the weeks cell empty, while the price still shows.
    QTest::newRow("weeks not a number") << 3 << "3:calefaccion 0 240000 x" << "calefaccion"
                                        << QStringList{"  CALEFACCIÓN", "240000", ""} << "E";
    // A blank offer row beside works does not stop the works row from being read.
    QTest::newRow("offer beside works") << 5 << "5: |5:gradas 1000 1000000 12" << "gradas"
                                        << QStringList{"1000", "1000000", "12"} << "G";
}

void TestEstadios::worksTable()
{
    QFETCH(int, week);
    QFETCH(QString, waiting);
    QFETCH(QString, row);
    QFETCH(QStringList, cells);
    QFETCH(QString, greyed);
    GameFolder folder;
    setCareer(week);
    setGround(5000, quiet());
    // One selects row per entry, with the week and text taken from its "week:text" form and fixed
    // filler values elsewhere.
    for (const QString &w : waiting.split('|', Qt::SkipEmptyParts))
        EXEC_OK("insert into selects values('x', ?, 0, 0, 0, 0, ?, ' ')", {w.section(':', 0, 0).toInt(), w.section(':', 1)});
    estadios &s = screen<estadios>();
    s.show();
    // For each facility word: the label that names it, its price cell and its weeks cell.
    const std::map<QString, std::array<QLabel *, 3>> table{
        {"gradas", {s.lblAsientos, s.gpagar, s.gsemanas}},
        {"parking", {s.lblParking, s.Ppagar, s.psemanas}},
        {"focos", {s.lblEquipamiento[0], s.EPF[0], s.EFS[0]}},
        {"calefaccion", {s.lblEquipamiento[1], s.EPF[1], s.EFS[1]}},
        {"marcadores", {s.lblEquipamiento[2], s.EPF[2], s.EFS[2]}},
        {"accesos", {s.lblEquipamiento[3], s.EPF[3], s.EFS[3]}},
        {"enfermeria", {s.lblServicios[4], s.SEP[0], s.SES[0]}},
        {"tienda", {s.lblServicios[5], s.SEP[1], s.SES[1]}},
        {"lavabos", {s.lblServicios[6], s.SEP[2], s.SES[2]}},
        {"cafeteria", {s.lblServicios[7], s.SEP[3], s.SES[3]}}};
    for (const auto &[word, labels] : table) {
        const bool marked = word == row;
        // Only the marked facility's name label fills its background.
        QCOMPARE(labels[0]->autoFillBackground(), marked);
        // Unmarked facilities show empty price and weeks cells.
        if (!marked) {
            QVERIFY(labels[1]->text().isEmpty());
            QVERIFY(labels[2]->text().isEmpty());
            continue;
        }
        for (int i = 0; i < 3; ++i)
            QCOMPARE(labels[size_t(i)]->text(), cells[i]);
        // The marked row's colours: a red name label with dark red text, a cyan price cell and a
        // brown weeks cell.
        QCOMPARE(labels[0]->palette().color(QPalette::Window), QColor(255, 0, 0));
        QCOMPARE(labels[0]->palette().color(QPalette::WindowText), QColor(128, 0, 0));
        QCOMPARE(labels[1]->palette().color(QPalette::Window), QColor(0, 255, 255));
        QCOMPARE(labels[2]->palette().color(QPalette::Window), QColor(192, 64, 0));
    }
    // Each letter of `greyed` stands for a group of frames that a waiting order disables.
    const std::pair<char, std::vector<QGroupBox *>> groups[] = {
        {'G', {s.gradas}}, {'P', {s.Parking}}, {'E', {s.focos, s.cale, s.Marcadores, s.Accesos}},
        {'S', {s.Enfermeria, s.Tienda, s.Cafeteria, s.wc}}};
    for (const auto &[key, frames] : groups)
        for (QGroupBox *f : frames)
            QCOMPARE(f->isEnabled(), !greyed.contains(QChar(key)));
    QList<int> expectOpen;
    for (int n : QList<int>{1, 2, 3, 7, 12, 15, 18, 25}) // levels 1, enough seats, on/off all present
        if (!(n <= 3 && greyed.contains('G')) && !(n >= 6 && n <= 16 && greyed.contains('E'))
            && !(n >= 17 && greyed.contains('S')))
            expectOpen << n;
    // With P greyed, nothing in this list changes, since parking is present and boxes 4 and 5 are
    // shut anyway.
    QCOMPARE(enabled(s), expectOpen);
}

// Setting 1 is the ticket, moved in steps of 5 between 5 and 30. Setting 2 is the board, moved in
// steps of 100 between 900 and 1800. A value off the grid moves by one step, e.g. 32 up gives 37.
// The bound stops a move only when the value equals it, so 1850 up gives 1950.
void TestEstadios::prices_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("said");
    QTest::newRow("ticket 25 up") << 1 << 25 << true << 30 << "PRECIO: 30";
    QTest::newRow("ticket 30 up stays") << 1 << 30 << true << 30 << "PRECIO: 30, máximo";
    QTest::newRow("ticket 10 down") << 1 << 10 << false << 5 << "PRECIO: 5";
    QTest::newRow("ticket 5 down stays") << 1 << 5 << false << 5 << "PRECIO: 5, mínimo";
    QTest::newRow("ticket off grid up") << 1 << 32 << true << 37 << "PRECIO: 37";
    QTest::newRow("ticket off grid down") << 1 << 32 << false << 27 << "PRECIO: 27";
    QTest::newRow("board 1700 up") << 2 << 1700 << true << 1800 << "PRECIO PUBLICIDAD: 1800";
    QTest::newRow("board 1800 up stays") << 2 << 1800 << true << 1800 << "PRECIO PUBLICIDAD: 1800, máximo";
    QTest::newRow("board 1000 down") << 2 << 1000 << false << 900 << "PRECIO PUBLICIDAD: 900";
    QTest::newRow("board 900 down stays") << 2 << 900 << false << 900 << "PRECIO PUBLICIDAD: 900, mínimo";
    QTest::newRow("board off grid") << 2 << 1850 << true << 1950 << "PRECIO PUBLICIDAD: 1950";
}

void TestEstadios::prices()
{
    QFETCH(int, setting);
    QFETCH(int, start);
    QFETCH(bool, up);
    QFETCH(int, expected);
    QFETCH(QString, said);
    GameFolder folder;
    panelWith("F.C. BARCELONA", "BM GRANOLLERS");
    setCareer(3);
    EXEC_OK("update entradas set precio_entrada=? where idPrecio=?", {start, setting});
    // 3 - setting picks the other price row: 2 for 1 and 1 for 2. Its value must not change.
    const int other = db::scalar("select precio_entrada from entradas where idPrecio=?", {3 - setting}).value().toInt();
    estadios &s = screen<estadios>();
    s.show();
    // The price buttons sit in Entradas, which PARTIDO opens at home.
    drive::click(s.cmdPartido);
    QVERIFY(!s.Entradas->isHidden());
    const bool ticket = setting == 1;
    // The ticket uses mas and menos, and the board uses Aumentar and Reducir.
    QAbstractButton *b = ticket ? (up ? s.cmdmas.get() : s.cmdmenos.get()) : (up ? s.cmdAumentar.get() : s.cmdReducir.get());
    // A bound holds by equality: the stored value is written again.
    EXEC_OK("create trigger cuenta after update on entradas begin insert into jugar (idequipo) values (new.idPrecio); end");
    ReaderLog heard;
    drive::click(b);
    QLabel *caption = ticket ? s.txtEntrada.get() : s.txtVallas.get();
    // The caption shows the new price right away.
    QCOMPARE(caption->text(), QString::number(expected));
    // The price is only seen otherwise: the reader says it, or that it is
    // held at its bound, and no box comes up.
    QCOMPARE(heard.lastSaid(), said);
    QVERIFY(drive::messages().isEmpty());
    // The new price is stored at once, and the other price row keeps its value.
    QCOMPARE(db::scalar("select precio_entrada from entradas where idPrecio=?", {setting}).value().toInt(), expected);
    QCOMPARE(db::scalar("select precio_entrada from entradas where idPrecio=?", {3 - setting}).value().toInt(), other);
    // The trigger logs each update of entradas by idPrecio. Exactly one row proves one write per
    // press, even at a bound.
    QCOMPARE(rows("select * from jugar where idequipo=" + QString::number(setting)), 1);
    // What is stored is what the next opening shows.
    drive::click(s.cmdVOLVER);
    s.show();
    QCOMPARE((ticket ? s.txtEntrada.get() : s.txtVallas.get())->text(), QString::number(expected));
}

// Arrival is the price the button moves, as the screen loads it; reply is the one said after a
// press: 25 ± 5 for the ticket, 1700 ± 100 for the board.
void TestEstadios::priceSaidOnArrival_data()
{
    QTest::addColumn<QString>("pressed");
    QTest::addColumn<QString>("arrival");
    QTest::addColumn<QString>("reply");
    QTest::newRow("ticket down") << "menos" << "PRECIO: 25" << "PRECIO: 20";
    QTest::newRow("ticket up") << "mas" << "PRECIO: 25" << "PRECIO: 30";
    QTest::newRow("board down") << "Reducir" << "PRECIO PUBLICIDAD: 1700" << "PRECIO PUBLICIDAD: 1600";
    QTest::newRow("board up") << "Aumentar" << "PRECIO PUBLICIDAD: 1700" << "PRECIO PUBLICIDAD: 1800";
}

void TestEstadios::priceSaidOnArrival()
{
    QFETCH(QString, pressed);
    QFETCH(QString, arrival);
    QFETCH(QString, reply);
    GameFolder folder;
    EXEC_OK("update entradas set precio_entrada=25 where idPrecio=1");
    EXEC_OK("update entradas set precio_entrada=1700 where idPrecio=2");
    estadios &s = openAtHomeAllOpen();
    QVERIFY(settle(s.window()));
    const std::map<QString, QAbstractButton *> prices{
        {"menos", s.cmdmenos}, {"mas", s.cmdmas}, {"Reducir", s.cmdReducir}, {"Aumentar", s.cmdAumentar}};
    QAbstractButton *b = prices.at(pressed);
    // The description is read through the accessibility interface, as a screen reader reads it.
    const auto description = [b] { return QAccessible::queryAccessibleInterface(b)->text(QAccessible::Description); };
    // Entradas is opened from the keyboard, so the price buttons are in the Tab chain.
    QVERIFY(tabTo(s.cmdPartido));
    QVERIFY(key(Qt::Key_Space));
    QVERIFY(tabTo(b));
    // Reached, the button says the price it moves, as the next opening shows it.
    QCOMPARE(description(), arrival);
    ReaderLog heard;
    QVERIFY(key(Qt::Key_Space));
    QCOMPARE(heard.said(), QStringList{reply});
    // Said once: the description stays while the focus does, since a reader
    // says the focused button's new description too.
    QCOMPARE(description(), arrival);
    // Leaving and coming back refreshes the description to the new price.
    QVERIFY(key(Qt::Key_Tab));
    QVERIFY(tabTo(b));
    QCOMPARE(description(), reply);
}

// The career name and the home label must match except for letter case, accented capitals
// included; any difference in blanks means away.
void TestEstadios::matchDayOnlyAtHome_data()
{
    QTest::addColumn<QString>("career");
    QTest::addColumn<QString>("home");
    QTest::addColumn<bool>("opens");
    QTest::newRow("same") << "C.B. ÁGUILAS DE LEÓN" << "C.B. ÁGUILAS DE LEÓN" << true;
    QTest::newRow("accents in other case") << "C.B. ÁGUILAS DE LEÓN" << "c.b. águilas de león" << true;
    QTest::newRow("a blank more") << "C.B. ÁGUILAS DE LEÓN" << "C.B. ÁGUILAS  DE LEÓN" << false;
    QTest::newRow("trailing blank") << "C.B. ÁGUILAS DE LEÓN" << "C.B. ÁGUILAS DE LEÓN " << false;
    QTest::newRow("away") << "C.B. ÁGUILAS DE LEÓN" << "BM GRANOLLERS" << false;
}

void TestEstadios::matchDayOnlyAtHome()
{
    QFETCH(QString, career);
    QFETCH(QString, home);
    QFETCH(bool, opens);
    GameFolder folder;
    // The away label is a club that never matches the career.
    panelWith(home, "OTRO");
    setCareer(3, career);
    estadios &s = screen<estadios>();
    s.show();
    drive::click(s.cmdPartido);
    // At home PARTIDO shows Entradas and hides the works status; away it changes neither and shows
    // no message.
    QCOMPARE(!s.Entradas->isHidden(), opens);
    QCOMPARE(s.Obras->isHidden(), opens);
    QVERIFY(drive::messages().isEmpty());
}

void TestEstadios::looksFinished()
{
    GameFolder folder;
    panelWith("F.C. BARCELONA", "BM GRANOLLERS");
    setCareer(3);
    Levels l;
    l.focos = 2; l.marcadores = 3; l.accesos = 2; l.enfermeria = 3; l.lavabos = 2;
    l.tienda = true; l.cafeteria = true; l.calefaccion = true; l.parking = true;
    // Levels and capacity are chosen so the pictures show several levels at once.
    setGround(14500, l);
    // A waiting seats order and a waiting shop order, so the works table shows marked rows in the
    // pictures.
    EXEC_OK("insert into selects values('update estadios set min_gradas=16500 where idequipo=1', 2,0,0,0,0,"
            "'gradas 2000 5000000 17','x')");
    EXEC_OK("insert into selects values('x', 3,0,0,0,0,'tienda 0 90000 7','x')");
    estadios &s = screen<estadios>();
    s.show();
    // Each snapshot is saved under its name, one per frame reached by the clicks before it.
    drive::snapshot(s.window(), "estadios_obras");
    drive::click(s.cmdRemodelar);
    drive::snapshot(s.window(), "estadios_gradas");
    drive::click(s.cmdParking);
    drive::snapshot(s.window(), "estadios_parking");
    drive::click(s.cmdEquipamiento);
    drive::snapshot(s.window(), "estadios_focos");
    drive::click(s.cmdMarcadores);
    drive::snapshot(s.window(), "estadios_marcadores");
    drive::click(s.cmdServicios);
    drive::snapshot(s.window(), "estadios_servicios");
    // Unloaded, so the smaller stadium written next is read by the next show.
    s.unload();

    Levels small;
    small.focos = 1; small.marcadores = 1; small.accesos = 3; small.enfermeria = 1; small.lavabos = 1;
    // A 4200-seat stadium with accesses at level 3 and the on/off facilities absent.
    setGround(4200, small);
    s.show();
    drive::snapshot(s.window(), "estadios_pequeno");
    drive::click(s.cmdEquipamiento);
    drive::click(s.cmdRemodelar);
    drive::click(s.cmdCalefaccion);
    drive::snapshot(s.window(), "estadios_cale");
    drive::click(s.cmdServicios);
    drive::click(s.cmdTienda);
    drive::snapshot(s.window(), "estadios_tienda");
    drive::click(s.cmdCafetería);
    drive::snapshot(s.window(), "estadios_cafeteria");
    drive::click(s.cmdWc);
    drive::snapshot(s.window(), "estadios_wc");
    drive::click(s.cmdEquipamiento);
    drive::click(s.cmdAccesos);
    drive::snapshot(s.window(), "estadios_accesos");
    drive::click(s.cmdPartido);
    QVERIFY(!s.Entradas->isHidden());
    drive::snapshot(s.window(), "estadios_entradas");
}

void TestEstadios::tabWalksIntoWhatAPressShows_data()
{
    // presses: the buttons pressed by the keyboard (Tab to each, then Space)
    // after the screen opens; walk: where the focus stands then, and where
    // each Tab takes it.
    QTest::addColumn<QStringList>("presses");
    QTest::addColumn<QStringList>("walk");
    const auto words = [](const char *text) { return QString::fromLatin1(text).split(u' ', Qt::SkipEmptyParts); };
    // A fresh screen puts the focus on REMODELAR; after VOLVER the Tab order goes round to
    // REMODELAR again.
    QTest::newRow("opens on REMODELAR, VOLVER last")
        << QStringList{} << words("REMODELAR OBRAS PARTIDO YA VOLVER REMODELAR");
    // An option group is one stop; the arrows move inside it.
    QTest::newRow("remodelar") << words("REMODELAR")
                               << words("REMODELAR GRADAS Option1 PARKING EQUIPAMIENTO SERVICIOS REESTABLECER OBRAS");
    QTest::newRow("parking") << words("REMODELAR PARKING") << words("PARKING Option4 EQUIPAMIENTO");
    QTest::newRow("equipment") << words("REMODELAR EQUIPAMIENTO")
                               << words("EQUIPAMIENTO Focos Option6 Option7 Option8 Calefaccion Marcadores Accesos "
                                        "SERVICIOS");
    QTest::newRow("heating") << words("REMODELAR EQUIPAMIENTO Calefaccion")
                             << words("Calefaccion Option10 Option9 Marcadores Accesos SERVICIOS");
    QTest::newRow("scoreboards") << words("REMODELAR EQUIPAMIENTO Marcadores")
                                 << words("Marcadores Option13 Option12 Option11 Accesos SERVICIOS");
    QTest::newRow("accesses") << words("REMODELAR EQUIPAMIENTO Accesos")
                              << words("Accesos Option16 Option15 Option14 SERVICIOS REESTABLECER");
    // The toilets stay shown under the infirmary, so their boxes follow W.C.
    QTest::newRow("services") << words("REMODELAR SERVICIOS")
                              << words("SERVICIOS Enfermeria Option17 Option18 Option19 Tienda Cafeteria Wc Option24 "
                                       "Option25 Option26 REESTABLECER");
    QTest::newRow("shop") << words("REMODELAR SERVICIOS Tienda") << words("Tienda Option20 Option21 Cafeteria Wc");
    QTest::newRow("cafeteria") << words("REMODELAR SERVICIOS Cafeteria")
                               << words("Cafeteria Option22 Option23 Wc REESTABLECER");
    // Entradas' four price buttons follow PARTIDO, then YA and VOLVER.
    QTest::newRow("match day") << words("PARTIDO")
                               << words("PARTIDO menos mas Reducir Aumentar YA VOLVER REMODELAR OBRAS");
    QTest::newRow("back to the works")
        << words("REMODELAR OBRAS") << words("OBRAS PARTIDO YA VOLVER REMODELAR OBRAS");
}

void TestEstadios::tabWalksIntoWhatAPressShows()
{
    QFETCH(QStringList, presses);
    QFETCH(QStringList, walk);
    GameFolder folder;
    estadios &s = openAtHomeAllOpen();
    QVERIFY(settle(s.window()));
    // Each press tabs to its button and presses Space, so the focus stands on the last button
    // pressed.
    for (const QString &press : presses) {
        QWidget *target = button(s, press);
        // On failure, the message names where Tab stopped instead of the wanted button.
        QVERIFY2(tabTo(target), qPrintable(QStringLiteral("Tab never reached %1; it stopped on %2")
                                               .arg(press, nameOf(s, focused()))));
        QVERIFY(key(Qt::Key_Space));
    }
    // The walk starts from where the focus stands, then adds one name per Tab.
    QStringList heard{nameOf(s, focused())};
    while (heard.size() < walk.size()) {
        QVERIFY(key(Qt::Key_Tab));
        heard << nameOf(s, focused());
    }
    QCOMPARE(heard, walk);
}

void TestEstadios::revealedControlsFollowTheirButton_data()
{
    QTest::addColumn<QString>("pressed");
    QTest::addColumn<QString>("frame");
    const std::pair<const char *, const char *> pairs[] = {
        {"REMODELAR", "Remodelar"}, {"PARTIDO", "Entradas"},     {"GRADAS", "gradas"},
        {"PARKING", "Parking"},     {"EQUIPAMIENTO", "Equipamiento"}, {"SERVICIOS", "Servicios"},
        {"Focos", "focos"},         {"Calefaccion", "cale"},     {"Marcadores", "Marcadores"},
        {"Accesos", "Accesos"},     {"Enfermeria", "Enfermeria"}, {"Tienda", "Tienda"},
        {"Cafeteria", "Cafeteria"}, {"Wc", "wc"}};
    for (const auto &[pressed, frame] : pairs)
        QTest::newRow(pressed) << QString::fromLatin1(pressed) << QString::fromLatin1(frame);
}

void TestEstadios::revealedControlsFollowTheirButton()
{
    // The whole chain, hidden frames included: whatever a press shows comes
    // right after the button, each of its controls once, whichever frames
    // happen to be shown.
    QFETCH(QString, pressed);
    QFETCH(QString, frame);
    GameFolder folder;
    setCareer(4);
    setGround(5000, allOpen());
    estadios &s = screen<estadios>();
    // Loaded but not shown: the chain is a property of the widgets, whatever frames are visible.
    s.load();
    const std::map<QString, QGroupBox *> frames{
        {"Remodelar", s.Remodelar}, {"Entradas", s.Entradas}, {"gradas", s.gradas}, {"Parking", s.Parking},
        {"Equipamiento", s.Equipamiento}, {"Servicios", s.Servicios}, {"focos", s.focos}, {"cale", s.cale},
        {"Marcadores", s.Marcadores}, {"Accesos", s.Accesos}, {"Enfermeria", s.Enfermeria}, {"Tienda", s.Tienda},
        {"Cafeteria", s.Cafeteria}, {"wc", s.wc}};
    QGroupBox *shown = frames.at(frame);
    const QList<QWidget *> chain = tabChain(s.window());
    const qsizetype at = chain.indexOf(button(s, pressed));
    QVERIFY(at >= 0);
    // Every focusable widget inside the frame, nested ones included.
    QSet<QWidget *> inside;
    for (QWidget *w : shown->findChildren<QWidget *>())
        if (w->focusPolicy() != Qt::NoFocus)
            inside << w;
    QVERIFY(!inside.isEmpty());
    QStringList after, expected;
    // The controls right after the button, as many as the frame holds.
    for (QWidget *w : chain.mid(at + 1, inside.size()))
        after << nameOf(s, w);
    for (QWidget *w : inside)
        expected << nameOf(s, w);
    // Both lists are sorted, so only the set is compared: the frame's controls come right after
    // its button, each once, in any order among themselves.
    after.sort();
    expected.sort();
    QCOMPARE(after, expected);
    // The way back is the chain's last stop, before it goes round.
    QCOMPARE(chain.last(), static_cast<QWidget *>(s.cmdVOLVER));
}

// The accessible name joins the box's caption, the price line and the weeks line from the labels
// beside it.
void TestEstadios::seatOptionsReadWithPriceAndWeeks_data()
{
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("name");
    QTest::newRow("1000") << 1 << QStringLiteral("1000 asientos, 1 Millón de €, 10 Semanas");
    QTest::newRow("2000") << 2 << QStringLiteral("2000 asientos, 5 Millones de €, 15 Semanas");
    QTest::newRow("4000") << 3 << QStringLiteral("4000 asientos, 10 Millones de €, 20 Semanas");
}

void TestEstadios::seatOptionsReadWithPriceAndWeeks()
{
    QFETCH(int, option);
    QFETCH(QString, name);
    GameFolder folder;
    setCareer(4);
    setGround(5000, allOpen());
    estadios &s = screen<estadios>();
    s.load();
    // A missing interface fails here instead of crashing on the call below.
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(s.option(option));
    QVERIFY(iface);
    QCOMPARE(iface->text(QAccessible::Name), name);
    // What the screen shows is left as it was.
    QCOMPARE(s.option(option)->text(), name.section(u',', 0, 0));
}

void TestEstadios::seatOptionNameFollowsItsLabel()
{
    GameFolder folder;
    estadios &s = openAtHomeAllOpen();
    QVERIFY(settle(s.window()));
    // The label is rewritten with padding blanks; the name built from it must come out trimmed and
    // joined by commas.
    s.Label12->setText(QStringLiteral("   2 Millones de €     12 Semanas  "));
    // Reached by the keyboard, as a screen reader user reaches it: the name
    // is made again when the focus comes, before the reader is told of it.
    QVERIFY(key(Qt::Key_Space));
    QVERIFY(tabTo(s.Option1));
    // The name comes from the label as it now reads, not as it read when the screen loaded.
    QCOMPARE(QAccessible::queryAccessibleInterface(s.Option1)->text(QAccessible::Name),
             QStringLiteral("1000 asientos, 2 Millones de €, 12 Semanas"));
}

void TestEstadios::framesReadByTheirOwnTitle()
{
    // A screen reader names the group of the option in focus, and the frame
    // the focus enters, by the frame's name: "Gradas", not "Remodelar".
    GameFolder folder;
    setCareer(4);
    estadios &s = screen<estadios>();
    s.load();
    const QList<QGroupBox *> frames = s.window()->findChildren<QGroupBox *>();
    // The screen has 15 group boxes, the same frames shownFrames lists.
    QCOMPARE(frames.size(), 15);
    for (QGroupBox *frame : frames)
        QCOMPARE(QAccessible::queryAccessibleInterface(frame)->text(QAccessible::Name), frame->title());
}

// An empty string means the screen gave the reader nothing for that press, because the reader
// reports the tick itself.
void TestEstadios::pressesAreAnswered_data()
{
    // presses: the buttons pressed by the keyboard (Tab to each, then
    // Space); said: what the reader is given at each press.
    QTest::addColumn<QString>("home");
    QTest::addColumn<QStringList>("presses");
    QTest::addColumn<QStringList>("said");
    const QString club = "F.C. BARCELONA", other = "BM GRANOLLERS";
    QTest::newRow("remodelar") << club << QStringList{"REMODELAR"} << QStringList{"Remodelar"};
    QTest::newRow("works shown again") << club << QStringList{"OBRAS"} << QStringList{"Estado de las Obras"};
    QTest::newRow("back to the works")
        << club << QStringList{"REMODELAR", "OBRAS"} << QStringList{"Remodelar", "Estado de las Obras"};
    // The SERVICIOS tab is titled "Extras", and that is what a press says.
    QTest::newRow("tabs") << club << QStringList{"REMODELAR", "PARKING", "EQUIPAMIENTO", "SERVICIOS", "GRADAS"}
                          << QStringList{"Remodelar", "Parking", "Equipamiento", "Extras", "Gradas"};
    QTest::newRow("equipment") << club
                               << QStringList{"REMODELAR", "EQUIPAMIENTO", "Calefaccion", "Marcadores", "Accesos",
                                              "Focos"}
                               << QStringList{"Remodelar", "Equipamiento", "Calefacción", "Marcadores", "Accesos",
                                              "Focos"};
    QTest::newRow("services") << club
                              << QStringList{"REMODELAR", "SERVICIOS", "Tienda", "Cafeteria", "Wc", "Enfermeria"}
                              << QStringList{"Remodelar", "Extras", "Tienda del Club", "Cafetería", "W. C.",
                                             "Enfermería"};
    QTest::newRow("match day at home") << club << QStringList{"PARTIDO"} << QStringList{"Entradas"};
    // A tick is said by the reader itself; clearing the ticks is not.
    QTest::newRow("ticks cleared") << club << QStringList{"REMODELAR", "GRADAS", "1000 asientos", "REESTABLECER"}
                                   << QStringList{"Remodelar", "Gradas", "", "Ninguna obra marcada"};
    // A second REESTABLECER has nothing left to clear and says "Sin cambios".
    QTest::newRow("nothing left to clear") << club << QStringList{"REMODELAR", "REESTABLECER", "REESTABLECER"}
                                           << QStringList{"Remodelar", "Ninguna obra marcada", "Sin cambios"};
    QTest::newRow("match day away: nothing changes") << other << QStringList{"PARTIDO"} << QStringList{"Sin cambios"};
    // The load ticks "Sin Calefacción" and "Sin Cafeterías"; a tick in their
    // group clears them out of sight, and itself with them, as any tick
    // cleared does. The reader says the pressed box; the screen says the rest.
    QTest::newRow("a tick clears the heating's")
        << club << QStringList{"REMODELAR", "EQUIPAMIENTO", "Option6"}
        << QStringList{"Remodelar", "Equipamiento",
                       "Calefacción: Sin Calefacción, desmarcada; Focos: 170000 K.W., desmarcada"};
    // After that, Option6 ticks and nothing is said. Option7 then clears 6 and itself, and the
    // screen names both.
    QTest::newRow("a tick clears one beside it")
        << club << QStringList{"REMODELAR", "EQUIPAMIENTO", "Option6", "Option6", "Option7", "Option7"}
        << QStringList{"Remodelar", "Equipamiento",
                       "Calefacción: Sin Calefacción, desmarcada; Focos: 170000 K.W., desmarcada", "",
                       "Focos: 170000 K.W., desmarcada; Focos: 300000 K.W., desmarcada", ""};
    QTest::newRow("a tick clears the cafeterias'")
        << club << QStringList{"REMODELAR", "SERVICIOS", "Option17"}
        << QStringList{"Remodelar", "Extras",
                       "Cafetería: Sin Cafeterías, desmarcada; Enfermería: BÁSICA, desmarcada"};
}

void TestEstadios::pressesAreAnswered()
{
    QFETCH(QString, home);
    QFETCH(QStringList, presses);
    QFETCH(QStringList, said);
    GameFolder folder;
    panelWith(home, "OTRO");
    setCareer(4);
    setGround(5000, allOpen());
    estadios &s = screen<estadios>();
    s.show();
    QVERIFY(settle(s.window()));
    QStringList got;
    ReaderLog heard;
    for (const QString &press : presses) {
        QWidget *target = button(s, press);
        QVERIFY2(tabTo(target), qPrintable(press));
        // The log is cleared before each press, so lastSaid belongs to that press and is empty
        // when it said nothing.
        heard.clear();
        QVERIFY(key(Qt::Key_Space));
        got << heard.lastSaid();
        // Said, not shown: the player stays where the key was pressed.
        QCOMPARE(focused(), target);
    }
    // One entry per press, in press order.
    QCOMPARE(got, said);
    QVERIFY(drive::messages().isEmpty());
}

void TestEstadios::closedGroupsSayWhy_data()
{
    // works: waiting orders as "order week:text"; why: each tab button that
    // says why some of its choices are off, as "button=description".
    QTest::addColumn<int>("seats");
    QTest::addColumn<QString>("assignments");
    QTest::addColumn<int>("week");
    QTest::addColumn<QStringList>("works");
    QTest::addColumn<QStringList>("why");
    // Gives each button in the list the same description: every tab button of a group repeats the
    // group's waiting works.
    const auto all = [](const QStringList &buttons, const QString &why) {
        QStringList out;
        for (const QString &b : buttons)
            out << b + "=" + why;
        return out;
    };
    const QStringList equipment{"EQUIPAMIENTO", "Focos", "Calefaccion", "Marcadores", "Accesos"};
    const QStringList services{"SERVICIOS", "Enfermeria", "Tienda", "Cafeteria", "Wc"};
    QTest::newRow("every choice open") << 5000 << "" << 3 << QStringList{} << QStringList{};
    QTest::newRow("an offer waiting") << 5000 << "" << 3 << QStringList{"2: "} << QStringList{};
    QTest::newRow("seat works")
        << 5000 << "" << 3 << QStringList{"3:gradas 2000 5000000 17"}
        << QStringList{"GRADAS=Estado de las Obras: GRADAS 2000, PRECIO 5000000, SEM 17"};
    QTest::newRow("parking works")
        << 5000 << "" << 1 << QStringList{"1:parking 0 3500000 30"}
        << QStringList{"PARKING=Estado de las Obras: PARKING 4 Parkings, PRECIO 3500000, SEM 30"};
    // The weeks left are 8 + 3 - 10 = 1, as in the works table.
    QTest::newRow("equipment works, weeks left")
        << 5000 << "" << 10 << QStringList{"8:marcadores 2 120000 3"}
        << all(equipment, "Estado de las Obras: EQUIPAMIENTO MARCADORES, PRECIO 120000, SEM 1");
    QTest::newRow("services works")
        << 5000 << "" << 2 << QStringList{"2:tienda 0 90000 7"}
        << all(services, "Estado de las Obras: SERVICIOS TIENDA, PRECIO 90000, SEM 7");
    // With waiting works in the services group, the services buttons list those works, joined by
    // "; ". Focos still says its level reached.
    QTest::newRow("works say more than levels")
        << 5000 << "focos=3" << 2 << QStringList{"2:lavabos 2 60000 2", "2:enfermeria 1 100000 4"}
        << QStringList{"Focos=Focos: 500000 K.W."}
               + all(services, "Estado de las Obras: SERVICIOS LAVABOS, PRECIO 60000, SEM 2; "
                               "SERVICIOS ENFERMERIA, PRECIO 100000, SEM 4");
    // A group at the level where no box is left open says the facility's current state on its own
    // button.
    QTest::newRow("levels reached")
        << 5000 << "focos=3, marcadores=2, accesos=0, enfermeria=1, lavabos=3" << 2 << QStringList{}
        << QStringList{"Focos=Focos: 500000 K.W.", "Marcadores=Marcadores: ELECTRÓNICO", "Accesos=Accesos: ninguno",
                       "Enfermeria=Enfermería: BÁSICA", "Wc=W. C.: 40 Lavabos"};
    QTest::newRow("facilities present")
        << 5000 << "tienda=1, cafeteria=1, calefaccion=1, parking=1" << 2 << QStringList{}
        << QStringList{"PARKING=PARKING: Estadio Con 4 Parkings", "Calefaccion=Calefacción: Con Calefacción",
                       "Tienda=Tienda del Club: 15 Tiendas", "Cafeteria=Cafetería: 20 Cafeterías"};
    // Above the capacities where every extension is open, GRADAS says the capacity; a smaller
    // stadium leaves it silent.
    QTest::newRow("one extension left") << 17000 << "" << 2 << QStringList{}
                                        << QStringList{"GRADAS=AFORO: 17000Asientos"};
    QTest::newRow("no extension left") << 19001 << "" << 2 << QStringList{}
                                       << QStringList{"GRADAS=AFORO: 19001Asientos"};
}

void TestEstadios::closedGroupsSayWhy()
{
    QFETCH(int, seats);
    QFETCH(QString, assignments);
    QFETCH(int, week);
    QFETCH(QStringList, works);
    QFETCH(QStringList, why);
    GameFolder folder;
    setCareer(week);
    setGround(seats, allOpen());
    // Rows without assignments keep allOpen's levels.
    if (!assignments.isEmpty())
        EXEC_OK("update estadios set " + assignments + " where idequipo=1");
    // Each waiting order becomes a selects row with its week and text.
    for (const QString &w : works)
        EXEC_OK("insert into selects values('x', ?, 0, 0, 0, 0, ?, 'x')",
                {w.section(':', 0, 0).toInt(), w.section(':', 1)});
    estadios &s = screen<estadios>();
    s.show();
    // Read as a screen reader reads the button that Tab reaches.
    QStringList got;
    // Only buttons with a description are kept; a button with all its choices open has none.
    for (const QString &name : kGroupButtons) {
        const QString description =
            QAccessible::queryAccessibleInterface(button(s, name))->text(QAccessible::Description);
        if (!description.isEmpty())
            got << name + "=" + description;
    }
    // Both sides are sorted, so the rows may list buttons in any order.
    got.sort();
    why.sort();
    QCOMPARE(got, why);
}

// Builds the application object QTest needs and runs every test of TestEstadios.
QTEST_MAIN(TestEstadios)
#include "tst_estadios.moc"
