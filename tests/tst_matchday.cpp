/*
 * Drives a career's match-day screens through the test harness and checks what the database holds,
 * what the widgets show and what a screen reader hears. The screens covered are squad selection
 * (Alinear), the match (partido), tactics (Tactica) and the weekly panel. Each test makes a
 * GameFolder, calls startSeason to get a week-one career with a full squad and a rival on court,
 * then clicks through drive:: helpers. Modal screens are handled by callbacks registered with
 * testing::onNextModal before the click that opens them. The helpers in the anonymous namespace
 * read slots from miequipo, grid rows and accessible names for all tests. init seeds rnd with the
 * same value before every test and cleanup resets the harness, so each test starts from the same
 * state.
 */
#include "alinear.h"
#include "careerscreens.h"
#include "drive.h"
#include "failingsql.h"
#include "form1.h"
#include "gamedb.h"
#include "gamefolder.h"
#include "lineup.h"
#include "matchfixture.h"
#include "newcareer.h"
#include "panel_control_manager.h"
#include "panelturn.h"
#include "partido.h"
#include "preseason.h"
#include "random.h"
#include "renovar.h"
#include "readerlog.h"
#include "season.h"
#include "tactica.h"
#include "testmode.h"

#include <QAccessible>
#include <QListWidget>
#include <QSignalSpy>

using platform::screen;
namespace testing = platform::testing;

namespace {

// The club every career is started with unless startSeason is given another; outsidePlayer and the
// sale check compare players' idequipo against it.
constexpr int kClub = 3; // CAJA ESPAÑA ADEMAR DE LEÓN

// The career's current week as datos_jugador stores it; tests compare it before and after a match
// to see whether a new week was started.
QVariant week() { return db::scalar("select jornada from datos_jugador").value(); }

// A new season of `club` at its first week. With `homeFriendly` the week's
// match is the presentation friendly at home against a foreign club.
void startSeason(bool homeFriendly = true, int club = kClub)
{
    // QVERIFY inside this void helper returns only from startSeason, so a failed step marks the
    // test failed but the caller goes on.
    QVERIFY(career::startNewCareer("Ana", "Ruiz", club, matchfixture::clubName(club)).ok());
    // Without the friendly the first week's match is a league match, as
    // salirHandsOverOnceAndStartsTheNextWeek checks through startSeason(false).
    if (homeFriendly)
        QVERIFY(career::preseason::addFriendly(career::preseason::PresentationSlot, 17, club).ok());
    QVERIFY(career::season::start(club).ok());
    // Fills the fourteen slots; playNeedsFourteen shows JUGAR refuses a squad with one empty slot.
    QVERIFY(matchfixture::fillSquad(club));
    QVERIFY(matchfixture::setPrices(10, 1000));
    // The panel is shown before fillRival because the rival's id is read from its idrival.
    Panel_Control_Manager &panel = screen<Panel_Control_Manager>();
    panel.show();
    // The week's turn would pick the rival's seven; the test puts them on court.
    QVERIFY(matchfixture::fillRival(panel.idrival));
}

// Opens squad selection through the panel's ALINEACIÓN button and returns that screen.
Alinear &openSquad()
{
    drive::click(screen<Panel_Control_Manager>().cmdAlineacion);
    Alinear &a = screen<Alinear>();
    // QVERIFY needs a function returning void, so it sits in a lambda called on the spot; a
    // failure marks the test failed, but the screen is still returned.
    [&] { QVERIFY(a.isShown()); }();
    return a;
}

// One row of miequipo: the player id (0 when the slot is empty), the Nombre column (the slot's own
// key when empty) and Media kept as read.
struct SlotRow {
    int id;
    QString nombre;
    QVariant media;
};

// Ordered by orden, so index i is the slot with orden i+1; for example, index 0 is orden=1, the
// PORTERO slot.
QList<SlotRow> slotRows()
{
    QList<SlotRow> out;
    for (const QSqlRecord &r : db::select("select * from miequipo order by orden").value())
        out << SlotRow{r.value("idjugador").toInt(), r.value("Nombre").toString(), r.value("Media")};
    return out;
}

// The texts the squad list widget shows, top to bottom.
QStringList listTexts(QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// The squad list's rows as the squad's slots give them.
QStringList slotListShown()
{
    // The rows lineup::listRows builds from the stored slots, so tests can check that the widget
    // shows exactly what the store holds.
    QStringList out;
    for (const matchday::lineup::ListRow &row : matchday::lineup::listRows().value())
        out << row.shown;
    return out;
}

// What a screen reader hears of each line of a list.
QStringList listHeard(QListWidget *list)
{
    // Reads the Name of each accessible child of the list, which is what a screen reader announces
    // per row and may differ from the shown text.
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(list);
    QStringList out;
    for (int i = 0; i < iface->childCount(); ++i)
        out << iface->child(i)->text(QAccessible::Name);
    return out;
}

// The lowest id among the club's players who hold no slot; min over no rows is NULL, which toInt
// turns into 0.
int outsidePlayer()
{
    return db::scalar("select min(idjugador) from jugadores where idequipo=? and idjugador not in "
                      "(select idjugador from miequipo)",
                      {kClub})
        .value()
        .toInt();
}

// Name and surname joined by one space, as the screens write them; at(0) expects the id to exist.
QString playerName(int id)
{
    const QSqlRecord r =
        db::select("select Nombre, Apellidos from jugadores where idjugador=?", {id}).value().at(0);
    return r.value("Nombre").toString() + " " + r.value("Apellidos").toString();
}

// What a screen reader hears first of a grid's row: the name of its first cell.
QString rowOpeningAt(platform::DataGrid *grid, int row)
{
    // Goes through the accessible table interface of the grid, not its model, so the text is the
    // one announced, including any slot prefix.
    QAccessibleTableInterface *table = QAccessible::queryAccessibleInterface(grid)->tableInterface();
    // The cells made before a refresh are dropped, as the bridge has them
    // dropped when it hears of the refresh (it hears nothing in a test).
    QAccessibleTableModelChangeEvent reset(grid, QAccessibleTableModelChangeEvent::ModelReset);
    table->modelChange(&reset);
    return table->cellAt(row, 0)->text(QAccessible::Name);
}

// The grid's row of that player, -1 when it does not list him.
int gridRowOf(platform::DataGrid *grid, int id)
{
    // Column 0 of the grid holds the player id; a linear scan over the model rows finds the row.
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        if (grid->model()->index(r, 0).data().toInt() == id)
            return r;
    return -1;
}

// What a screen reader hears first of the grid's row of that player.
QString rowOpening(platform::DataGrid *grid, int id)
{
    // Returns an empty string for a player the grid does not list, so a comparison with an
    // expected opening fails instead of crashing.
    const int row = gridRowOf(grid, id);
    return row < 0 ? QString() : rowOpeningAt(grid, row);
}

// Plays the running half until its whistle, tick by tick.
void playHalf(partido &p)
{
    // The first fire after Start begins the half; the loop stops when the match disables its timer
    // at the whistle, or after 999 fires (ticks reaches 1000), so a timer that never stops cannot
    // hang the test.
    drive::click(p.cmdStart);
    int ticks = 0;
    while (p.Timer1->isEnabled() && ++ticks < 1000)
        p.Timer1->fire();
}

// A picked row is recognised only by the exact text "255,0,0" in the widget's stylesheet.
bool isRed(QWidget *w) { return w->styleSheet().contains("255,0,0"); }

// The log lines of a ColorList in display order; in partido's log the newest line is on top.
QStringList lines(platform::ColorList *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->lineText(i);
    return out;
}

// What is picked in the squad's grid and pressed in its list before "Añadir".
enum class Add { Move, Replace, SameSlot, NoRow, SoldSincePicked, Apostrophe, NoPick };

// How a slot came to be empty.
enum class Emptied { Pristine, ByMove, BySale };

} // namespace

// QTest::addColumn and QFETCH need the enum types registered as metatypes.
Q_DECLARE_METATYPE(Add)
Q_DECLARE_METATYPE(Emptied)

class TestMatchDay : public QObject {
    Q_OBJECT

private slots:
    // Switches test mode on once for the whole run, before any test's init.
    void initTestCase() { testmode::on(); }
    // The same seed before every test makes the random-driven match replay the same way in each
    // test.
    void init() { rnd::seed(17); }
    // Resets the harness after each test so screens, messages and modal scripts do not leak into
    // the next one.
    void cleanup() { testing::reset(); }

