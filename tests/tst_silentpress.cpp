// Every press on every screen gives a screen reader something to say. Each
// screen of the menu and of the panel is walked in a pre-season week and in a
// home and an away league week, and every button, flag and clickable picture
// it shows is pressed from the keyboard, each from a fresh copy of the same
// career, then looked at as a blind player would meet it: a press that
// changes what is shown or stored must be answered (a reply or a notice in
// words, not blanks, by its own window or by the one the focus is in after
// it; a message box; a window that opens or its way back that closes with
// the focus; or new words or a new tick of the control itself), and a press
// that changes nothing must say so. Buttons and states are found, not listed: a
// new button, or one a press reveals, is walked as soon as it exists.

#include "agregar_juveniles.h"
#include "alinear.h"
#include "announcer.h"
#include "caja.h"
#include "calendario.h"
#include "careerscreens.h"
#include "clasificacion.h"
#include "dbsnapshot.h"
#include "drive.h"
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
#include "modalanswers.h"
#include "newcareer.h"
#include "panel_control_manager.h"
#include "partido.h"
#include "picture.h"
#include "plantilla.h"
#include "preseason.h"
#include "pretemporada.h"
#include "random.h"
#include "readerlog.h"
#include "renovar.h"
#include "resultados.h"
#include "screenmessages.h"
#include "season.h"
#include "secretario.h"
#include "tactica.h"
#include "tele.h"
#include "testmode.h"
#include "week.h"
#include "youth.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <functional>
#include <memory>
#include <utility>

using platform::screen;
namespace testing = platform::testing;

namespace {

constexpr int kClub = 4;
// A press reveals controls (a frame, its options); those are walked too,
// this many presses deep.
constexpr int kDepth = 3;

// The presses that are not walked, and why: a screen's control by its text,
// or every control of a class (a null field matches anything).
struct Skip {
    const char *screen;
    const char *className;
    const char *control;
    const char *reason;
};
const Skip kSkipped[] = {
    {"Form1", nullptr, "Salir del juego", "ends the program: nothing is left to hear it"},
    {nullptr, "platform::StepButton", nullptr,
     "a step button is held with the mouse only: neither a key nor a reader's press works it"},
};

QString textOf(QWidget *w)
{
    if (auto *b = qobject_cast<QAbstractButton *>(w); b && !b->text().isEmpty())
        return b->text();
    if (auto *p = qobject_cast<platform::Picture *>(w); p && !p->faceText().isEmpty())
        return p->faceText();
    if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w))
        return iface->text(QAccessible::Name);
    return QString();
}

QString describe(QWidget *w)
{
    return QStringLiteral("%1 \"%2\"").arg(QLatin1String(w->metaObject()->className()), textOf(w));
}

// What a person can press: buttons of every kind and the pictures that act as
// buttons, on this window only, by a number each keeps for its life. Raising
// a frame reorders the window's children, so the numbers are given in the
// order the controls are first met, which a fresh load repeats.
QMap<int, QWidget *> pressables(QWidget *window)
{
    static const char kNumber[] = "silentpress_number";
    QMap<int, QWidget *> out;
    int next = window->property(kNumber).toInt();
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (w->window() != window)
            continue;
        auto *picture = qobject_cast<platform::Picture *>(w);
        if (!qobject_cast<QAbstractButton *>(w) && !(picture && picture->isClickable()))
            continue;
        if (!w->property(kNumber).isValid())
            w->setProperty(kNumber, next++);
        out.insert(w->property(kNumber).toInt(), w);
    }
    window->setProperty(kNumber, next);
    return out;
}

bool pressableNow(QWidget *w) { return w->isVisible() && w->isEnabled(); }

// What a window shows, control by control, as lines to compare.
QStringList shown(QWidget *window)
{
    QStringList lines{QStringLiteral("title %1").arg(window->windowTitle())};
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (w->window() != window || qobject_cast<platform::Announcer *>(w) || !w->isVisible())
            continue;
        QString line = QLatin1String(w->metaObject()->className()) + QStringLiteral(" enabled=")
            + QString::number(w->isEnabled());
        if (auto *l = qobject_cast<QLabel *>(w))
            line += QStringLiteral(" text=") + l->text() + QStringLiteral(" style=") + l->styleSheet()
                + QStringLiteral(" ink=") + l->palette().color(QPalette::WindowText).name();
        else if (auto *b = qobject_cast<QAbstractButton *>(w))
            line += QStringLiteral(" text=") + b->text() + QStringLiteral(" checked=") + QString::number(b->isChecked());
        else if (auto *e = qobject_cast<QLineEdit *>(w))
            line += QStringLiteral(" text=") + e->text();
        else if (auto *c = qobject_cast<QComboBox *>(w))
            line += QStringLiteral(" choice=") + c->currentText();
        else if (auto *g = qobject_cast<QGroupBox *>(w))
            line += QStringLiteral(" title=") + g->title();
        else if (auto *p = qobject_cast<platform::Picture *>(w))
            line += QStringLiteral(" picture=") + p->picture();
        else if (auto *v = qobject_cast<QAbstractItemView *>(w); v && v->model()) {
            const QAbstractItemModel *m = v->model();
            QStringList cells;
            for (int r = 0; r < m->rowCount(); ++r)
                for (int c = 0; c < m->columnCount(); ++c)
                    cells << m->index(r, c).data().toString();
            line += QStringLiteral(" rows=%1 cells=").arg(m->rowCount()) + cells.join(u'|');
        }
        lines << line;
    }
    return lines;
}

