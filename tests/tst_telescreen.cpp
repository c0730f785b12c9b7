#include "drive.h"
#include "gamedb.h"
#include "gamefolder.h"
#include "newcareer.h"
#include "panel_control_manager.h"
#include "panelturn.h"
#include "plantilla.h"
#include "preseason.h"
#include "random.h"
#include "screenmessages.h"
#include "season.h"
#include "tele.h"
#include "testmode.h"

#include <QAccessible>
#include <QPainter>

using platform::screen;
namespace testing = platform::testing;

namespace {

constexpr int UserClub = 2;

qint64 tvIncome(int week)
{
    return db::scalar("select ingresos_TV from caja where semana=?", {week}).value().toLongLong();
}

int foreignClub() { return db::scalar("select min(idequipo) from equipos where codpais=2").value().toInt(); }

// A career whose first week is a friendly against a foreign club: a big
// match every time, the foreign side having no league row.
void startCareer()
{
    QVERIFY(career::startNewCareer("Ana", "Ruiz", UserClub, "BM CIUDAD REAL").ok());
    QVERIFY(career::preseason::addFriendly(1, foreignClub(), UserClub).ok());
    QVERIFY(career::season::start(UserClub).ok());
}

QStringList channelNames()
{
    QStringList out;
    for (const QSqlRecord &r : db::select("select NombreTV from televisiones").value())
        out << r.value(0).toString();
    return out;
}

} // namespace

class TestTeleScreen : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testmode::on(); }
    void init() { rnd::seed(5); }
    void cleanup() { testing::reset(); }
    void noticeClosesOnlyThroughOk();
    void noticeReadWholeAsItAppears();
    void panelTurnShowsNotice();
    void nextWeekUnloadsNotice();
    void weekWithoutRivalSignsNobody();
    void turnWithoutNoticeKeepsTheTestsScripts();
    void saleUnloadsSquadScreen();
    void channelThatCannotBeReadStops();
};

