// A screen opened again reads as it did the first time. Leaving the league
// table, the calendar, the results, the stadium or the cash book loads the
// screen again, hidden, and a screen reader is told of its new controls
// while they are hidden; what it keeps of them must not hide them from its
// review once the screen is back on view. The same holds for a frame that a
// button brings into view while its window stays up.

#include "caja.h"
#include "calendario.h"
#include "clasificacion.h"
#include "drive.h"
#include "fichar.h"
#include "fichar_enventa.h"
#include "estadios.h"
#include "gamedb.h"
#include "gamefolder.h"
#include "newcareer.h"
#include "panel_control_manager.h"
#include "partido.h"
#include "preseason.h"
#include "random.h"
#include "readerlog.h"
#include "resultados.h"
#include "screenmessages.h"
#include "season.h"
#include "tele.h"
#include "testmode.h"

#include <QAccessible>
#include <QHash>
#include <QPointer>

#include <functional>

using platform::screen;
namespace testing = platform::testing;

namespace {

constexpr int kClub = 2;

// What a screen reader keeps of the controls it is told about: the state it
// first read of each, under the control's accessible identity. The bridge
// later tells it only that a control shows, never that it is visible, so a
// control it first met hidden stays hidden to its review.
class ReaderMemory {
public:
    // Told of every control of `window`, as the reader is when a screen
    // loaded hidden sets its texts.
    void hearAll(QWidget *window)
    {
        recall(window);
        for (QWidget *w : window->findChildren<QWidget *>())
            recall(w);
    }

    // The controls on view in `window` that the reader's review passes over.
    QStringList unreadOnView(QWidget *window)
    {
        QStringList unread;
        for (QWidget *w : window->findChildren<QWidget *>())
            if (w->isVisible() && !recall(w))
                unread << describe(w);
        return unread;
    }

private:
    bool recall(QWidget *w)
    {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
        if (!iface)
            return false;
        const QAccessible::Id id = QAccessible::uniqueId(iface);
        auto kept = m_visible.find(id);
        if (kept == m_visible.end())
            kept = m_visible.insert(id, !iface->state().invisible && !iface->state().offscreen);
        return kept.value();
    }

    static QString describe(QWidget *w)
    {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
        return QStringLiteral("%1 \"%2\"")
            .arg(QLatin1String(w->metaObject()->className()), iface ? iface->text(QAccessible::Name) : QString());
    }

    QHash<QAccessible::Id, bool> m_visible;
};

void startCareer()
{
    QVERIFY(career::startNewCareer("Ana", "Ruiz", kClub, "BM CIUDAD REAL").ok());
    QVERIFY(career::preseason::addFriendly(career::preseason::PresentationSlot, 17, kClub).ok());
    QVERIFY(career::season::start(kClub).ok());
}

// A screen of the panel: the panel's button that opens it, and its way back.
struct PanelScreen {
    std::function<QWidget *()> open;
    std::function<platform::Screen &()> screen;
    std::function<QWidget *()> back;
};

template <class S>
platform::Screen &the()
{
    return screen<S>();
}

// A press that brings a frame into view, and the frame.
struct FramePress {
    std::function<void()> press;
    std::function<QWidget *()> frame;
};

FramePress pressing(std::function<QAbstractButton *()> button, std::function<QWidget *()> frame)
{
    return {[button] { drive::click(button()); }, std::move(frame)};
}

// A flag of the foreign leagues, then the first club it lists: the club's
// players come up in the grid.
FramePress foreignClub()
{
    return {[] {
                Fichar &f = screen<Fichar>();
                drive::click(f.countryButtons[1]);
                platform::DataList *clubs = f.DataList1;
                QVERIFY(clubs->model()->rowCount() > 0);
                const QModelIndex first = clubs->model()->index(0, 0);
                QTest::mouseClick(clubs->viewport(), Qt::LeftButton, {}, clubs->visualRect(first).center());
            },
            [] { return screen<Fichar>().DataGrid1.get(); }};
}

} // namespace