// The first lines that differ, for the failure's message.
QString difference(const QStringList &before, const QStringList &after)
{
    QStringList out;
    if (before.size() != after.size())
        out << QStringLiteral("%1 controls on view, then %2").arg(before.size()).arg(after.size());
    for (qsizetype i = 0; i < std::min(before.size(), after.size()) && out.size() < 3; ++i)
        if (before[i] != after[i])
            out << QStringLiteral("%1 -> %2").arg(before[i].left(120), after[i].left(120));
    return out.join(QStringLiteral("; "));
}

QString screenName(QWidget *window)
{
    QString name;
    platform::registry::forEach([&](platform::Screen &s) {
        if (s.isLoaded() && s.window() == window)
            name = QLatin1String(s.metaObject()->className());
    });
    return name.isEmpty() ? QLatin1String(window->metaObject()->className()) : name;
}

// The first window on view whose controls show something else now.
QString shownChange(const QHash<QWidget *, QStringList> &before)
{
    for (auto w = before.cbegin(); w != before.cend(); ++w)
        if (w.key()->isVisible())
            if (const QString d = difference(w.value(), shown(w.key())); !d.isEmpty())
                return screenName(w.key()) + QStringLiteral(": ") + d;
    return QString();
}

// What the pressed control says of itself: a reader tells a change of it.
QString ownWords(QWidget *w)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    if (!iface)
        return QString();
    return iface->text(QAccessible::Name) + u'|' + iface->text(QAccessible::Description) + u'|'
        + QString::number(iface->state().checked);
}

// Whether a notice told the reader new words of the pressed control: a
// name or a description other than the one it had before the press (its
// own words then, as ownWords() gave them). A notice that repeats them
// tells nothing.
bool toldAnew(const ReaderLog &reader, QWidget *pressed, const QString &wordsBefore)
{
    const QStringList before = wordsBefore.split(u'|');
    const QString nameBefore = before.value(0);
    const QString descriptionBefore = before.value(1);
    for (const ReaderLog::Told &t : reader.notices(pressed, QAccessible::NameChanged))
        if (t.text != nameBefore)
            return true;
    for (const ReaderLog::Told &t : reader.notices(pressed, QAccessible::DescriptionChanged))
        if (t.text != descriptionBefore)
            return true;
    return false;
}

// Whether a notification said something where the player is: words, not
// blanks, in the pressed window or in the one that has the focus after the
// press. A notification of any other window is news of its own.
bool heard(const ReaderLog &reader, QWidget *pressedWindow, QWidget *focus)
{
    QWidget *focusWindow = focus ? focus->window() : nullptr;
    for (const ReaderLog::Told &t : reader.all())
        if (t.kind == ReaderLog::Told::Said && !t.text.trimmed().isEmpty() && t.window
            && (t.window == pressedWindow || t.window == focusWindow))
            return true;
    return false;
}

QSet<QWidget *> windowsOnView()
{
    QSet<QWidget *> out;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            out.insert(w);
    return out;
}

// A notice is read whole as it appears: its OK only closes it.
bool readAsNotice(QWidget *window)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(window);
    return iface && iface->role() == QAccessible::AlertMessage;
}

// What waits for the reader to finish (news, or the answer to a press that
// closed its window, which the window given the focus says after its own) is
// said at the reader's pace.
void letReaderFinish(ReaderLog &reader)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->findChild<platform::Announcer *>())
            reader.lastOnceSaid(w);
}

bool hasFocus(QWidget *window)
{
    QWidget *f = keys::focused();
    return f && f->window() == window;
}

// The desktop's part, which the offscreen platform leaves out: a window
// that comes up takes the keyboard, and when the window in use goes, the
// one shown last before it takes the keyboard back.
class Desktop : public QObject {
public:
    Desktop() { qApp->installEventFilter(this); }
    ~Desktop() override { qApp->removeEventFilter(this); }

