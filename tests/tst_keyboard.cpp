// The game played with the keyboard alone: a whole week from the main menu
// to the match's SALIR by key presses only, Escape and Return on every
// screen, and the focus coming back after a message box.

#include "agregar_juveniles.h"
#include "alinear.h"
#include "bids.h"
#include "caja.h"
#include "calendario.h"
#include "careerscreens.h"
#include "clasificacion.h"
#include "estadios.h"
#include "fichar.h"
#include "fichar_enventa.h"
#include "fichar_jugadores.h"
#include "finall.h"
#include "form1.h"
#include "gamedb.h"
#include "gamefolder.h"
#include "historia.h"
#include "infohandball.h"
#include "instrucciones.h"
#include "juveniles.h"
#include "keys.h"
#include "liga_manager.h"
#include "matchfixture.h"
#include "messages.h"
#include "modalanswers.h"
#include "newcareer.h"
#include "panel_control_manager.h"
#include "panelturn.h"
#include "partido.h"
#include "plantilla.h"
#include "preseason.h"
#include "pretemporada.h"
#include "random.h"
#include "readerlog.h"
#include "renovar.h"
#include "resultados.h"
#include "runtime.h"
#include "screenmessages.h"
#include "season.h"
#include "secretario.h"
#include "stepbutton.h"
#include "tactica.h"
#include "tele.h"
#include "testmode.h"
#include "vocab.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QSet>
#include <QTest>
#include <QWindow>

using platform::screen;
namespace testing = platform::testing;
using keys::focused;
using keys::key;
using keys::nameOf;
using keys::settle;
using keys::tabTo;

namespace {

constexpr int kClub = 7;

bool typeText(const QString &text)
{
    for (const QChar c : text) {
        QWidget *w = focused();
        if (!w)
            return false;
        QTest::keyClick(w, c.toLatin1());
    }
    return true;
}

// Moves the cursor of a list or grid to `row` by the arrows alone.
bool arrowTo(QAbstractItemView *view, int row)
{
    if (focused() != view || !key(Qt::Key_Home, Qt::ControlModifier))
        return false;
    for (int i = 0; i < row; ++i)
        key(Qt::Key_Down);
    return view->currentIndex().row() == row;
}

int rowOfId(QAbstractItemView *view, int id)
{
    const QAbstractItemModel *m = view->model();
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, 0).data().toInt() == id)
            return r;
    return -1;
}

// The player for each of the fourteen slots: the best of the slot's
// position on court, the best of the rest on the bench.
QList<int> squadChoice()
{
    QList<int> used;
    for (int slot = 0; slot < 14; ++slot) {
        QString sql = "select idjugador from jugadores where idequipo=?";
        QVariantList values{kClub};
        if (slot < int(vocab::positions.size())) {
            sql += " and Posicion=?";
            values << QString::fromUtf8(vocab::positions[std::size_t(slot)].text);
        }
        for (int id : used)
            sql += QString(" and idjugador<>%1").arg(id);
        used << db::scalar(sql + " order by Media desc, idjugador limit 1", values).value().toInt();
    }
    return used;
}

void fillSquadByKeys(Alinear &a)
{
    const QList<int> players = squadChoice();
    for (int slot = 0; slot < 14; ++slot) {
        QVERIFY(tabTo(a.list1));
        QVERIFY(arrowTo(a.list1, slot));
        if (slot == 0)
            QVERIFY2(a.filaElegida.isEmpty(), "moving over the slots picked one");
        QVERIFY(key(Qt::Key_Space));
        QCOMPARE(a.filaElegida, a.list1->item(slot)->text());

        QVERIFY(key(Qt::Key_Tab));
        QCOMPARE(focused(), static_cast<QWidget *>(a.DataGrid1));
        const int row = rowOfId(a.DataGrid1, players[slot]);
        QVERIFY(row >= 0);
        QVERIFY(arrowTo(a.DataGrid1, row));
        if (slot == 0) {
            // Typing the start of an entry moves the cursor, as the arrows do.
            QVERIFY(key(Qt::Key_1));
            QVERIFY(a.DataGrid1->currentIndex().row() != row);
            QVERIFY(arrowTo(a.DataGrid1, row));
            QVERIFY(a.DataGrid1->selectionModel()->selectedRows().isEmpty());
        }
        // Coming in by Tab, passing over the rows or typing chose nobody.
        QCOMPARE(a.DataGrid1->pickedIndex(), -1);
        QVERIFY(key(Qt::Key_Space));
        QCOMPARE(a.idElegido, players[slot]);

        // From the grid the next stop is Añadir, not the way back.
        QVERIFY(key(Qt::Key_Tab));
        QCOMPARE(focused(), static_cast<QWidget *>(a.cmdAñadir));
        QVERIFY(key(Qt::Key_Return));
        QCOMPARE(db::count("select * from miequipo where idjugador<>0").value(), slot + 1);
    }
}

