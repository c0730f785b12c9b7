// A screen reader must be able to play the whole game: every control of
// every screen, as a career runs, says what it is for.

#include "agregar_juveniles.h"
#include "alinear.h"
#include "caja.h"
#include "calendario.h"
#include "clasificacion.h"
#include "drive.h"
#include "estadios.h"
#include "fichar.h"
#include "fichar_enventa.h"
#include "fichar_jugadores.h"
#include "finall.h"
#include "form1.h"
#include "frmsplash.h"
#include "gamedb.h"
#include "gamefolder.h"
#include "historia.h"
#include "infohandball.h"
#include "instrucciones.h"
#include "juveniles.h"
#include "liga_manager.h"
#include "matchfixture.h"
#include "panel_control_manager.h"
#include "partido.h"
#include "picture.h"
#include "plantilla.h"
#include "pretemporada.h"
#include "random.h"
#include "renovar.h"
#include "resultados.h"
#include "screenmessages.h"
#include "secretario.h"
#include "tactica.h"
#include "tele.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QGroupBox>
#include <QHash>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QSet>
#include <QTextEdit>

using platform::screen;
namespace testing = platform::testing;

namespace {

// What kind of control a screen reader meets in `w`; empty for what is not
// a control of its own (labels, frames, pictures that only decorate, and the
// inner parts of a list, a combo or a text box).
QString controlKind(QWidget *w)
{
    // A combo's drop-down list is a window of its own, still inside the combo.
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<QAbstractScrollArea *>(p) || qobject_cast<QComboBox *>(p)
            || qobject_cast<QAbstractSpinBox *>(p))
            return {};
    if (auto *picture = qobject_cast<platform::Picture *>(w))
        return picture->isClickable() ? QStringLiteral("clickable picture") : QString();
    if (qobject_cast<QAbstractButton *>(w))
        return QStringLiteral("button");
    if (qobject_cast<QLineEdit *>(w) || qobject_cast<QTextEdit *>(w) || qobject_cast<QAbstractSpinBox *>(w))
        return QStringLiteral("text box");
    if (qobject_cast<QComboBox *>(w))
        return QStringLiteral("combo");
    if (qobject_cast<QAbstractItemView *>(w))
        return QStringLiteral("list or grid");
    if (qobject_cast<QAbstractSlider *>(w))
        return QStringLiteral("scroll bar");
    // Whatever else the keyboard can reach is a control too.
    if (w->focusPolicy() & Qt::TabFocus)
        return QStringLiteral("focusable widget");
    return {};
}

// A name says something only with a word or a number in it: "<", ">" or
// "->" on a button name nothing.
bool saysSomething(const QString &name)
{
    for (const QChar c : name)
        if (c.isLetterOrNumber())
            return true;
    return false;
}

// The name a screen reader speaks for the control. A combo's own name is
// its current entry on this platform, which says nothing of what the combo
// is for: it needs a name of its own or a label that names it (a buddy).
QString nameOf(QWidget *w)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    if (!iface)
        return {};
    if (!w->accessibleName().isEmpty())
        return w->accessibleName();
    if (qobject_cast<QComboBox *>(w)) {
        for (const auto &[label, relation] : iface->relations(QAccessible::Label))
            if (qobject_cast<QLabel *>(label->object()))
                return label->text(QAccessible::Name);
        return {};
    }
    // A box with no name of its own is given its frame's title, the same
    // for every box in the frame: that tells them apart no better than none.
    const QString name = iface->text(QAccessible::Name);
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (auto *frame = qobject_cast<QGroupBox *>(p); frame && frame->title() == name)
            return {};
    return name;
}

