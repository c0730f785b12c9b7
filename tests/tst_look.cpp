// Every screen as a player reads it, in the game's own look: no row cuts its
// text, no commentary line is cut short, the text colours the game chooses
// read well, the focus shows everywhere, and the colours the game's design
// names are still on the screen.

#include "agregar_juveniles.h"
#include "alinear.h"
#include "caja.h"
#include "calendario.h"
#include "clasificacion.h"
#include "colorlist.h"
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
#include "juveniles.h"
#include "liga_manager.h"
#include "look.h"
#include "matchfixture.h"
#include "panel_control_manager.h"
#include "panelturn.h"
#include "partido.h"
#include "plantilla.h"
#include "pretemporada.h"
#include "random.h"
#include "renovar.h"
#include "resultados.h"
#include "screenmessages.h"
#include "secretario.h"
#include "startup.h"
#include "tactica.h"
#include "tele.h"
#include "testmode.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleFactory>
#include <QSet>
#include <QTableView>

#include <functional>

using platform::screen;
namespace testing = platform::testing;

namespace {

// Id of the career's club, counted from one: the crest list is indexed from zero, so the club's
// crest is crests[kClub - 1], and the same id fills the squad before each match.
constexpr int kClub = 1; // F.C. BARCELONA

// Relative luminance from 0 (black) to 1 (white), using the sRGB weights. Green counts most: pure
// green gives 0.7152, pure blue only 0.0722.
double luminance(QRgb c)
{
    // Undoes the sRGB gamma of one 0–255 channel. Very dark values fall on the straight segment,
    // for example 10 → 0.039 → 0.0030; the rest follow the 2.4 power curve.
    const auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

// Ratio of the lighter luminance to the darker, each plus 0.05, so the order of the two colours
// does not matter. It runs from 1 (equal) to 21 (black against white: 1.05 / 0.05).
double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a), lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// Each channel is compared on its own, not as a distance, and alpha is ignored. With the default
// tolerance, (250,5,0) is near pure red because every difference is 24 or less.
bool near(QRgb a, const QColor &b, int tolerance = 24)
{
    return qAbs(qRed(a) - b.red()) <= tolerance && qAbs(qGreen(a) - b.green()) <= tolerance
        && qAbs(qBlue(a) - b.blue()) <= tolerance;
}

// Formats a pixel as "(r,g,b)" for the fault messages.
QString rgb(QRgb c) { return QStringLiteral("(%1,%2,%3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c)); }

// The colours the game's design names, text or background: wherever one of
// them is a side of a text, that text keeps it even where it reads poorly.
const QList<QColor> &designColours()
{
    // Built once on first use and handed out by reference. Matching against it in isDesignColour
    // uses a tolerance of 6, far tighter than near's default.
    static const QList<QColor> colours = {
        // the menu, the panel and its bands
        {0, 102, 0}, {128, 128, 255}, {0, 128, 0}, {128, 0, 0}, {255, 255, 0}, {255, 0, 0},
        // the match: grey rows, red picks, white-on-black headings, commentary
        {192, 192, 192}, {0, 0, 0}, {0, 0, 255}, {0, 255, 0},
        // results: the user's row
        {192, 192, 0},
        // league table, calendar, cash book
        {64, 64, 64}, {192, 192, 255}, {128, 255, 128}, {192, 0, 0}, {255, 128, 128}, {0, 192, 0},
        {255, 128, 0}, {0, 0, 192}, {0, 0, 64}, {128, 128, 0}, {0, 0, 128},
        // the works table
        {0, 255, 255}, {192, 64, 0}};
    return colours;
}

// True when the pixel lies within 6 per channel of any listed colour. checkContrast excuses a text
// when either its ink or its ground passes this test.
bool isDesignColour(QRgb c)
{
    for (const QColor &d : designColours())
        if (near(c, d, 6))
            return true;
    return false;
}

// The text of a control that shows one, and a way to take it away for a moment.
struct ShownText {
    QString text;
    std::function<void(const QString &)> set;
};

// Casts are tried in a fixed order: label, button, line edit, group box. Labels, buttons and line
// edits holding only whitespace are skipped, but a group box is skipped only when its title is
// empty. Any other widget gives nullopt and is not measured.
std::optional<ShownText> shownText(QWidget *w)
{
    if (auto *l = qobject_cast<QLabel *>(w); l && !l->text().trimmed().isEmpty())
        return ShownText{l->text(), [l](const QString &t) { l->setText(t); }};
    if (auto *b = qobject_cast<QAbstractButton *>(w); b && !b->text().trimmed().isEmpty())
        return ShownText{b->text(), [b](const QString &t) { b->setText(t); }};
    if (auto *e = qobject_cast<QLineEdit *>(w); e && !e->text().trimmed().isEmpty()) {
        return ShownText{e->text(), [e](const QString &t) {
                             // Blocks the edit's signals while the text is swapped, so blanking
                             // and restoring it cannot trigger the game's text-changed handlers.
                             const QSignalBlocker quiet(e);
                             e->setText(t);
                         }};
    }
    if (auto *g = qobject_cast<QGroupBox *>(w); g && !g->title().isEmpty())
        return ShownText{g->title(), [g](const QString &t) { g->setTitle(t); }};
    return std::nullopt;
}

// What was found on the screens walked so far.
struct Findings {
    QStringList faults;
    // The entries take the form ClassName_moment, and everyScreenReadsWhole compares them in order
    // against its row's list.
    QStringList looked; // the screens measured, each with its moment
    // Every fault text recorded so far, used by fault() to drop repeats.
    QSet<QString> seen;
    // Counts of rows and texts actually measured. texts lets a test tell that something was looked
    // at, rather than passing on an empty walk.
    int rows = 0;
    int texts = 0;
};

// A function-local static, so every helper and test in the file shares one Findings.
Findings &found()
{
    static Findings f;
    return f;
}

// A fault with the same text as an earlier one is recorded only once, so a repeated row or a
// screen checked twice adds no duplicates. Faults keep the order they were first seen in.
void fault(const QString &text)
{
    if (!found().seen.contains(text)) {
        found().seen.insert(text);
        found().faults << text;
    }
}

// Builds a location such as window class, widget class, the accessible name in quotes if there is
// one, and the top-left corner relative to the window.
QString where(QWidget *w)
{
    QString out = QString::fromLatin1(w->window()->metaObject()->className()) + u' '
        + QString::fromLatin1(w->metaObject()->className());
    if (!w->accessibleName().isEmpty())
        out += QStringLiteral(" \"%1\"").arg(w->accessibleName());
    const QPoint at = w->mapTo(w->window(), QPoint(0, 0));
    return out + QStringLiteral(" at %1,%2").arg(at.x()).arg(at.y());
}

// Every row of every list and grid is at least a line of its font high.
void checkRows(QWidget *form)
{
    // Views that live in another top-level window are left to the check of that window.
    for (QAbstractItemView *view : form->findChildren<QAbstractItemView *>()) {
        // A grid's headers are views too, but show no rows of their own.
        if (!view->model() || view->window() != form || qobject_cast<QHeaderView *>(view))
            continue;
        // Only column 0 of each row is measured. Its font is the item's own FontRole font when the
        // model gives one, otherwise the view's font.
        for (int r = 0; r < view->model()->rowCount(); ++r) {
            const QModelIndex index = view->model()->index(r, 0);
            const QVariant own = index.data(Qt::FontRole);
            const QFontMetrics metrics(own.isValid() ? own.value<QFont>() : view->font());
            int height = view->visualRect(index).height();
            // For a table, the header's height for the row replaces the height of the cell's
            // visual rectangle.
            if (auto *table = qobject_cast<QTableView *>(view))
                height = table->rowHeight(r);
            ++found().rows;
            // For example, a 14 px row under a font whose line spacing is 16 is reported.
            if (height < metrics.lineSpacing())
                fault(QStringLiteral("%1: row %2 is %3 px high, its font needs %4")
                          .arg(where(view))
                          .arg(r)
                          .arg(height)
                          .arg(metrics.lineSpacing()));
        }
    }
}

// The contrast of each text the screen shows against what lies under it,
// measured on the screen itself: the pixels the text changes, with and
// without it.
void checkContrast(QWidget *form)
{
    for (QWidget *w : form->findChildren<QWidget *>()) {
        // Hidden controls, and controls shown in a window of their own, are skipped.
        if (!w->isVisibleTo(form) || w->window() != form)
            continue;
        auto shown = shownText(w);
        if (!shown)
            continue;
        const QRect area(w->mapTo(form, QPoint(0, 0)), w->size());
        const QImage with = form->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
        // Both grabs render the form at the moment they are called, so the blank text is what the
        // second shot sees.
        shown->set(QString());
        const QImage without = form->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
        shown->set(shown->text);
        double best = 0;
        // Records the pixel pair behind the best ratio: ink from the shot with text, ground from
        // the shot without.
        QRgb ink = 0, ground = 0;
        for (int y = 0; y < with.height(); ++y)
            for (int x = 0; x < with.width(); ++x) {
                const QRgb a = with.pixel(x, y), b = without.pixel(x, y);
                if (a != b && contrast(a, b) > best) {
                    best = contrast(a, b);
                    ink = a;
                    ground = b;
                }
            }
        // No pixel changed, so this text is neither counted nor judged.
        if (best == 0)
            continue; // drawn outside its own area, or hidden under another control
        ++found().texts;
        // Below 4.5:1 is a fault. For example, grey 170 on white has luminance about 0.40 against
        // 1.0, giving 1.05 / 0.45 ≈ 2.3, which fails. A design colour on either side excuses the
        // text.
        if (best < 4.5 && !isDesignColour(ink) && !isDesignColour(ground))
            fault(QStringLiteral("%1 \"%2\": %3 on %4 reads at %5:1")
                      .arg(where(w), shown->text.left(30), rgb(ink), rgb(ground))
                      .arg(best, 0, 'f', 2));
    }
}

// QVERIFY here only ends this helper, not the test that calls it, so callers check
// QTest::currentTestFailed() before comparing their results. The order is: rows, then contrast,
// then the entry in looked, then the snapshot.
void check(platform::Screen &s, const QString &moment)
{
    QVERIFY(s.isLoaded());
    QWidget *form = s.window();
    checkRows(form);
    checkContrast(form);
    // The name is the screen's class joined to the moment with an underscore, for example
    // "Pretemporada_planificada".
    const QString name = QString::fromLatin1(s.metaObject()->className()) + u'_' + moment;
    found().looked << name;
    drive::snapshot(form, name);
}

// Clicks the centre of a cell as a player would. The column is clamped to the model's last one:
// asking for column 1 of a one-column model clicks column 0.
void pickRow(QAbstractItemView *view, int row, int column = 1)
{
    QVERIFY(view->model() && view->model()->rowCount() > row);
    const QModelIndex cell = view->model()->index(row, qMin(column, view->model()->columnCount() - 1));
    // Scrolls first, so the centre of the cell lies inside the viewport the click is sent to.
    view->scrollTo(cell);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
}

// Starts a new career the way a player does, from the menu to the first week's panel. With look
// set, it also checks the club choice empty and filled in, and the planned pre-season.
void startThroughScreens(bool look = false)
{
    screen<Form1>().show();
    // Set up before the click below, because that click opens the club choice as a modal window
    // and does not return until it closes. The handler runs inside that modal.
    testing::onNextModal([look](platform::Screen &) {
        Liga_Manager &s = screen<Liga_Manager>();
        if (look)
            check(s, "vacia");
        drive::type(s.txtNombre, "Ana");
        drive::type(s.txtApellidos, "Ruiz");
        drive::click(s.crests[kClub - 1]);
        if (look)
            check(s, "elegido");
        drive::click(s.cmdSeguir);
    });
    drive::click(screen<Form1>().Command4);
    Pretemporada &p = screen<Pretemporada>();
    QVERIFY(p.isShown());
    // Picks the pre-season country with index 1. The first two rows are marked as not played, then
    // row 2 is left selected before continuing.
    drive::click(p.countryButtons[1]);
    for (int i = 0; i < 2; ++i) {
        pickRow(p.DataList1, i, 0);
        drive::click(p.cmdNoJugar);
    }
    pickRow(p.DataList1, 2, 0);
    if (look)
        check(p, "planificada");
    drive::click(p.cmdSeguir);
    QVERIFY(screen<Panel_Control_Manager>().isShown());
    // The first week is played before returning, so every caller starts from the panel after that
    // week's turn.
    weeklyTurn(screen<Panel_Control_Manager>());
}

// A match played to its final whistle on the screen `script` then looks at;
// a match screen that never opens fails the test, so nothing passes unlooked.
void playMatch(const std::function<void(partido &)> &script)
{
    // Set only by the modal handler, so the final QVERIFY2 fails if the button below never opened
    // the match.
    bool opened = false;
    Panel_Control_Manager &panel = screen<Panel_Control_Manager>();
    // Both squads are filled before the line-up opens, so the match has players on each side.
    QVERIFY(matchfixture::fillSquad(kClub));
    QVERIFY(matchfixture::fillRival(panel.idrival));
    drive::click(panel.cmdAlineacion);
    testing::onNextModal([script, &opened](platform::Screen &) {
        opened = true;
        partido &p = screen<partido>();
        // Each half is started with cmdStart, then the timer is fired by hand until it turns
        // itself off, so the match runs without waiting for real time.
        drive::click(p.cmdStart);
        while (p.Timer1->isEnabled())
            p.Timer1->fire();
        drive::click(p.cmdStart);
        while (p.Timer1->isEnabled())
            p.Timer1->fire();
        QVERIFY(p.matchOver());
        script(p);
    });
    drive::click(screen<Alinear>().cmdJugar);
    QVERIFY2(opened, "the match screen never opened");
}

// Grabs the area from the top-level window rather than from the widget, so anything drawn over the
// control by its neighbours is in the picture too.
QImage shot(QWidget *w)
{
    return w->window()->grab(QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size())).toImage().convertToFormat(
        QImage::Format_RGB32);
}

// With the default tolerance of 0 only exact pixels count, so an anti-aliased tint of a colour
// does not count as the colour.
int countNear(const QImage &image, const QColor &colour, int tolerance = 0)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += near(image.pixel(x, y), colour, tolerance) ? 1 : 0;
    return n;
}

// Takes the last section in visual order, which may differ from the last logical one, and requires
// its right edge to equal the viewport width to the pixel. For example, position 400 plus size 120
// fills a 520 px viewport.
bool lastColumnFills(QTableView *grid)
{
    QHeaderView *h = grid->horizontalHeader();
    const int last = h->logicalIndex(h->count() - 1);
    return h->sectionViewportPosition(last) + h->sectionSize(last) == grid->viewport()->width();
}

// The walks through the game's screens, each in a career of its own.
enum class Walk { Menu, Career, Market, Match, Stadium };

// The controls that carry the design's colours.
enum class Colours { Works, Squad, Rows, Commentary, Options };

// The kinds of control the focus ring is drawn around.
enum class Ring {
    Button,
    Grid,
    Combo,
    EditableCombo,
    TextBox,
    PanelPicture,
    Flag,
    MenuPicture,
    ExitPicture,
    Crest,
    RowTitle,
};

} // namespace

