// Every screen fits the screen it opens on, down to a small laptop's: the
// window with its frame lies inside the available area, and every control on
// it can be seen whole. ctest runs this once per screen size (FIT_AREA), on
// an offscreen screen of that size.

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
#include "fit.h"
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
#include "newcareer.h"
#include "panel_control_manager.h"
#include "partido.h"
#include "picture.h"
#include "plantilla.h"
#include "preseason.h"
#include "pretemporada.h"
#include "random.h"
#include "renovar.h"
#include "resultados.h"
#include "rowprobe.h"
#include "season.h"
#include "secretario.h"
#include "startup.h"
#include "tactica.h"
#include "tele.h"
#include "testmode.h"

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QTextLayout>
#include <QtMath>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <tuple>

using platform::screen;
namespace testing = platform::testing;

namespace {

constexpr int kClub = 3;
// Height left for a title bar and borders where the platform draws none.
constexpr int kFrameAllowance = 40;

using Opener = std::function<platform::Screen &()>;

struct Row {
    const char *name;
    Opener open;
    QSize design;
};

template <class T>
Opener of()
{
    return [] () -> platform::Screen & { return screen<T>(); };
}

// The offer and contract screens show the player named in their list's label.
template <class T, class List>
Opener withPlayer()
{
    return [] () -> platform::Screen & {
        const QVariant id = db::scalar("select idjugador from jugadores where idequipo=? order by idjugador",
                                       {kClub}).value();
        screen<List>().lbl->setText(id.toString());
        return screen<T>();
    };
}

const Row kScreens[] = {
    {"frmSplash", of<frmSplash>(), {640, 400}},
    {"Form1", of<Form1>(), {800, 600}},
    {"Historia", of<Historia>(), {900, 680}},
    {"infoHandball", of<infoHandball>(), {900, 680}},
    {"Instrucciones", of<Instrucciones>(), {900, 680}},
    {"Liga_Manager", of<Liga_Manager>(), {760, 560}},
    {"Agregar_Juveniles", of<Agregar_Juveniles>(), {460, 330}},
    {"Pretemporada", of<Pretemporada>(), {900, 620}},
    {"Panel_Control_Manager", of<Panel_Control_Manager>(), {1040, 720}},
    {"Finall", of<Finall>(), {560, 600}},
    {"Alinear", of<Alinear>(), {1060, 560}},
    {"Tactica", of<Tactica>(), {900, 540}},
    {"Tele", of<Tele>(), {560, 260}},
    {"partido", of<partido>(), {1000, 760}},
    {"Resultados", of<Resultados>(), {720, 560}},
    {"Clasificacion", of<Clasificacion>(), {760, 600}},
    {"Calendario", of<Calendario>(), {700, 600}},
    {"Plantilla", of<Plantilla>(), {1010, 740}},
    {"Fichar_EnVenta", of<Fichar_EnVenta>(), {1010, 740}},
    {"Fichar", of<Fichar>(), {1280, 724}},
    {"Fichar_Jugadores", withPlayer<Fichar_Jugadores, Fichar_EnVenta>(), {660, 560}},
    {"Renovar", withPlayer<Renovar, Plantilla>(), {660, 540}},
    {"Secretario", of<Secretario>(), {1120, 680}},
    {"Juveniles", of<Juveniles>(), {1000, 560}},
    {"Caja", of<Caja>(), {760, 580}},
    {"estadios", of<estadios>(), {910, 560}},
};

// What a person works with: buttons, boxes, lists, grids, bars and the
// pictures that act as buttons; not the inner parts of a list or a combo.
bool isControl(QWidget *w)
{
    for (QWidget *p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<QAbstractScrollArea *>(p) || qobject_cast<QComboBox *>(p)
            || qobject_cast<QAbstractSpinBox *>(p))
            return false;
    if (auto *picture = qobject_cast<platform::Picture *>(w))
        return picture->isClickable();
    return qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w)
        || qobject_cast<QAbstractItemView *>(w) || qobject_cast<QAbstractSlider *>(w)
        || qobject_cast<QAbstractSpinBox *>(w);
}

