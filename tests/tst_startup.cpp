/*
 * Drives the game's first screens in test mode: the splash, the main menu and the pages and
 * dialogs it opens, plus the program setup. initTestCase switches test mode on once, and cleanup
 * resets the testing layer after each test. Each test sets up a GameFolder, reaches screens
 * through screen<T>() and presses buttons with drive::click. A testing::onNextModal callback runs
 * while the next modal screen is up and must be set before each click that opens one. Messages
 * shown are collected so tests can assert their text and count.
 */
#include "careerscreens.h"
#include "drive.h"
#include "form1.h"
#include "frmsplash.h"
#include "gamedb.h"
#include "gamefolder.h"
#include "historia.h"
#include "infohandball.h"
#include "instrucciones.h"
#include "agregar_juveniles.h"
#include "startup.h"
#include "testmode.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPainter>
#include <QSvgRenderer>

using platform::screen;
namespace testing = platform::testing;

// How the menu came to be shown.
enum class MenuArrival { Start, Salir, PanelCloseBox };
// Registers MenuArrival so it can be a data column read back with QFETCH.
Q_DECLARE_METATYPE(MenuArrival)

class TestStartup : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testmode::on(); }
    // Resets the testing layer after every test, so each one starts without the previous test's
    // screens, messages or callbacks.
    void cleanup() { testing::reset(); }

    void splashOpensMenuAfterItsTick();
    void menuHeardByWhatItIs_data();
    void menuHeardByWhatItIs();
    void instructionsAreModelessAndLoadOnce();
    void onlinePagesWarnOncePerLoad_data();
    void onlinePagesWarnOncePerLoad();
    void youthButtonOpensCreationModally();
    void exitRestoresPristine_data();
    void exitRestoresPristine();
    void closingMenuFrameLeavesTheGame();
    void programSetUpKeepsCaptionsAndSpeaksSpanish();
    void windowIconIsTheInstalledIcon_data();
    void windowIconIsTheInstalledIcon();
};

void TestStartup::splashOpensMenuAfterItsTick()
{
    GameFolder folder;
    frmSplash &splash = screen<frmSplash>();
    splash.show();
    QVERIFY(splash.isShown());
    // The splash plays the title SVG from the game folder, and its timer waits 5000 ms before
    // moving on.
    QCOMPARE(splash.flash->movie(), QDir(folder.path()).filePath("titulo.svg"));
    QVERIFY(splash.flash->isPlaying());
    QVERIFY(splash.Timer1->isEnabled());
    QCOMPARE(splash.Timer1->interval(), 5000);
    QVERIFY(!screen<Form1>().isLoaded());

    splash.window()->close(); // the splash cannot be closed before its time
    QVERIFY(splash.isShown());
    // Simulates the timer's tick, after which the splash is hidden with its timer off and the menu
    // is shown.
    splash.Timer1->fire();
    QVERIFY(splash.isLoaded());
    QVERIFY(!splash.isShown());
    QVERIFY(!splash.Timer1->isEnabled());
    QVERIFY(screen<Form1>().isShown());
    QCOMPARE(screen<Form1>().window()->windowTitle(), QString("Form1"));
    drive::snapshot(screen<Form1>().window(), "menu");
    // No second tick comes.
    splash.Timer1->fire();
    QVERIFY(testing::shownMessages().isEmpty());
}

void TestStartup::menuHeardByWhatItIs_data()
{
    QTest::addColumn<MenuArrival>("arrival");
    QTest::newRow("at start") << MenuArrival::Start;
    QTest::newRow("after SALIR") << MenuArrival::Salir;
    QTest::newRow("after the panel's close box") << MenuArrival::PanelCloseBox;
}