    void squadListAndGrid();
    void squadAdds_data();
    void squadAdds();
    void squadGridSaysTheSlotHeld();
    void emptySlotHeardEmpty_data();
    void emptySlotHeardEmpty();
    void playNeedsFourteen_data();
    void playNeedsFourteen();
    void closeGuardInEveryState();
    void salirHandsOverOnceAndStartsTheNextWeek();
    void replayBooksNoSecondReceipts();
    void attendanceThatCannotBeReadStops();
    void picksAndExchanges();
    void picksByKeyboard();
    void tacticLinesOverTwoMatches();
    void tacticsSystems_data();
    void tacticsSystems();
    void tacticsCodeOutOfRange();
    void weekAfterWeek();
    void tacticsReshowAfterSquadChangeAndReset();
    void squadSelectionShowsTheStoredSquad_data();
    void squadSelectionShowsTheStoredSquad();
    void squadSelectionUnchangedStaysAsItIs_data();
    void squadSelectionUnchangedStaysAsItIs();
};

// Checks the squad list's captions and the grid of the club's players, including how an empty slot
// is captioned.
void TestMatchDay::squadListAndGrid()
{
    GameFolder folder;
    startSeason();
    // Empties slot 1 the way the game does: id 0 and the slot's key copied into Nombre, with an
    // empty surname and position.
    EXEC_OK("update miequipo set idjugador=0, Nombre=Pos_Partido, Apellidos='', Posicion='' where orden=1");
    Alinear &a = openSquad();
    QCOMPARE(a.window()->windowTitle(), QString("Preparando Partido"));
    const QStringList rows = listTexts(a.list1);
    // The list always has one row per slot, fourteen in all, whether filled or empty.
    QCOMPARE(rows.size(), 14);
    // The empty slot shows its key where the name goes, then two spaces and a dash, because both
    // the surname and the position are empty.
    QCOMPARE(rows.first(), QString("PORTERO: PORTERO  - "));
    const QSqlRecord second = db::select("select * from miequipo where orden=2").value().at(0);
    // A filled row reads "SLOT: Nombre Apellidos - Posicion".
    QCOMPARE(rows[1], "EXTREMO IZQUIERDO: " + second.value("Nombre").toString() + " "
                          + second.value("Apellidos").toString() + " - " + second.value("Posicion").toString());
    QVERIFY(rows.last().startsWith("SUPLENTE7: "));
    // The grid: the user's players by position, with the seven columns.
    auto *model = a.DataGrid1->model();
    QCOMPARE(model->columnCount(), 7);
    QCOMPARE(model->headerData(5, Qt::Horizontal).toString(), QString("Dorsal"));
    // The grid lists every player of the club, not just the fourteen in the squad.
    QCOMPARE(model->rowCount(), db::count("select * from jugadores where idequipo=?", {kClub}).value());
    QStringList positions;
    // Column 3 is the position; equality with its sorted copy shows the grid is ordered by
    // position.
    for (int r = 0; r < model->rowCount(); ++r)
        positions << model->index(r, 3).data().toString();
    QStringList sorted = positions;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(positions, sorted);
    drive::snapshot(a.window(), "alinear");
}

void TestMatchDay::squadAdds_data()
{
    // Each row names one way of picking and pressing before Añadir, and the single sentence
    // announced afterwards.
    QTest::addColumn<Add>("action");
    // What "Añadir" says: {N} is the name of slot N's player before the
    // press, {out} that of a player outside the squad.
    QTest::addColumn<QString>("said");
    // Slot index 1 (EXTREMO IZQUIERDO) moves into index 9 (SUPLENTE3); the slot he leaves goes
    // empty and SUPLENTE3's former player leaves the squad.
    QTest::newRow("move") << Add::Move
                          << "SUPLENTE3: {1}. EXTREMO IZQUIERDO queda vacío. {9} sale de la convocatoria.";
    // An outsider replaces the player at index 3, who leaves the squad.
    QTest::newRow("replace") << Add::Replace << "LATERAL IZQUIERDO: {out}. {3} sale de la convocatoria.";
    // Pressing the slot the picked player already holds changes nothing and says so.
    QTest::newRow("same slot") << Add::SameSlot << "PIVOTE: {5}, ya estaba. La convocatoria no cambia.";
    QTest::newRow("no row pressed") << Add::NoRow << "Ningún puesto elegido. La convocatoria no cambia.";
    // The player is sold between the pick and Añadir, so Añadir has to check ownership again when
    // pressed.
    QTest::newRow("sold since picked") << Add::SoldSincePicked
                                       << "Ese jugador ya no es de la plantilla. La convocatoria no cambia.";
    // An outsider whose surname holds an apostrophe goes into index 6 (CENTRAL), which tests that
    // the quote is stored and shown intact.
    QTest::newRow("apostrophe") << Add::Apostrophe << "CENTRAL: {out}. {6} sale de la convocatoria.";
    QTest::newRow("no player picked") << Add::NoPick << "Ningún jugador elegido. La convocatoria no cambia.";
}

// Checks, case by case, the slots Añadir stores, the list it shows and the one sentence it
// announces.
void TestMatchDay::squadAdds()
{
    QFETCH(Add, action);
    QFETCH(QString, said);
    GameFolder folder;
    startSeason();
    // Chosen before any change, so he is the same player for the placeholders and for the expected
    // rows.
    const int outside = outsidePlayer();
    if (action == Add::Apostrophe)
        EXEC_OK("update jugadores set Apellidos='O''Brien' where idjugador=?", {outside});
    Alinear &a = openSquad();
    // expected starts as a copy of the squad, and pickAndPress edits only the slots its action
    // should change.
    const QList<SlotRow> before = slotRows();
    QList<SlotRow> expected = before;
    said.replace("{out}", playerName(outside));
    // The braces keep "{1}" from matching inside "{10}" to "{13}", so each slot's name replaces
    // only its own placeholder.
    for (int i = 0; i < 14; ++i)
        said.replace(QString("{%1}").arg(i), playerName(before[i].id));
    // Started after the screen is open and before the picks, so the check at the end shows that
    // picking and pressing announce nothing and that Añadir announces exactly one sentence.
    ReaderLog heard;

    // The player from outside, as a slot that takes him holds him.
    const SlotRow outsider{outside,
                           db::scalar("select Nombre from jugadores where idjugador=?", {outside}).value().toString(),
                           db::scalar("select Media from jugadores where idjugador=?", {outside}).value()};
    // QVERIFY and QFAIL inside the lambda return only from the lambda, which is why the test
    // checks currentTestFailed after calling it.
    const auto pickAndPress = [&] {
        switch (action) {
        case Add::Move: // slot 2's player into SUPLENTE3
            drive::pickById(a.DataGrid1, before[1].id);
            drive::pressRow(a.list1, 9);
            expected[9] = before[1];
            // The emptied slot holds id 0 and its own key as Nombre, but it keeps the leaving
            // player's rating.
            expected[1] = {0, "EXTREMO IZQUIERDO", before[1].media}; // his rating stays behind
            return;
        case Add::Replace:
            drive::pickById(a.DataGrid1, outside);
            drive::pressRow(a.list1, 3);
            expected[3] = outsider;
            return;
        case Add::SameSlot:
            drive::pickById(a.DataGrid1, before[5].id);
            drive::pressRow(a.list1, 5);
            // Nothing in expected changes: the slot already held him.
            return;
        case Add::NoRow:
            drive::pickById(a.DataGrid1, before[5].id);
            return;
        case Add::SoldSincePicked:
            drive::pickById(a.DataGrid1, outside);
            // Moves him to another club after the grid pick, so the grid still shows a player the
            // club no longer has.
            EXEC_OK("update jugadores set idequipo=5 where idjugador=?", {outside});
            drive::pressRow(a.list1, 3);
            return;
        case Add::Apostrophe:
            drive::pickById(a.DataGrid1, outside);
            drive::pressRow(a.list1, 6);
            expected[6] = outsider;
            return;
        case Add::NoPick:
            // No grid pick, only a list row, so Añadir has no player to place.
            drive::pressRow(a.list1, 6);
            return;
        }
        // Reached only when action matches none of the cases above.
        QFAIL("a row that neither picks nor presses");
    };
    pickAndPress();
    if (QTest::currentTestFailed())
        return;
    // Añadir is pressed in every row, including those expected to refuse.
    drive::click(a.cmdAñadir);

    const QList<SlotRow> after = slotRows();
    // Compares all fourteen slots, so an action that should change one slot is also checked to
    // have left the other thirteen alone.
    for (int i = 0; i < 14; ++i) {
        QCOMPARE(after[i].id, expected[i].id);
        QCOMPARE(after[i].nombre, expected[i].nombre);
        // Media is compared as an int, so an empty slot's rating matches however the column stores
        // it.
        QCOMPARE(after[i].media.toInt(), expected[i].media.toInt());
    }
    // The replaced player is gone from every slot, not only from the one taken.
    if (action == Add::Replace)
        QCOMPARE(db::count("select * from miequipo where idjugador=?", {before[3].id}).value(), 0);
    if (action == Add::Apostrophe) {
        // orden=7 is list index 6, the CENTRAL slot the outsider went into.
        QCOMPARE(db::scalar("select Apellidos from miequipo where orden=7").value().toString(), QString("O'Brien"));
        QVERIFY(a.list1->item(6)->text().contains("O'Brien"));
    }
    // After Añadir the widget shows exactly what listRows builds from the store.
    QCOMPARE(listTexts(a.list1), slotListShown());
    // Even the refusals are announced rather than shown as message boxes.
    QVERIFY(testing::shownMessages().isEmpty());
    QCOMPARE(heard.said(), QStringList{said});
}

// Checks that a grid row opens with the slot its player holds, and only his id when he holds none.
void TestMatchDay::squadGridSaysTheSlotHeld()
{
    GameFolder folder;
    startSeason();
    const int outside = outsidePlayer();
    Alinear &a = openSquad();
    const QList<SlotRow> before = slotRows();
    // A squad player's row opens with "Convocatoria: SLOT." before the id.
    QCOMPARE(rowOpening(a.DataGrid1, before[0].id), QString("Convocatoria: PORTERO. idjugador: %1").arg(before[0].id));
    QCOMPARE(rowOpening(a.DataGrid1, before[13].id),
             QString("Convocatoria: SUPLENTE7. idjugador: %1").arg(before[13].id));
    QCOMPARE(rowOpening(a.DataGrid1, outside), QString("idjugador: %1").arg(outside));

    // The goalkeeper moves to SUPLENTE7; its player leaves the squad.
    drive::pickById(a.DataGrid1, before[0].id);
    // Index 13 is SUPLENTE7; its player is put out of the squad by the move.
    drive::pressRow(a.list1, 13);
    drive::click(a.cmdAñadir);
    QCOMPARE(rowOpening(a.DataGrid1, before[0].id),
             QString("Convocatoria: SUPLENTE7. idjugador: %1").arg(before[0].id));
    // The displaced substitute is now an outsider, so his row opens with the id alone.
    QCOMPARE(rowOpening(a.DataGrid1, before[13].id), QString("idjugador: %1").arg(before[13].id));
}

// Each row gives how the slot was emptied, its index and what a screen reader should hear for it.
void TestMatchDay::emptySlotHeardEmpty_data()
{
    QTest::addColumn<Emptied>("emptied");
    QTest::addColumn<int>("slot"); // the row left empty
    QTest::addColumn<QString>("heard");
    // Index 0 is PORTERO, emptied directly in the table as in squadListAndGrid.
    QTest::newRow("pristine slot") << Emptied::Pristine << 0 << QString::fromUtf8("PORTERO: vacío");
    QTest::newRow("left by a move") << Emptied::ByMove << 1 << QString::fromUtf8("EXTREMO IZQUIERDO: vacío");
    QTest::newRow("left by a sale") << Emptied::BySale << 13 << QString::fromUtf8("SUPLENTE7: vacío");
}

// An empty slot shows its own key where a name goes, as if a player were
// called after the slot; it is heard as the slot and that it is empty, in
// the squad list and in TÁCTICA's grid. Filled slots are heard as shown.
void TestMatchDay::emptySlotHeardEmpty()
{
    QFETCH(Emptied, emptied);
    QFETCH(int, slot);
    QFETCH(QString, heard);
    GameFolder folder;
    startSeason();
    const QList<SlotRow> before = slotRows();
    const auto empty = [&] {
        switch (emptied) {
        case Emptied::Pristine:
            // The same direct update squadListAndGrid uses: id 0 and the key copied into Nombre.
            EXEC_OK("update miequipo set idjugador=0, Nombre=Pos_Partido, Apellidos='', Posicion='' where orden=1");
            return;
        case Emptied::ByMove:
            // Moves the player at index 1 into SUPLENTE3, which leaves slot index 1 empty, as
            // Add::Move does through the screen.
            QVERIFY(matchday::lineup::place("SUPLENTE3", before[1].id).ok());
            return;
        case Emptied::BySale:
            // Takes the player at index 13 out of the squad, which leaves SUPLENTE7 empty.
            QVERIFY(matchday::lineup::leaveSquad(before[13].id).ok());
            return;
        }
        // Reached only when emptied matches none of the cases above.
        QFAIL("a row that empties no slot");
    };
    empty();
    if (QTest::currentTestFailed())
        return;
    // Checks the way of emptying really left the slot with id 0 before any screen is opened.
    QCOMPARE(slotRows()[slot].id, 0);

    Alinear &a = openSquad();
    const QStringList shown = listTexts(a.list1);
    // The key is the text before the first colon; for example, "EXTREMO IZQUIERDO: vacío" gives
    // "EXTREMO IZQUIERDO".
    const QString key = heard.section(':', 0, 0);
    // For example, "EXTREMO IZQUIERDO: EXTREMO IZQUIERDO  - ": the key twice, then two spaces,
    // because the surname and position are both empty.
    QCOMPARE(shown[slot], key + ": " + key + "  - "); // shown as ever
    QStringList expected = shown;
    // Only the empty row is heard differently from its caption, with a closing full stop; every
    // other row is heard as shown.
    expected[slot] = heard + '.';
    QCOMPARE(listHeard(a.list1), expected);
    // Squad selection is left before TÁCTICA is opened from the panel.
    drive::click(a.cmdVOLVER);

    Tactica &t = screen<Tactica>();
    // Command3 is the panel's button that opens Tactica.
    drive::click(screen<Panel_Control_Manager>().Command3);
    QVERIFY(t.isShown());
    // Tactica's grid lists the fourteen slots in slot order, so grid row i is slotRows()[i].
    for (int row = 0; row < 14; ++row) {
        const QString opening = rowOpeningAt(t.DataGrid1, row);
        // The empty row is heard as the slot and "vacío", followed by its id, which is 0.
        if (row == slot)
            QCOMPARE(opening, heard + ". idjugador: 0");
        else
            QCOMPARE(opening, QString("idjugador: %1").arg(slotRows()[row].id));
    }
}

// Runs JUGAR with thirteen filled slots and with fourteen.
void TestMatchDay::playNeedsFourteen_data()
{
    QTest::addColumn<bool>("full");
    QTest::newRow("13") << false;
    QTest::newRow("14") << true;
}

void TestMatchDay::playNeedsFourteen()
{
    QFETCH(bool, full);
    GameFolder folder;
    startSeason();
    // Only the id is cleared, with Nombre left as it was, so the check counts a slot empty by its
    // id alone.
    if (!full)
        EXEC_OK("update miequipo set idjugador=0 where orden=12");
    Alinear &a = openSquad();
    bool opened = false;
    // Registered before the click, so it runs when partido opens as a modal; QCOMPARE inside it
    // returns only from the lambda.
    testing::onNextModal([&](platform::Screen &s) {
        opened = &s == &screen<partido>() && screen<partido>().isShownModal();
        // The keeper's caption on the match screen is built from slot 1's Nombre and Apellidos.
        QCOMPARE(screen<partido>().lblPo[0]->text(), slotRows()[0].nombre + " "
                     + db::scalar("select Apellidos from miequipo where orden=1").value().toString());
    });
    drive::click(a.cmdJugar);
    // The match opens only when all fourteen slots are filled.
    QCOMPARE(opened, full);
    QCOMPARE(drive::messages(),
             full ? QStringList() : QStringList{"Debes Seleccionar 14 Jugadores para la Covocatoria"});
    if (!full)
        QCOMPARE(testing::unscriptedModals(), 0);
}

// Closing the match window is refused before kick-off, during the first half and at half time, and
// it is allowed quietly once the match is over, without recording a result or advancing the week.
void TestMatchDay::closeGuardInEveryState()
{
    GameFolder folder;
    startSeason();
    const QVariant weekBefore = week();
    Alinear &a = openSquad();
    int recorded = 0;
    // Replaces the result hand-over with a counter, so the test sees whether closing the window
    // records anything.
    screen<partido>().resultRecorder = [&](const matchday::MatchResult &) { ++recorded; return Status(); };
    const QString refusal = "Tienes Que Espera a Que el Partido Finalice";
    testing::onNextModal([&](platform::Screen &) {
        partido &p = screen<partido>();
        drive::snapshot(p.window(), "partido_antes");
        // Each refused close leaves the match shown modal and adds the refusal message.
        p.window()->close(); // before kick-off
        QVERIFY(p.isShownModal());
        drive::click(p.cmdStart);
        // One tick after Start puts the match into its first half.
        p.Timer1->fire();
        p.window()->close(); // during the first half
        QVERIFY(p.isShownModal());
        QVERIFY(p.Timer1->isEnabled());
        while (p.Timer1->isEnabled())
            p.Timer1->fire();
        // At the half-time whistle the minute label reads 30 and Start is enabled again for the
        // second half.
        QCOMPARE(p.lblmin->text(), QString("30"));
        QVERIFY(p.cmdStart->isEnabled());
        drive::snapshot(p.window(), "partido_descanso");
        p.window()->close(); // at half time
        QVERIFY(p.isShownModal());
        // Exactly one refusal for each of the three refused closes.
        QCOMPARE(drive::messages(), QStringList({refusal, refusal, refusal}));
        playHalf(p);
        QVERIFY(p.matchOver());
        QVERIFY(p.cmdSalir->isEnabled());
        QVERIFY(!p.cmdStart->isEnabled());
        drive::snapshot(p.window(), "partido_final");
        // After the final whistle the close goes through and unloads the screen.
        p.window()->close(); // after the final whistle it closes, quietly
        QVERIFY(!p.isLoaded());
    });
    drive::click(a.cmdJugar);
    // Still three messages: the close after the whistle added none.
    QCOMPARE(drive::messages().size(), 3);
    // Closing the window instead of pressing SALIR hands over no result, so the week stays the
    // same and squad selection stays shown.
    QCOMPARE(recorded, 0);
    QCOMPARE(week(), weekBefore);
    QVERIFY(a.isShown());
    QCOMPARE(screen<Panel_Control_Manager>().lblJornada->text(), weekBefore.toString());
}

// SALIR after a full league match hands over exactly one result, advances to week 2 and leaves the
// next week's match playable.
void TestMatchDay::salirHandsOverOnceAndStartsTheNextWeek()
{
    GameFolder folder;
    // Without the friendly, the first week's match is a league match.
    startSeason(false);
    Panel_Control_Manager &panel = screen<Panel_Control_Manager>();
    QCOMPARE(panel.Tipo->text(), QString("LIGA"));
    // The fixture and both clubs are read from the panel before the match, to compare with what is
    // handed over.
    const QString fixture = panel.partido->text();
    const QString home = panel.lblEquipoLocal->text(), away = panel.lblEquipoVis->text();
    Alinear &a = openSquad();
    QList<matchday::MatchResult> handed;
    QString shownScore[2];
    bool panelLoaded = false;
    // Records each handed-over result, and whether the panel was still loaded at that moment.
    screen<partido>().resultRecorder = [&](const matchday::MatchResult &r) {
        handed << r;
        panelLoaded = screen<Panel_Control_Manager>().isLoaded(); // before the panel unloads
        return Status();
    };
    testing::onNextModal([&](platform::Screen &) {
        partido &p = screen<partido>();
        playHalf(p);
        playHalf(p);
        shownScore[0] = p.lblMarcador[0]->text();
        shownScore[1] = p.lblMarcador[1]->text();
        // SALIR is pressed only after both halves, when the match is over.
        drive::click(p.cmdSalir);
    });
    drive::click(a.cmdJugar);
    QCOMPARE(handed.size(), 1);
    QVERIFY(panelLoaded);
    const matchday::MatchResult &r = handed.first();
    QCOMPARE(r.kind, QString("LIGA"));
    QCOMPARE(r.fixtureId, fixture);
    QCOMPARE(r.home, home);
    QCOMPARE(r.away, away);
    // The handed-over goals are the texts shown on the scoreboard.
    QCOMPARE(r.homeGoals, shownScore[0]);
    QCOMPARE(r.awayGoals, shownScore[1]);
    // A score above 0-0 shows that real goals were handed over, not an empty result.
    QVERIFY(r.homeGoals.toInt() + r.awayGoals.toInt() > 0);
    QCOMPARE(week().toInt(), 2);
    QVERIFY(panel.isShown());
    QCOMPARE(panel.lblJornada->text(), QString("2"));
    // Starting the new week unloaded squad selection, so it has to be opened again.
    QVERIFY(!a.isLoaded()); // the new week closed squad selection
    QVERIFY(!screen<partido>().isShown());
    // The squad is as it was left, and the new week's match can be played.
    QVERIFY(matchfixture::fillRival(panel.idrival));
    Alinear &again = openSquad();
    // The squad carries over unchanged into the new week.
    QCOMPARE(listTexts(again.list1), slotListShown());
    bool opened = false;
    testing::onNextModal([&](platform::Screen &) { opened = screen<partido>().isShownModal(); });
    drive::click(again.cmdJugar);
    QVERIFY(opened);
}

// Playing the same week's friendly a second time, after closing the window at full time, books no
// second gate receipts.
void TestMatchDay::replayBooksNoSecondReceipts()
{
    GameFolder folder;
    startSeason(true); // the presentation friendly at home
    QCOMPARE(screen<Panel_Control_Manager>().Tipo->text(), QString("AMISTOSO"));
    Alinear &a = openSquad();
    // The cash balance of week 1, read before and after each play.
    const auto caja = [] { return db::scalar("select Caja from caja where semana=1").value().toLongLong(); };
    const qint64 opening = caja();
    QString gate;
    testing::onNextModal([&](platform::Screen &) {
        partido &p = screen<partido>();
        // The gate label is read as the match opens, before any tick.
        gate = p.lblRecaudacion1->text();
        playHalf(p);
        playHalf(p);
        // The window is closed instead of pressing SALIR, so the week does not advance and JUGAR
        // plays the same week again.
        p.window()->close();
    });
    drive::click(a.cmdJugar);
    const qint64 booked = caja();
    // The first play booked its receipts into week 1's cash.
    QVERIFY(booked > opening);
    // The label is "RECAUDACIÓN: " (13 characters, Ó counted as one) followed by the amount and "
    // €".
    QVERIFY(gate.startsWith("RECAUDACIÓN: ") && gate.endsWith(" €"));
    // mid(13) strips the prefix; what is left must equal the booked gate income followed by " €".
    QCOMPARE(db::scalar("select ingresos_Taquilla from caja where semana=1").value().toString() + " €", gate.mid(13));
    testing::onNextModal([&](platform::Screen &) {
        QVERIFY(screen<partido>().lblEntrada->text().startsWith("ENTRADA: "));
        // The replay starts a fresh match at minute 0.
        QCOMPARE(screen<partido>().lblmin->text(), QString("0")); // a fresh match
    });
    drive::click(a.cmdJugar);
    // Unchanged after the replay: the receipts were booked only once.
    QCOMPARE(caja(), booked);
}

// When the stadium's capacity cannot be read, JUGAR ends the program with a single message and
// writes nothing of the match.
void TestMatchDay::attendanceThatCannotBeReadStops()
{
    GameFolder folder;
    startSeason(true);
    Alinear &a = openSquad();
    const qint64 opening = db::scalar("select Caja from caja where semana=1").value().toLongLong();
    // Makes reading estadios.min_gradas fail, which JUGAR needs to work out attendance and
    // receipts.
    failing::denyRead("estadios", "min_gradas");
    drive::click(a.cmdJugar);
    QVERIFY(testing::programEnded());
    // The message appears exactly once among those shown.
    QVERIFY(drive::messages().filter("No se pueden calcular el aforo y la recaudación del partido").size() == 1);
    // The week's books are as they were: nothing of the match was written.
    failing::denyRead(QString(), QString());
    if (!db::isOpen())
        QVERIFY(db::open().ok());
    QCOMPARE(db::scalar("select Caja from caja where semana=1").value().toLongLong(), opening);
}

// Picking rows on the match screen and exchanging a court player with a bench player through
// CAMBIAR.
void TestMatchDay::picksAndExchanges()
{
    GameFolder folder;
    startSeason();
    partido &p = screen<partido>();
    // Loads the match screen without showing it modal, so the test can click it directly.
    p.reloadHidden();
    // Each row has a label array; index 0 is the name and index 3 the goals shown as
    // "scored/shots".
    const QString keeper = p.lblPo[0]->text(), sub2 = p.lblSu2[0]->text(), wing = p.lblEI[0]->text();
    for (int i = 0; i < 14; ++i)
        QVERIFY(!isRed(p.lblPosicion[std::size_t(i)]));

    // A court row alone: CAMBIAR changes nothing and the mark stays.
    drive::click(p.lblEI[2]);
    QVERIFY(isRed(p.lblEI[0]) && isRed(p.lblPosicion[1]));
    // CAMBIAR needs one court row and one bench row; with only a court row it changes nothing and
    // keeps the mark.
    drive::click(p.cmdCambiar);
    QCOMPARE(p.lblEI[0]->text(), wing);
    QVERIFY(isRed(p.lblEI[3]));
    // Another court row moves the mark; the bench is untouched.
    drive::click(p.lblPosicion[0]);
    QVERIFY(!isRed(p.lblEI[0]) && isRed(p.lblPo[1]) && isRed(p.lblPosicion[0]));
    // Bench row picked by its label: keeper and substitute swap all four captions.
    drive::click(p.lblSu2[1]);
    QVERIFY(isRed(p.lblSu2[3]) && isRed(p.lblPosicion[8]));
    QVERIFY(isRed(p.lblPo[0]));
    // The exchange swaps the names on screen and in the engine's row, then clears every mark.
    drive::click(p.cmdCambiar);
    QCOMPARE(p.lblPo[0]->text(), sub2);
    QCOMPARE(p.lblSu2[0]->text(), keeper);
    QCOMPARE(p.engine()->row(0).name, sub2);
    for (int i = 0; i < 14; ++i)
        QVERIFY(!isRed(p.lblPosicion[std::size_t(i)]));
    // With nothing picked, CAMBIAR does nothing.
    drive::click(p.cmdCambiar); // nothing picked any more
    QCOMPARE(p.lblPo[0]->text(), sub2);
    // Bench first, then court, then CAMBIAR: the same exchange, and the titles stay.
    drive::click(p.lblPosicion[8]);
    drive::click(p.lblPo[3]);
    drive::click(p.cmdCambiar);
    QCOMPARE(p.lblPo[0]->text(), keeper);
    QCOMPARE(p.lblPosicion[0]->text(), QString("PORTERO:"));
    QCOMPARE(p.lblPosicion[8]->text(), QString("SUPLENTE:"));

    // Goals scored between the pick and CAMBIAR go with the player.
    drive::click(p.lblPosicion[1]);
    drive::click(p.lblSu5[0]);
    drive::click(p.cmdStart);
    while (p.Timer1->isEnabled() && p.lblEI[3]->text() == "0/0")
        p.Timer1->fire();
    const QString count = p.lblEI[3]->text();
    QVERIFY(count != "0/0");
    drive::click(p.cmdCambiar);
    // His goals go with him to the bench row, and the row on court starts again at "0/0" for the
    // substitute.
    QCOMPARE(p.lblSu5[3]->text(), count);
    QCOMPARE(p.lblSu5[0]->text(), wing);
    QCOMPARE(p.lblEI[3]->text(), QString("0/0"));
    QVERIFY(testing::shownMessages().isEmpty());
}

// The position buttons take keyboard focus, and Space picks rows and presses CAMBIAR as clicks do.
void TestMatchDay::picksByKeyboard()
{
    GameFolder folder;
    startSeason();
    partido &p = screen<partido>();
    p.reloadHidden();
    const QString centre = p.lblCE[0]->text(), sub7 = p.lblSu7[0]->text();
    // Index 6 is the centre on court and index 13 the seventh substitute on the bench.
    QPushButton *court = p.lblPosicion[6];
    QPushButton *bench = p.lblPosicion[13];
    QCOMPARE(court->focusPolicy(), Qt::StrongFocus);
    QTest::keyClick(court, Qt::Key_Space);
    QTest::keyClick(bench, Qt::Key_Space);
    QCOMPARE(p.pickedCourtRow(), 6);
    QCOMPARE(p.pickedBenchRow(), 13);
    QTest::keyClick(p.cmdCambiar, Qt::Key_Space);
    QCOMPARE(p.lblCE[0]->text(), sub7);
    QCOMPARE(p.lblSu7[0]->text(), centre);
}

// The tactic log of the match: a line for each real change of system, newest on top, and, at the
// next match, a line only when the stored system differs from the last logged.
void TestMatchDay::tacticLinesOverTwoMatches()
{
    GameFolder folder;
    startSeason();
    // The career's name may differ in case from the scoreboard's.
    EXEC_OK("update datos_jugador set NombreEquipo='Caja España Ademar de León'");
    partido &p = screen<partido>();
    p.reloadHidden();
    // Side 0 is home; the user's side is found by comparing names without regard to case.
    QCOMPARE(p.engine()->userSide(), 0); // the presentation at home, found ignoring case
    const QString club = "Caja España Ademar de León";
    // The match opens with a minute-0 line for the stored system, in black.
    QCOMPARE(lines(p.list2), QStringList{"(0)-> El " + club + " Cambia la Táctica a 6-0"});
    QCOMPARE(p.list2->lineColor(0), QColor(0, 0, 0));
    // Choosing the system already in use logs nothing.
    drive::choose(p.Combo1, "6-0");
    QCOMPARE(p.list2->count(), 1);
    drive::choose(p.Combo1, "3-3");
    drive::choose(p.Combo1, "6-0");
    // Newest on top: the last choice (6-0) is first and 3-3 below it.
    QCOMPARE(lines(p.list2).first(), "(0)-> El " + club + " Cambia la Táctica a 6-0");
    QCOMPARE(lines(p.list2).at(1), "(0)-> El " + club + " Cambia la Táctica a 3-3");
    // The defence code is stored in entradas row idPrecio=3; 6-0 is code 1.
    QCOMPARE(db::scalar("select precio_entrada from entradas where idPrecio=3").value().toInt(), 1);

    // The next match logs the stored system only when it differs from the last logged.
    p.reloadHidden();
    QCOMPARE(p.list2->count(), 0);
    QVERIFY(p.pickedCourtRow() < 0);
    // Code 4 is 3-2-1, which differs from the last logged 6-0, so the next load logs it and
    // selects it.
    EXEC_OK("update entradas set precio_entrada=4 where idPrecio=3");
    p.reloadHidden();
    QCOMPARE(lines(p.list2), QStringList{"(0)-> El " + club + " Cambia la Táctica a 3-2-1"});
    QCOMPARE(p.Combo1->currentText(), QString("3-2-1"));
}

// Defence systems map to codes 1 to 5 in idPrecio=3 and attack systems to codes 1 and 2 in
// idPrecio=4; the picture name is the system with "d" or "a" added.
void TestMatchDay::tacticsSystems_data()
{
    QTest::addColumn<bool>("defence");
    QTest::addColumn<QString>("system");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("picture");
    QTest::newRow("6-0") << true << "6-0" << 1 << "6-0d";
    QTest::newRow("5-1") << true << "5-1" << 2 << "5-1d";
    QTest::newRow("3-3") << true << "3-3" << 3 << "3-3d";
    QTest::newRow("3-2-1") << true << "3-2-1" << 4 << "3-2-1d";
    QTest::newRow("4-2") << true << "4-2" << 5 << "4-2d";
    QTest::newRow("attack 6-0") << false << "6-0" << 1 << "6-0a";
    QTest::newRow("attack 2-2-2") << false << "2-2-2" << 2 << "2-2-2a";
}

void TestMatchDay::tacticsSystems()
{
    QFETCH(bool, defence);
    QFETCH(QString, system);
    QFETCH(int, code);
    QFETCH(QString, picture);
    GameFolder folder;
    startSeason();
    // Both stored codes are set before the screen opens, so the check after showing can see that
    // showing wrote nothing.
    EXEC_OK("update entradas set precio_entrada=? where idPrecio=3", {defence ? 2 : 1});
    EXEC_OK("update entradas set precio_entrada=? where idPrecio=4", {defence ? 1 : 2});
    drive::click(screen<Panel_Control_Manager>().Command3);
    Tactica &t = screen<Tactica>();
    QVERIFY(t.isShown());
    QCOMPARE(t.window()->windowTitle(), QString("Táctica"));
    // Showing writes nothing.
    QCOMPARE(db::scalar("select precio_entrada from entradas where idPrecio=3").value().toInt(), defence ? 2 : 1);
    // The defence rows use Combo1 and the defensa picture; the attack rows use Combos2 and ataque.
    QComboBox *box = defence ? t.Combo1.get() : t.Combos2.get();
    platform::Picture *diagram = defence ? t.defensa.get() : t.ataque.get();
    drive::choose(box, system);
    // Choosing a system stores its code at once.
    QCOMPARE(db::scalar("select precio_entrada from entradas where idPrecio=?", {defence ? 3 : 4}).value().toInt(), code);
    // The diagram is loaded from the :/tactica/ resources as an SVG.
    QCOMPARE(diagram->picture(), ":/tactica/" + picture + ".svg");
    QVERIFY(diagram->hasPicture());
    QCOMPARE(diagram->size(), QSize(200, 199));
    // The diagram's accessible name tells defence from attack and names the system.
    QCOMPARE(diagram->accessibleName(), QString(defence ? "Defensa " : "Ataque ") + system);
    drive::snapshot(t.window(), "tactica_" + QString(defence ? "d" : "a") + system);
    drive::click(t.cmdVOLVER);
    QVERIFY(!t.isShown());
    drive::click(screen<Panel_Control_Manager>().Command3);
    // Reopening after VOLVER shows the stored system and its picture.
    QCOMPARE(box->currentText(), system);
    QCOMPARE(diagram->picture(), ":/tactica/" + picture + ".svg");
    // Only the defence system is checked on the match screen, whose Combo1 lists defence systems.
    if (defence) { // the next match starts with it
        partido &p = screen<partido>();
        p.reloadHidden();
        QCOMPARE(p.Combo1->currentText(), system);
    }
}

// Stored codes outside each range (7 for defence, 0 for attack) leave the boxes with no current
// item and no picture, and are not rewritten.
void TestMatchDay::tacticsCodeOutOfRange()
{
    GameFolder folder;
    startSeason();
    EXEC_OK("update entradas set precio_entrada=7 where idPrecio=3");
    EXEC_OK("update entradas set precio_entrada=0 where idPrecio=4");
    Tactica &t = screen<Tactica>();
    t.show();
    QCOMPARE(t.Combo1->currentIndex(), -1);
    QCOMPARE(t.Combos2->currentIndex(), -1);
    QVERIFY(!t.defensa->hasPicture());
    QVERIFY(!t.ataque->hasPicture());
    QCOMPARE(db::scalar("select precio_entrada from entradas where idPrecio=3").value().toInt(), 7);
}

// Reopening TÁCTICA refreshes its grid from the squad and keeps the chosen system; after leaving
// the career it shows the initial codes and empty slots.
void TestMatchDay::tacticsReshowAfterSquadChangeAndReset()
{
    GameFolder folder;
    startSeason();
    Tactica &t = screen<Tactica>();
    drive::click(screen<Panel_Control_Manager>().Command3);
    auto *model = t.DataGrid1->model();
    // Fourteen rows, one per slot, and seven columns; column 0 is the id and column 5 the Dorsal.
    QCOMPARE(model->rowCount(), 14);
    QCOMPARE(model->columnCount(), 7);
    const int first = slotRows()[0].id;
    QCOMPARE(model->index(0, 0).data().toInt(), first);
    QCOMPARE(model->index(0, 5).data(), db::scalar("select Dorsal from jugadores where idjugador=?", {first}).value());
    // 4-2 is defence code 5.
    drive::choose(t.Combo1, "4-2");
    drive::click(t.cmdVOLVER);

    // The squad changes while the screen is hidden.
    const int outside = outsidePlayer();
    // Changes the squad while TÁCTICA is hidden: an outsider becomes the goalkeeper.
    QVERIFY(matchday::lineup::place("PORTERO", outside).ok());
    drive::click(screen<Panel_Control_Manager>().Command3);
    // The grid shows the new keeper on reshow, and the system chosen before is kept.
    QCOMPARE(model->index(0, 0).data().toInt(), outside);
    QCOMPARE(t.Combo1->currentText(), QString("4-2"));

    // Leaving the career restores the pristine codes; the screen shows them.
    drive::click(t.cmdVOLVER);
    // The screen stays loaded after leaving the career, so the next show has to reread everything.
    QVERIFY(careerscreens::leaveCareer());
    QVERIFY(t.isLoaded());
    t.show();
    // Back at 6-0 (code 1), and row 0's id is 0: the slots are empty again.
    QCOMPARE(t.Combo1->currentText(), QString("6-0"));
    QCOMPARE(t.defensa->picture(), QString(":/tactica/6-0d.svg"));
    QCOMPARE(model->index(0, 0).data().toInt(), 0);
}

// Four weeks in a row: each chooses a defence system, plays a full match through SALIR, and the
// week advances by one.
void TestMatchDay::weekAfterWeek()
{
    GameFolder folder;
    startSeason(true);
    Panel_Control_Manager &panel = screen<Panel_Control_Manager>();
    const char *const systems[] = {"5-1", "4-2", "3-3", "6-0"};
    for (int w = 1; w <= 4; ++w) {
        // The week's own turn puts the rival's seven on court.
        EXEC_OK("delete from jugar");
        weeklyTurn(panel);
        QCOMPARE(panel.lblJornada->text(), QString::number(w));
        drive::click(panel.Command3);
        // Weeks 1 to 4 take systems[0] to systems[3].
        drive::choose(screen<Tactica>().Combo1, systems[w - 1]);
        drive::click(screen<Tactica>().cmdVOLVER);
        // SEGUIR brings squad selection forward, whose JUGAR then opens the match.
        drive::click(panel.cmdSeguir);
        QString firstLine;
        testing::onNextModal([&](platform::Screen &) {
            partido &p = screen<partido>();
            // The log is newest on top, so its last line is the one written when the match opened,
            // naming the stored system.
            firstLine = p.list2->lineText(p.list2->count() - 1);
            QCOMPARE(p.lblEquipoLoc[0]->text(), panel.lblEquipoLocal->text());
            // The rival's seven have shooters in the engine's setup, so the rival can shoot.
            QVERIFY(!p.engine()->setup().rivalShooters.empty());
            playHalf(p);
            playHalf(p);
            QVERIFY(p.matchOver());
            // The rival side took at least one shot in the match.
            QVERIFY(p.engine()->shots(p.engine()->rivalSide()) > 0);
            drive::click(p.cmdSalir);
        });
        drive::click(screen<Alinear>().cmdJugar);
        QVERIFY(firstLine.endsWith(QString("Cambia la Táctica a ") + systems[w - 1]));
        // Each loop ends one week later: week 1 becomes 2, and so on up to 5 after the fourth
        // match.
        QCOMPARE(week().toInt(), w + 1);
    }
}

namespace {

// How the squad selection comes forward again after the panel was used.
enum class ComesBack { VolverThenAlineacion, VolverThenSeguir, OpenThenAlineacion, OpenThenSeguir, OpenThenActivated };

// Brings the squad selection forward as the row says; false when the row is unknown.
bool bringBack(ComesBack back, Alinear &a)
{
    // Each way ends with squad selection in front; the two VOLVER cases and the two left-open
    // cases press the same panel buttons, the difference being whether the test hid the screen
    // first.
    Panel_Control_Manager &panel = screen<Panel_Control_Manager>();
    switch (back) {
    case ComesBack::VolverThenAlineacion:
    case ComesBack::OpenThenAlineacion:
        drive::click(panel.cmdAlineacion);
        return true;
    case ComesBack::VolverThenSeguir:
    case ComesBack::OpenThenSeguir:
        drive::click(panel.cmdSeguir);
        return true;
    case ComesBack::OpenThenActivated:
        // Activates the panel and then the squad window, waiting each time; false when the window
        // system does not activate one of them.
        panel.window()->activateWindow();
        if (!QTest::qWaitForWindowActive(panel.window()))
            return false;
        a.window()->activateWindow();
        return QTest::qWaitForWindowActive(a.window());
    }
    // Reached only for a value outside the enum.
    return false;
}

} // namespace

// Registered so QFETCH can read ComesBack from the data rows.
Q_DECLARE_METATYPE(ComesBack)

void TestMatchDay::squadSelectionShowsTheStoredSquad_data()
{
    // Five ways of bringing squad selection back: after VOLVER or left open, through ALINEACIÓN,
    // SEGUIR or a window switch.
    QTest::addColumn<ComesBack>("back");
    QTest::newRow("VOLVER, then ALINEACIÓN") << ComesBack::VolverThenAlineacion;
    QTest::newRow("VOLVER, then SEGUIR") << ComesBack::VolverThenSeguir;
    QTest::newRow("left open, then ALINEACIÓN") << ComesBack::OpenThenAlineacion;
    QTest::newRow("left open, then SEGUIR") << ComesBack::OpenThenSeguir;
    QTest::newRow("left open, then a window switch") << ComesBack::OpenThenActivated;
}

// The squad selection only hides, or stays open behind the panel: a player
// dismissed meanwhile leaves its list and its grid as it comes forward
// again. The list keeps its slot, the grid its player, the picks stay, and
// the reading again says nothing.
void TestMatchDay::squadSelectionShowsTheStoredSquad()
{
    // A squad player is dismissed while squad selection is hidden or behind the panel; the screen
    // must show the emptied slot, keep the picks and announce nothing when it comes forward.
    QFETCH(ComesBack, back);
    GameFolder folder;
    startSeason();
    Alinear &a = openSquad();
    // A squad player high in the grid, and one further down, whose row his
    // going moves up.
    QList<int> squad;
    for (const SlotRow &row : slotRows())
        squad << row.id;
    int gone = 0;
    // The first grid row with a squad player and at least two rows below it, so the pick two rows
    // further down exists.
    for (int r = 0; r + 2 < a.DataGrid1->model()->rowCount() && !gone; ++r)
        if (const int id = a.DataGrid1->model()->index(r, 0).data().toInt(); squad.contains(id))
            gone = id;
    QVERIFY(gone);
    // The player two rows below the one who will go; his row moves up once the other leaves the
    // grid.
    const int picked = a.DataGrid1->model()->index(gridRowOf(a.DataGrid1, gone) + 2, 0).data().toInt();
    const int slot = int(squad.indexOf(gone));
    drive::pickById(a.DataGrid1, picked);
    // Presses list row 5 without Añadir, so a pick and a pressed row are both pending.
    drive::pressRow(a.list1, 5);
    const QString filaElegida = a.filaElegida;
    QCOMPARE(a.idElegido, picked);
    // The VOLVER cases hide the screen; the others leave it open behind the panel.
    switch (back) {
    case ComesBack::VolverThenAlineacion:
    case ComesBack::VolverThenSeguir:
        drive::click(a.cmdVOLVER);
        QVERIFY(!a.isShown());
        break;
    case ComesBack::OpenThenAlineacion:
    case ComesBack::OpenThenSeguir:
    case ComesBack::OpenThenActivated:
        break;
    }

    Renovar &r = screen<Renovar>();
    // Dismisses the player from Renovar, answering Yes to its confirmation.
    r.showPlayer(gone);
    testing::answerNext(platform::MsgAnswer::Yes);
    drive::click(r.cmdDespedir);
    QVERIFY(db::scalar("select idequipo from jugadores where idjugador=?", {gone}).value().toInt() != kClub);
    // His slot is emptied by the sale.
    QCOMPARE(slotRows()[slot].id, 0);

    // Started before the screen comes back, so whatever its return announces is caught.
    ReaderLog told;
    QVERIFY(bringBack(back, a));
    QVERIFY(a.isShown());
    QCOMPARE(listTexts(a.list1), slotListShown());
    // slotKeyOf gets the slot key from the row's text; the empty row then shows the key in place
    // of a name.
    const QString key = matchday::lineup::slotKeyOf(listTexts(a.list1)[slot]);
    QCOMPARE(listTexts(a.list1)[slot], key + ": " + key + "  - ");
    QCOMPARE(listHeard(a.list1)[slot], key + QString::fromUtf8(": vacío."));
    // The dismissed player is gone from the grid, which again lists exactly the club's players.
    QCOMPARE(gridRowOf(a.DataGrid1, gone), -1);
    QCOMPARE(a.DataGrid1->model()->rowCount(), db::count("select * from jugadores where idequipo=?", {kClub}).value());
    // The list cursor stays on row 5 and the grid cursor follows the picked player to his new row.
    QCOMPARE(platform::cursorRow(*a.list1), 5);
    QCOMPARE(platform::cursorRow(*a.DataGrid1), gridRowOf(a.DataGrid1, picked));
    QCOMPARE(a.filaElegida, filaElegida);
    QCOMPARE(a.idElegido, picked);
    told.lastOnceSaid(a.window());
    // QVERIFY2 prints whatever was said if anything was.
    QVERIFY2(told.said().isEmpty(), qPrintable(told.said().join(u'\n')));
}

void TestMatchDay::squadSelectionUnchangedStaysAsItIs_data()
{
    // Only the left-open ways, in which nothing on screen has to change.
    QTest::addColumn<ComesBack>("back");
    QTest::newRow("left open, then ALINEACIÓN") << ComesBack::OpenThenAlineacion;
    QTest::newRow("left open, then a window switch") << ComesBack::OpenThenActivated;
}

// Coming forward with nothing changed, or as its own message box closes,
// the squad selection rebuilds nothing under a screen reader.
void TestMatchDay::squadSelectionUnchangedStaysAsItIs()
{
    // Bringing an unchanged squad selection forward, and closing its own message box, rebuilds
    // neither the list nor the grid and announces nothing.
    QFETCH(ComesBack, back);
    GameFolder folder;
    startSeason();
    // Leaves thirteen players, so JUGAR will answer with a message box.
    QVERIFY(matchday::lineup::leaveSquad(slotRows()[13].id).ok());
    Alinear &a = openSquad();
    // A grid pick and a pressed list row that must both survive.
    drive::pickById(a.DataGrid1, slotRows()[3].id);
    drive::pressRow(a.list1, 13);
    // The item pointers are kept so the check after return can see the list was not rebuilt with
    // new items.
    QList<QListWidgetItem *> items;
    for (int i = 0; i < a.list1->count(); ++i)
        items << a.list1->item(i);
    const QStringList heard = listHeard(a.list1);
    // A model reset of the grid or a data change in the list would show that the screen rebuilt
    // them.
    QSignalSpy regridded(a.DataGrid1->model(), &QAbstractItemModel::modelReset);
    QSignalSpy relisted(a.list1->model(), &QAbstractItemModel::dataChanged);
    ReaderLog told;

    QVERIFY(bringBack(back, a));
    // Activates the squad window again, as the message box of JUGAR will take focus from it.
    a.window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(a.window()));
    // JUGAR with thirteen: its box comes up over the screen and goes.
    bool boxShown = false;
    // Runs when the message box opens; the test waits until it is exposed so the screen really
    // loses and regains the front.
    testing::onNextMessageBox([&](QWidget &box) {
        boxShown = true;
        QVERIFY(QTest::qWaitForWindowExposed(&box));
    });
    // With thirteen players JUGAR shows its message box instead of opening the match.
    drive::click(a.cmdJugar);
    QVERIFY(boxShown);
    // Focus returns to the squad window after the box closes.
    QVERIFY(QTest::qWaitForWindowActive(a.window()));

    // No reset or data change was seen through either return.
    QCOMPARE(regridded.count(), 0);
    QCOMPARE(relisted.count(), 0);
    // The very same item objects are still in the list.
    for (int i = 0; i < a.list1->count(); ++i)
        QCOMPARE(a.list1->item(i), items[i]);
    QCOMPARE(listHeard(a.list1), heard);
    // The cursors stay on the pressed row 13 and on the picked player's grid row.
    QCOMPARE(platform::cursorRow(*a.list1), 13);
    QCOMPARE(platform::cursorRow(*a.DataGrid1), gridRowOf(a.DataGrid1, slotRows()[3].id));
    told.lastOnceSaid(a.window());
    QCOMPARE(told.said(), QStringList());
}

// Builds the test runner's main from TestMatchDay; the moc include provides the meta-object for
// its Q_OBJECT.
QTEST_MAIN(TestMatchDay)
#include "tst_matchday.moc"