void playMatchByKeys(partido &p)
{
    QVERIFY(settle(p.window()));
    // The match cannot be left before its final whistle, by Escape neither.
    QVERIFY(key(Qt::Key_Escape));
    QVERIFY(p.isShownModal());
    for (int half = 0; half < 2; ++half) {
        QVERIFY(tabTo(p.cmdStart));
        QVERIFY(key(Qt::Key_Return));
        QVERIFY(p.Timer1->isEnabled());
        for (int ticks = 0; p.Timer1->isEnabled() && ticks < 1000; ++ticks)
            p.Timer1->fire();
    }
    QVERIFY(p.matchOver());
    QVERIFY(tabTo(p.cmdSalir));
    QVERIFY(key(Qt::Key_Return));
}

// The player's side of the modal screens of a week, answered by keys.
class KeyPlayer : public ModalAnswers {
public:
    int notices = 0;
    int matches = 0;

protected:
    void answer(platform::Screen &s) override
    {
        if (&s == &screen<Tele>()) {
            ++notices;
            QVERIFY(settle(s.window()));
            QCOMPARE(focused(), static_cast<QWidget *>(screen<Tele>().cmdOK));
            QVERIFY(key(Qt::Key_Return));
        } else if (&s == &screen<partido>()) {
            ++matches;
            playMatchByKeys(screen<partido>());
        } else {
            QFAIL("a modal screen the week does not show");
        }
    }
};

// A career in its first week, its squad filled, the panel showing.
void careerAtWeekOne()
{
    QVERIFY(career::startNewCareer("Ana", "Ruiz", kClub, matchfixture::clubName(kClub)).ok());
    QVERIFY(career::preseason::addFriendly(career::preseason::PresentationSlot, 17, kClub).ok());
    QVERIFY(career::season::start(kClub).ok());
    QVERIFY(matchfixture::fillSquad(kClub));
    Panel_Control_Manager &panel = screen<Panel_Control_Manager>();
    panel.show();
    QVERIFY(matchfixture::fillRival(panel.idrival));
}

int firstPlayer(int club)
{
    return db::scalar("select min(idjugador) from jugadores where idequipo=?", {club}).value().toInt();
}

// A screen to press keys on: how it is opened and its way back, if any.
struct ScreenCase {
    const char *name;
    std::function<platform::Screen &()> open;
    std::function<QAbstractButton *()> back;
    bool escapeLeaves;
};

template <class S>
platform::Screen &shown()
{
    screen<S>().show();
    return screen<S>();
}

const std::vector<ScreenCase> &screenCases()
{
    static const std::vector<ScreenCase> cases{
        {"menu", shown<Form1>, nullptr, false},
        {"instrucciones", shown<Instrucciones>, [] { return screen<Instrucciones>().cmdVOLVER.get(); }, true},
        {"historia", shown<Historia>, [] { return screen<Historia>().cmdVOLVER.get(); }, true},
        {"infoHandball", shown<infoHandball>, [] { return screen<infoHandball>().cmdVOLVER.get(); }, true},
        {"nueva carrera", shown<Liga_Manager>, [] { return screen<Liga_Manager>().Command2.get(); }, true},
        {"juveniles nuevos", shown<Agregar_Juveniles>, nullptr, true},
        {"pretemporada", shown<Pretemporada>, nullptr, false},
        {"panel", [] () -> platform::Screen & { return screen<Panel_Control_Manager>(); }, nullptr, false},
        {"resumen", shown<Finall>, nullptr, false},
        {"television", shown<Tele>, nullptr, false},
        {"partido",
         []() -> platform::Screen & {
             screen<partido>().reloadHidden();
             return shown<partido>();
         },
         nullptr, false},
        {"convocatoria", shown<Alinear>, [] { return screen<Alinear>().cmdVOLVER.get(); }, true},
        {"tactica", shown<Tactica>, [] { return screen<Tactica>().cmdVOLVER.get(); }, true},
        {"resultados", shown<Resultados>, [] { return screen<Resultados>().cmdVOLVER.get(); }, true},
        {"clasificacion", shown<Clasificacion>, [] { return screen<Clasificacion>().cmdVOLVER.get(); }, true},
        {"calendario", shown<Calendario>, [] { return screen<Calendario>().cmdVOLVER.get(); }, true},
        {"plantilla", shown<Plantilla>, [] { return screen<Plantilla>().cmdVOLVER.get(); }, true},
        {"juveniles", shown<Juveniles>, [] { return screen<Juveniles>().cmdVOLVER.get(); }, true},
        {"en venta", shown<Fichar_EnVenta>, [] { return screen<Fichar_EnVenta>().cmdVOLVER.get(); }, true},
        {"extranjero", shown<Fichar>, [] { return screen<Fichar>().cmdVOLVER.get(); }, true},
        {"secretario", shown<Secretario>, [] { return screen<Secretario>().cmdVOLVER.get(); }, true},
        {"renovar",
         []() -> platform::Screen & {
             screen<Renovar>().showPlayer(firstPlayer(kClub));
             return screen<Renovar>();
         },
         [] { return screen<Renovar>().cmdCancelar.get(); }, true},
        {"oferta",
         []() -> platform::Screen & {
             screen<Fichar>().lbl->setText(QString::number(firstPlayer(20)));
             Fichar_Jugadores::openForPick();
             return screen<Fichar_Jugadores>();
         },
         [] { return screen<Fichar_Jugadores>().cmdCancelar.get(); }, true},
        {"estadio", shown<estadios>, [] { return screen<estadios>().cmdVOLVER.get(); }, true},
        {"caja", shown<Caja>, [] { return screen<Caja>().cmdVOLVER.get(); }, true},
    };
    return cases;
}