// Lets QTest keep the three enums as columns of test data.
Q_DECLARE_METATYPE(Walk)
Q_DECLARE_METATYPE(Colours)
Q_DECLARE_METATYPE(Ring)

class TestLook : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Runs once, before any row, so every screen is built in the application's configured look
        // and in test mode.
        testmode::on();
        app::configureApplication();
    }
    void init()
    {
        // Every row starts from the same random seed, so its careers and matches come out the same
        // each run, and so do the screens looked at.
        rnd::seed(11);
        found() = Findings();
    }
    // Clears whatever testing state the row left behind, modal handlers included, before the next
    // row.
    void cleanup() { testing::reset(); }

    void contrastMeasureCatchesFaults_data();
    void contrastMeasureCatchesFaults();
    void everyScreenReadsWhole_data();
    void everyScreenReadsWhole();
    void commentaryLinesWrapWhole();
    void designColoursStay_data();
    void designColoursStay();
    void focusRingShows_data();
    void focusRingShows();
    void squadGridKeepsFillingAfterAdding();
    void buttonPlatesKeepTheirState();
};

void TestLook::contrastMeasureCatchesFaults_data()
{
    QTest::addColumn<QColor>("ink");
    QTest::addColumn<QColor>("ground");
    QTest::addColumn<bool>("fault");
    // Dark text on the page should pass; the two rows after it must be reported, which shows the
    // measure can fail at all.
    QTest::newRow("dark on the page") << platform::look::text() << platform::look::window() << false;
    QTest::newRow("light grey on white") << QColor(170, 170, 170) << QColor(Qt::white) << true;
    QTest::newRow("mid blue on the page") << QColor(90, 120, 200) << platform::look::window() << true;
    // A contrast of about 2.2:1 (luminance 0.213 against 0.527) that passes only because both
    // colours are on the design's list.
    QTest::newRow("design red on design grey") << QColor(255, 0, 0) << QColor(192, 192, 192) << false;
}