    void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QWidget *active = QApplication::activeWindow();
            if (active && active->isVisible())
                continue;
            m_order.removeAll(nullptr);
            for (auto w = m_order.crbegin(); w != m_order.crend(); ++w)
                if (*w && (*w)->isVisible()) {
                    (*w)->activateWindow();
                    break;
                }
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *w = static_cast<QWidget *>(watched);
            if (w->isWindow() && !qobject_cast<platform::Announcer *>(w)) {
                m_order.removeAll(w);
                m_order.append(w);
                w->activateWindow();
            }
        }
        return false;
    }

private:
    QList<QPointer<QWidget>> m_order;
};

Desktop *g_desktop = nullptr;

void settle() { g_desktop->settle(); }

// Every modal screen that opens while a screen is walked: the one being
// walked is handed to the walk; any other is noted, with whether it took the
// keyboard, and let go.
class ModalWatch : public ModalAnswers {
public:
    std::function<void()> into;
    struct Opened {
        QString screen;
        bool focused;
    };
    QList<Opened> opened;

protected:
    void answer(platform::Screen &s) override
    {
        if (into) {
            std::exchange(into, nullptr)();
            return;
        }
        settle();
        opened << Opened{QLatin1String(s.metaObject()->className()), hasFocus(s.window())};
    }
};

ModalWatch *g_watch = nullptr;

// How a person brings a screen up; `body` runs once it is up.
using Body = std::function<void()>;
using Opener = std::function<void(const Body &body)>;

// A screen to walk and the way to it.
struct Target {
    Opener open;
    std::function<platform::Screen &()> screen;
};

template <class S>
platform::Screen &the()
{
    return screen<S>();
}

template <class S, class W>
std::function<QWidget *()> control(platform::Ctl<W> S::*member)
{
    return [member] { return static_cast<QWidget *>((screen<S>().*member).get()); };
}

// Already up.
void here(const Body &body) { body(); }

// A press that opens it.
Opener press(const std::function<QWidget *()> &c)
{
    return [c](const Body &body) {
        drive::click(c());
        body();
    };
}

// A press that opens it modally: the walk runs inside the modal show.
Opener pressModal(const std::function<QWidget *()> &c)
{
    return [c](const Body &body) {
        g_watch->into = body;
        drive::click(c());
    };
}

// What a person does first, then the way on.
Opener after(const Body &first, const Opener &then)
{
    return [first, then](const Body &body) {
        first();
        if (!QTest::currentTestFailed())
            then(body);
    };
}

Body clickOn(const std::function<QWidget *()> &c)
{
    return [c] { drive::click(c()); };
}

// The first row of the first grid that has one, chosen with a click.
void pickFirstRow(std::initializer_list<platform::DataGrid *> grids)
{
    for (platform::DataGrid *g : grids)
        if (g->model() && g->model()->rowCount() > 0) {
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(0, 0)).center());
            return;
        }
    QFAIL("every grid is empty");
}

// The first player of a screen of four player grids, opened from the panel.
template <class S>
Body pickFirstPlayer(const std::function<QWidget *()> &panelButton)
{
    return [panelButton] {
        drive::click(panelButton());
        S &s = screen<S>();
        pickFirstRow({s.DGPorteros, s.DGExtremos, s.DGLaterales, s.DataGrid4});
    };
}

void showMenu() { screen<Form1>().show(); }

QMap<QString, Target> menuScreens()
{
    QMap<QString, Target> t;
    t["Form1"] = {after(showMenu, here), the<Form1>};
    t["Instrucciones"] = {after(showMenu, press(control(&Form1::cmdInstrucciones))), the<Instrucciones>};
    t["Historia"] = {after(showMenu, pressModal(control(&Form1::Command1))), the<Historia>};
    t["Agregar_Juveniles"] = {after(showMenu, pressModal(control(&Form1::Command2))), the<Agregar_Juveniles>};
    t["infoHandball"] = {after(showMenu, pressModal(control(&Form1::Command3))), the<infoHandball>};
    t["Liga_Manager"] = {after(showMenu, pressModal(control(&Form1::Command4))), the<Liga_Manager>};
    const Body newCareer = [] {
        Liga_Manager &s = screen<Liga_Manager>();
        drive::type(s.txtNombre, QStringLiteral("Ana"));
        drive::type(s.txtApellidos, QStringLiteral("Ruiz"));
        careerscreens::chooseClub(s, kClub);
        drive::click(s.cmdSeguir);
    };
    // The pre-season as it opens, with a friendly planned, and with every
    // slot decided ("P" picks a club, "N" is "No Jugar").
    for (const QString &plan : {QString(), QStringLiteral("P"), QStringLiteral("NNNNN")})
        t[plan.isEmpty() ? QStringLiteral("Pretemporada") : QStringLiteral("Pretemporada (%1)").arg(plan)] = {
            after(
                [newCareer, plan] {
                    showMenu();
                    pressModal(control(&Form1::Command4))(newCareer);
                    if (!plan.isEmpty())
                        careerscreens::plan(screen<Pretemporada>(), plan);
                },
                here),
            the<Pretemporada>};
    return t;
}