// A screen reader names the menu by what it is, whenever it comes back; its
// title bar keeps the name it has always had.
void TestStartup::menuHeardByWhatItIs()
{
    QFETCH(MenuArrival, arrival);
    GameFolder folder;
    switch (arrival) {
    case MenuArrival::Start:
        screen<frmSplash>().show();
        screen<frmSplash>().Timer1->fire();
        break;
    case MenuArrival::Salir:
    case MenuArrival::PanelCloseBox:
        // Reaches the menu through a career: a new career is started, a plan is entered in
        // pre-season, Seguir is pressed, and the career is left by SALIR or by the close box.
        careerscreens::newCareer("Ana", "Ruiz", 2);
        careerscreens::plan(screen<Pretemporada>(), "NNNNN");
        drive::click(screen<Pretemporada>().cmdSeguir);
        QVERIFY(careerscreens::leaveCareer(arrival == MenuArrival::Salir ? careerscreens::LeaveBy::Salir
                                                                          : careerscreens::LeaveBy::CloseBox));
        break;
    }
    Form1 &menu = screen<Form1>();
    QVERIFY(menu.isShown());
    // The accessible name is checked apart from the window title, which stays "Form1".
    QCOMPARE(QAccessible::queryAccessibleInterface(menu.window())->text(QAccessible::Name),
             QString::fromUtf8("Menú principal"));
    QCOMPARE(menu.window()->windowTitle(), QString("Form1"));
}

void TestStartup::instructionsAreModelessAndLoadOnce()
{
    GameFolder folder;
    Form1 &menu = screen<Form1>();
    menu.show();
    drive::click(menu.cmdInstrucciones);
    Instrucciones &page = screen<Instrucciones>();
    QVERIFY(page.isShown());
    QVERIFY(!page.isShownModal());
    QCOMPARE(page.window()->windowTitle(), QString("Instrucciones"));
    QCOMPARE(page.pagina->address(), QUrl::fromLocalFile(folder.file("instrucciones.htm")));
    QVERIFY(page.pagina->toPlainText().contains("Instrucciones"));
    QVERIFY(testing::shownMessages().isEmpty());
    drive::snapshot(page.window(), "instrucciones");

    // Clicking again while it is open brings it forward without loading it anew.
    page.pagina->setHtml("<p>marca</p>");
    drive::click(menu.cmdInstrucciones);
    QVERIFY(page.pagina->toPlainText().contains("marca"));

    drive::click(page.cmdVOLVER);
    QVERIFY(!page.isShown());
    // VOLVER hides the page but leaves it loaded.
    QVERIFY(page.isLoaded());
}

void TestStartup::onlinePagesWarnOncePerLoad_data()
{
    QTest::addColumn<bool>("history");
    QTest::newRow("historia") << true;
    QTest::newRow("infoHandball") << false;
}

void TestStartup::onlinePagesWarnOncePerLoad()
{
    QFETCH(bool, history);
    GameFolder folder;
    Form1 &menu = screen<Form1>();
    menu.show();
    // Both pages are reached through their InfoPage base, so one body tests either one.
    InfoPage &page = history ? static_cast<InfoPage &>(screen<Historia>()) : screen<infoHandball>();
    QAbstractButton *button = history ? menu.Command1.get() : menu.Command3.get();

    bool wasModal = false;
    QString address;
    // Runs while the page is shown modally. It records whether it was modal and its address, then
    // closes it with VOLVER so the click returns.
    auto goBack = [&](platform::Screen &) {
        wasModal = page.isShownModal();
        address = page.pagina->address().toString();
        drive::click(page.cmdVOLVER);
    };
    testing::onNextModal(goBack);
    drive::click(button);
    QVERIFY(wasModal);
    QVERIFY(!page.isShown());
    QCOMPARE(address, history ? QString("https://www.hand-ball.org/historia.htm") : QString("https://www.hand-ball.org/"));
    QCOMPARE(drive::messages(), QStringList{"Es Necesario Tener Conexion a Intetnet"});
    QCOMPARE(testing::shownMessages().first().title, QString("Doru Rodorad"));
    // Without the network the page says so, in Spanish.
    QVERIFY(page.pagina->toPlainText().contains("No se puede mostrar la página"));
    drive::snapshot(page.window(), history ? "historia" : "infohandball");

    testing::onNextModal(goBack);
    drive::click(button);
    // A second showing while the page is still loaded adds no warning, so the count stays at 1.
    QCOMPARE(drive::messages().size(), 1);

    // Once unloaded, the next showing warns again.
    page.unload();
    testing::onNextModal(goBack);
    drive::click(button);
    QCOMPARE(drive::messages().size(), 2);
}