// Where a control is, for the report: its class, its text, the frames it
// sits in and its place on the screen.
QString describe(QWidget *w)
{
    QString out = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        out += u' ' + w->objectName();
    if (auto *b = qobject_cast<QAbstractButton *>(w); b && !b->text().isEmpty())
        out += QStringLiteral(" \"%1\"").arg(b->text());
    if (!w->toolTip().isEmpty())
        out += QStringLiteral(" tooltip \"%1\"").arg(w->toolTip());
    for (QWidget *p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (auto *g = qobject_cast<QGroupBox *>(p))
            out += QStringLiteral(" in \"%1\"").arg(g->title());
    const QPoint at = w->mapTo(w->window(), QPoint(0, 0));
    out += QStringLiteral(" at %1,%2 %3x%4").arg(at.x()).arg(at.y()).arg(w->width()).arg(w->height());
    return out;
}

// Every screen audited, the most controls seen on it at once, and every
// fault found, by screen and control.
struct Walk {
    QMap<QString, int> controls;
    QSet<QString> faults;
    QStringList faultOrder;
    QStringList shots;

    void fault(const QString &text)
    {
        if (!faults.contains(text)) {
            faults.insert(text);
            faultOrder << text;
        }
    }
};

Walk &walk()
{
    static Walk w;
    return w;
}

// Checks every control of a loaded screen, shown or not (a hidden frame is
// shown later), and saves what the screen shows.
void audit(platform::Screen &s, const QString &moment)
{
    QVERIFY(s.isLoaded());
    const QString screenName = QString::fromLatin1(s.metaObject()->className());
    QWidget *form = s.window();
    int count = 0;
    QHash<QString, QWidget *> named;
    for (QWidget *w : form->findChildren<QWidget *>()) {
        const QString kind = controlKind(w);
        if (kind.isEmpty())
            continue;
        ++count;
        const QString name = nameOf(w);
        // With DORU_NAMES set the walk lists every name it hears, to read them over.
        if (qEnvironmentVariableIsSet("DORU_NAMES"))
            qInfo("%s | %s | %s", qPrintable(screenName), qPrintable(name), qPrintable(describe(w)));
        if (!saysSomething(name))
            walk().fault(QStringLiteral("%1: %2 without a name: %3").arg(screenName, kind, describe(w)));
        else if (QWidget *other = named.value(name.toLower()))
            walk().fault(QStringLiteral("%1: two controls named \"%2\": %3 and %4")
                             .arg(screenName, name, describe(other), describe(w)));
        else
            named.insert(name.toLower(), w);
        if (kind == QLatin1String("clickable picture")) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
            QAccessibleActionInterface *actions = iface ? iface->actionInterface() : nullptr;
            if (!actions || !actions->actionNames().contains(QAccessibleActionInterface::pressAction()))
                walk().fault(QStringLiteral("%1: clickable picture with no press action: %2").arg(screenName, describe(w)));
        }
    }
    walk().controls[screenName] = qMax(walk().controls.value(screenName), count);
    // Each screen and moment once, though several walks pass the same screens.
    const QString shot = screenName + u'_' + moment;
    if (!walk().shots.contains(shot)) {
        walk().shots << shot;
        drive::snapshot(form, QStringLiteral("%1_%2").arg(walk().shots.size(), 2, 10, QChar(u'0')).arg(shot));
    }
}

// The faults found since the walk had `before` of them.
QString faultReport(qsizetype before)
{
    return QStringLiteral("\n  ") + walk().faultOrder.mid(before).join(QStringLiteral("\n  "));
}

void pickRow(QAbstractItemView *view, int row, int column = 1)
{
    QVERIFY(view->model() && view->model()->rowCount() > row);
    const QModelIndex cell = view->model()->index(row, qMin(column, view->model()->columnCount() - 1));
    view->scrollTo(cell);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
}

constexpr int kClub = 1; // F.C. BARCELONA

// The first weeks of a career, started as a person starts one: the menu, the
// new-career screen, a planned pre-season, the control panel.
void startThroughScreens()
{
    screen<Form1>().show();
    testing::onNextModal([](platform::Screen &) {
        Liga_Manager &s = screen<Liga_Manager>();
        audit(s, "vacia");
        drive::type(s.txtNombre, "Ana");
        drive::type(s.txtApellidos, "Ruiz");
        drive::click(s.crests[kClub - 1]);
        audit(s, "elegido");
        drive::click(s.cmdSeguir);
    });
    drive::click(screen<Form1>().Command4);
    Pretemporada &p = screen<Pretemporada>();
    QVERIFY(p.isShown());
    audit(p, "vacia");
    drive::click(p.countryButtons[1]);
    for (int i = 0; i < 2; ++i) {
        pickRow(p.DataList1, i, 0);
        drive::click(p.cmdNoJugar);
    }
    pickRow(p.DataList1, 2, 0);
    audit(p, "planificada");
    drive::click(p.cmdSeguir);
    QVERIFY(screen<Panel_Control_Manager>().isShown());
}

} // namespace