QString describe(QWidget *w)
{
    QString out = QString::fromLatin1(w->metaObject()->className());
    if (auto *b = qobject_cast<QAbstractButton *>(w); b && !b->text().isEmpty())
        out += QStringLiteral(" \"%1\"").arg(b->text());
    else if (auto *l = qobject_cast<QLabel *>(w); l && !l->text().isEmpty())
        out += QStringLiteral(" \"%1\"").arg(l->text());
    else if (!w->accessibleName().isEmpty())
        out += QStringLiteral(" \"%1\"").arg(w->accessibleName());
    const QRect r(w->mapTo(w->window(), QPoint()), w->size());
    return out + QStringLiteral(" at %1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The control's place that some frame, or the window itself, cuts off.
std::optional<QString> clipped(QWidget *w)
{
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        const QRect inP(w->mapTo(p, QPoint()), w->size());
        if (!p->rect().contains(inP))
            return QStringLiteral("%1 cut off by %2 %3x%4")
                .arg(describe(w), QString::fromLatin1(p->metaObject()->className()))
                .arg(p->width())
                .arg(p->height());
        if (p->isWindow())
            break;
    }
    return std::nullopt;
}

// The window's frame, and room for one where the platform draws none.
QRect outerFrame(QWidget *window)
{
    QRect frame = window->frameGeometry();
    if (window->windowFlags() & Qt::FramelessWindowHint)
        return frame;
    const int drawn = frame.height() - window->height();
    if (drawn < kFrameAllowance)
        frame.setTop(frame.top() - (kFrameAllowance - drawn));
    return frame;
}

// The lists and grids on each screen, so a row that measured nothing fails.
const std::map<QString, int> kViewsOn = {
    {QStringLiteral("Pretemporada"), 1}, {QStringLiteral("Alinear"), 2},     {QStringLiteral("Tactica"), 1},
    {QStringLiteral("partido"), 1},      {QStringLiteral("Plantilla"), 4},   {QStringLiteral("Fichar_EnVenta"), 4},
    {QStringLiteral("Fichar"), 2},       {QStringLiteral("Secretario"), 2},  {QStringLiteral("Juveniles"), 1},
};

// The text as a person sees it: an & that marks a shortcut is not drawn.
QString shownText(const QString &text, bool mnemonic)
{
    if (!mnemonic)
        return text;
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

// The widest line and the height of all lines of plain text, laid out by the
// font's own text layout; wrapped at `width` when it is given.
QSize plainLines(const QString &text, const QFont &font, std::optional<int> width)
{
    QString lines = text;
    lines.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(lines, font);
    QTextOption option;
    option.setWrapMode(width ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setTextOption(option);
    qreal widest = 0;
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(width ? *width : 1e6);
        widest = std::max(widest, line.naturalTextWidth());
        height += line.height();
    }
    layout.endLayout();
    return {qCeil(widest), qCeil(height)};
}

// A label's room: its contents less its margin and its indent on the side
// its text is aligned to (when none is set, a framed label takes half an
// "x" less its margin).
QRect labelRoom(const QLabel *label)
{
    const int m = label->margin();
    QRect room = label->contentsRect().adjusted(m, m, -m, -m);
    const int indent = label->indent() >= 0 ? label->indent()
        : label->frameWidth() > 0          ? QFontMetrics(label->font()).horizontalAdvance(u'x') / 2 - m
                                           : 0;
    const Qt::Alignment a = label->alignment();
    room.adjust(a & Qt::AlignLeft ? indent : 0, a & Qt::AlignTop ? indent : 0, a & Qt::AlignRight ? -indent : 0,
                a & Qt::AlignBottom ? -indent : 0);
    return room;
}

QSize labelText(const QLabel *label, int width)
{
    const bool rich = label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    if (!rich)
        return plainLines(shownText(label->text(), label->buddy() != nullptr), label->font(),
                          label->wordWrap() ? std::optional<int>(width) : std::nullopt);
    QTextDocument doc;
    doc.setDefaultFont(label->font());
    doc.setDocumentMargin(0);
    doc.setHtml(label->text());
    if (label->wordWrap())
        doc.setTextWidth(width);
    return {qCeil(doc.idealWidth()), qCeil(doc.size().height())};
}

// A push button's room is what its style leaves inside the bevel; its
// icon, when it has one, stands beside the text.
std::pair<QRect, QSize> buttonRoom(const QPushButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.features = QStyleOptionButton::None;
    if (button->isFlat())
        option.features |= QStyleOptionButton::Flat;
    if (button->menu())
        option.features |= QStyleOptionButton::HasMenu;
    if (button->autoDefault() || button->isDefault())
        option.features |= QStyleOptionButton::AutoDefaultButton;
    if (button->isDefault())
        option.features |= QStyleOptionButton::DefaultButton;
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    QSize needed = plainLines(shownText(button->text(), true), button->font(), std::nullopt);
    if (!button->icon().isNull())
        needed = QSize(needed.width() + 4 + button->iconSize().width(),
                       std::max(needed.height(), button->iconSize().height()));
    return {room, needed};
}

// Whether a label's or a push button's caption is cut: measured here, by
// the font's layout and the style's room, never by the game's own check.
std::optional<QString> captionCut(QWidget *w)
{
    QRect room;
    QSize needed;
    if (auto *label = qobject_cast<QLabel *>(w); label && !label->text().isEmpty()) {
        room = labelRoom(label);
        needed = labelText(label, room.width());
    } else if (auto *button = qobject_cast<QPushButton *>(w); button && !button->text().isEmpty()) {
        std::tie(room, needed) = buttonRoom(button);
    } else {
        return std::nullopt;
    }
    if (needed.width() <= room.width() && needed.height() <= room.height())
        return std::nullopt;
    return QStringLiteral("%1 cuts its text: %2x%3 in %4x%5")
        .arg(describe(w))
        .arg(needed.width())
        .arg(needed.height())
        .arg(room.width())
        .arg(room.height());
}

QString rectText(const QRect &r) { return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()); }

} // namespace

