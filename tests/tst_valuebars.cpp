/*
 * Checks that the scroll bars used to enter a number answer the keys the way they point, as a
 * slider does. keysGoTheWayTheyPoint gives one standalone bar its role through
 * platform::makeValueBar and compares the value each key leaves it at. everyBarOfTheGame opens
 * three of the game's screens on a fresh game folder and collects their number bars through
 * valueControls. It checks how many each screen has, then presses Right and Page Down on every
 * bar, starting from its least value.
 */
#include "agregar_juveniles.h"
#include "fichar.h"
#include "fichar_jugadores.h"
#include "gamedb.h"
#include "gamefolder.h"
#include "renovar.h"
#include "runtime.h"
#include "testmode.h"
#include "valuebar.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QScrollBar>
#include <QTest>

#include <functional>

using platform::screen;

namespace {

// The club whose first player is opened for renewal in the contract row.
constexpr int kClub = 7;

// The lowest player id of the club, used to open a real player of the database on a screen.
int firstPlayer(int club)
{
    return db::scalar("select min(idjugador) from jugadores where idequipo=?", {club}).value().toInt();
}

// Starts from the parent, not from the widget itself, so only the widget's ancestors are tested.
// Any QAbstractScrollArea up the chain marks the widget as part of a list's or grid's own
// scrolling.
bool inScrollArea(const QWidget *widget)
{
    for (const QWidget *w = widget->parentWidget(); w; w = w->parentWidget())
        if (qobject_cast<const QAbstractScrollArea *>(w))
            return true;
    return false;
}

// The controls of a window that set a number by a slide: a list's or a
// grid's own scroll bars move its view and are left out.
QList<QAbstractSlider *> valueControls(QWidget *window)
{
    QList<QAbstractSlider *> found;
    // findChildren searches every descendant of the window, not only its direct children.
    for (QAbstractSlider *slider : window->findChildren<QAbstractSlider *>())
        if (!inScrollArea(slider))
            found << slider;
    return found;
}

} // namespace

// The scroll bars that set a number (an age, a shirt, a contract's years)
// answer the keys the way they point, as a slider does.
class TestValueBars : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testmode::on(); }
    void cleanup() { platform::testing::reset(); }

    void keysGoTheWayTheyPoint_data();
    void keysGoTheWayTheyPoint();
    void everyBarOfTheGame_data();
    void everyBarOfTheGame();
};

void TestValueBars::keysGoTheWayTheyPoint_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<int>("value");

    // From 50 on a bar of 1..99 that pages by 10.
    QTest::newRow("Right raises") << Qt::Key_Right << 51;
    QTest::newRow("Up raises") << Qt::Key_Up << 51;
    QTest::newRow("Left lowers") << Qt::Key_Left << 49;
    QTest::newRow("Down lowers") << Qt::Key_Down << 49;
    QTest::newRow("Page Up raises a page") << Qt::Key_PageUp << 60;
    QTest::newRow("Page Down lowers a page") << Qt::Key_PageDown << 40;
    QTest::newRow("Home goes to the least") << Qt::Key_Home << 1;
    QTest::newRow("End goes to the most") << Qt::Key_End << 99;
}

void TestValueBars::keysGoTheWayTheyPoint()
{
    QFETCH(Qt::Key, key);
    QFETCH(int, value);

    QScrollBar bar(Qt::Horizontal);
    bar.setRange(1, 99);
    bar.setPageStep(10);
    bar.setValue(50);
    // The bar must keep the name it is given, so a screen reader announces what the number is.
    platform::makeValueBar(&bar, QStringLiteral("Dorsal"));
    QCOMPARE(bar.accessibleName(), QStringLiteral("Dorsal"));

    QTest::keyClick(&bar, key);
    QCOMPARE(bar.value(), value);
}

void TestValueBars::everyBarOfTheGame_data()
{
    QTest::addColumn<std::function<QWidget *()>>("open");
    QTest::addColumn<int>("bars");

    QTest::newRow("the youth form's Edad and Dorsal") << std::function<QWidget *()>([] {
        screen<Agregar_Juveniles>().show();
        return screen<Agregar_Juveniles>().window();
    }) << 2;
    QTest::newRow("the offer's years") << std::function<QWidget *()>([] {
        // Fichar's label holds the id of club 20's first player before the pick screen opens. The
        // offer window then opens on a real player.
        screen<Fichar>().lbl->setText(QString::number(firstPlayer(20)));
        Fichar_Jugadores::openForPick();
        return screen<Fichar_Jugadores>().window();
    }) << 1;
    QTest::newRow("the contract's years") << std::function<QWidget *()>([] {
        screen<Renovar>().showPlayer(firstPlayer(kClub));
        return screen<Renovar>().window();
    }) << 1;
}

void TestValueBars::everyBarOfTheGame()
{
    QFETCH(std::function<QWidget *()>, open);
    QFETCH(int, bars);

    GameFolder folder;
    // The screens and firstPlayer read the game database the folder holds, so a folder that failed
    // stops the row here.
    QVERIFY(folder.ok());
    QWidget *window = open();
    const QList<QAbstractSlider *> found = valueControls(window);
    // A screen that gains or loses a number bar, or whose bar ends up inside a scroll area, fails
    // here.
    QCOMPARE(found.size(), bars);
    for (QAbstractSlider *bar : found) {
        // Starting at the minimum makes both steps checkable on any range. For example, on 1..99
        // Right gives 2, and Page Down clamps back to 1 whatever the page step is. The accessible
        // name in the failure message tells which bar went wrong.
        bar->setValue(bar->minimum());
        bar->setFocus();
        QTest::keyClick(bar, Qt::Key_Right);
        QVERIFY2(bar->value() == bar->minimum() + 1, qPrintable(bar->accessibleName()));
        QTest::keyClick(bar, Qt::Key_PageDown);
        QVERIFY2(bar->value() == bar->minimum(), qPrintable(bar->accessibleName()));
    }
}

QTEST_MAIN(TestValueBars)
#include "tst_valuebars.moc"