// Who raises a message box over its own window.
enum class Raiser { NewCareer, Preseason, WeeklyTurn };

// The Yes/No questions asked before what cannot be undone.
enum class Question { PanelClose, Salir, Dismissal, Bid };

// The screens that search for players.
enum class Search { Players, Youth };

} // namespace

Q_DECLARE_METATYPE(Raiser)
Q_DECLARE_METATYPE(Question)
Q_DECLARE_METATYPE(Search)

class TestKeyboard : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testmode::on(); }
    void init() { rnd::seed(2024); }
    void cleanup() { testing::reset(); }

    void aWeekByKeysAlone();
    void escapeAndReturn_data();
    void escapeAndReturn();
    void amountsAreTypedNotStepped_data();
    void amountsAreTypedNotStepped();
    void messageBoxHandsTheFocusBack_data();
    void messageBoxHandsTheFocusBack();
    void questionsLandOnNo_data();
    void questionsLandOnNo();
    void panelEndsItsTabChainOnSalir();
    void screensOpenOnTheirMainControl_data();
    void screensOpenOnTheirMainControl();
    void squadInAFewPressesEach();
    void searchResultsFollowTheSearch_data();
    void searchResultsFollowTheSearch();
    void noJugarLeavesReturnHarmless_data();
    void noJugarLeavesReturnHarmless();
    void lastNoJugarHeardAsThePlayerPressesOn();
};

void TestKeyboard::aWeekByKeysAlone()
{
    GameFolder folder;
    Form1 &menu = screen<Form1>();
    menu.show();
    QVERIFY(settle(menu.window()));

    bool careerStarted = false;
    testing::onNextModal([&](platform::Screen &) {
        Liga_Manager &s = screen<Liga_Manager>();
        QVERIFY(settle(s.window()));
        QVERIFY(tabTo(s.txtNombre));
        QVERIFY(typeText("Ana"));
        QVERIFY(key(Qt::Key_Tab));
        QCOMPARE(focused(), static_cast<QWidget *>(s.txtApellidos));
        QVERIFY(typeText("Ruiz"));
        QVERIFY(tabTo(s.crests[kClub - 1]));
        // The focus shows the club's name, as the mouse over the crest does.
        QCOMPARE(s.lblEquipo->text(), QString::fromUtf8(vocab::leagueClubs[kClub - 1].caption));
        QVERIFY(key(Qt::Key_Space));
        QCOMPARE(s.selectedTeamId, kClub);
        QVERIFY(tabTo(s.cmdSeguir));
        QVERIFY(key(Qt::Key_Return));
        careerStarted = true;
    });
    QVERIFY(tabTo(menu.Command4));
    QVERIFY(key(Qt::Key_Return));
    QVERIFY(careerStarted);
    QCOMPARE(db::scalar("select Nombre from datos_jugador").value().toString(), QString("Ana"));

    Pretemporada &pre = screen<Pretemporada>();
    QVERIFY(pre.isShown());
    QVERIFY(settle(pre.window()));
    QVERIFY(tabTo(pre.countryButtons[1]));
    QVERIFY(key(Qt::Key_Return));
    QVERIFY(pre.DataList1->model()->rowCount() > 1);
    QVERIFY(tabTo(pre.DataList1));
    QVERIFY(arrowTo(pre.DataList1, 1));
    QVERIFY2(pre.lblEquipoVis[0]->text().isEmpty(), "coming into the list or moving in it planned a friendly");
    QVERIFY(key(Qt::Key_Space));
    QVERIFY(!pre.lblEquipoVis[0]->text().isEmpty());
    // The list is read again after a pick; its cursor stays where it was.
    QCOMPARE(pre.DataList1->currentIndex().row(), std::min(1, pre.DataList1->model()->rowCount() - 1));
    QVERIFY(tabTo(pre.cmdNoJugar));
    for (int slot = 2; slot <= Pretemporada::Slots; ++slot)
        QVERIFY(key(Qt::Key_Return));
    QCOMPARE(pre.friendlySlotCount, Pretemporada::Slots);
    QVERIFY(tabTo(pre.cmdSeguir));
    QVERIFY(key(Qt::Key_Return));

    Panel_Control_Manager &panel = screen<Panel_Control_Manager>();
    QVERIFY(panel.isShown());
    QCOMPARE(panel.lblJornada->text(), QString("1"));
    KeyPlayer player;
    player.arm();
    panel.Timer1->fire();
    QVERIFY(settle(panel.window()));
    // The panel opens on SEGUIR, the way on into the week.
    QCOMPARE(focused(), static_cast<QWidget *>(panel.cmdSeguir));
    QVERIFY(key(Qt::Key_Return));

    Alinear &a = screen<Alinear>();
    QVERIFY(a.isShown());
    QVERIFY(settle(a.window()));
    fillSquadByKeys(a);
    if (QTest::currentTestFailed())
        return;
    QVERIFY(tabTo(a.cmdJugar));
    QVERIFY(key(Qt::Key_Return));

    // SALIR recorded the match and opened the next week.
    QCOMPARE(player.matches, 1);
    QVERIFY(panel.isShown());
    QCOMPARE(panel.lblJornada->text(), QString("2"));
    QCOMPARE(db::scalar("select jornada from datos_jugador").value().toInt(), 2);
    QCOMPARE(testing::unscriptedModals(), 0);
}