class TestAccessibleNames : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testing::setTestMode(true); }
    void init() { rnd::seed(11); }
    void cleanup() { testing::reset(); }
    void cleanupTestCase();

    void checkerCatchesFaults_data();
    void checkerCatchesFaults();
    void menuAndPages();
    void newCareerAndPanel();
    void marketScreens();
    void matchScreens();
    void stadiumAndBooks();
    void everyScreenWalked();
};

void TestAccessibleNames::cleanupTestCase()
{
    int total = 0;
    for (auto it = walk().controls.cbegin(); it != walk().controls.cend(); ++it) {
        qInfo("%-24s %3d controls", qPrintable(it.key()), it.value());
        total += it.value();
    }
    qInfo("%d screens, %d controls", int(walk().controls.size()), total);
}

void TestAccessibleNames::checkerCatchesFaults_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("fault");
    QTest::newRow("button with its text") << "text button" << false;
    QTest::newRow("button with only a picture") << "icon button" << true;
    QTest::newRow("button with only an arrow") << "arrow button" << true;
    QTest::newRow("box named by its label") << "buddy box" << false;
    QTest::newRow("box with nothing") << "bare box" << true;
    QTest::newRow("box with only its frame's title") << "framed box" << true;
    QTest::newRow("clickable picture named") << "named picture" << false;
    QTest::newRow("clickable picture unnamed") << "bare picture" << true;
    QTest::newRow("picture that only decorates") << "decor" << false;
    QTest::newRow("combo showing only its entry") << "bare combo" << true;
    QTest::newRow("combo named by its label") << "buddy combo" << false;
    QTest::newRow("grid with nothing") << "bare grid" << true;
}

// The walk's own check must catch what it is for, or a green walk proves nothing.
void TestAccessibleNames::checkerCatchesFaults()
{
    QFETCH(QString, control);
    QFETCH(bool, fault);
    QWidget form;
    QWidget *w = nullptr;
    if (control == "text button") {
        w = new QPushButton(QStringLiteral("SEGUIR"), &form);
    } else if (control == "icon button") {
        auto *b = new QPushButton(&form);
        b->setIcon(QIcon(QStringLiteral(":/menu/salir.svg")));
        w = b;
    } else if (control == "arrow button") {
        w = new QPushButton(QStringLiteral("->"), &form);
    } else if (control == "buddy box") {
        auto *label = new QLabel(QStringLiteral("Nombre:"), &form);
        w = new QLineEdit(&form);
        label->setBuddy(w);
    } else if (control.endsWith("combo")) {
        auto *combo = new QComboBox(&form);
        combo->addItem(QStringLiteral("España"));
        if (control == "buddy combo")
            (new QLabel(QStringLiteral("Nacionalidad:"), &form))->setBuddy(combo);
        w = combo;
    } else if (control == "bare box") {
        w = new QLineEdit(&form);
    } else if (control == "framed box") {
        w = new QLineEdit(new QGroupBox(QStringLiteral("Datos Personales del Jugador"), &form));
    } else if (control.endsWith("picture") || control == "decor") {
        auto *p = new platform::Picture(&form);
        p->setPicture(QStringLiteral(":/menu/salir.svg"));
        p->setClickable(control != "decor");
        if (control == "named picture")
            p->setFaceText(QStringLiteral("Salir del juego"));
        w = p;
    } else {
        w = new QListWidget(&form);
    }
    const QString kind = controlKind(w);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    const bool unnamed = !kind.isEmpty() && !saysSomething(nameOf(w));
    QCOMPARE(unnamed, fault);
    if (qobject_cast<platform::Picture *>(w) && !kind.isEmpty()) {
        // Pressed through the screen reader's action, the picture clicks.
        bool clicked = false;
        connect(static_cast<platform::Picture *>(w), &platform::Picture::clicked, this, [&] { clicked = true; });
        QVERIFY(iface->actionInterface());
        iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(clicked);
    }
}

