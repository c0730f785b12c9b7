/*
 * Drives the youth-entry screen and the youth search screen as a user would, by typing, choosing
 * list items, moving scroll bars and clicking, then checks the messages raised and the jugadores
 * table behind them. Each test holds a GameFolder for its whole body and reads players() or
 * topId() before clicking, so comparing afterwards shows whether the click wrote a row. Test mode
 * is switched on once before any screen is built, and the testing state is reset after every test
 * so messages from one are not compared in the next.
 */
#include "agregar_juveniles.h"
#include "drive.h"
#include "gamedb.h"
#include "gamefolder.h"
#include "juveniles.h"
#include "readerlog.h"
#include "testmode.h"

using platform::screen;
namespace testing = platform::testing;

class TestYouthScreen : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testmode::on(); }
    void cleanup() { testing::reset(); }

    void startsWithPrompts();
    void incompleteFormWritesNothing_data();
    void incompleteFormWritesNothing();
    void createsYouthAndClearsForm();
    void refusesTextsOutsideTheLists_data();
    void refusesTextsOutsideTheLists();
    void refusesIdBeyondRange();
    void youthSearchSaysHowManyFound_data();
    void youthSearchSaysHowManyFound();
};

namespace {

// Counts every row of jugadores; value() assumes the query succeeds.
int players() { return db::count("select * from jugadores").value(); }
// The highest idjugador; a successful insert is expected to land at this plus one.
int topId() { return db::scalar("select max(idjugador) from jugadores").value().toInt(); }

void fill(Agregar_Juveniles &s, const QString &nombre, const QString &apellidos)
{
    drive::type(s.txtNombre, nombre);
    drive::type(s.txtApellidos, apellidos);
}

} // namespace

void TestYouthScreen::startsWithPrompts()
{
    GameFolder folder;
    Agregar_Juveniles &s = screen<Agregar_Juveniles>();
    s.show();
    QCOMPARE(s.window()->windowTitle(), QString("Añadir Jugadores Juveniles"));
    QCOMPARE(s.list1->currentText(), QString("Eliga Posición"));
    QCOMPARE(s.list2->currentText(), QString("Pais de Nacionalidad"));
    QCOMPARE(s.list1->count(), 7);
    QCOMPARE(s.list2->count(), 30);
    QCOMPARE(s.list2->itemText(27), QString("Serbia Montenegro"));
    QCOMPARE(s.txtEdad->text(), QString("16"));
    QVERIFY(!s.txtEdad->isEnabled() && !s.txtDorsal->isEnabled());
    // The age and number boxes are disabled and only follow these bars: 19 and 99 show up as their
    // text.
    s.HScroll1->setValue(19);
    s.HScroll2->setValue(99);
    QCOMPARE(s.txtEdad->text(), QString("19"));
    QCOMPARE(s.txtDorsal->text(), QString("99"));
    // The name boxes take what the columns hold, and no more.
    s.txtApellidos->setText(QString(300, u'a'));
    QCOMPARE(s.txtApellidos->text().size(), 254);
    s.txtApellidos->clear();
    drive::snapshot(s.window(), "agregar_juveniles");
}

void TestYouthScreen::incompleteFormWritesNothing_data()
{
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("apellidos");
    QTest::addColumn<bool>("choosePosition");
    QTest::addColumn<bool>("chooseCountry");
    QTest::newRow("lists untouched") << "Pablo" << "Gil" << false << false;
    QTest::newRow("no country") << "Pablo" << "Gil" << true << false;
    QTest::newRow("no position") << "Pablo" << "Gil" << false << true;
    QTest::newRow("no surname") << "Pablo" << "" << true << true;
    QTest::newRow("no name") << "" << "Gil" << true << true;
}

void TestYouthScreen::incompleteFormWritesNothing()
{
    QFETCH(QString, nombre);
    QFETCH(QString, apellidos);
    QFETCH(bool, choosePosition);
    QFETCH(bool, chooseCountry);
    GameFolder folder;
    const int before = players();
    Agregar_Juveniles &s = screen<Agregar_Juveniles>();
    s.show();
    fill(s, nombre, apellidos);
    if (choosePosition)
        drive::choose(s.list1, "Pivote");
    if (chooseCountry)
        drive::choose(s.list2, "España");
    drive::click(s.cmdAgregar);
    // Every incomplete combination gets the same single message, and the typed name is left in
    // place.
    QCOMPARE(drive::messages(), QStringList{"Rellene todos los campos"});
    QCOMPARE(players(), before);
    QCOMPARE(s.txtNombre->text(), nombre); // what was typed stays
}