void TestKeyboard::escapeAndReturn_data()
{
    QTest::addColumn<int>("screenCase");
    QTest::addColumn<int>("pressed");
    const std::vector<ScreenCase> &cases = screenCases();
    for (int i = 0; i < int(cases.size()); ++i) {
        QTest::addRow("%s, Escape", cases[std::size_t(i)].name) << i << int(Qt::Key_Escape);
        if (cases[std::size_t(i)].back)
            QTest::addRow("%s, Return on its way back", cases[std::size_t(i)].name) << i << int(Qt::Key_Return);
    }
}

void TestKeyboard::escapeAndReturn()
{
    QFETCH(int, screenCase);
    QFETCH(int, pressed);
    const ScreenCase &c = screenCases()[std::size_t(screenCase)];
    GameFolder folder;
    careerAtWeekOne();
    platform::Screen &s = c.open();
    QVERIFY(s.isShown());
    // The online pages warn, on opening, that they need a connection.
    const int opening = int(testing::shownMessages().size());
    QVERIFY2(settle(s.window()), qPrintable(QStringLiteral("the screen has no control for the keyboard: ")
                                                + nameOf(focused())));
    const bool leaves = pressed == Qt::Key_Escape ? c.escapeLeaves : true;
    if (pressed == Qt::Key_Return)
        QVERIFY(tabTo(c.back()));
    QVERIFY(key(pressed));
    QCOMPARE(s.isShown(), !leaves);
    QCOMPARE(testing::shownMessages().size(), opening);
}

void TestKeyboard::amountsAreTypedNotStepped_data()
{
    QTest::addColumn<QString>("screenName");
    QTest::newRow("renovar") << "renovar";
    QTest::newRow("oferta") << "oferta";
}

// Tab walks the amount boxes, never their "<" and ">" buttons, which are
// held with the mouse.
void TestKeyboard::amountsAreTypedNotStepped()
{
    QFETCH(QString, screenName);
    GameFolder folder;
    careerAtWeekOne();
    const auto &cases = screenCases();
    const auto c = std::find_if(cases.begin(), cases.end(), [&](const ScreenCase &sc) { return screenName == sc.name; });
    QVERIFY(c != cases.end());
    platform::Screen &s = c->open();
    QVERIFY(settle(s.window()));
    QSet<QWidget *> reached;
    for (int i = 0; i < 60; ++i) {
        reached.insert(focused());
        QVERIFY(key(Qt::Key_Tab));
    }
    int boxes = 0;
    for (QWidget *w : s.window()->findChildren<QWidget *>()) {
        if (qobject_cast<platform::StepButton *>(w))
            QVERIFY2(!reached.contains(w), qPrintable(nameOf(w)));
        else if (qobject_cast<QLineEdit *>(w) && w->isVisible() && w->isEnabled())
            boxes += reached.contains(w) ? 1 : 0;
    }
    QVERIFY(boxes >= 3);
}

void TestKeyboard::messageBoxHandsTheFocusBack_data()
{
    QTest::addColumn<Raiser>("raisedBy");
    QTest::newRow("new career's SEGUIR without names") << Raiser::NewCareer;
    QTest::newRow("pre-season's SEGUIR with slots to plan") << Raiser::Preseason;
    QTest::newRow("the weekly turn, over the panel") << Raiser::WeeklyTurn;
}