using P = Panel_Control_Manager;

QMap<QString, Target> panelScreens(bool home)
{
    QMap<QString, Target> t;
    t["Panel_Control_Manager"] = {here, the<P>};
    t["Resultados"] = {press(control(&P::cmdResultados)), the<Resultados>};
    t["Clasificacion"] = {press(control(&P::cmdClasificacion)), the<Clasificacion>};
    t["Calendario"] = {press(control(&P::c)), the<Calendario>};
    t["Caja"] = {press(control(&P::cmdCaja)), the<Caja>};
    t["estadios"] = {press(control(&P::cmdEstadio)), the<estadios>};
    t["Fichar_EnVenta"] = {press(control(&P::cmdfichar)), the<Fichar_EnVenta>};
    t["Plantilla"] = {press(control(&P::cmdPlantilla)), the<Plantilla>};
    t["Alinear"] = {press(control(&P::cmdAlineacion)), the<Alinear>};
    // "Añadir" with the goalkeeper's slot picked, and a player who holds
    // another slot or one left out of the squad.
    for (const QString &who : {QStringLiteral("in the squad"), QStringLiteral("left out")})
        t[QStringLiteral("Alinear (a player %1 picked)").arg(who)] = {
            after(
                [inSquad = who == QStringLiteral("in the squad")] {
                    drive::click(screen<P>().cmdAlineacion);
                    Alinear &a = screen<Alinear>();
                    drive::pressRow(a.list1, 0);
                    const QString sql = inSquad
                        ? QStringLiteral("select idjugador from miequipo where orden=2")
                        : QStringLiteral("select idjugador from jugadores where idequipo=? and idjugador not in "
                                         "(select idjugador from miequipo) order by idjugador limit 1");
                    const auto id = db::scalar(sql, inSquad ? QVariantList{} : QVariantList{kClub});
                    QVERIFY(id.ok() && id.value().toInt() > 0);
                    drive::pickById(a.DataGrid1, id.value().toInt());
                },
                here),
            the<Alinear>};
    t["Tactica"] = {press(control(&P::Command3)), the<Tactica>};
    t["Fichar"] = {after(clickOn(control(&P::cmdfichar)), press(control(&Fichar_EnVenta::cmdOfertas))), the<Fichar>};
    t["Secretario"] = {after(clickOn(control(&P::cmdfichar)), press(control(&Fichar_EnVenta::cmdSecretario))),
                       the<Secretario>};
    t["Juveniles"] = {after(clickOn(control(&P::cmdPlantilla)), press(control(&Plantilla::cmdJuveniles))),
                      the<Juveniles>};
    t["Fichar_Jugadores (listed player)"] = {after(pickFirstPlayer<Fichar_EnVenta>(control(&P::cmdfichar)), here),
                                             the<Fichar_Jugadores>};
    t["Fichar_Jugadores (youth)"] = {after(
                                         [] {
                                             drive::click(screen<P>().cmdPlantilla);
                                             drive::click(screen<Plantilla>().cmdJuveniles);
                                             drive::click(screen<Juveniles>().Command1);
                                             pickFirstRow({screen<Juveniles>().DGJugadores});
                                         },
                                         here),
                                     the<Fichar_Jugadores>};
    t["Renovar"] = {after(pickFirstPlayer<Plantilla>(control(&P::cmdPlantilla)), here), the<Renovar>};
    // The match as it opens, at half time and at the final whistle.
    for (int halves = 0; halves <= 2; ++halves) {
        const Opener match = [halves](const Body &body) {
            drive::click(screen<P>().cmdAlineacion);
            pressModal(control(&Alinear::cmdJugar))([halves, body] {
                partido &m = screen<partido>();
                for (int h = 0; h < halves; ++h) {
                    m.cmdStart->click();
                    while (m.Timer1->isEnabled())
                        m.Timer1->fire();
                }
                body();
            });
        };
        const char *when[] = {"partido", "partido (half time)", "partido (full time)"};
        t[QLatin1String(when[halves])] = {match, the<partido>};
    }
    // The weekly turn's notices: the television's in a week at home, the
    // season's summary at the season's end.
    if (home)
        t["Tele"] = {[](const Body &body) {
                         g_watch->into = body;
                         ScreenMessages().televised();
                     },
                     the<Tele>};
    else
        t["Finall"] = {[](const Body &body) {
                           g_watch->into = body;
                           screen<Finall>().showModal();
                       },
                       the<Finall>};
    return t;
}