void TestAccessibleNames::menuAndPages()
{
    GameFolder folder;
    const qsizetype before = walk().faultOrder.size();
    frmSplash &splash = screen<frmSplash>();
    splash.show();
    audit(splash, "titulo");
    splash.Timer1->fire();
    Form1 &menu = screen<Form1>();
    QVERIFY(menu.isShown());
    audit(menu, "menu");

    drive::click(menu.cmdInstrucciones);
    audit(screen<Instrucciones>(), "pagina");
    drive::click(screen<Instrucciones>().cmdVOLVER);
    testing::onNextModal([](platform::Screen &s) { audit(s, "pagina"); });
    drive::click(menu.Command1);
    testing::onNextModal([](platform::Screen &s) { audit(s, "pagina"); });
    drive::click(menu.Command3);
    testing::onNextModal([](platform::Screen &s) {
        auto &y = static_cast<Agregar_Juveniles &>(s);
        audit(y, "vacia");
        drive::type(y.txtNombre, "Iker");
        drive::type(y.txtApellidos, "Sanz");
        audit(y, "rellena");
    });
    drive::click(menu.Command2);
    QVERIFY2(walk().faultOrder.size() == before, qPrintable(faultReport(before)));
}

void TestAccessibleNames::newCareerAndPanel()
{
    GameFolder folder;
    const qsizetype before = walk().faultOrder.size();
    startThroughScreens();
    Panel_Control_Manager &panel = screen<Panel_Control_Manager>();
    panel.Timer1->fire();
    audit(panel, "semana1");
    panel.unload();
    panel.show();
    panel.Timer1->fire();
    audit(panel, "semana2");
    QVERIFY2(walk().faultOrder.size() == before, qPrintable(faultReport(before)));
}

void TestAccessibleNames::marketScreens()
{
    GameFolder folder;
    const qsizetype before = walk().faultOrder.size();
    startThroughScreens();
    Panel_Control_Manager &panel = screen<Panel_Control_Manager>();
    panel.Timer1->fire();

    // The transfer list, and the offer for a listed player.
    drive::click(panel.cmdfichar);
    Fichar_EnVenta &list = screen<Fichar_EnVenta>();
    audit(list, "lista");
    platform::DataGrid *grids[] = {list.DGPorteros, list.DGExtremos, list.DGLaterales, list.DataGrid4};
    platform::DataGrid *filled = nullptr;
    for (platform::DataGrid *g : grids)
        if (!filled && g->model()->rowCount() > 0)
            filled = g;
    QVERIFY(filled);
    pickRow(filled, 0);
    Fichar_Jugadores &offer = screen<Fichar_Jugadores>();
    QVERIFY(offer.isShown());
    QVERIFY(!offer.lblNombre->text().isEmpty());
    audit(offer, "lista");
    drive::click(offer.cmdCancelar);

    // The secretary's search, and an offer from it.
    drive::click(list.cmdSecretario);
    Secretario &sec = screen<Secretario>();
    drive::type(sec.txtApellidos, "a");
    drive::click(sec.cmdBuscar);
    audit(sec, "busqueda");
    drive::click(sec.cmdVOLVER);

    // The foreign leagues: a country, a club, a player.
    drive::click(list.cmdOfertas);
    Fichar &foreign = screen<Fichar>();
    audit(foreign, "mapa");
    drive::click(foreign.countryButtons[2]);
    pickRow(foreign.DataList1, 0, 0);
    audit(foreign, "equipo");
    pickRow(foreign.DataGrid1, 0);
    QVERIFY(offer.isShown());
    audit(offer, "extranjero");
    drive::click(offer.cmdCancelar);
    drive::click(foreign.cmdVOLVER);

    // The squad, a player's contract, the youth squad.
    drive::click(panel.cmdPlantilla);
    Plantilla &squad = screen<Plantilla>();
    audit(squad, "plantilla");
    pickRow(squad.DGPorteros, 0);
    Renovar &contract = screen<Renovar>();
    QVERIFY(contract.isShown());
    audit(contract, "contrato");
    drive::click(contract.cmdCancelar);
    drive::click(squad.cmdJuveniles);
    Juveniles &youth = screen<Juveniles>();
    drive::click(youth.Command1);
    audit(youth, "promesas");
    QVERIFY2(walk().faultOrder.size() == before, qPrintable(faultReport(before)));
}