class TestFit : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void screenFits_data();
    void screenFits();
    void movedInside();
    void rowsWhole_data();
    void rowsWhole();

private:
    std::unique_ptr<GameFolder> m_folder;
    QSize m_area;
};

void TestFit::initTestCase()
{
    testmode::on();
    // The game's own look, whose style measures every control.
    app::configureApplication();
    const QString wanted = qEnvironmentVariable("FIT_AREA");
    QVERIFY2(!wanted.isEmpty(), "FIT_AREA names the screen size this run is for, as 1280x720");
    const QStringList wh = wanted.split(u'x');
    QCOMPARE(wh.size(), 2);
    m_area = QSize(wh[0].toInt(), wh[1].toInt());
    // The offscreen screen must be the one asked for, or the run proves nothing.
    QScreen *s = QGuiApplication::primaryScreen();
    QVERIFY(s);
    QCOMPARE(s->availableGeometry().size(), m_area);
}

void TestFit::init()
{
    rnd::seed(5);
    m_folder = std::make_unique<GameFolder>();
    QVERIFY(m_folder->ok());
    // A season at its first week, a home friendly with the squad chosen: every screen has something to show.
    QVERIFY(career::startNewCareer("Ana", "Ruiz", kClub, matchfixture::clubName(kClub)).ok());
    QVERIFY(career::preseason::addFriendly(career::preseason::PresentationSlot, 17, kClub).ok());
    QVERIFY(career::season::start(kClub).ok());
    QVERIFY(matchfixture::fillSquad(kClub));
    QVERIFY(matchfixture::setPrices(10, 1000));
    Panel_Control_Manager &panel = screen<Panel_Control_Manager>();
    panel.show();
    QVERIFY(matchfixture::fillRival(panel.idrival));
}

void TestFit::cleanup()
{
    testing::reset();
    m_folder.reset();
}

void TestFit::screenFits_data()
{
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(std::size(kScreens)); ++i)
        QTest::newRow(kScreens[i].name) << i;
}