// The measure must see a text that reads poorly, or a clean walk proves nothing.
void TestLook::contrastMeasureCatchesFaults()
{
    QFETCH(QColor, ink);
    QFETCH(QColor, ground);
    QFETCH(bool, fault);
    // A bare form with a single label on it. The label paints its own Window colour, so the ground
    // under the text is the row's colour.
    QWidget form;
    form.resize(300, 80);
    auto *label = new QLabel(QStringLiteral("Jugadores de LEÓN"), &form);
    label->setGeometry(10, 10, 280, 40);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, ink);
    pal.setColor(QPalette::Window, ground);
    label->setPalette(pal);
    label->setAutoFillBackground(true);
    form.show();
    checkContrast(&form);
    // Exactly one text is measured, because the form itself shows none.
    QCOMPARE(found().texts, 1);
    QCOMPARE(!found().faults.isEmpty(), fault);
}

void TestLook::everyScreenReadsWhole_data()
{
    QTest::addColumn<Walk>("walk");
    // Each entry is the class name and the moment as check() records them, in the order they are
    // checked.
    QTest::addColumn<QStringList>("screens"); // each with the moment it is looked at
    QTest::newRow("menu and pages") << Walk::Menu
                                    << QStringList{"frmSplash_titulo", "Form1_menu", "Agregar_Juveniles_vacia",
                                                   "Agregar_Juveniles_rellena"};
    QTest::newRow("career") << Walk::Career
                            << QStringList{"Liga_Manager_vacia", "Liga_Manager_elegido", "Pretemporada_planificada",
                                           "Panel_Control_Manager_semana1", "Finall_resumen"};
    QTest::newRow("market") << Walk::Market
                            << QStringList{"Fichar_EnVenta_lista", "Fichar_Jugadores_oferta", "Secretario_busqueda",
                                           "Fichar_equipo",        "Plantilla_plantilla",     "Renovar_contrato",
                                           "Juveniles_promesas"};
    QTest::newRow("match day") << Walk::Match
                               << QStringList{"Tactica_tactica", "Alinear_convocatoria", "partido_antes",
                                              "partido_final",   "Tele_aviso",           "Resultados_jornada",
                                              "Clasificacion_tabla", "Calendario_semanas"};
    QTest::newRow("stadium and books") << Walk::Stadium
                                       << QStringList{"estadios_obras", "estadios_remodelar", "estadios_partido",
                                                      "Caja_semana", "Caja_temporada"};
}