Q_DECLARE_METATYPE(PanelScreen)
Q_DECLARE_METATYPE(QList<FramePress>)

class TestReopen : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testmode::on(); }
    void init() { rnd::seed(3); }
    void cleanup() { testing::reset(); }

    void secondOpeningReadsAsTheFirst_data();
    void secondOpeningReadsAsTheFirst();
    void frameShownIsRead_data();
    void frameShownIsRead();
    void noticeReadAtItsNextShowing();
    void comboTellsItsChoiceOnce();
};

void TestReopen::secondOpeningReadsAsTheFirst_data()
{
    using P = Panel_Control_Manager;
    QTest::addColumn<PanelScreen>("s");
    QTest::newRow("resultados") << PanelScreen{[] { return screen<P>().cmdResultados.get(); }, the<Resultados>,
                                               [] { return screen<Resultados>().cmdVOLVER.get(); }};
    QTest::newRow("clasificacion") << PanelScreen{[] { return screen<P>().cmdClasificacion.get(); },
                                                  the<Clasificacion>,
                                                  [] { return screen<Clasificacion>().cmdVOLVER.get(); }};
    QTest::newRow("calendario") << PanelScreen{[] { return screen<P>().c.get(); }, the<Calendario>,
                                               [] { return screen<Calendario>().cmdVOLVER.get(); }};
    QTest::newRow("estadio") << PanelScreen{[] { return screen<P>().cmdEstadio.get(); }, the<estadios>,
                                            [] { return screen<estadios>().cmdVOLVER.get(); }};
    QTest::newRow("caja") << PanelScreen{[] { return screen<P>().cmdCaja.get(); }, the<Caja>,
                                         [] { return screen<Caja>().cmdVOLVER.get(); }};
}

void TestReopen::secondOpeningReadsAsTheFirst()
{
    QFETCH(PanelScreen, s);
    GameFolder folder;
    startCareer();
    screen<Panel_Control_Manager>().show();
    ReaderMemory reader;
    QPointer<QWidget> earlier;
    for (int opening = 1; opening <= 2; ++opening) {
        drive::click(s.open());
        platform::Screen &shown = s.screen();
        QVERIFY(shown.isShown());
        QWidget *window = shown.window();
        if (opening == 2)
            QVERIFY2(window != earlier, "the way back did not load the screen again");
        const QStringList unread = reader.unreadOnView(window);
        QVERIFY2(unread.isEmpty(), qPrintable(QStringLiteral("opening %1, review passes over: %2")
                                                  .arg(opening)
                                                  .arg(unread.join(QStringLiteral(", ")))));
        earlier = window;
        drive::click(s.back());
        QVERIFY(!shown.isShown());
        QVERIFY(shown.isLoaded());
        reader.hearAll(shown.window());
    }
}

void TestReopen::frameShownIsRead_data()
{
    using P = Panel_Control_Manager;
    QTest::addColumn<PanelScreen>("s");
    QTest::addColumn<QList<FramePress>>("presses");
    const PanelScreen stadium{[] { return screen<P>().cmdEstadio.get(); }, the<estadios>,
                              [] { return screen<estadios>().cmdVOLVER.get(); }};
    const auto remodelar = pressing([] { return screen<estadios>().cmdRemodelar.get(); },
                                    [] { return screen<estadios>().Remodelar.get(); });
    QTest::newRow("estadio, remodelar") << stadium << QList<FramePress>{remodelar};
    QTest::newRow("estadio, obras")
        << stadium
        << QList<FramePress>{remodelar, pressing([] { return screen<estadios>().cmdObras.get(); },
                                                 [] { return screen<estadios>().Obras.get(); })};
    QTest::newRow("estadio, dia de partido")
        << stadium
        << QList<FramePress>{pressing([] { return screen<estadios>().cmdPartido.get(); },
                                      [] { return screen<estadios>().Entradas.get(); })};
    const PanelScreen cashBook{[] { return screen<P>().cmdCaja.get(); }, the<Caja>,
                               [] { return screen<Caja>().cmdVOLVER.get(); }};
    const auto season = pressing([] { return screen<Caja>().Command1.get(); },
                                 [] { return screen<Caja>().FTemp.get(); });
    QTest::newRow("caja, temporada") << cashBook << QList<FramePress>{season};
    QTest::newRow("caja, semana") << cashBook
                                  << QList<FramePress>{season,
                                                       pressing([] { return screen<Caja>().cmdSemana.get(); },
                                                                [] { return screen<Caja>().FSemana.get(); })};
    QTest::newRow("fichar, jugadores del club")
        << PanelScreen{[] {
                           drive::click(screen<P>().cmdfichar);
                           return screen<Fichar_EnVenta>().cmdOfertas.get();
                       },
                       the<Fichar>,
                       [] { return screen<Fichar>().cmdVOLVER.get(); }}
        << QList<FramePress>{foreignClub()};
}