void TestKeyboard::messageBoxHandsTheFocusBack()
{
    QFETCH(Raiser, raisedBy);
    GameFolder folder;
    QPointer<QWidget> control;
    std::function<void()> raise;
    const auto prepare = [&] {
        switch (raisedBy) {
        case Raiser::NewCareer: {
            Liga_Manager &s = screen<Liga_Manager>();
            s.show();
            control = s.cmdSeguir.get();
            raise = [] { key(Qt::Key_Return); };
            return;
        }
        case Raiser::Preseason: {
            QVERIFY(career::startNewCareer("Ana", "Ruiz", kClub, matchfixture::clubName(kClub)).ok());
            Pretemporada &s = screen<Pretemporada>();
            s.show();
            control = s.cmdSeguir.get();
            raise = [] { key(Qt::Key_Space); };
            return;
        }
        case Raiser::WeeklyTurn:
            careerAtWeekOne();
            control = screen<Panel_Control_Manager>().cmdSeguir.get();
            raise = [] {
                ScreenMessages messages;
                messages.ask(career::Message{QStringLiteral("¿Aceptas la oferta?"), career::Buttons::YesNo,
                                             career::Icon::Question, QString()});
            };
            return;
        }
        QFAIL("a row that raises no box");
    };
    prepare();
    if (QTest::currentTestFailed())
        return;
    QWidget *owner = control->window();
    QVERIFY(settle(owner));
    QVERIFY(tabTo(control));

    bool answered = false;
    testing::onNextMessageBox([&](QWidget &box) {
        // The window manager hands the keyboard to the box.
        QVERIFY(settle(&box));
        QVERIFY(box.windowHandle());
        QCOMPARE(box.windowHandle()->transientParent(), owner->windowHandle());

        // Answered from the keyboard too.
        QVERIFY(key(Qt::Key_Return));
        answered = !box.isVisible();
    });
    raise();
    QVERIFY(answered);
    QCOMPARE(testing::shownMessages().size(), 1);
    QVERIFY(QTest::qWaitFor([owner] { return QApplication::activeWindow() == owner; }));
    QCOMPARE(focused(), control.data());
}

void TestKeyboard::questionsLandOnNo_data()
{
    QTest::addColumn<Question>("question");
    QTest::addColumn<int>("pressed");
    const std::pair<const char *, Question> questions[] = {
        {"cierre del panel", Question::PanelClose},
        {"SALIR", Question::Salir},
        {"Despedir", Question::Dismissal},
        {"Oferta", Question::Bid}};
    for (const auto &[name, question] : questions) {
        QTest::addRow("%s, Return", name) << question << int(Qt::Key_Return);
        QTest::addRow("%s, Escape", name) << question << int(Qt::Key_Escape);
    }
}

// Every Yes/No question comes before something that cannot be undone: the
// box opens on "No", so the habitual Return keeps the career, the player or
// the listing, as Escape does.
void TestKeyboard::questionsLandOnNo()
{
    QFETCH(Question, question);
    QFETCH(int, pressed);
    GameFolder folder;
    careerAtWeekOne();
    Panel_Control_Manager &panel = screen<Panel_Control_Manager>();
    const int player = firstPlayer(kClub);

    bool shown = false;
    bool answered = false;
    QString title;
    QMessageBox::StandardButton landedOn = QMessageBox::NoButton;
    testing::onNextMessageBox([&](QWidget &box) {
        shown = true;
        QVERIFY(settle(&box));
        title = box.windowTitle();
        auto *buttons = qobject_cast<QMessageBox *>(&box);
        QVERIFY(buttons);
        landedOn = buttons->standardButton(qobject_cast<QAbstractButton *>(focused()));
        QVERIFY(key(pressed));
        answered = !box.isVisible();
    });

    std::function<bool()> kept;
    QString asked; // the box's title
    const auto careerKept = [&panel] {
        return panel.isShown() && !screen<Form1>().isShown() && db::count("select * from datos_jugador").value() == 1;
    };
    const auto ask = [&] {
        switch (question) {
        case Question::PanelClose:
            QVERIFY(settle(panel.window()));
            panel.window()->close();
            asked = platform::appTitle();
            kept = careerKept;
            return;
        case Question::Salir:
            // SALIR is one Shift+Tab from where the panel opens.
            QVERIFY(settle(panel.window()));
            QVERIFY(key(Qt::Key_Backtab, Qt::ShiftModifier));
            QCOMPARE(focused(), static_cast<QWidget *>(panel.Command4));
            QVERIFY(key(Qt::Key_Return));
            asked = platform::appTitle();
            kept = [&panel, careerKept] {
                // The focus comes back as the panel is active again.
                return careerKept()
                    && QTest::qWaitFor([&panel] { return focused() == static_cast<QWidget *>(panel.Command4); });
            };
            return;
        case Question::Dismissal: {
            Renovar &r = screen<Renovar>();
            r.showPlayer(player);
            QVERIFY(settle(r.window()));
            QVERIFY(tabTo(r.cmdDespedir));
            QVERIFY(key(Qt::Key_Space));
            asked = QStringLiteral("Despedir");
            kept = [&r, player] {
                return r.isShown()
                    && db::scalar("select idequipo from jugadores where idjugador=?", {player}).value().toInt() == kClub;
            };
            return;
        }
        case Question::Bid: {
            // Every player listed, so that a bid comes soon; the seed makes the
            // run the same every time.
            EXEC_OK("update jugadores set venta=1 where idequipo=?", {kClub});
            const int listed = db::count("select * from jugadores where idequipo=?", {kClub}).value();
            ScreenMessages messages;
            bool sold = false;
            for (int week = 0; week < 400 && !shown; ++week)
                sold = career::computerBid(messages);
            asked = QStringLiteral("Oferta");
            kept = [listed, sold] {
                return !sold
                    && db::count("select * from jugadores where idequipo=? and venta=1", {kClub}).value() == listed;
            };
            return;
        }
        }
        QFAIL("a question nothing asks");
    };
    ask();
    if (QTest::currentTestFailed())
        return;
    QVERIFY(shown);
    QCOMPARE(title, asked);
    QVERIFY(answered);
    QVERIFY(kept());
    QCOMPARE(landedOn, QMessageBox::No);
}