void TestLook::everyScreenReadsWhole()
{
    QFETCH(Walk, walk);
    QFETCH(QStringList, screens);
    // The folder object stays alive until the row ends, which covers the whole walk.
    GameFolder folder;
    // The walk sits in a lambda, so a QVERIFY or QFAIL inside it leaves only the lambda; the test
    // then stops at the currentTestFailed() check.
    const auto lookAt = [&] {
        switch (walk) {
        case Walk::Menu: {
            screen<frmSplash>().show();
            check(screen<frmSplash>(), "titulo");
            // Fires the splash screen's timer directly rather than waiting for it, then checks the
            // main menu.
            screen<frmSplash>().Timer1->fire();
            Form1 &menu = screen<Form1>();
            check(menu, "menu");
            // Registered before Command2 is clicked, since the add-youth screen is modal. The
            // accented names put non-ASCII letters on the filled-in moment.
            testing::onNextModal([](platform::Screen &s) {
                auto &y = static_cast<Agregar_Juveniles &>(s);
                check(y, "vacia");
                drive::type(y.txtNombre, "Íñigo");
                drive::type(y.txtApellidos, "Núñez");
                check(y, "rellena");
            });
            drive::click(menu.Command2);
            return;
        }
        case Walk::Career:
            // Checks the three career moments inside startThroughScreens, then the panel once the
            // first week has been played.
            startThroughScreens(true);
            check(screen<Panel_Control_Manager>(), "semana1");
            // The end-of-career summary is shown directly rather than reached by playing on.
            screen<Finall>().show();
            check(screen<Finall>(), "resumen");
            return;
        case Walk::Market: {
            startThroughScreens();
            Panel_Control_Manager &panel = screen<Panel_Control_Manager>();
            drive::click(panel.cmdfichar);
            Fichar_EnVenta &list = screen<Fichar_EnVenta>();
            check(list, "lista");
            // The first goalkeeper row leads to the offer screen checked next; cancelling it
            // returns to the list.
            pickRow(list.DGPorteros, 0);
            check(screen<Fichar_Jugadores>(), "oferta");
            drive::click(screen<Fichar_Jugadores>().cmdCancelar);
            drive::click(list.cmdSecretario);
            Secretario &sec = screen<Secretario>();
            // Searching by a one-letter surname lets the search screen be checked with its search
            // run.
            drive::type(sec.txtApellidos, "a");
            drive::click(sec.cmdBuscar);
            check(sec, "busqueda");
            drive::click(sec.cmdVOLVER);
            drive::click(list.cmdOfertas);
            Fichar &foreign = screen<Fichar>();
            // The country button with index 2, then that country's first team, fill the
            // foreign-signing screen before it is checked.
            drive::click(foreign.countryButtons[2]);
            pickRow(foreign.DataList1, 0, 0);
            check(foreign, "equipo");
            drive::click(foreign.cmdVOLVER);
            drive::click(panel.cmdPlantilla);
            Plantilla &squad = screen<Plantilla>();
            check(squad, "plantilla");
            pickRow(squad.DGPorteros, 0);
            check(screen<Renovar>(), "contrato");
            drive::click(screen<Renovar>().cmdCancelar);
            drive::click(squad.cmdJuveniles);
            drive::click(screen<Juveniles>().Command1);
            check(screen<Juveniles>(), "promesas");
            return;
        }
        case Walk::Match: {
            startThroughScreens();
            Panel_Control_Manager &panel = screen<Panel_Control_Manager>();
            // Both squads are filled before tactics and line-up, as in playMatch. Here the match
            // handler also checks the screen before kick-off.
            QVERIFY(matchfixture::fillSquad(kClub));
            QVERIFY(matchfixture::fillRival(panel.idrival));
            drive::click(panel.Command3);
            check(screen<Tactica>(), "tactica");
            drive::click(screen<Tactica>().cmdVOLVER);
            drive::click(panel.cmdAlineacion);
            check(screen<Alinear>(), "convocatoria");
            testing::onNextModal([](platform::Screen &) {
                partido &p = screen<partido>();
                check(p, "antes");
                drive::click(p.cmdStart);
                while (p.Timer1->isEnabled())
                    p.Timer1->fire();
                drive::click(p.cmdStart);
                while (p.Timer1->isEnabled())
                    p.Timer1->fire();
                check(p, "final");
            });
            drive::click(screen<Alinear>().cmdJugar);
            // The handler is set before televised() is called, because that call shows its notice
            // as a modal.
            testing::onNextModal([](platform::Screen &s) { check(s, "aviso"); });
            ScreenMessages().televised();
            drive::click(panel.cmdResultados);
            check(screen<Resultados>(), "jornada");
            drive::click(panel.cmdClasificacion);
            check(screen<Clasificacion>(), "tabla");
            drive::click(panel.c);
            check(screen<Calendario>(), "semanas");
            return;
        }
        case Walk::Stadium: {
            startThroughScreens();
            Panel_Control_Manager &panel = screen<Panel_Control_Manager>();
            // Two rows are put into selects before the stadium screen opens, so it has them to
            // show.
            EXEC_OK("insert into selects values('x', 1,0,0,0,0,'gradas 2000 5000000 17','x')");
            EXEC_OK("insert into selects values('x', 1,0,0,0,0,'tienda 0 90000 7','x')");
            drive::click(panel.cmdEstadio);
            estadios &ground = screen<estadios>();
            check(ground, "obras");
            drive::click(ground.cmdRemodelar);
            check(ground, "remodelar");
            drive::click(ground.cmdPartido);
            check(ground, "partido");
            drive::click(ground.cmdVOLVER);
            drive::click(panel.cmdCaja);
            check(screen<Caja>(), "semana");
            drive::click(screen<Caja>().Command1);
            check(screen<Caja>(), "temporada");
            return;
        }
        }
        // Reached only when walk matches no case, which ends the row as failed.
        QFAIL("a row that walks through no screen");
    };
    lookAt();
    if (QTest::currentTestFailed())
        return;
    // Every screen of the row was measured, modal ones included.
    QCOMPARE(found().looked, screens);
    QVERIFY2(found().faults.isEmpty(), qPrintable(u'\n' + found().faults.join(u'\n')));
    // A walk that measured no text at all cannot pass just for having found no faults.
    QVERIFY(found().texts > 0);
}