// The presses before the last one lead to the window as the reader meets
// it: every control, the frame about to come into view among them, hidden
// (a label it is told of, a review it makes). Once the last press shows the
// frame, the frame must be read whole.
void TestReopen::frameShownIsRead()
{
    QFETCH(PanelScreen, s);
    QFETCH(QList<FramePress>, presses);
    GameFolder folder;
    startCareer();
    screen<Panel_Control_Manager>().show();
    ReaderMemory reader;
    for (int opening = 1; opening <= 2; ++opening) {
        drive::click(s.open());
        platform::Screen &shown = s.screen();
        QVERIFY(shown.isShown());
        QWidget *window = shown.window();
        for (qsizetype i = 0; i + 1 < presses.size(); ++i)
            presses[i].press();
        QWidget *frame = presses.last().frame();
        QVERIFY(!frame->isVisible());
        reader.hearAll(window);
        presses.last().press();
        QVERIFY(frame->isVisible());
        const QStringList unread = reader.unreadOnView(window);
        QVERIFY2(unread.isEmpty(), qPrintable(QStringLiteral("opening %1, review passes over: %2")
                                                  .arg(opening)
                                                  .arg(unread.join(QStringLiteral(", ")))));
        drive::click(s.back());
        QVERIFY(!shown.isShown());
    }
}

void TestReopen::noticeReadAtItsNextShowing()
{
    // The television notice is shown modally; its OK loads it again, hidden,
    // for the next notice.
    GameFolder folder;
    startCareer();
    ReaderMemory reader;
    for (int notice = 1; notice <= 2; ++notice) {
        bool ran = false;
        testing::onNextModal([&](platform::Screen &) {
            ran = true;
            Tele &t = screen<Tele>();
            const QStringList unread = reader.unreadOnView(t.window());
            QVERIFY2(unread.isEmpty(), qPrintable(QStringLiteral("notice %1, review passes over: %2")
                                                      .arg(notice)
                                                      .arg(unread.join(QStringLiteral(", ")))));
            drive::click(t.cmdOK);
        });
        ScreenMessages messages;
        messages.televised();
        QVERIFY(ran);
        QVERIFY(!screen<Tele>().isShown());
        reader.hearAll(screen<Tele>().window());
    }
}

// A combo met hidden and again on view has two interfaces in turn; a choice
// is still told once.
void TestReopen::comboTellsItsChoiceOnce()
{
    GameFolder folder;
    startCareer();
    partido &match = screen<partido>();
    match.reloadHidden();
    ReaderMemory reader;
    reader.hearAll(match.window());
    match.show();
    reader.hearAll(match.window());
    QComboBox *tactic = match.Combo1;
    QVERIFY(tactic->count() > 1);
    ReaderLog notices;
    tactic->setCurrentIndex((tactic->currentIndex() + 1) % tactic->count());
    QCOMPARE(notices.notices(tactic, QAccessible::NameChanged).size(), 1);
}

QTEST_MAIN(TestReopen)
#include "tst_reopen.moc"