// A screen made for the walk to tell one kind of press from another.
class Sample : public platform::Screen {
    Q_OBJECT

public:
    platform::Ctl<QLabel> lblEstado{this};

protected:
    void build(QWidget *form) override
    {
        form->setFixedSize(420, 420);
        lblEstado.create(QStringLiteral("antes"), form)->setGeometry(10, 10, 400, 30);
        const auto add = [form](const char *caption, int row) {
            auto *b = new QPushButton(QString::fromUtf8(caption), form);
            b->setGeometry(10, 50 + 40 * row, 200, 30);
            return b;
        };
        connect(add("CAMBIA", 0), &QPushButton::clicked, this, [this] { lblEstado->setText(QStringLiteral("después")); });
        add("NADA", 1);
        connect(add("RESPONDE", 2), &QPushButton::clicked, this, [this] { reply(QStringLiteral("Hecho.")); });
        connect(add("CIERRA", 3), &QPushButton::clicked, this, [this] { hide(); });
        const auto store = [] { db::exec("update datos_jugador set jornada=jornada+1"); };
        connect(add("GUARDA", 4), &QPushButton::clicked, this, store);
        // Asks first; yes writes and closes, as a dismissal does.
        connect(add("PREGUNTA", 5), &QPushButton::clicked, this, [this, store] {
            if (platform::msgBox(QStringLiteral("¿Seguro?"), platform::MsgButtons::YesNo) == platform::MsgAnswer::Yes) {
                store();
                hide();
            }
        });
        QPushButton *back = add("VOLVER", 6);
        connect(back, &QPushButton::clicked, this, [this] { hide(); });
        escapePresses(back);
        // Answers with nothing to hear: blank words, or its own name told again.
        connect(add("VACÍA", 7), &QPushButton::clicked, this, [this] { reply(QString()); });
        QPushButton *again = add("REPITE", 8);
        connect(again, &QPushButton::clicked, this, [again] { platform::notify(again, QAccessible::NameChanged); });
    }
};

} // namespace

class TestSilentPress : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void menu_data();
    void menu();
    void preseasonWeek_data();
    void preseasonWeek();
    void homeLeagueWeek_data();
    void homeLeagueWeek();
    void awayLeagueWeek_data();
    void awayLeagueWeek();
    void walkTellsPressesApart_data();
    void walkTellsPressesApart();

private:
    enum class Kind { Menu, Preseason, Home, Away };
    static QMap<QString, Target> screensOf(Kind kind);
    static void rowsOf(Kind kind);
    void walkRow(Kind kind);
    void prepare(Kind kind);
    void fresh();
    struct Press {
        bool wayBack; // the control is the screen's way back
        bool confirm; // a question it asks is answered yes
    };
    struct Outcome {
        bool reached = false;
        bool asked = false;
        int judged = 0;
        QList<int> revealed; // the controls the press brought on view
    };
    // Every press of the screen and of what its presses reveal; what each
    // left unsaid.
    QStringList walk(const QString &name, const Target &target, int &walked);
    void walkScreen(const QString &name, const Target &target);
    int wayBackOf(const Target &target, QList<int> &onView);
    static QList<int> onView(QWidget *window);
    Outcome pressOnce(const QString &name, const Target &target, const QList<int> &path, int control, const Press &how,
                      QStringList &faults);
    // Runs `inside` with the target screen up, after the presses of `path`.
    bool reach(const Target &target, const QList<int> &path, const std::function<void(QWidget *window)> &inside);
    // Presses `control` and adds what it left unsaid to `faults`. A press that
    // asks first (a yes/no box) is judged by the box; `confirm` answers its
    // question yes and judges what follows. True when it asked.
    bool judge(const QString &name, QWidget *window, QWidget *control, const Press &how, QStringList &faults);
    QString skipReason(const QString &screen, QWidget *control) const;

    std::unique_ptr<GameFolder> m_folder;
    std::optional<Kind> m_prepared;
    QString m_careerCopy;
    QStringList m_walked;
    QStringList m_skips;
};

void TestSilentPress::initTestCase()
{
    testmode::on();
    g_desktop = new Desktop;
}

void TestSilentPress::cleanup()
{
    g_watch = nullptr;
    testing::reset();
}

// What was walked and what was not, for whoever reads the run.
void TestSilentPress::cleanupTestCase()
{
    if (!m_walked.isEmpty())
        qInfo("presses walked, by screen:\n  %s", qPrintable(m_walked.join(QStringLiteral("\n  "))));
    if (!m_skips.isEmpty())
        qInfo("presses skipped:\n  %s", qPrintable(m_skips.join(QStringLiteral("\n  "))));
    m_folder.reset();
    delete std::exchange(g_desktop, nullptr);
}