void TestFit::screenFits()
{
    QFETCH(int, row);
    const Row &r = kScreens[row];
    platform::Screen &s = r.open();
    s.show();
    QVERIFY2(s.isShown(), "the screen did not open");
    QWidget *window = s.window();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    drive::snapshot(window, QStringLiteral("%1x%2_%3").arg(m_area.width()).arg(m_area.height()).arg(r.name));

    const QSize design = s.designSize();
    QCOMPARE(design, r.design);
    const QRect frame = outerFrame(window);
    const bool roomy = design.width() + frame.width() - window->width() <= area.width()
        && design.height() + frame.height() - window->height() <= area.height();
    if (roomy) {
        // Where the design fits it is drawn as designed.
        QCOMPARE(window->size(), design);
        QCOMPARE(s.scale(), 1.0);
    } else {
        // Scaled as a whole: both ways alike, to the pixel the rounding allows.
        QVERIFY(s.scale() < 1.0);
        QVERIFY2(qAbs(window->width() - design.width() * s.scale()) <= 1
                     && qAbs(window->height() - design.height() * s.scale()) <= 1,
                 qPrintable(QStringLiteral("%1x%2 for a design of %3x%4 at %5")
                                .arg(window->width())
                                .arg(window->height())
                                .arg(design.width())
                                .arg(design.height())
                                .arg(s.scale())));
        const QFont app = QApplication::font();
        if (app.pointSizeF() > 0)
            QCOMPARE(window->font().pointSizeF(), app.pointSizeF() * s.scale());
        else
            QVERIFY(window->font().pixelSize() < app.pixelSize());
    }

    QVERIFY2(area.contains(frame), qPrintable(QStringLiteral("frame %1 past %2").arg(rectText(frame), rectText(area))));

    QStringList faults;
    int controls = 0;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // Every caption whole, at the design size as when scaled down.
        if (!w->isWindow() && w->isVisibleTo(window))
            if (auto cut = captionCut(w))
                faults << *cut;
        if (w->isWindow() || !w->isVisibleTo(window) || !isControl(w))
            continue;
        ++controls;
        if (w->width() < 4 || w->height() < 4)
            faults << describe(w) + QStringLiteral(" too small to use");
        if (auto cut = clipped(w))
            faults << *cut;
        // A last column that fills its grid still ends at the grid's edge
        // once a scaled grid makes room for its scroll bar.
        if (auto *grid = qobject_cast<QTableView *>(w); grid && grid->horizontalHeader()->stretchLastSection()) {
            const QHeaderView *h = grid->horizontalHeader();
            const int last = h->logicalIndex(h->count() - 1);
            if (h->count() > 0 && h->sectionViewportPosition(last) + h->sectionSize(last) > grid->viewport()->width())
                faults << describe(w) + QStringLiteral(" has a last column past its edge");
        }
        const QRect onScreen(w->mapToGlobal(QPoint()), w->size());
        if (!area.contains(onScreen))
            faults << describe(w) + QStringLiteral(" past the screen's area");
    }
    // Only the splash has nothing to work.
    QVERIFY(controls > 0 || row == 0);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n  "))));
}

// A window placed past the edge (as a person may leave it) comes back inside
// when it is shown again.
void TestFit::movedInside()
{
    Caja &c = screen<Caja>();
    c.show();
    QWidget *window = c.window();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    window->move(area.right() - 100, area.bottom() - 50);
    c.hide();
    c.show();
    QVERIFY2(area.contains(outerFrame(window)), qPrintable(rectText(outerFrame(window))));
}

void TestFit::rowsWhole_data() { screenFits_data(); }

// Every row of every list and grid shows its line whole, accents over
// capitals and descenders included, in the font it is drawn with.
void TestFit::rowsWhole()
{
    QFETCH(int, row);
    const Row &r = kScreens[row];
    platform::Screen &s = r.open();
    s.show();
    QVERIFY2(s.isShown(), "the screen did not open");
    QWidget *window = s.window();
    QStringList faults;
    int measured = 0;
    for (QAbstractItemView *view : window->findChildren<QAbstractItemView *>())
        if (view->window() == window && isControl(view) && rowprobe::measureRows(view, describe(view), faults))
            ++measured;
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("\n  "))));
    const auto expected = kViewsOn.find(QString::fromLatin1(r.name));
    QCOMPARE(measured, expected == kViewsOn.end() ? 0 : expected->second);
}

QTEST_MAIN(TestFit)
#include "tst_fit.moc"