void TestTeleScreen::noticeClosesOnlyThroughOk()
{
    GameFolder folder;
    startCareer();
    EXEC_OK("update datos_jugador set jornada=1");
    EXEC_OK("insert into caja values(1,0,0,0,0,0,0,0,0,0,0,0,0,0,100)");
    bool ran = false;
    testing::onNextModal([&](platform::Screen &s) {
        ran = true;
        Tele &t = static_cast<Tele &>(s);
        QWidget *w = t.window();
        QVERIFY(w->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(t.Label1->text(),
                 QString("La Televisión ha comprado los derechos de retransmisión del partido que vas a disputar."));
        QCOMPARE(t.Label2->text(), QString("Tus Ingresos Aumentarán: 450.000 €"));
        QVERIFY(channelNames().contains(t.lblTV->text()));
        QCOMPARE(t.cmdOK->text(), QString("OK"));
        QVERIFY(!t.cmdOK->accessibleName().isEmpty());
        QVERIFY(!t.Image1->accessibleName().isEmpty());
        QVERIFY(t.Image1->hasPicture());
        drive::snapshot(w, "tele");
        // Neither the window's frame nor Escape closes it.
        w->close();
        QTest::keyClick(w, Qt::Key_Escape);
        QVERIFY(t.isShownModal());
        QCOMPARE(tvIncome(1), 0);
        QPushButton *ok = t.cmdOK;
        drive::click(ok);
        drive::click(t.cmdOK); // a second press, on the notice loaded again
        QVERIFY(!t.isShownModal());
    });
    ScreenMessages messages;
    messages.televised();
    QVERIFY(ran);
    QCOMPARE(tvIncome(1), 450000);
    QCOMPARE(db::scalar("select Caja from caja where semana=1").value().toLongLong(), 450100);
    QVERIFY(screen<Tele>().isLoaded());
    QVERIFY(!screen<Tele>().isShown());
}

// A screen reader reads a notice whole as it appears, the way it reads a
// message box: the notice is an alert, and the texts it shows are labels of
// it, each read as shown. Loaded again after OK, it stays hidden and silent.
void TestTeleScreen::noticeReadWholeAsItAppears()
{
    GameFolder folder;
    startCareer();
    EXEC_OK("update datos_jugador set jornada=1");
    EXEC_OK("insert into caja values(1,0,0,0,0,0,0,0,0,0,0,0,0,0,100)");
    QStringList read;
    QString channel;
    testing::onNextModal([&](platform::Screen &s) {
        Tele &t = static_cast<Tele &>(s);
        QAccessibleInterface *notice = QAccessible::queryAccessibleInterface(t.window());
        QCOMPARE(notice->role(), QAccessible::AlertMessage);
        for (int i = 0; i < notice->childCount(); ++i) {
            QAccessibleInterface *child = notice->child(i);
            if (child->role() == QAccessible::StaticText && !child->state().invisible)
                read << child->text(QAccessible::Name);
        }
        channel = t.lblTV->text();
        drive::click(t.cmdOK);
    });
    ScreenMessages messages;
    messages.televised();
    QVERIFY(!channel.isEmpty());
    QCOMPARE(read, QStringList({"La Televisión ha comprado los derechos de retransmisión del partido que vas a disputar.",
                                "Tus Ingresos Aumentarán: 450.000 €", "Cadena: " + channel}));
    QAccessibleInterface *reloaded = QAccessible::queryAccessibleInterface(screen<Tele>().window());
    QCOMPARE(reloaded->role(), QAccessible::AlertMessage);
    QVERIFY(reloaded->state().invisible);
}

void TestTeleScreen::panelTurnShowsNotice()
{
    GameFolder folder;
    startCareer();
    Panel_Control_Manager &panel = screen<Panel_Control_Manager>();
    panel.show();
    QCOMPARE(panel.lblJornada->text(), QString("1"));
    testing::onNextModal([&](platform::Screen &s) {
        Tele &t = static_cast<Tele &>(s);
        // The notice over the panel, as the player sees it.
        QImage shot = panel.window()->grab().toImage();
        QPainter p(&shot);
        const QPixmap notice = t.window()->grab();
        p.drawPixmap((shot.width() - notice.width()) / 2, (shot.height() - notice.height()) / 2, notice);
        p.end();
        if (const QString folder = qEnvironmentVariable("DORU_SHOTS"); !folder.isEmpty())
            shot.save(QDir(folder).filePath("tele_panel.png"));
        drive::click(t.cmdOK);
    });
    panel.Timer1->fire();
    QCOMPARE(drive::messages().last(), QString("Cargando... Pulse Aceptar para continuar"));
    QCOMPARE(drive::messages().count("Cargando... Pulse Aceptar para continuar"), 1);
    QCOMPARE(testing::unscriptedModals(), 0);
    QCOMPARE(tvIncome(1), 450000);
    QCOMPARE(db::count("select * from jugar where idequipo=?", {foreignClub()}).value(), 7);
    QVERIFY(!screen<Tele>().isShown());
    QVERIFY(!panel.Timer1->isEnabled());
}

void TestTeleScreen::nextWeekUnloadsNotice()
{
    GameFolder folder;
    startCareer();
    Panel_Control_Manager &panel = screen<Panel_Control_Manager>();
    panel.show();
    weeklyTurn(panel);
    QVERIFY(screen<Tele>().isLoaded());
    panel.unload();
    panel.show();
    QVERIFY(!screen<Tele>().isLoaded());
}

void TestTeleScreen::weekWithoutRivalSignsNobody()
{
    GameFolder folder;
    startCareer();
    Panel_Control_Manager &panel = screen<Panel_Control_Manager>();
    panel.show();
    weeklyTurn(panel);
    const int rival = panel.idrival;
    QVERIFY(rival != 0);
    // The next week has no match in the calendar: no rival. (Past the
    // calendar's last week the season would end instead.)
    EXEC_OK("delete from calendario where semana=(select jornada + 1 from datos_jugador)");
    const int rivalSquad = db::count("select * from jugadores where idequipo=?", {rival}).value();
    testing::clearMessages();
    const int notices = testing::unscriptedModals();
    panel.unload();
    panel.show();
    weeklyTurn(panel);
    QCOMPARE(panel.idrival, rival);
    QCOMPARE(db::count("select * from jugar").value(), 0);
    QCOMPARE(db::count("select * from jugadores where idequipo=?", {rival}).value(), rivalSquad);
    QCOMPARE(drive::messages().count("Cargando... Pulse Aceptar para continuar"), 1);
    QCOMPARE(testing::unscriptedModals(), notices);
}

// The panel's turn drops the script it queued for a notice that did not
// come, and only that one: a script of the test's own, queued for a screen
// after the turn, still runs there.
void TestTeleScreen::turnWithoutNoticeKeepsTheTestsScripts()
{
    GameFolder folder;
    startCareer();
    // No rival in the first week: no match for television to buy.
    EXEC_OK("delete from calendario where semana=(select jornada + 1 from datos_jugador)");
    Panel_Control_Manager &panel = screen<Panel_Control_Manager>();
    panel.show();
    bool ran = false;
    testing::onNextModal([&ran](platform::Screen &) { ran = true; });
    QVERIFY(!weeklyTurn(panel));
    QVERIFY(!ran);
    screen<Tele>().showModal();
    QVERIFY(ran);
    QCOMPARE(testing::unscriptedModals(), 0);
}

void TestTeleScreen::saleUnloadsSquadScreen()
{
    GameFolder folder;
    startCareer();
    // Every player the bid's search can draw is a listed player of the user.
    EXEC_OK("update jugadores set idequipo=?, venta=1 where idjugador<=1270", {UserClub});
    Panel_Control_Manager &panel = screen<Panel_Control_Manager>();
    panel.show();
    screen<Plantilla>().show();
    QVERIFY(screen<Plantilla>().isLoaded());
    testing::answerNext(platform::MsgAnswer::Yes);
    weeklyTurn(panel);
    QVERIFY(drive::messages().filter(" Ha sido Fichado por el ").size() == 1);
    QVERIFY(!screen<Plantilla>().isLoaded());
}

void TestTeleScreen::channelThatCannotBeReadStops()
{
    // A notice with no channel names no broadcast: the game stops before any
    // income is booked.
    GameFolder folder;
    startCareer();
    EXEC_OK("delete from televisiones");
    Panel_Control_Manager &panel = screen<Panel_Control_Manager>();
    panel.show();
    weeklyTurn(panel);
    QVERIFY(testing::programEnded());
    QCOMPARE(drive::messages().filter("No se puede leer la cadena de televisión").size(), 1);
    if (!db::isOpen())
        QVERIFY(db::open().ok());
    QCOMPARE(db::scalar("select ingresos_TV from caja where semana=1").value().toLongLong(), 0);
}

QTEST_MAIN(TestTeleScreen)
#include "tst_telescreen.moc"