// The career every press of a kind starts from, kept as a copy of the file.
void TestSilentPress::prepare(Kind kind)
{
    if (m_prepared == kind)
        return;
    testing::reset();
    m_folder.reset();
    m_folder = std::make_unique<GameFolder>();
    QVERIFY(m_folder->ok());
    m_careerCopy = m_folder->file(QStringLiteral("prepared.mdb"));
    if (kind != Kind::Menu) {
        const QString name = matchfixture::clubName(kClub);
        QVERIFY(career::startNewCareer("Ana", "Ruiz", kClub, name).ok());
        QVERIFY(career::preseason::addFriendly(career::preseason::PresentationSlot, 17, kClub).ok());
        const auto last = career::season::start(kClub);
        QVERIFY(last.ok());
        QVERIFY(matchfixture::fillSquad(kClub));
        QVERIFY(matchfixture::setPrices(10, 1000));
        // A youth player, for the youth screen's offer.
        squad::youth::NewYouth youth{QStringLiteral("Pablo"), QStringLiteral("Gil"), vocab::positionTexts().value(0),
                                     Agregar_Juveniles::nationalities().value(0)};
        const auto created = squad::youth::create(youth, Agregar_Juveniles::nationalities());
        QVERIFY(created.ok() && created.value().id > 0);
        int week = 0;
        for (int w = 1; w <= last.value() && week == 0; ++w) {
            const auto f = career::week::fixture(QString::number(w));
            QVERIFY(f.ok());
            const bool atHome = f.value().home && f.value().home->compare(name, Qt::CaseInsensitive) == 0;
            if ((kind == Kind::Preseason && f.value().kind == career::week::Friendly)
                || (kind == Kind::Home && f.value().kind == career::week::League && atHome)
                || (kind == Kind::Away && f.value().kind == career::week::League && !atHome))
                week = w;
        }
        QVERIFY2(week > 0, "no such week in the calendar");
        // The panel's load opens the week after the one stored.
        QVERIFY(db::exec("update datos_jugador set jornada=?", {week - 1}).ok());
    }
    db::close();
    QVERIFY(QFile::copy(m_folder->file(QStringLiteral("balonmano.mdb")), m_careerCopy));
    QVERIFY(db::open().ok());
    m_prepared = kind;
}

void TestSilentPress::fresh()
{
    testing::reset();
    db::close();
    const QString career = m_folder->file(QStringLiteral("balonmano.mdb"));
    QFile::remove(career);
    QVERIFY(QFile::copy(m_careerCopy, career));
    QFile::setPermissions(career, QFile::ReadOwner | QFile::WriteOwner);
    QVERIFY(db::open().ok());
    rnd::seed(11);
    if (m_prepared != Kind::Menu) {
        Panel_Control_Manager &panel = screen<Panel_Control_Manager>();
        panel.show();
        QVERIFY(matchfixture::fillRival(panel.idrival));
    }
}

QString TestSilentPress::skipReason(const QString &screen, QWidget *control) const
{
    for (const Skip &s : kSkipped)
        if ((!s.screen || screen == QLatin1String(s.screen))
            && (!s.className || QLatin1String(control->metaObject()->className()) == QLatin1String(s.className))
            && (!s.control || textOf(control) == QString::fromUtf8(s.control)))
            return QString::fromUtf8(s.reason);
    return QString();
}

bool TestSilentPress::reach(const Target &target, const QList<int> &path,
                            const std::function<void(QWidget *window)> &inside)
{
    fresh();
    if (QTest::currentTestFailed())
        return false;
    // One watch for this copy: the answer it leaves queued goes with the
    // next copy's reset.
    ModalWatch watch;
    g_watch = &watch;
    watch.arm();
    bool reached = false;
    target.open([&] {
        settle();
        platform::Screen &s = target.screen();
        if (!s.isShown())
            return;
        QPointer<QWidget> window = s.window();
        for (int step : path) {
            QWidget *w = pressables(window).value(step);
            if (!w || !pressableNow(w))
                return;
            w->setFocus(Qt::TabFocusReason);
            QTest::keyClick(w, Qt::Key_Space);
            settle();
            if (!window || !window->isVisible())
                return;
        }
        reached = true;
        inside(window);
    });
    g_watch = nullptr;
    return reached;
}