// Each line of the commentary is shown whole: as wide as the list at most,
// and as high as its words need once wrapped to that width.
void TestLook::commentaryLinesWrapWhole()
{
    GameFolder folder;
    startThroughScreens();
    playMatch([](partido &p) {
        platform::ColorList *list = p.list2;
        const int width = list->viewport()->width();
        const QFontMetrics metrics(list->font());
        int longLines = 0;
        for (int i = 0; i < list->count(); ++i) {
            const QString text = list->lineText(i);
            const QRect shown = list->visualItemRect(list->item(i));
            QVERIFY2(shown.left() >= 0 && shown.right() < width, qPrintable(text));
            // 8 px of the item's width are set aside before wrapping, and the 10000 px height
            // leaves the wrap room to grow. For example, a line that wraps to three 16 px lines
            // needs 48 px.
            const QRect needed = metrics.boundingRect(QRect(0, 0, shown.width() - 8, 10000), Qt::TextWordWrap, text);
            QVERIFY2(needed.height() <= shown.height(),
                     qPrintable(QStringLiteral("%1: needs %2 px, has %3").arg(text).arg(needed.height()).arg(shown.height())));
            // Counts lines wider than the list before wrapping, to show the match produced lines
            // that needed it.
            longLines += metrics.horizontalAdvance(text) > width ? 1 : 0;
        }
        // The match had lines longer than the list is wide, or this proved nothing.
        QVERIFY(longLines > 0);
    });
}