void TestAccessibleNames::matchScreens()
{
    GameFolder folder;
    const qsizetype before = walk().faultOrder.size();
    startThroughScreens();
    Panel_Control_Manager &panel = screen<Panel_Control_Manager>();
    panel.Timer1->fire();
    QVERIFY(matchfixture::fillSquad(kClub));
    QVERIFY(matchfixture::fillRival(panel.idrival));

    drive::click(panel.Command3);
    audit(screen<Tactica>(), "tactica");
    drive::click(screen<Tactica>().cmdVOLVER);

    drive::click(panel.cmdAlineacion);
    Alinear &squad = screen<Alinear>();
    audit(squad, "convocatoria");
    testing::onNextModal([](platform::Screen &) {
        partido &p = screen<partido>();
        audit(p, "antes");
        // The row buttons name the players they pick, and follow a substitution.
        const QString bench = p.lblSu1[0]->text();
        QCOMPARE(p.lblPosicion[7]->accessibleName(), "SUPLENTE 1: " + bench);
        drive::click(p.lblPosicion[1]);
        drive::click(p.lblPosicion[7]);
        drive::click(p.cmdCambiar);
        QCOMPARE(p.lblPosicion[1]->accessibleName(), "EXTREMO IZQUIERDO: " + bench);
        drive::click(p.cmdStart);
        for (int i = 0; i < 40 && p.Timer1->isEnabled(); ++i)
            p.Timer1->fire();
        audit(p, "jugando");
        while (p.Timer1->isEnabled())
            p.Timer1->fire();
        drive::click(p.cmdStart);
        while (p.Timer1->isEnabled())
            p.Timer1->fire();
        audit(p, "final");
    });
    drive::click(squad.cmdJugar);

    testing::onNextModal([](platform::Screen &s) { audit(s, "aviso"); });
    ScreenMessages().televised();

    drive::click(panel.cmdResultados);
    audit(screen<Resultados>(), "jornada");
    drive::click(panel.cmdClasificacion);
    audit(screen<Clasificacion>(), "tabla");
    drive::click(panel.c);
    audit(screen<Calendario>(), "semanas");
    screen<Finall>().show();
    audit(screen<Finall>(), "resumen");
    QVERIFY2(walk().faultOrder.size() == before, qPrintable(faultReport(before)));
}

void TestAccessibleNames::stadiumAndBooks()
{
    GameFolder folder;
    const qsizetype before = walk().faultOrder.size();
    startThroughScreens();
    Panel_Control_Manager &panel = screen<Panel_Control_Manager>();
    panel.Timer1->fire();
    // A home week, so the match-day frame and its price buttons are shown.
    for (int week = 1; week < 5 && panel.lblEquipoLocal->text() != matchfixture::clubName(kClub); ++week) {
        panel.unload();
        panel.show();
        panel.Timer1->fire();
    }
    QCOMPARE(panel.lblEquipoLocal->text(), matchfixture::clubName(kClub));
    drive::click(panel.cmdEstadio);
    estadios &ground = screen<estadios>();
    audit(ground, "estadio");
    const std::pair<QPushButton *, const char *> tabs[] = {
        {ground.cmdRemodelar, "remodelar"}, {ground.cmdObras, "obras"}, {ground.cmdPartido, "partido"}};
    for (const auto &[tab, moment] : tabs) {
        drive::click(tab);
        audit(ground, QString::fromLatin1(moment));
    }
    drive::click(ground.cmdVOLVER);
    drive::click(panel.cmdCaja);
    audit(screen<Caja>(), "semana");
    drive::click(screen<Caja>().Command1);
    audit(screen<Caja>(), "temporada");
    QVERIFY2(walk().faultOrder.size() == before, qPrintable(faultReport(before)));
}

void TestAccessibleNames::everyScreenWalked()
{
    const QStringList screens = {"frmSplash", "Form1", "Historia", "infoHandball", "Instrucciones",
                                 "Liga_Manager", "Pretemporada", "Panel_Control_Manager", "Finall",
                                 "Alinear", "partido", "Tactica", "Tele", "Resultados", "Clasificacion",
                                 "Calendario", "Fichar", "Fichar_Jugadores", "Renovar", "Plantilla",
                                 "Fichar_EnVenta", "Secretario", "Juveniles", "Agregar_Juveniles",
                                 "estadios", "Caja"};
    QStringList missing;
    for (const QString &s : screens)
        if (!walk().controls.contains(s))
            missing << s;
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u' ')));
}

QTEST_MAIN(TestAccessibleNames)
#include "tst_accessiblenames.moc"