bool TestSilentPress::judge(const QString &name, QWidget *window, QWidget *control, const Press &how,
                            QStringList &faults)
{
    // The player comes to the control before pressing it; what that says is
    // the control's own answer, not the press's.
    control->setFocus(Qt::TabFocusReason);
    settle();
    const QString what = name + QStringLiteral(": ") + describe(control)
        + (how.confirm ? QStringLiteral(", confirmed,") : QString());
    QPointer<QWidget> pressed = control;
    QPointer<QWidget> own = window;
    const QSet<QWidget *> before = windowsOnView();
    // What every window on view shows: a press may change another one.
    QHash<QWidget *, QStringList> shownBefore;
    for (QWidget *w : before)
        shownBefore.insert(w, shown(w));
    const QString wordsBefore = ownWords(control);
    const dbsnapshot::Snapshot storedBefore = dbsnapshot::take();
    ReaderLog reader;
    testing::clearMessages();
    g_watch->opened.clear();
    if (how.confirm)
        testing::answerNext(platform::MsgAnswer::Yes);

    const bool notice = readAsNotice(window);
    QTest::keyClick(control, Qt::Key_Space);
    settle();
    letReaderFinish(reader);

    const auto storedChanges = dbsnapshot::changes(storedBefore, dbsnapshot::take());
    QList<testing::ShownMessage> boxes = testing::shownMessages();
    const bool asked = !boxes.isEmpty() && boxes.first().buttons == platform::MsgButtons::YesNo;
    // Once the question is answered yes, the box that asked it tells nothing of what followed.
    if (how.confirm && asked)
        boxes.removeFirst();
    const bool said = heard(reader, window, keys::focused()) || !boxes.isEmpty();
    const bool ownChanged = pressed && (ownWords(pressed) != wordsBefore || toldAnew(reader, pressed, wordsBefore));
    bool opened = false;
    QStringList unfocused;
    for (const ModalWatch::Opened &o : g_watch->opened) {
        if (o.focused)
            opened = true;
        else
            unfocused << o.screen;
    }
    for (QWidget *w : windowsOnView())
        if (!before.contains(w) && !qobject_cast<platform::Announcer *>(w)) {
            if (hasFocus(w))
                opened = true;
            else
                unfocused << screenName(w);
        }
    const bool closed = !own || !own->isVisible();
    const bool focusLeft = closed && keys::focused();
    if (said || ownChanged || opened || (closed && focusLeft && ((how.wayBack && storedChanges.isEmpty()) || notice)))
        return asked;
    QString fault;
    if (!unfocused.isEmpty())
        fault = QStringLiteral("opened %1 without the keyboard").arg(unfocused.join(u','));
    else if (closed)
        fault = !focusLeft              ? QStringLiteral("closed its window, and the keyboard went nowhere")
            : storedChanges.isEmpty() ? QStringLiteral("closed its window, and it is not the way back")
                                        : QStringLiteral("stored %1 and closed its window").arg(storedChanges.first().describe());
    else if (!storedChanges.isEmpty())
        fault = QStringLiteral("stored %1").arg(storedChanges.first().describe());
    else if (const QString d = shownChange(shownBefore); !d.isEmpty())
        fault = QStringLiteral("changed what is shown: ") + d;
    else
        fault = QStringLiteral("changed nothing");
    faults << QStringLiteral("%1 says nothing; it %2").arg(what, fault);
    return asked;
}

// The way back of a screen: the control that Escape presses; -1 for none.
int TestSilentPress::wayBackOf(const Target &target, QList<int> &onView)
{
    int wayBack = -1;
    const bool up = reach(target, {}, [&](QWidget *window) {
        const QMap<int, QWidget *> all = pressables(window);
        for (auto c = all.cbegin(); c != all.cend(); ++c) {
            if (pressableNow(c.value()))
                onView << c.key();
            if (auto *b = qobject_cast<QAbstractButton *>(c.value()))
                connect(b, &QAbstractButton::clicked, window, [&wayBack, i = c.key()] {
                    if (wayBack < 0)
                        wayBack = i;
                });
        }
        QWidget *focus = keys::focused();
        QTest::keyClick(focus ? focus : window, Qt::Key_Escape);
    });
    if (!up && !QTest::currentTestFailed())
        QTest::qFail("the screen did not come up", __FILE__, __LINE__);
    return wayBack;
}

// The controls on view and enabled, by their numbers.
QList<int> TestSilentPress::onView(QWidget *window)
{
    QList<int> out;
    const QMap<int, QWidget *> all = pressables(window);
    for (auto c = all.cbegin(); c != all.cend(); ++c)
        if (pressableNow(c.value()))
            out << c.key();
    return out;
}

TestSilentPress::Outcome TestSilentPress::pressOnce(const QString &name, const Target &target, const QList<int> &path,
                                                    int control, const Press &how, QStringList &faults)
{
    Outcome out;
    out.reached = reach(target, path, [&](QWidget *window) {
        QWidget *w = pressables(window).value(control);
        if (!w || !pressableNow(w))
            return;
        const QString skip = skipReason(QLatin1String(target.screen().metaObject()->className()), w);
        if (!skip.isEmpty()) {
            const QString line = name + QStringLiteral(": ") + describe(w) + QStringLiteral(": ") + skip;
            if (!m_skips.contains(line))
                m_skips << line;
            return;
        }
        const QList<int> before = onView(window);
        QPointer<QWidget> still = window;
        out.asked = judge(name, window, w, how, faults);
        ++out.judged;
        if (still && still->isVisible())
            for (int k : onView(window))
                if (!before.contains(k))
                    out.revealed << k;
    });
    return out;
}