void TestLook::designColoursStay_data()
{
    QTest::addColumn<Colours>("what");
    // Must equal the number of expect() calls made on the row's branch; a branch that returns
    // early fails the final QCOMPARE.
    QTest::addColumn<int>("colours"); // how many the row looks for on its controls
    QTest::newRow("works table") << Colours::Works << 5;
    QTest::newRow("squad list red") << Colours::Squad << 1;
    QTest::newRow("match rows and headings") << Colours::Rows << 2;
    QTest::newRow("commentary") << Colours::Commentary << 3;
    QTest::newRow("stadium option buttons") << Colours::Options << 1;
}

// The look restyles nothing the design colours: each colour is found in the
// pixels of the control that carries it.
void TestLook::designColoursStay()
{
    QFETCH(Colours, what);
    QFETCH(int, colours);
    GameFolder folder;
    startThroughScreens();
    Panel_Control_Manager &panel = screen<Panel_Control_Manager>();
    int looked = 0;
    // looked is captured by reference, so calls made inside playMatch's handler still add to the
    // count checked at the end.
    const auto expect = [&looked](QWidget *w, const QColor &colour, const char *name) {
        ++looked;
        QVERIFY2(countNear(shot(w), colour) > 0, qPrintable(QStringLiteral("%1 not found on %2").arg(name, where(w))));
    };
    const auto look = [&] {
        switch (what) {
        case Colours::Works:
        case Colours::Options: {
            // One row in selects before the stadium opens, so the works table and its options have
            // something to show.
            EXEC_OK("insert into selects values('x', 1,0,0,0,0,'gradas 2000 5000000 17','x')");
            drive::click(panel.cmdEstadio);
            estadios &s = screen<estadios>();
            if (what == Colours::Works) {
                expect(s.lblAsientos, QColor(255, 0, 0), "red cell");
                expect(s.lblAsientos, QColor(128, 0, 0), "dark red text");
                expect(s.gpagar, QColor(0, 255, 255), "cyan cell");
                expect(s.gpagar, QColor(0, 0, 192), "blue cost text");
                expect(s.gsemanas, QColor(192, 64, 0), "dark orange cell");
            } else {
                // The option buttons are checked on the remodelling view, which cmdRemodelar
                // opens.
                drive::click(s.cmdRemodelar);
                expect(s.Option1, QColor(128, 128, 255), "option back colour");
                QCOMPARE(s.Option1->font().family(), QStringLiteral("Verdana"));
            }
            return;
        }
        case Colours::Squad:
            QVERIFY(matchfixture::fillSquad(kClub));
            drive::click(panel.cmdAlineacion);
            expect(screen<Alinear>().list1, QColor(255, 0, 0), "red squad text");
            return;
        case Colours::Rows:
        case Colours::Commentary:
            // The handler runs before playMatch returns, so the copy of expect it holds still
            // refers to this test's live counter.
            playMatch([this, what, expect](partido &p) {
                if (what == Colours::Rows) {
                    expect(p.lblPo[0], QColor(192, 192, 192), "grey row");
                    // Clicking the first row's title turns its row from grey to the red of a pick.
                    drive::click(p.lblPosicion[0]);
                    expect(p.lblPo[0], QColor(255, 0, 0), "red pick");
                    // A fixed strip of the match window where the headings lie; it must hold both
                    // black and white pixels.
                    const QImage heading = shot(p.window()).copy(10, 126, 584, 22);
                    QVERIFY(countNear(heading, Qt::black) > 0);
                    QVERIFY(countNear(heading, Qt::white) > 0);
                } else {
                    expect(p.list2, QColor(255, 0, 0), "red commentary");
                    expect(p.list2, QColor(0, 0, 255), "blue commentary");
                    expect(p.list2, QColor(0, 255, 0), "green commentary");
                    QCOMPARE(p.list2->lineColor(0), QColor(0, 255, 0)); // the final whistle, on top
                }
            });
            return;
        }
        QFAIL("a row that looks for no colour");
    };
    look();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(looked, colours);
}