// The panel opens on SEGUIR, the way on into the week, and Tab from there
// passes every other control before it comes to SALIR, which hands the focus
// back to SEGUIR.
void TestKeyboard::panelEndsItsTabChainOnSalir()
{
    GameFolder folder;
    careerAtWeekOne();
    Panel_Control_Manager &panel = screen<Panel_Control_Manager>();
    QVERIFY(settle(panel.window()));
    QWidget *seguir = panel.cmdSeguir.get();
    QWidget *salir = panel.Command4.get();
    QCOMPARE(focused(), seguir);
    QList<QWidget *> walked{seguir};
    QStringList names{nameOf(seguir)};
    for (int i = 0; i < 60; ++i) {
        QVERIFY(key(Qt::Key_Tab));
        if (focused() == seguir)
            break;
        walked << focused();
        names << nameOf(focused());
    }
    QCOMPARE(focused(), seguir); // the chain went round
    QVERIFY2(walked.size() > 2, qPrintable(names.join(u'\n')));
    QVERIFY2(walked.last() == salir, qPrintable(names.join(u'\n')));
    QCOMPARE(walked.count(salir), 1);
    // SALIR is last of all the panel's controls, not only of those walked.
    for (QWidget *w : panel.window()->findChildren<QWidget *>())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled())
            QVERIFY2(walked.contains(w), qPrintable(nameOf(w) + QStringLiteral(" is not in the Tab chain")));
    // And back: Shift+Tab from SEGUIR comes to SALIR at once.
    QVERIFY(key(Qt::Key_Backtab, Qt::ShiftModifier));
    QCOMPARE(focused(), salir);
}



void TestKeyboard::screensOpenOnTheirMainControl_data()
{
    QTest::addColumn<QString>("screenName");
    QTest::addColumn<bool>("shownBefore");
    for (const char *name : {"panel", "convocatoria", "partido", "oferta", "renovar", "en venta", "plantilla",
                             "juveniles", "extranjero", "secretario"}) {
        QTest::newRow(name) << QString::fromLatin1(name) << false;
        // Left by its way back and shown again, it does not open where it was left.
        if (QByteArray(name) != "panel" && QByteArray(name) != "partido")
            QTest::newRow(qPrintable(QStringLiteral("%1 again").arg(QLatin1String(name))))
                << QString::fromLatin1(name) << true;
    }
}