QStringList TestSilentPress::walk(const QString &name, const Target &target, int &walked)
{
    QList<int> first;
    const int wayBack = wayBackOf(target, first);
    if (QTest::currentTestFailed())
        return {};
    struct State {
        QList<int> path;
        QList<int> toPress;
    };
    QList<State> states{{{}, first}};
    QStringList faults;
    while (!states.isEmpty()) {
        const State state = states.takeFirst();
        for (int i : state.toPress) {
            Press how{i == wayBack, false};
            Outcome o = pressOnce(name, target, state.path, i, how, faults);
            // A press that asks first is walked again, its question answered yes.
            if (o.asked) {
                how.confirm = true;
                walked += pressOnce(name, target, state.path, i, how, faults).judged;
            }
            if (QTest::currentTestFailed())
                return faults;
            walked += o.judged;
            if (!o.revealed.isEmpty() && state.path.size() + 1 < kDepth)
                states.append({state.path + QList<int>{i}, o.revealed});
        }
    }
    return faults;
}

void TestSilentPress::walkScreen(const QString &name, const Target &target)
{
    int walked = 0;
    const QStringList faults = walk(name, target, walked);
    if (QTest::currentTestFailed())
        return;
    m_walked << QStringLiteral("%1: %2").arg(name).arg(walked);
    QVERIFY2(walked > 0, "nothing to press");
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("\n  ") + faults.join(QStringLiteral("\n  "))));
}

QMap<QString, Target> TestSilentPress::screensOf(Kind kind)
{
    return kind == Kind::Menu ? menuScreens() : panelScreens(kind != Kind::Away);
}

void TestSilentPress::rowsOf(Kind kind)
{
    QTest::addColumn<QString>("name");
    for (const QString &name : screensOf(kind).keys())
        QTest::newRow(qPrintable(name)) << name;
}

void TestSilentPress::walkRow(Kind kind)
{
    QFETCH(QString, name);
    prepare(kind);
    walkScreen(name, screensOf(kind).value(name));
}

void TestSilentPress::menu_data() { rowsOf(Kind::Menu); }
void TestSilentPress::menu() { walkRow(Kind::Menu); }
void TestSilentPress::preseasonWeek_data() { rowsOf(Kind::Preseason); }
void TestSilentPress::preseasonWeek() { walkRow(Kind::Preseason); }
void TestSilentPress::homeLeagueWeek_data() { rowsOf(Kind::Home); }
void TestSilentPress::homeLeagueWeek() { walkRow(Kind::Home); }
void TestSilentPress::awayLeagueWeek_data() { rowsOf(Kind::Away); }
void TestSilentPress::awayLeagueWeek() { walkRow(Kind::Away); }

// The walk itself: it must flag the silent presses and pass the answered
// ones, or a green run would prove nothing.
void TestSilentPress::walkTellsPressesApart_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("fault");
    QTest::newRow("a text changed in silence") << "CAMBIA" << "changed what is shown";
    QTest::newRow("nothing changed, nothing said") << "NADA" << "changed nothing";
    QTest::newRow("its window closed, not its way back") << "CIERRA" << "not the way back";
    QTest::newRow("a row stored in silence") << "GUARDA" << "stored datos_jugador";
    QTest::newRow("confirmed, then stored and closed in silence") << "PREGUNTA" << "confirmed, says nothing";
    QTest::newRow("an empty reply") << "VACÍA" << "changed nothing";
    QTest::newRow("a notice that repeats its name") << "REPITE" << "changed nothing";
    QTest::newRow("a reply") << "RESPONDE" << "";
    QTest::newRow("the way back") << "VOLVER" << "";
}

void TestSilentPress::walkTellsPressesApart()
{
    QFETCH(QString, caption);
    QFETCH(QString, fault);
    prepare(Kind::Menu);
    int walked = 0;
    // Over the menu, which takes the keyboard back when it closes.
    const Opener show = [](const Body &body) {
        showMenu();
        screen<Sample>().show();
        body();
    };
    const QStringList faults = walk(QStringLiteral("Sample"), {show, the<Sample>}, walked);
    // Nine presses, and the question once more, answered yes.
    QCOMPARE(walked, 10);
    const QStringList mine = faults.filter(QStringLiteral("\"%1\"").arg(caption));
    if (fault.isEmpty()) {
        QVERIFY2(mine.isEmpty(), qPrintable(mine.join(u'\n')));
    } else {
        QCOMPARE(mine.size(), 1);
        QVERIFY2(mine.first().contains(fault), qPrintable(mine.first()));
    }
}

QTEST_MAIN(TestSilentPress)
#include "tst_silentpress.moc"