void TestLook::focusRingShows_data()
{
    QTest::addColumn<Ring>("control");
    QTest::newRow("plain button") << Ring::Button;
    QTest::newRow("grid") << Ring::Grid;
    QTest::newRow("combo") << Ring::Combo;
    QTest::newRow("editable combo") << Ring::EditableCombo;
    QTest::newRow("text box") << Ring::TextBox;
    QTest::newRow("picture button on the panel") << Ring::PanelPicture;
    QTest::newRow("flag button on the map") << Ring::Flag;
    QTest::newRow("menu picture button on dark green") << Ring::MenuPicture;
    QTest::newRow("exit picture on the menu") << Ring::ExitPicture;
    QTest::newRow("club crest on the club choice") << Ring::Crest;
    QTest::newRow("match row title") << Ring::RowTitle;
}

// With the focus, a control gains a ring that stands out at 3:1 or more from
// what was there before, all the way round, and over the control's own edge:
// a ring beneath the control would leave only the half outside it, and none
// where a neighbour covers that half.
void TestLook::focusRingShows()
{
    QFETCH(Ring, control);
    GameFolder folder;
    QWidget *target = nullptr;
    bool measured = false;
    const auto measure = [&target, &measured] {
        QVERIFY(target);
        QWidget *form = target->window();
        // The window is made active and given the focus first, so Tab presses start from its
        // beginning and the focus ring is drawn.
        QApplication::setActiveWindow(form);
        form->setFocus(Qt::OtherFocusReason);
        // With a FocusMargin of 3, m is 4, and the grabbed area reaches 4 px beyond each side of
        // the control.
        const int m = platform::look::FocusMargin + 1;
        const QRect around = QRect(target->mapTo(form, QPoint(0, 0)), target->size()).adjusted(-m, -m, m, m);
        const QImage before = form->grab(around).toImage().convertToFormat(QImage::Format_RGB32);
        // Reached as a player reaches it: by Tab from the screen's start.
        for (int presses = 0; presses < 100 && QApplication::focusWidget() != target; ++presses)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form, Qt::Key_Tab);
        QVERIFY2(QApplication::focusWidget() == target, "Tab never reaches it");
        const QImage after = form->grab(around).toImage().convertToFormat(QImage::Format_RGB32);
        drive::snapshot(form, QStringLiteral("foco_") + QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_'));
        // The strongest change along a line across one side, `from` pixels in
        // from the outside and `depth` pixels deep.
        const auto strongest = [&](int x, int y, int dx, int dy, int from, int depth) {
            double best = 0;
            for (int k = from; k < from + depth; ++k) {
                const QPoint p(x + k * dx, y + k * dy);
                if (before.rect().contains(p))
                    best = qMax(best, contrast(before.pixel(p), after.pixel(p)));
            }
            return best;
        };
        const int w = around.width(), h = around.height();
        // Across each side, every few pixels: some pixel of the ring's band,
        // and some pixel of the control's own two outermost lines.
        for (const auto &[band, from, depth] : {std::tuple{"ring", 0, 2 * m + 1}, std::tuple{"control's edge", m, 2}}) {
            // Starting 2m in from each corner and stepping by 4 keeps the probes off the rounded
            // or clipped corners.
            for (int x = 2 * m; x < w - 2 * m; x += 4) {
                QVERIFY2(strongest(x, 0, 0, 1, from, depth) >= 3, qPrintable(QStringLiteral("%1: top at %2").arg(band).arg(x)));
                QVERIFY2(strongest(x, h - 1, 0, -1, from, depth) >= 3,
                         qPrintable(QStringLiteral("%1: bottom at %2").arg(band).arg(x)));
            }
            for (int y = 2 * m; y < h - 2 * m; y += 4) {
                QVERIFY2(strongest(0, y, 1, 0, from, depth) >= 3, qPrintable(QStringLiteral("%1: left at %2").arg(band).arg(y)));
                QVERIFY2(strongest(w - 1, y, -1, 0, from, depth) >= 3,
                         qPrintable(QStringLiteral("%1: right at %2").arg(band).arg(y)));
            }
        }
        // Reached only if every QVERIFY above passed, since a failure leaves the lambda.
        measured = true;
    };
    // A new career's panel, where the rest are reached from.
    const auto newCareerPanel = []() -> Panel_Control_Manager & {
        startThroughScreens();
        return screen<Panel_Control_Manager>();
    };
    const auto reach = [&] {
        switch (control) {
        case Ring::MenuPicture:
        case Ring::ExitPicture:
            screen<Form1>().show();
            // The cast gives both branches of the conditional the common type QWidget *; the same
            // holds at the other two conditionals below.
            target = control == Ring::MenuPicture ? static_cast<QWidget *>(screen<Form1>().Command4)
                                                  : screen<Form1>().Image3;
            measure();
            return;
        case Ring::EditableCombo:
        case Ring::TextBox:
            screen<Form1>().show();
            // The target is inside a modal, so it is chosen and measured from the handler before
            // the click that opens the modal returns.
            testing::onNextModal([&](platform::Screen &s) {
                auto &y = static_cast<Agregar_Juveniles &>(s);
                target = control == Ring::TextBox ? static_cast<QWidget *>(y.txtNombre) : y.list1;
                measure();
            });
            drive::click(screen<Form1>().Command2);
            return;
        case Ring::Crest:
            screen<Form1>().show();
            testing::onNextModal([&](platform::Screen &) {
                target = screen<Liga_Manager>().crests[kClub - 1];
                measure();
            });
            drive::click(screen<Form1>().Command4);
            return;
        case Ring::PanelPicture:
            target = newCareerPanel().cmdfichar;
            measure();
            return;
        case Ring::Flag:
            drive::click(newCareerPanel().cmdfichar);
            drive::click(screen<Fichar_EnVenta>().cmdOfertas);
            target = screen<Fichar>().countryButtons[2];
            measure();
            return;
        case Ring::Combo:
            drive::click(newCareerPanel().Command3);
            target = screen<Tactica>().Combo1;
            measure();
            return;
        case Ring::RowTitle:
            newCareerPanel();
            playMatch([&](partido &p) {
                target = p.lblPosicion[3];
                measure();
            });
            return;
        case Ring::Grid:
        case Ring::Button: {
            Panel_Control_Manager &panel = newCareerPanel();
            QVERIFY(matchfixture::fillSquad(kClub));
            drive::click(panel.cmdAlineacion);
            target = control == Ring::Grid ? static_cast<QWidget *>(screen<Alinear>().DataGrid1)
                                           : screen<Alinear>().cmdAñadir;
            measure();
            return;
        }
        }
        QFAIL("a row that reaches no control");
    };
    reach();
    // measured is checked only when nothing failed before it, so a missed control is reported
    // instead of a vague earlier failure.
    if (!QTest::currentTestFailed())
        QVERIFY2(measured, "the control was never measured");
}