void TestKeyboard::screensOpenOnTheirMainControl()
{
    QFETCH(QString, screenName);
    QFETCH(bool, shownBefore);
    GameFolder folder;
    careerAtWeekOne();
    const auto it = std::find_if(screenCases().begin(), screenCases().end(),
                                 [&](const ScreenCase &c) { return screenName == QLatin1String(c.name); });
    QVERIFY(it != screenCases().end());
    // What each screen is for: what the player meets first.
    const std::map<QString, std::function<QWidget *()>> main{
        {"panel", [] { return screen<Panel_Control_Manager>().cmdSeguir.get(); }},
        {"convocatoria", [] { return screen<Alinear>().list1.get(); }},
        {"partido", [] { return screen<partido>().cmdStart.get(); }},
        {"oferta", [] { return screen<Fichar_Jugadores>().txtOferta.get(); }},
        {"renovar", [] { return screen<Renovar>().txtficha.get(); }},
        {"en venta", [] { return screen<Fichar_EnVenta>().DGPorteros.get(); }},
        {"plantilla", [] { return screen<Plantilla>().DGPorteros.get(); }},
        {"juveniles", [] { return screen<Juveniles>().DGJugadores.get(); }},
        {"extranjero", [] { return screen<Fichar>().countryButtons[0]; }},
        {"secretario", [] { return screen<Secretario>().txtNombre.get(); }},
    };
    platform::Screen &s = it->open();
    QVERIFY(settle(s.window()));
    if (shownBefore) {
        QVERIFY(it->back);
        QAbstractButton *back = it->back();
        QVERIFY(tabTo(back));
        QVERIFY(key(Qt::Key_Return));
        if (s.isShown())
            s.hide();
        QVERIFY(!s.isShown());
        it->open();
        // The offscreen platform does not hand the keyboard back to a window
        // shown again; a desktop does.
        QApplication::setActiveWindow(s.window());
        QVERIFY(settle(s.window()));
    }
    QCOMPARE(nameOf(focused()), nameOf(main.at(screenName)()));
    if (it->back)
        QVERIFY(focused() != it->back());
}

// The match squad by keys: on each slot Return, Tab into the grid, Down to
// the next player, Return, Tab to Añadir, Return, back to the slots with
// two Shift+Tab, Down to the next slot. The slot list keeps its cursor on
// the slot just filled, which now names its player.
void TestKeyboard::squadInAFewPressesEach()
{
    GameFolder folder;
    QVERIFY(career::startNewCareer("Ana", "Ruiz", kClub, matchfixture::clubName(kClub)).ok());
    QVERIFY(career::preseason::addFriendly(career::preseason::PresentationSlot, 17, kClub).ok());
    QVERIFY(career::season::start(kClub).ok());
    Panel_Control_Manager &panel = screen<Panel_Control_Manager>();
    panel.show();
    weeklyTurn(panel);
    QVERIFY(settle(panel.window()));
    QVERIFY(key(Qt::Key_Return));
    Alinear &a = screen<Alinear>();
    QVERIFY(settle(a.window()));
    QCOMPARE(focused(), static_cast<QWidget *>(a.list1));
    QCOMPARE(db::count("select * from miequipo where idjugador<>0").value(), 0);

    QList<int> gridOrder;
    for (int r = 0; r < 14; ++r)
        gridOrder << a.DataGrid1->model()->index(r, 0).data().toInt();
    int presses = 0;
    const auto press = [&presses](int k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        ++presses;
        return key(k, m);
    };
    for (int slot = 0; slot < 14; ++slot) {
        QCOMPARE(a.list1->currentRow(), slot);
        QVERIFY(press(Qt::Key_Return));
        QVERIFY(press(Qt::Key_Tab));
        QCOMPARE(focused(), static_cast<QWidget *>(a.DataGrid1));
        if (slot > 0)
            QVERIFY(press(Qt::Key_Down));
        QVERIFY(press(Qt::Key_Return));
        QCOMPARE(a.idElegido, gridOrder[slot]);
        QVERIFY(press(Qt::Key_Tab));
        QCOMPARE(focused(), static_cast<QWidget *>(a.cmdAñadir));
        QVERIFY(press(Qt::Key_Return));
        QCOMPARE(db::count("select * from miequipo where idjugador<>0").value(), slot + 1);
        QVERIFY(press(Qt::Key_Tab, Qt::ShiftModifier));
        QVERIFY(press(Qt::Key_Tab, Qt::ShiftModifier));
        QCOMPARE(focused(), static_cast<QWidget *>(a.list1));
        // Back on the slot just filled, which names its player now.
        QCOMPARE(a.list1->currentRow(), slot);
        const QString surname = db::scalar("select Apellidos from jugadores where idjugador=?", {gridOrder[slot]})
                                    .value()
                                    .toString();
        QVERIFY2(a.list1->currentItem()->text().contains(surname), qPrintable(a.list1->currentItem()->text()));
        if (slot < 13)
            QVERIFY(press(Qt::Key_Down));
    }
    QVERIFY2(presses <= 126, qPrintable(QString::number(presses)));
    for (int slot = 0; slot < 14; ++slot)
        QCOMPARE(db::scalar("select idjugador from miequipo order by orden limit 1 offset ?", {slot}).value().toInt(),
                 gridOrder[slot]);
}

void TestKeyboard::searchResultsFollowTheSearch_data()
{
    QTest::addColumn<Search>("searching");
    QTest::newRow("player search") << Search::Players;
    QTest::newRow("youth search") << Search::Youth;
}