void TestStartup::youthButtonOpensCreationModally()
{
    GameFolder folder;
    Form1 &menu = screen<Form1>();
    menu.show();
    bool modal = false;
    testing::onNextModal([&](platform::Screen &s) {
        // True only if the modal screen is the youth screen and it is modal; closing its window
        // also unloads it, as the next check shows.
        modal = &s == &screen<Agregar_Juveniles>() && s.isShownModal();
        s.window()->close();
    });
    drive::click(menu.Command2);
    QVERIFY(modal);
    QVERIFY(!screen<Agregar_Juveniles>().isLoaded());
}

void TestStartup::exitRestoresPristine_data()
{
    QTest::addColumn<bool>("pristinePresent");
    QTest::newRow("pristine present") << true;
    QTest::newRow("pristine missing") << false;
}

void TestStartup::exitRestoresPristine()
{
    QFETCH(bool, pristinePresent);
    GameFolder folder;
    // Sets jornada to 12. With the pristine copy present, leaving restores it to 0; with it
    // missing, the career keeps 12 and no message is shown.
    db::exec("update datos_jugador set jornada=12");
    if (!pristinePresent)
        QVERIFY(QFile::remove(folder.file("balonmanoX.mdb")));
    Form1 &menu = screen<Form1>();
    menu.show();
    drive::click(menu.Image3);
    QVERIFY(testing::programEnded());
    QVERIFY(!menu.isShown());
    QVERIFY(testing::shownMessages().isEmpty());
    QVERIFY(db::open().ok());
    QCOMPARE(db::scalar("select jornada from datos_jugador").value().toInt(), pristinePresent ? 0 : 12);
}

void TestStartup::closingMenuFrameLeavesTheGame()
{
    GameFolder folder;
    db::exec("update datos_jugador set jornada=3");
    Form1 &menu = screen<Form1>();
    menu.show();
    // Closing the menu's window ends the program and restores the career from the pristine copy,
    // taking jornada from 3 back to 0.
    menu.window()->close();
    QVERIFY(testing::programEnded());
    QVERIFY(db::open().ok());
    QCOMPARE(db::scalar("select jornada from datos_jugador").value().toInt(), 0);
}

void TestStartup::programSetUpKeepsCaptionsAndSpeaksSpanish()
{
    app::configureApplication();
    QCOMPARE(QCoreApplication::applicationName(), QString("Doru Rodorad"));
    // A display name of its own would be added to every window's title by
    // the toolkit; unset, it just follows the program's name.
    QCoreApplication::setApplicationName("otro");
    QCOMPARE(QGuiApplication::applicationDisplayName(), QString("otro"));
    QCoreApplication::setApplicationName("Doru Rodorad");
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    // The Yes button's text has its mnemonic '&' removed before it is compared, which shows
    // Spanish button texts are in use.
    QCOMPARE(box.button(QMessageBox::Yes)->text().remove(u'&'), QString("Sí"));
}

// The title bar and the task bar show the icon that scripts/install puts in
// the desktop's menu, at the sizes a desktop draws it.
void TestStartup::windowIconIsTheInstalledIcon_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("16 px") << 16;
    QTest::newRow("48 px") << 48;
}

void TestStartup::windowIconIsTheInstalledIcon()
{
    QFETCH(int, size);
    app::configureApplication();
    QImage expected(size, size, QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::transparent);
    // INSTALLED_ICON is a path given by the build; the SVG is rendered over the whole transparent
    // image at the tested size.
    QSvgRenderer installed(QStringLiteral(INSTALLED_ICON));
    QVERIFY(installed.isValid());
    QPainter painter(&expected);
    installed.render(&painter);
    painter.end();
    const QImage shown =
        QApplication::windowIcon().pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QCOMPARE(shown, expected);
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