// Adding players changes the grid's rows and widths; its last column still
// reaches its right edge.
void TestLook::squadGridKeepsFillingAfterAdding()
{
    GameFolder folder;
    startThroughScreens();
    drive::click(screen<Panel_Control_Manager>().cmdAlineacion);
    Alinear &a = screen<Alinear>();
    QVERIFY(lastColumnFills(a.DataGrid1));
    QList<int> ids;
    // Player ids are read from column 0 before any adding, so later picks do not depend on how the
    // grid reorders its rows.
    for (int r = 0; r < a.DataGrid1->model()->rowCount(); ++r)
        ids << a.DataGrid1->model()->index(r, 0).data().toInt();
    QVERIFY(ids.size() >= 14);
    for (int slot = 0; slot < 14; ++slot) {
        // Each slot takes the next id, picked through column 2 of the grid, pressed into list slot
        // `slot` and added.
        drive::pickById(a.DataGrid1, ids.at(slot), 2);
        drive::pressRow(a.list1, slot);
        drive::click(a.cmdAñadir);
        // Events are processed so the grid's new layout is in place before it is measured.
        QApplication::processEvents(); // the grid lays itself out again
        QVERIFY2(lastColumnFills(a.DataGrid1), qPrintable(QStringLiteral("after slot %1").arg(slot)));
    }
    // Only team rows with a non-zero player id count, so empty slots are not counted.
    QCOMPARE(db::count("select * from miequipo where idjugador<>0").value(), 14);
    drive::snapshot(a.window(), QStringLiteral("Alinear_llena"));
}

// A window loaded afresh draws its buttons from the plates an earlier window
// of the same colours left, each in its own state: an enabled button after a
// disabled one, and the other way round, looks as the style alone draws it.
void TestLook::buttonPlatesKeepTheirState()
{
    std::unique_ptr<QStyle> plain(QStyleFactory::create(QStringLiteral("Fusion")));
    // Each call builds a new, unshown window; grab() renders it anyway, and the window is
    // destroyed when the call returns.
    const auto drawn = [&plain](bool enabled, bool byTheLook) {
        QWidget window;
        QPalette pal = window.palette();
        pal.setColor(QPalette::Window, QColor(40, 150, 90));
        pal.setColor(QPalette::Button, QColor(90, 90, 200));
        pal.setColor(QPalette::Disabled, QPalette::Button, QColor(200, 60, 60));
        window.setPalette(pal);
        window.setAutoFillBackground(true);
        window.resize(150, 80);
        auto *button = new QPushButton(QStringLiteral("SEGUIR"), &window);
        button->setGeometry(12, 12, 120, 52);
        button->setEnabled(enabled);
        if (!byTheLook)
            button->setStyle(plain.get());
        return window.grab().toImage();
    };
    // Alternating states put each state directly after the other, in both directions, and each
    // comparison draws the looked button before the plain one.
    for (bool enabled : {true, false, true, false})
        QCOMPARE(drawn(enabled, true), drawn(enabled, false));
}

// Creates the application that the tests need and runs every private slot of TestLook in
// declaration order.
QTEST_MAIN(TestLook)
#include "tst_look.moc"