// What a search finds is the next stop after the button that searched.
void TestKeyboard::searchResultsFollowTheSearch()
{
    QFETCH(Search, searching);
    GameFolder folder;
    careerAtWeekOne();
    platform::Screen *s = nullptr;
    QWidget *search = nullptr;
    QWidget *results = nullptr;
    const auto open = [&] {
        switch (searching) {
        case Search::Players:
            s = &shown<Secretario>();
            search = screen<Secretario>().cmdBuscar;
            results = screen<Secretario>().DGJugadores;
            return;
        case Search::Youth:
            s = &shown<Juveniles>();
            search = screen<Juveniles>().Command1;
            results = screen<Juveniles>().DGJugadores;
            return;
        }
        QFAIL("a row that opens no search");
    };
    open();
    if (QTest::currentTestFailed())
        return;
    QVERIFY(settle(s->window()));
    QVERIFY(tabTo(search));
    QVERIFY(key(Qt::Key_Return));
    QCOMPARE(focused(), search);
    QVERIFY(key(Qt::Key_Tab));
    QCOMPARE(nameOf(focused()), nameOf(results));
}

void TestKeyboard::noJugarLeavesReturnHarmless_data()
{
    // Planned first with the mouse (P a friendly, N skipped), then "No Jugar"
    // pressed by Return.
    QTest::addColumn<QString>("before");
    QTest::addColumn<QList<int>>("friendlies");
    QTest::addColumn<QString>("slot5"); // its home club as shown
    QTest::addColumn<QString>("heard");
    QTest::newRow("skipping the last slot") << "NNNN" << QList<int>{} << "No Jugar" << "Presentación 5: No Jugar.";
    QTest::newRow("after four friendlies") << "PPPP" << QList<int>{1, 2, 3, 4} << "No Jugar"
                                           << "Presentación 5: No Jugar.";
    QTest::newRow("every slot already decided") << "PPPPP" << QList<int>{1, 2, 3, 4, 5} << "BM CIUDAD REAL"
                                                << "Ningún partido por decidir.";
}

// "No Jugar" that turns itself off leaves the focus where Return does no
// harm: on the club list, where, with every slot decided, Return only names
// a club. It never lands on "Borrar Partido", where it would clear slot 5.
void TestKeyboard::noJugarLeavesReturnHarmless()
{
    QFETCH(QString, before);
    QFETCH(QList<int>, friendlies);
    QFETCH(QString, slot5);
    QFETCH(QString, heard);
    GameFolder folder;
    careerscreens::newCareer("Ana", "Ruiz", 2);
    Pretemporada &pre = screen<Pretemporada>();
    QVERIFY(settle(pre.window()));
    careerscreens::plan(pre, before);
    const auto written = [] {
        QList<int> ids;
        for (const QSqlRecord &r : db::select("select idpartido from pretemporada order by idpartido").value())
            ids << r.value(0).toInt();
        return ids;
    };
    QCOMPARE(written(), friendlies);
    QVERIFY(tabTo(pre.cmdNoJugar));
    ReaderLog said;
    QVERIFY(key(Qt::Key_Return));
    QCOMPARE(pre.friendlySlotCount, Pretemporada::Slots);
    QVERIFY(!pre.cmdNoJugar->isEnabled());
    QCOMPARE(nameOf(focused()), nameOf(pre.DataList1));
    QCOMPARE(said.lastOnceSaid(pre.window()), heard);

    said.clear();
    QVERIFY(key(Qt::Key_Return));
    QCOMPARE(pre.friendlySlotCount, Pretemporada::Slots);
    QCOMPARE(written(), friendlies);
    QCOMPARE(pre.lblEquipoLocal[4]->text(), slot5);
    QVERIFY(!pre.lblNombreEquipo->text().isEmpty());
    QCOMPARE(said.said(), QStringList{pre.lblNombreEquipo->text()});
}

// The last "No Jugar" is answered as it is pressed, after the list the
// focus came to: a player who Tabs on at once, as the reader starts on the
// list, has heard the slot, and hears it once.
void TestKeyboard::lastNoJugarHeardAsThePlayerPressesOn()
{
    GameFolder folder;
    careerscreens::newCareer("Ana", "Ruiz", 2);
    Pretemporada &pre = screen<Pretemporada>();
    QVERIFY(settle(pre.window()));
    careerscreens::plan(pre, "NNNN");
    QVERIFY(tabTo(pre.cmdNoJugar));
    ReaderLog said;
    QVERIFY(key(Qt::Key_Return));
    QVERIFY(tabTo(pre.cmdSeguir));
    said.lastOnceSaid(pre.window());
    QCOMPARE(said.said(), QStringList{"Presentación 5: No Jugar."});
    for (const ReaderLog::Told &told : said.all())
        if (told.kind == ReaderLog::Told::Said)
            QCOMPARE(nameOf(told.focus), nameOf(pre.DataList1));
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