void TestYouthScreen::createsYouthAndClearsForm()
{
    GameFolder folder;
    const int before = topId();
    Agregar_Juveniles &s = screen<Agregar_Juveniles>();
    s.show();
    // A name of two spaces counts as filled and is stored untrimmed; the apostrophe checks that a
    // quote in the surname reaches the row intact.
    fill(s, "  ", "D'Alessandro");
    drive::choose(s.list1, "Extremo Izquierdo");
    drive::choose(s.list2, "Hungría");
    s.HScroll1->setValue(18);
    s.HScroll2->setValue(23);
    drive::click(s.cmdAgregar);
    QCOMPARE(drive::messages(), QStringList{"Se ha insetado al Juvenil Satisfactoriamente"});
    auto row = db::select("select * from jugadores where idjugador=?", {before + 1}).value();
    QCOMPARE(row.count(), 1);
    // The new youth belongs to team 84, the same idequipo the youth search below filters on.
    QCOMPARE(row.value(0, "idequipo").toInt(), 84);
    QCOMPARE(row.value(0, "Nombre").toString(), QString("  ")); // not trimmed
    QCOMPARE(row.value(0, "Apellidos").toString(), QString("D'Alessandro"));
    QCOMPARE(row.value(0, "Edad").toInt(), 18);
    QCOMPARE(row.value(0, "Dorsal").toInt(), 23);
    QCOMPARE(row.value(0, "Media").toInt(), 95);
    QCOMPARE(row.value(0, "Nacionalidad").toString(), QString("Hungría"));

    // The form is cleared; the scroll bars stay where they were.
    QVERIFY(s.txtNombre->text().isEmpty() && s.txtApellidos->text().isEmpty());
    // Age and number boxes go back to 16 and 1 even though HScroll1 stays at 18, so box and bar
    // disagree until a bar moves.
    QCOMPARE(s.txtEdad->text(), QString("16"));
    QCOMPARE(s.txtDorsal->text(), QString("1"));
    QVERIFY(s.list1->currentText().isEmpty() && s.list2->currentText().isEmpty());
    QCOMPARE(s.HScroll1->value(), 18);

    // Names again but no new position or country: incomplete.
    fill(s, "Otro", "Más");
    drive::click(s.cmdAgregar);
    QCOMPARE(drive::messages().last(), QString("Rellene todos los campos"));
    drive::choose(s.list1, "Portero");
    drive::choose(s.list2, "España");
    drive::click(s.cmdAgregar);
    QCOMPARE(topId(), before + 2);
}

void TestYouthScreen::refusesTextsOutsideTheLists_data()
{
    QTest::addColumn<QString>("position");
    QTest::addColumn<QString>("country");
    QTest::newRow("typed position") << "Delantero centro" << "España";
    QTest::newRow("typed country") << "Portero" << "Atlántida";
}

void TestYouthScreen::refusesTextsOutsideTheLists()
{
    QFETCH(QString, position);
    QFETCH(QString, country);
    GameFolder folder;
    const int before = players();
    Agregar_Juveniles &s = screen<Agregar_Juveniles>();
    s.show();
    fill(s, "Ana", "Sol");
    // setEditText puts text in the box that is not one of the list's items, which the screen
    // refuses with an exclamation message mentioning the list.
    s.list1->setEditText(position);
    s.list2->setEditText(country);
    drive::click(s.cmdAgregar);
    QCOMPARE(drive::messages().size(), 1);
    QVERIFY(drive::messages().first().contains("lista"));
    QCOMPARE(testing::shownMessages().first().icon, platform::MsgIcon::Exclamation);
    QCOMPARE(players(), before);
}

void TestYouthScreen::refusesIdBeyondRange()
{
    GameFolder folder;
    // 32767 is the largest 16-bit signed value, so the next id would not fit and the insert must
    // be refused rather than wrapped to a negative id.
    db::exec("insert into jugadores values(32767,84,'A','B',16,'Portero',95,1,'España',36150,1000,0,0,0,0,0,5)");
    const int before = players();
    Agregar_Juveniles &s = screen<Agregar_Juveniles>();
    s.show();
    fill(s, "Ana", "Sol");
    drive::choose(s.list1, "Portero");
    drive::choose(s.list2, "España");
    drive::click(s.cmdAgregar);
    QCOMPARE(drive::messages(), QStringList{"No caben más jugadores en la base de datos: el juvenil no se ha añadido."});
    QCOMPARE(players(), before);
    QCOMPARE(topId(), 32767); // never wrapped round
}

void TestYouthScreen::youthSearchSaysHowManyFound_data()
{
    QTest::addColumn<QString>("position");
    QTest::addColumn<int>("added"); // goalkeepers added to the youth squad first
    QTest::newRow("a position") << "Portero" << 0;
    QTest::newRow("a position with more") << "Portero" << 2;
    QTest::newRow("no such position") << "Nadie" << 0;
    QTest::newRow("every position") << "%" << 1;
}

// BUSCAR PROMESA keeps the focus and what it finds is only seen in the grid:
// each search says how many youth players the grid now holds.
void TestYouthScreen::youthSearchSaysHowManyFound()
{
    QFETCH(QString, position);
    QFETCH(int, added);
    GameFolder folder;
    // Adds goalkeepers to team 84 at ids 1400, 1401 and so on, so "Portero" with two added finds
    // two more than with none.
    for (int i = 0; i < added; ++i)
        EXEC_OK("insert into jugadores values(?,84,'Hugo','Prieto',17,'Portero',60,1,'España',3000,1000,0,0,0,0,0,5)",
                {1400 + i});
    // The expected count comes from the same LIKE pattern the screen is given: "%" matches every
    // position, "Nadie" matches none.
    const int count =
        db::count("select * from jugadores where idequipo=84 and Posicion like ?", {position}).value();
    Juveniles &j = screen<Juveniles>();
    j.show();
    j.list1->setEditText(position);
    // Created just before the key press so it records only what the search announces.
    ReaderLog said;
    // Space presses the focused button without a mouse click, keeping the focus where the user
    // left it.
    QTest::keyClick(j.Command1, Qt::Key_Space);
    QCOMPARE(j.DGJugadores->model()->rowCount(), count);
    QCOMPARE(said.said(), QStringList{QStringLiteral("Juveniles: %1.").arg(count)});
}

QTEST_MAIN(TestYouthScreen)
#include "tst_youthscreen.moc"
