/*
 * Drives the game's own controls from a QtTest harness and checks what they draw, which signals
 * they emit, what a screen reader is told and how they fail. The data-bound views (grid, list,
 * combo) all read one DataSource that a GameFolder with empty tables feeds through fillClubs(), so
 * each of those tests opens a folder first, fills it and then refreshes the source. HeldView and
 * HeldScene put grids, lists and logs behind one interface, so the focus and held-row tests can
 * run the same steps over every kind. WebView tests swap in page fetchers that answer
 * synchronously, so every load is complete when navigate() returns. TwipsCanvas tests work in
 * twips, 1440 to the logical inch. cleanup() calls platform::testing::reset() after each test.
 */
#include "colorlist.h"
#include "datacombo.h"
#include "datagrid.h"
#include "datalink.h"
#include "datalist.h"
#include "datasource.h"
#include "gamedb.h"
#include "gamefolder.h"
#include "imagelist.h"
#include "itemkeys.h"
#include "label.h"
#include "look.h"
#include "movieplayer.h"
#include "picklist.h"
#include "picture.h"
#include "picturebutton.h"
#include "platelabel.h"
#include "readerlog.h"
#include "reset.h"
#include "runtime.h"
#include "testmode.h"
#include "twipscanvas.h"
#include "webview.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QPainter>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace platform;

namespace {

// Writes a test file; gives its path.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &content)
{
    // The file is written into the given temporary folder. If it can't be opened, nothing is
    // written but the path is still returned, so the failure shows up later in the caller's checks
    // on the loaded content.
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return path;
}

// A plain SVG of one colour over its whole view box.
QByteArray solidSvg(const char *color, int w = 40, int h = 40)
{
    // QString::arg() fills every %1 and %2 at once, so the size goes into the width, height and
    // view box alike. For example, 100 by 50 gives a view box of "0 0 100 50" and a rect that
    // fills all of it.
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" viewBox=\"0 0 %1 %2\">"
                          "<rect width=\"%1\" height=\"%2\" fill=\"%3\"/></svg>")
        .arg(w)
        .arg(h)
        .arg(QLatin1String(color))
        .toUtf8();
}

// grab() renders the widget off screen, so the widget never has to be shown for its pixels to be
// read.
QColor pixel(QWidget &w, QPoint at) { return w.grab().toImage().pixelColor(at); }

// A widget that paints through a TwipsCanvas, as a screen's paint handler does.
class TwipsWidget : public QWidget {
public:
    // Optional. When it is empty, paintEvent leaves the widget plain white.
    std::function<void(TwipsCanvas &)> draw;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // The background is filled white before the canvas draws, so any spot the drawing misses
        // reads as white. twipsDrawing relies on this for its blank spots.
        painter.fillRect(rect(), Qt::white);
        TwipsCanvas canvas(painter, *this);
        if (draw)
            draw(canvas);
    }
};

// Each value is one way of pressing a picture button; pictureButtonClicks expects every one of
// them to click exactly once.
enum class Press { Mouse, Space, Return, Enter };
// Selects which control makeHeldView builds and which control the data-driven view tests put on
// screen.
enum class View { Grid, List, Combo, PickList, ColorList, PlainList };

// The cells of a list or grid that tell a screen reader they have the focus.
QList<int> focusedRows(QAbstractItemView *view)
{
    QList<int> rows;
    // A null interface gives an empty list, because the loop below then never runs.
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(view);
    // The cells made before a refresh are dropped, as the bridge has them
    // dropped when it hears of the refresh (it hears nothing in a test).
    if (QAccessibleTableInterface *table = iface ? iface->tableInterface() : nullptr) {
        // Sending a ModelReset tells the table interface to drop the cell interfaces it cached
        // before the last refresh. Without it, cells of old rows could still report focus.
        QAccessibleTableModelChangeEvent reset(view, QAccessibleTableModelChangeEvent::ModelReset);
        table->modelChange(&reset);
    }
    for (int i = 0; iface && i < iface->childCount(); ++i) {
        QAccessibleInterface *cell = iface->child(i);
        if (!cell || !cell->state().focused)
            continue;
        QAccessibleTableCellInterface *place = cell->tableCellInterface();
        // Cells that expose a table-cell interface give their row index. Any other child falls
        // back to its child position i.
        rows << (place ? place->rowIndex() : i);
    }
    return rows;
}
// Selects whether pointerSignals drives a Picture or a Label.
enum class Pointer { Picture, Label };

} // namespace

// QFETCH and QTest::addColumn can only carry types known to the meta-type system, so these enums
// have to be declared before they are used as data columns.
Q_DECLARE_METATYPE(Press)
Q_DECLARE_METATYPE(View)
Q_DECLARE_METATYPE(Pointer)

class TestControls : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void pictureButtonNames();
    // QtTest pairs each slot named X_data with the slot X, and runs X once per row that X_data
    // adds.
    void pictureButtonClicks_data();
    void pictureButtonClicks();
    void pictureButtonTakesTabFocus();
    void pictureButtonPictures_data();
    void pictureButtonPictures();

    void pictureScales_data();
    void pictureScales();
    void pictureInsideItsWindow();
    void pointerSignals_data();
    void pointerSignals();
    void pictureKeys_data();
    void pictureKeys();
    void imageListCountsFromOne();
    void plateDrawsAsStyleSheet_data();
    void plateDrawsAsStyleSheet();

    void dataViewsShowQueryOrder();
    void dataViewPick_data();
    void dataViewPick();
    void rowsSayTheirHeadings_data();
    void rowsSayTheirHeadings();
    void gridRowNote();
    void gridCursorIsARow_data();
    void gridCursorIsARow();
    void refreshTakesNewRecordSource();
    void dataSourceFailures_data();
    void dataSourceFailures();
    void dataSourceSurvivesReconnect();
    void resetWhileSourceIsOpen();

    void colorListAddsOnTop();
    void cursorOnlyWhileFocused_data();
    void cursorOnlyWhileFocused();
    void heldRowTakesKeys_data();
    void heldRowTakesKeys();
    void pickOnEmptyViewSaysSo_data();
    void pickOnEmptyViewSaysSo();
    void gridArrivalSaysWholeRow_data();
    void gridArrivalSaysWholeRow();

    void twipsFollowDpi_data();
    void twipsFollowDpi();
    void twipsDrawing();
    void vbColor_data();
    void vbColor();

    void webViewLocalFile();
    void webViewMissingFile();
    void webViewOffline();
    void webViewDecodes_data();
    void webViewDecodes();
    void webViewFollowsRelativeLinks();
    void webViewFetchError();

    void moviePlays();
    void movieFailures_data();
    void movieFailures();

private:
    // Shared by every test for the files it writes, and removed with the test object. initTestCase
    // refuses to go on if it could not be created.
    QTemporaryDir m_dir;
};

// Runs once, before the first test.
void TestControls::initTestCase()
{
    testmode::on();
    QVERIFY(m_dir.isValid());
}

// QtTest calls this after every test function, so state left behind by one test, such as a page
// fetcher installed with fetchPagesWith, goes through reset() before the next test starts.
void TestControls::cleanup()
{
    platform::testing::reset();
}

// --- PlateLabel -------------------------------------------------------------

void TestControls::plateDrawsAsStyleSheet_data()
{
    // Each row pairs the PlateLabel settings (paper colour, radius, border width, ink) with the
    // style sheet that should give the same picture. An invalid ink means look::setInk is not
    // called.
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QColor>("paper");
    QTest::addColumn<int>("radius");
    QTest::addColumn<int>("border");
    QTest::addColumn<QColor>("ink"); // none: the application's
    QTest::addColumn<QString>("sheet");
    QTest::newRow("bordered card") << QSize(140, 70) << QColor(Qt::white) << 8 << 2 << QColor()
                                   << "background: white; border: 2px solid black; border-radius: 8px;";
    QTest::newRow("name bar") << QSize(340, 36) << QColor(0, 0, 128) << 4 << 0 << QColor(Qt::white)
                              << "color: white; background: rgb(0,0,128); border-radius: 4px;";
    QTest::newRow("odd size") << QSize(263, 31) << QColor(150, 20, 30) << 6 << 0 << QColor(Qt::white)
                              << "color: white; background: rgb(150, 20, 30); border-radius: 6px;";
    QTest::newRow("thick border") << QSize(101, 47) << QColor(Qt::yellow) << 10 << 4 << QColor()
                                  << "background: yellow; border: 4px solid black; border-radius: 10px;";
    QTest::newRow("odd border") << QSize(90, 40) << QColor(Qt::white) << 7 << 3 << QColor()
                                << "background: white; border: 3px solid black; border-radius: 7px;";
    // A 12 px radius on a 20 px high label is more than half the height, so this row checks that
    // the plate limits its corners the same way the style sheet does.
    QTest::newRow("too round for it") << QSize(80, 20) << QColor(Qt::white) << 12 << 2 << QColor()
                                      << "background: white; border: 2px solid black; border-radius: 12px;";
}

// Pixel for pixel what a style-sheeted label draws, over a window of a
// colour of its own, text included.
void TestControls::plateDrawsAsStyleSheet()
{
    QFETCH(QSize, size);
    QFETCH(QColor, paper);
    QFETCH(int, radius);
    QFETCH(int, border);
    QFETCH(QColor, ink);
    QFETCH(QString, sheet);
    // Both windows get the same unusual background and red text. Any pixel where the plate lets
    // the window show through, or takes the window's text colour, then differs from the
    // style-sheeted label.
    const auto window = [] {
        auto w = std::make_unique<QWidget>();
        w->resize(400, 120);
        QPalette pal = w->palette();
        pal.setColor(QPalette::Window, QColor(128, 128, 255));
        pal.setColor(QPalette::WindowText, Qt::red);
        w->setPalette(pal);
        w->setAutoFillBackground(true);
        return w;
    };
    QFont font;
    font.setBold(true);
    font.setPointSize(20);
    auto sheetWindow = window();
    // The text mixes digits, an accented capital and a letter with a descender, so the glyph edges
    // are compared along with the plate.
    auto *sheeted = new QLabel(QStringLiteral("12 Ág"), sheetWindow.get());
    sheeted->setStyleSheet(sheet);
    auto plateWindow = window();
    auto *plate = new PlateLabel(QStringLiteral("12 Ág"), plateWindow.get());
    plate->setPlate(paper, radius, border, Qt::black);
    if (ink.isValid())
        look::setInk(*plate, ink);
    // Geometry, font and alignment are set in one loop over both labels, so the only difference
    // between the two windows is plate against style sheet. The odd offset 13,17 keeps the label
    // off any even grid.
    for (QLabel *l : {static_cast<QLabel *>(sheeted), static_cast<QLabel *>(plate)}) {
        l->setGeometry(QRect(QPoint(13, 17), size));
        l->setFont(font);
        l->setAlignment(Qt::AlignCenter);
    }
    // Both windows are grabbed at their full 400 by 120 size, so the label's surroundings are
    // compared as well as its inside.
    const QImage expected = sheetWindow->grab().toImage();
    const QImage drawn = plateWindow->grab().toImage();
    QCOMPARE(drawn.size(), expected.size());
    // The first differing pixel fails the test and reports its coordinates, which points straight
    // at a corner, border or glyph mismatch.
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (drawn.pixel(x, y) != expected.pixel(x, y))
                QFAIL(qPrintable(QStringLiteral("differs at %1,%2").arg(x).arg(y)));
}

// --- PictureButton ----------------------------------------------------------

void TestControls::pictureButtonNames()
{
    // Setting the face text alone is expected to supply the accessible name, the tool tip and the
    // screen reader's Name, with the Button role.
    PictureButton button;
    button.setFaceText(QStringLiteral("Historia del balonmano"));
    QCOMPARE(button.accessibleName(), QStringLiteral("Historia del balonmano"));
    QCOMPARE(button.toolTip(), QStringLiteral("Historia del balonmano"));
    QAccessibleInterface *a = QAccessible::queryAccessibleInterface(&button);
    QVERIFY(a);
    QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Historia del balonmano"));
    QCOMPARE(a->role(), QAccessible::Button);
}

void TestControls::pictureButtonClicks_data()
{
    QTest::addColumn<Press>("press");
    QTest::newRow("mouse") << Press::Mouse;
    QTest::newRow("space") << Press::Space;
    QTest::newRow("return") << Press::Return;
    QTest::newRow("enter") << Press::Enter;
}

void TestControls::pictureButtonClicks()
{
    QFETCH(Press, press);
    PictureButton button;
    button.resize(120, 40);
    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    // keyClick sends a press and then a release. Each branch must give exactly one clicked, for
    // Return and Enter as well as for the mouse and Space.
    switch (press) {
    case Press::Mouse:
        QTest::mouseClick(&button, Qt::LeftButton);
        break;
    case Press::Space:
        QTest::keyClick(&button, Qt::Key_Space);
        break;
    case Press::Return:
        QTest::keyClick(&button, Qt::Key_Return);
        break;
    case Press::Enter:
        QTest::keyClick(&button, Qt::Key_Enter);
        break;
    }
    QCOMPARE(clicked.count(), 1);
}

void TestControls::pictureButtonTakesTabFocus()
{
    QWidget window;
    window.resize(200, 100);
    auto *entry = new QLineEdit(&window);
    entry->setGeometry(10, 10, 180, 30);
    auto *button = new PictureButton(&window);
    button->setGeometry(10, 50, 180, 40);
    window.show();
    // Making the window active lets the focus calls and the Tab key take effect in an offscreen
    // run.
    QApplication::setActiveWindow(&window);
    entry->setFocus();
    QVERIFY(entry->hasFocus());
    QTest::keyClick(entry, Qt::Key_Tab);
    QVERIFY(button->hasFocus());
}

void TestControls::pictureButtonPictures_data()
{
    const QString red = writeFile(m_dir, QStringLiteral("rojo.svg"), solidSvg("#ff0000"));
    const QString blue = writeFile(m_dir, QStringLiteral("azul.svg"), solidSvg("#0000ff"));
    const QString missing = m_dir.filePath(QStringLiteral("no_existe.svg"));
    // Read here, from the application palette, so that the "no pictures" row expects the same
    // plate colour the button paints.
    const QColor plate = QApplication::palette().color(QPalette::Button);

    QTest::addColumn<QString>("normal");
    QTest::addColumn<QString>("pressed");
    QTest::addColumn<QColor>("up");
    QTest::addColumn<QColor>("down");
    QTest::newRow("both pictures") << red << blue << QColor(Qt::red) << QColor(Qt::blue);
    QTest::newRow("no pressed picture") << red << missing << QColor(Qt::red) << QColor(Qt::red);
    // darker(115) divides the colour's value by 1.15. Going through rgb() turns the result back
    // into an RGB colour, so QCOMPARE against the grabbed pixel, which is RGB, compares equal
    // colour specs.
    QTest::newRow("no pictures: a plate") << missing << missing << plate << QColor(plate.darker(115).rgb());
}

void TestControls::pictureButtonPictures()
{
    QFETCH(QString, normal);
    QFETCH(QString, pressed);
    QFETCH(QColor, up);
    QFETCH(QColor, down);
    PictureButton button;
    button.setFaceText(QStringLiteral("Jugar"));
    button.setPictures(normal, pressed);
    button.resize(120, 40);
    // Near the left edge, inside the plate and clear of the face text.
    const QPoint probe(8, 20);

    // Up, pressed and up again: the pressed face must appear while the button is held and go away
    // after the release.
    QCOMPARE(pixel(button, probe), up);
    QTest::mousePress(&button, Qt::LeftButton);
    QVERIFY(button.isDown());
    QCOMPARE(pixel(button, probe), down);
    // The spy is created after the press, so the single click it counts can only come from the
    // release.
    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    QTest::mouseRelease(&button, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(pixel(button, probe), up);
}

// --- Picture, Label, ImageList ------------------------------------------------

void TestControls::pictureScales_data()
{
    QTest::addColumn<bool>("stretch");
    QTest::addColumn<QColor>("corner");
    QTest::newRow("in proportion") << false << QApplication::palette().color(QPalette::Window);
    QTest::newRow("stretched") << true << QColor(Qt::red);
}

void TestControls::pictureScales()
{
    QFETCH(bool, stretch);
    QFETCH(QColor, corner);
    // A wide picture in a square: in proportion it leaves bands above and below.
    Picture picture;
    picture.setPicture(writeFile(m_dir, QStringLiteral("ancho.svg"), solidSvg("#ff0000", 100, 50)));
    picture.setStretch(stretch);
    picture.resize(200, 200);
    QVERIFY(picture.hasPicture());
    const QImage shot = picture.grab().toImage();
    // Worked example: the 100 by 50 picture in a 200 by 200 control scales to 200 by 100 when kept
    // in proportion, centred with 50 px bands above and below. So (100,10) lies in the top band
    // and shows the palette's Window colour, while a stretched picture turns it red. The centre is
    // red either way.
    QCOMPARE(shot.pixelColor(100, 100), QColor(Qt::red));
    QCOMPARE(shot.pixelColor(100, 10), corner);
}

void TestControls::pictureInsideItsWindow()
{
    // Screens draw their pictures as children of the window; the drawing is
    // kept painted after the first time, and both paints must land on the
    // child's own place, not off it.
    QWidget window;
    window.resize(300, 200);
    window.setAutoFillBackground(true);
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, Qt::white);
    window.setPalette(pal);
    auto *picture = new Picture(&window);
    picture->setPicture(writeFile(m_dir, QStringLiteral("cuadro.svg"), solidSvg("#ff0000", 60, 60)));
    picture->setGeometry(120, 80, 60, 60);
    for (int paint = 1; paint <= 2; ++paint) {
        const QImage shot = window.grab().toImage();
        // The picture sits at 120,80 with a size of 60 by 60. Points 150,110 (its centre) and
        // 122,82 (just inside its corner) must be red. Points 60,40 and 250,170, outside it, must
        // stay the window's white.
        QCOMPARE(shot.pixelColor(150, 110), QColor(Qt::red));
        QCOMPARE(shot.pixelColor(122, 82), QColor(Qt::red));
        QCOMPARE(shot.pixelColor(60, 40), QColor(Qt::white));
        QCOMPARE(shot.pixelColor(250, 170), QColor(Qt::white));
    }
}

void TestControls::pointerSignals_data()
{
    QTest::addColumn<Pointer>("pointer");
    QTest::newRow("picture") << Pointer::Picture;
    QTest::newRow("label") << Pointer::Label;
}

void TestControls::pointerSignals()
{
    QFETCH(Pointer, pointer);
    QWidget window;
    window.resize(200, 200);
    QWidget *target = nullptr;
    std::unique_ptr<QSignalSpy> clicked, moved;
    if (pointer == Pointer::Picture) {
        auto *p = new Picture(&window);
        clicked = std::make_unique<QSignalSpy>(p, &Picture::clicked);
        moved = std::make_unique<QSignalSpy>(p, &Picture::mouseMoved);
        target = p;
    } else {
        auto *l = new Label(QStringLiteral("Pasa por aquí"), &window);
        clicked = std::make_unique<QSignalSpy>(l, &Label::clicked);
        moved = std::make_unique<QSignalSpy>(l, &Label::mouseMoved);
        target = l;
    }
    target->setGeometry(20, 20, 100, 100);
    window.show();
    // Lets the show take effect before any synthetic mouse events are sent.
    QCoreApplication::processEvents();

    QTest::mouseMove(target, QPoint(30, 30));
    QTest::mouseMove(target, QPoint(40, 50));
    // Two plain moves must produce at least one mouseMoved, and a move alone must never count as a
    // click.
    QVERIFY(moved->count() >= 1);
    QCOMPARE(clicked->count(), 0);

    // Moves with a button held are drags, not hovers.
    const int hovers = moved->count();
    // Press, drag and release all land inside the 100 by 100 target, so the release counts as one
    // click while the drag adds no hover moves.
    QTest::mousePress(target, Qt::LeftButton, {}, QPoint(40, 50));
    QTest::mouseMove(target, QPoint(60, 60));
    QTest::mouseRelease(target, Qt::LeftButton, {}, QPoint(60, 60));
    QCOMPARE(moved->count(), hovers);
    QCOMPARE(clicked->count(), 1);

    // With no position given, QTest clicks the widget's centre.
    QTest::mouseClick(target, Qt::LeftButton);
    QCOMPARE(clicked->count(), 2);
}

void TestControls::pictureKeys_data()
{
    QTest::addColumn<bool>("clickable");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("clicks");
    for (bool clickable : {true, false}) {
        const char *state = clickable ? "clickable" : "plain";
        // addRow takes a printf-style format, which gives each row a name such as "clickable,
        // space". The letter key never clicks, whatever the state.
        QTest::addRow("%s, space", state) << clickable << int(Qt::Key_Space) << (clickable ? 1 : 0);
        QTest::addRow("%s, return", state) << clickable << int(Qt::Key_Return) << (clickable ? 1 : 0);
        QTest::addRow("%s, enter", state) << clickable << int(Qt::Key_Enter) << (clickable ? 1 : 0);
        QTest::addRow("%s, letter", state) << clickable << int(Qt::Key_A) << 0;
    }
}

void TestControls::pictureKeys()
{
    QFETCH(bool, clickable);
    QFETCH(int, key);
    QFETCH(int, clicks);
    Picture picture;
    picture.setFaceText(QStringLiteral("Salir del juego"));
    picture.setClickable(clickable);
    QCOMPARE(picture.accessibleName(), QStringLiteral("Salir del juego"));
    QCOMPARE(picture.toolTip(), QStringLiteral("Salir del juego"));
    // Only a clickable picture takes the keyboard focus and shows the pointing-hand cursor. A
    // plain one keeps the arrow and stays out of the Tab order.
    QCOMPARE(picture.focusPolicy() != Qt::NoFocus, clickable);
    QCOMPARE(picture.cursor().shape(), clickable ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QSignalSpy clicked(&picture, &Picture::clicked);
    QTest::keyClick(&picture, Qt::Key(key));
    QCOMPARE(clicked.count(), clicks);

    // A screen reader presses it as it presses a button, or only reads it.
    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(&picture);
    // Both kinds are expected to expose an action interface. The press action is listed only when
    // the picture is clickable, and it has to emit clicked just as a key does.
    QVERIFY(reader && reader->actionInterface());
    QCOMPARE(reader->role(), clickable ? QAccessible::Button : QAccessible::Graphic);
    QCOMPARE(reader->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()), clickable);
    QCOMPARE(reader->text(QAccessible::Name), QStringLiteral("Salir del juego"));
    clicked.clear();
    // The spy is cleared first, so only a click caused by the accessibility press is counted.
    reader->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(clicked.count(), clickable ? 1 : 0);
}

void TestControls::imageListCountsFromOne()
{
    ImageList list;
    // add() returns indexes that count from 1, in the order the paths were added. picture()
    // returns the stored path for such an index.
    QCOMPARE(list.add(QStringLiteral(":/a.svg")), 1);
    QCOMPARE(list.add(QStringLiteral(":/b.svg")), 2);
    QCOMPARE(list.count(), 2);
    QCOMPARE(list.picture(1), QStringLiteral(":/a.svg"));
    QCOMPARE(list.picture(2), QStringLiteral(":/b.svg"));
    // Index 0 and any index past the count give an empty string rather than failing.
    QVERIFY(list.picture(0).isEmpty());
    QVERIFY(list.picture(3).isEmpty());
}

// --- data-bound controls ------------------------------------------------------

namespace {

// Three Spanish clubs and one French, in the empty tables of a game folder.
bool fillClubs()
{
    // Each entry holds the id, the name and the country code. The fourth column of the table is
    // always inserted as 1.
    const struct {
        int id;
        const char *name;
        int country;
    } clubs[] = {{1, "BM Ciudad Real", 34}, {2, "Caja España Ademar de León", 34}, {3, "Portland San Antonio", 34},
                 {4, "HBC Saint-Lorans", 33}};
    // Stops at the first failed insert and reports false; the caller's QVERIFY then shows the
    // failure. Rows that were already inserted stay in the table.
    for (const auto &c : clubs)
        if (!db::exec(QStringLiteral("insert into equipos values(?,?,?,1)"), {c.id, QString::fromUtf8(c.name), c.country}))
            return false;
    return true;
}

// Names are sorted descending, so the three country-34 clubs come back with ids 3, 2, 1 in rows 0,
// 1, 2. The data tables below rely on that mapping.
const QString kClubsOfCountry = QStringLiteral("select * from equipos where codpais=? order by NombreEquipo desc");

// The clubs' names and numbers under headings of their own.
const QList<RowsModel::Column> kClubColumns{{QStringLiteral("NombreEquipo"), QStringLiteral("Equipo")},
                                           {QStringLiteral("idequipo"), QStringLiteral("Nº")}};

// The Spanish clubs of fillClubs(), read into `source`.
bool readSpanishClubs(DataSource &source)
{
    // Needs a GameFolder with empty tables already open. The refresh result tells whether the
    // query ran.
    if (!fillClubs())
        return false;
    source.setRecordSource(kClubsOfCountry, {34});
    return source.refresh();
}

// Reads the display text of one column in every model row, which is what the grid shows on screen.
QStringList gridColumn(const DataGrid &grid, int column)
{
    QStringList out;
    for (int r = 0; r < grid.model()->rowCount(); ++r)
        out << grid.model()->index(r, column).data().toString();
    return out;
}

QStringList listEntries(const DataList &list)
{
    QStringList out;
    for (int r = 0; r < list.model()->rowCount(); ++r)
        out << list.model()->index(r, 0).data().toString();
    return out;
}

QStringList comboEntries(const DataCombo &combo)
{
    QStringList out;
    for (int i = 0; i < combo.count(); ++i)
        out << combo.itemText(i);
    return out;
}

} // namespace

void TestControls::dataViewsShowQueryOrder()
{
    // The folder has to stay open for the whole test, because every later database call goes to
    // it.
    GameFolder folder(GameFolder::EmptyTables);
    QVERIFY(folder.ok());
    QVERIFY(fillClubs());
    DataSource source;
    DataGrid grid;
    DataList list;
    DataCombo combo;
    grid.setSource(&source);
    grid.setColumns(kClubColumns);
    list.setSource(&source);
    list.setListField(QStringLiteral("NombreEquipo"));
    combo.setSource(&source);
    combo.setListField(QStringLiteral("NombreEquipo"));
    // Created before the refresh, so the count below shows that one refresh emits exactly one
    // refreshed.
    QSignalSpy refreshed(&source, &DataSource::refreshed);

    source.setRecordSource(kClubsOfCountry, {34});
    QVERIFY2(source.refresh(), qPrintable(source.lastError()));

    const QStringList expected{"Portland San Antonio", "Caja España Ademar de León", "BM Ciudad Real"};
    QCOMPARE(refreshed.count(), 1);
    QCOMPARE(source.rows().count(), 3);
    QCOMPARE(gridColumn(grid, 0), expected);
    QCOMPARE(gridColumn(grid, 1), QStringList({"3", "2", "1"}));
    QCOMPARE(grid.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Equipo"));
    QCOMPARE(listEntries(list), expected);
    QCOMPARE(comboEntries(combo), expected);
    // No column chosen: every field, headed by its name.
    DataGrid everything;
    everything.setSource(&source);
    // With no columns chosen, the grid shows all four table fields, headed by their field names,
    // and no cell can be edited.
    QCOMPARE(everything.model()->columnCount(), 4);
    QCOMPARE(everything.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("NombreEquipo"));
    QVERIFY(!(everything.model()->flags(everything.model()->index(0, 0)) & Qt::ItemIsEditable));
}

void TestControls::dataViewPick_data()
{
    QTest::addColumn<View>("view");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("id");
    // The row and id columns follow kClubsOfCountry's descending order: row 0 is id 3, row 1 is id
    // 2, row 2 is id 1.
    QTest::newRow("grid, first") << View::Grid << 0 << 3;
    QTest::newRow("grid, last") << View::Grid << 2 << 1;
    QTest::newRow("list, middle") << View::List << 1 << 2;
    QTest::newRow("list, last") << View::List << 2 << 1;
    QTest::newRow("combo, middle") << View::Combo << 1 << 2;
    QTest::newRow("combo, last") << View::Combo << 2 << 1;
}

void TestControls::dataViewPick()
{
    QFETCH(View, view);
    QFETCH(int, row);
    QFETCH(int, id);
    GameFolder folder(GameFolder::EmptyTables);
    QVERIFY(folder.ok());
    DataSource source;
    QVERIFY(readSpanishClubs(source));

    QWidget window;
    window.resize(400, 300);
    QSqlRecord picked;
    int clicks = 0;
    if (view == View::Combo) {
        auto *combo = new DataCombo(&window);
        combo->setSource(&source);
        combo->setListField(QStringLiteral("NombreEquipo"));
        connect(combo, &DataCombo::clicked, this, [&] { ++clicks; });
        window.show();
        // The keyboard chooses as the drop-down does: one step down per row.
        combo->setCurrentIndex(0);
        // The combo starts on index 0. Each Down key then moves one entry and emits clicked once,
        // so after `row` presses the count equals `row`.
        for (int i = 0; i < row; ++i)
            QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(clicks, row);
        QCOMPARE(combo->pickedText(), combo->itemText(row));
        picked = combo->pickedRow();
    } else {
        QAbstractItemView *itemView = nullptr;
        std::function<QSqlRecord()> pickedRow;
        if (view == View::Grid) {
            auto *grid = new DataGrid(&window);
            grid->setSource(&source);
            // Before any pick the grid returns an empty record.
            QCOMPARE(grid->pickedRow(), QSqlRecord());
            connect(grid, &DataGrid::clicked, this, [&] { ++clicks; });
            pickedRow = [grid] { return grid->pickedRow(); };
            itemView = grid;
        } else {
            auto *list = new DataList(&window);
            list->setSource(&source);
            list->setListField(QStringLiteral("NombreEquipo"));
            connect(list, &DataList::clicked, this, [&] { ++clicks; });
            pickedRow = [list] {
                return list->pickedRow();
            };
            itemView = list;
        }
        itemView->resize(380, 280);
        window.show();
        const QRect cell = itemView->visualRect(itemView->model()->index(row, 0));
        QTest::mouseClick(itemView->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(clicks, 1);
        picked = pickedRow();
        // The keyboard picks too: move to the first row, then Return.
        window.activateWindow();
        // Key events go only to an active window, so the test waits for activation before it moves
        // the current row to 0 and presses Return. The pick must then give id 3.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        itemView->setFocus();
        QVERIFY(itemView->hasFocus());
        itemView->setCurrentIndex(itemView->model()->index(0, 0));
        QTest::keyClick(itemView, Qt::Key_Return);
        QCOMPARE(clicks, 2);
        QCOMPARE(pickedRow().value(QStringLiteral("idequipo")).toInt(), 3);
    }
    QCOMPARE(picked.value(QStringLiteral("idequipo")).toInt(), id);
}

// What a screen reader reads of a row of a grid or list: each cell's name, as
// the bridge exports it.
QStringList rowSaid(QAbstractItemView *view, int row)
{
    // Reads every column of the row through the accessibility table interface and skips any cell
    // that comes back null. A view without a table interface gives an empty list.
    QStringList out;
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(view);
    QAccessibleTableInterface *table = iface ? iface->tableInterface() : nullptr;
    for (int c = 0; table && c < table->columnCount(); ++c)
        if (QAccessibleInterface *cell = table->cellAt(row, c))
            out << cell->text(QAccessible::Name);
    return out;
}

void TestControls::rowsSayTheirHeadings_data()
{
    QTest::addColumn<View>("view");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("said");
    QTest::newRow("grid, first row") << View::Grid << 0 << QStringList{"Equipo: Portland San Antonio", "Nº: 3"};
    QTest::newRow("grid, last row") << View::Grid << 2 << QStringList{"Equipo: BM Ciudad Real", "Nº: 1"};
    // A list's one field is its own heading: its entries are read bare.
    QTest::newRow("list") << View::List << 1 << QStringList{"Caja España Ademar de León"};
}

void TestControls::rowsSayTheirHeadings()
{
    QFETCH(View, view);
    QFETCH(int, row);
    QFETCH(QStringList, said);
    GameFolder folder(GameFolder::EmptyTables);
    QVERIFY(folder.ok());
    DataSource source;
    QVERIFY(readSpanishClubs(source));
    std::unique_ptr<QAbstractItemView> shown;
    if (view == View::Grid) {
        auto *grid = new DataGrid;
        grid->setSource(&source);
        grid->setColumns(kClubColumns);
        shown.reset(grid);
    } else {
        auto *list = new DataList;
        list->setSource(&source);
        list->setListField(QStringLiteral("NombreEquipo"));
        shown.reset(list);
    }
    // The screen reader hears "heading: value" for grid cells, while the model data keeps the bare
    // value. section(": ", -1) takes the text after the last ": ", and for a list entry with no
    // heading that is the whole entry.
    QCOMPARE(rowSaid(shown.get(), row), said);
    // What is shown stays the bare value.
    QCOMPARE(shown->model()->index(row, 0).data().toString(), said.first().section(QStringLiteral(": "), -1));
}

void TestControls::gridRowNote()
{
    GameFolder folder(GameFolder::EmptyTables);
    QVERIFY(folder.ok());
    DataSource source;
    QVERIFY(readSpanishClubs(source));
    DataGrid grid;
    grid.setSource(&source);
    grid.setColumns(kClubColumns);
    // The note applies only to the row with id 2. Every other row gets an empty note and is read
    // exactly as without one.
    grid.setRowNote([](const QSqlRecord &row) {
        return row.value(QStringLiteral("idequipo")).toInt() == 2 ? QStringLiteral("Anfitrión") : QString();
    });
    // The note goes in front of the first cell's text, followed by ". ". The second cell and the
    // displayed value stay unchanged.
    QCOMPARE(rowSaid(&grid, 1), QStringList({"Anfitrión. Equipo: Caja España Ademar de León", "Nº: 2"}));
    QCOMPARE(rowSaid(&grid, 0), QStringList({"Equipo: Portland San Antonio", "Nº: 3"}));
    QCOMPARE(grid.model()->index(1, 0).data().toString(), QStringLiteral("Caja España Ademar de León"));
}

void TestControls::gridCursorIsARow_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<int>("row");
    // From the middle row of three, on the first column.
    QTest::newRow("Right stays on the row") << Qt::Key_Right << 1;
    QTest::newRow("Left stays on the row") << Qt::Key_Left << 1;
    QTest::newRow("Home goes to the first row") << Qt::Key_Home << 0;
    QTest::newRow("End goes to the last row") << Qt::Key_End << 2;
    QTest::newRow("Down goes down") << Qt::Key_Down << 2;
    QTest::newRow("Up goes up") << Qt::Key_Up << 0;
}

// A screen reader says a cell's heading as the cursor crosses into its
// column: a grid whose cells say their headings keeps the cursor in its
// column, so no heading is heard twice.
void TestControls::gridCursorIsARow()
{
    QFETCH(Qt::Key, key);
    QFETCH(int, row);
    GameFolder folder(GameFolder::EmptyTables);
    QVERIFY(folder.ok());
    DataSource source;
    QVERIFY(readSpanishClubs(source));
    QWidget window;
    window.resize(400, 300);
    auto *grid = new DataGrid(&window);
    grid->setSource(&source);
    grid->resize(380, 280);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    grid->setFocus();
    // The cursor starts on the middle row, in column 0. Every key in the data table must leave it
    // in column 0.
    grid->setCurrentIndex(grid->model()->index(1, 0));

    // Left and Right keep the row. Home and End jump to the first and last rows. Up and Down move
    // one row.
    QTest::keyClick(grid, key);
    QCOMPARE(grid->currentIndex().row(), row);
    QCOMPARE(grid->currentIndex().column(), 0);
}

void TestControls::refreshTakesNewRecordSource()
{
    GameFolder folder(GameFolder::EmptyTables);
    QVERIFY(folder.ok());
    QVERIFY(fillClubs());
    DataSource source;
    DataList list;
    list.setSource(&source);
    list.setListField(QStringLiteral("NombreEquipo"));
    list.resize(300, 200);
    source.setRecordSource(kClubsOfCountry, {34});
    QVERIFY(source.refresh());
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualRect(list.model()->index(0, 0)).center());
    QCOMPARE(list.pickedText(), QStringLiteral("Portland San Antonio"));

    // The new query is only read by the refresh.
    source.setRecordSource(kClubsOfCountry, {33});
    // setRecordSource only stores the new query: the list still shows the three old rows until
    // refresh() runs it.
    QCOMPARE(listEntries(list).size(), 3);
    QVERIFY(source.refresh());
    QCOMPARE(listEntries(list), QStringList({"HBC Saint-Lorans"}));
    // The old pick went with the old rows.
    QVERIFY(list.pickedText().isEmpty());
    // After a refresh that changes the rows, both the picked text and the picked record are empty.
    QCOMPARE(list.pickedRow(), QSqlRecord());
}

void TestControls::dataSourceFailures_data()
{
    QTest::addColumn<QByteArray>("link");    // the link file's content; empty: no file
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("error");      // a pattern of the Spanish message
    QTest::newRow("no link file") << QByteArray() << kClubsOfCountry << "No se encuentra el archivo de enlace de datos";
    QTest::newRow("empty link file") << QByteArray("\n") << kClubsOfCountry << "no indica ninguna base de datos";
    // The regular expression allows any folder part in front of the missing file name.
    QTest::newRow("link to nothing") << QByteArray("[enlace]\nbase=no_existe.mdb\n") << kClubsOfCountry
                                     << "lleva a .*no_existe\\.mdb, que no existe";
    QTest::newRow("link elsewhere") << QByteArray("[enlace]\nbase=balonmanoX.mdb\n") << kClubsOfCountry
                                    << "no a la base de datos del juego";
    QTest::newRow("bad query") << QByteArray("[enlace]\nbase=balonmano.mdb\n")
                               << QStringLiteral("select * from equiposs") << "Error de la base de datos";
}

void TestControls::dataSourceFailures()
{
    QFETCH(QByteArray, link);
    QFETCH(QString, sql);
    QFETCH(QString, error);
    GameFolder folder(GameFolder::EmptyTables);
    QVERIFY(folder.ok());
    QVERIFY(fillClubs());
    // The copy gives the "link elsewhere" row a real database file that the link can name, so only
    // the check that the link points at the game's own database can reject it.
    QFile::copy(folder.file(QStringLiteral("balonmano.mdb")), folder.file(QStringLiteral("balonmanoX.mdb")));
    DataSource source;
    DataGrid grid;
    grid.setSource(&source);
    source.setRecordSource(kClubsOfCountry, {34});
    // A good refresh first, so the grid has three rows that the failed refresh must then clear.
    QVERIFY(source.refresh());
    QCOMPARE(grid.model()->rowCount(), 3);

    // The old link file is removed in every row. An empty content leaves no file at all, and any
    // other content is written as the new link file.
    QFile::remove(db::linkFile());
    if (!link.isEmpty()) {
        QFile file(db::linkFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(link);
    }
    source.setRecordSource(sql, {34});
    QSignalSpy refreshed(&source, &DataSource::refreshed);
    // A failed refresh still emits refreshed once, empties the rows and the grid, and leaves a
    // message in lastError.
    QVERIFY(!source.refresh());
    QCOMPARE(refreshed.count(), 1);
    QVERIFY(source.rows().isEmpty());
    QCOMPARE(grid.model()->rowCount(), 0);
    QVERIFY2(source.lastError().contains(QRegularExpression(error)), qPrintable(source.lastError()));
}

void TestControls::dataSourceSurvivesReconnect()
{
    GameFolder folder(GameFolder::EmptyTables);
    QVERIFY(folder.ok());
    QVERIFY(fillClubs());
    // Closing the connection must find no statement of the source still open.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("still in use")));
    // Created after failOnWarning, so a "still in use" warning raised by anything below fails the
    // test.
    DataSource source;
    DataCombo combo;
    combo.setSource(&source);
    combo.setListField(QStringLiteral("NombreEquipo"));
    source.setRecordSource(kClubsOfCountry, {34});
    QVERIFY(source.refresh());

    db::close();
    QCOMPARE(combo.count(), 3); // what it shows stays until the next refresh
    // With the database closed, refresh fails with a "not open" message and empties the combo.
    QVERIFY(!source.refresh());
    QVERIFY2(source.lastError().contains(QStringLiteral("no está abierta")), qPrintable(source.lastError()));
    QCOMPARE(combo.count(), 0);

    // After reopening, the same source refreshes with no setup again, and lastError is cleared.
    QVERIFY(db::open());
    QVERIFY2(source.refresh(), qPrintable(source.lastError()));
    QVERIFY(source.lastError().isEmpty());
    QCOMPARE(comboEntries(combo).first(), QStringLiteral("Portland San Antonio"));
}

void TestControls::resetWhileSourceIsOpen()
{
    GameFolder folder; // the shipped database
    QVERIFY(folder.ok());
    QVERIFY(db::exec(QStringLiteral("update equipos set NombreEquipo='Cambiado' where idequipo=1")));
    DataSource source;
    DataList list;
    list.setSource(&source);
    list.setListField(QStringLiteral("NombreEquipo"));
    source.setRecordSource(QStringLiteral("select NombreEquipo from equipos where idequipo=?"), {1});
    QVERIFY(source.refresh());
    QCOMPARE(listEntries(list), QStringList{QStringLiteral("Cambiado")});

    // The pristine database is restored while the source still holds its earlier result. The next
    // refresh must succeed and show the original name again.
    QVERIFY(db::restorePristine());
    QVERIFY2(source.refresh(), qPrintable(source.lastError()));
    QCOMPARE(listEntries(list), QStringList{QStringLiteral("F.C. BARCELONA")});
}

namespace {

// One of the game's lists or grids with three rows, as the tests below put it
// through its paces: how its rows are shown afresh, and which row a press on
// it picked (-1 when none; always -1 for a view that picks nothing).
struct HeldView {
    // Owned by the window passed to makeHeldView, not by this struct.
    QAbstractItemView *view = nullptr;
    // Shows the view's rows afresh: it reruns the source for data views, refills a pick list, and
    // does nothing for the others.
    std::function<void()> refresh;
    // Returns the row the last press picked, or -1.
    std::function<int()> picked;
};

HeldView makeHeldView(View kind, QWidget *parent, DataSource &source)
{
    HeldView made;
    // Used by the views that have no pick at all, so that picked() always returns -1 for them.
    const auto noPick = [] { return -1; };
    if (kind == View::Grid) {
        auto *grid = new DataGrid(parent);
        grid->setSource(&source);
        // The lambdas capture the source by reference, so the source must outlive the HeldView.
        // HeldScene keeps both alive together.
        made = {grid, [&source] { QVERIFY(source.refresh()); }, [grid] { return grid->pickedIndex(); }};
    } else if (kind == View::List) {
        auto *list = new DataList(parent);
        list->setSource(&source);
        list->setListField(QStringLiteral("NombreEquipo"));
        made = {list, [&source] { QVERIFY(source.refresh()); }, [list] { return list->pickedIndex(); }};
    } else if (kind == View::PickList) {
        auto *list = new PickList(parent);
        const QStringList rows{QStringLiteral("PORTERO: uno"), QStringLiteral("PIVOTE: dos"), QStringLiteral("CENTRAL: tres")};
        list->addItems(rows);
        // Held through a shared pointer, so both the itemActivated connection and the picked()
        // lambda keep the same counter after this function returns. It stays -1 until an item is
        // activated.
        auto activated = std::make_shared<int>(-1);
        QObject::connect(list, &QListWidget::itemActivated, list,
                         [list, activated](QListWidgetItem *item) { *activated = list->row(item); });
        made = {list,
                [list, rows] {
                    list->clear();
                    list->addItems(rows);
                },
                [activated] { return *activated; }};
    } else if (kind == View::ColorList) {
        auto *log = new ColorList(parent);
        // addTop puts each line above the previous ones, so the log reads "tres", "dos", "uno"
        // from the top.
        for (const char *line : {"uno", "dos", "tres"})
            log->addTop(QString::fromLatin1(line), Qt::black);
        made = {log, [] {}, noPick};
    } else {
        // A plain list whose held row a screen reads as the player's choice.
        auto *list = new QListWidget(parent);
        list->addItems({QStringLiteral("TODOS"), QStringLiteral("PORTERO"), QStringLiteral("PIVOTE")});
        // The plain list gets the same held-cursor behaviour as the game's own views, so it can
        // run the same focus checks.
        holdCursorWhileFocused(*list);
        made = {list, [] {}, noPick};
    }
    return made;
}

// A window over one country's clubs with a held view of `kind` and a button
// that takes the focus away from it, active and shown.
struct HeldScene {
    // Members are destroyed in reverse order, so the window and its views go before the source
    // they read, and the source goes before the folder holding its database.
    GameFolder folder{GameFolder::EmptyTables};
    DataSource source;
    QWidget window;
    HeldView made;
    QPushButton *button = nullptr;

    bool open(View kind)
    {
        // Returns false at the first step that fails; the tests wrap open() in QVERIFY.
        if (!folder.ok() || !fillClubs())
            return false;
        source.setRecordSource(kClubsOfCountry, {34});
        if (!source.refresh())
            return false;
        window.resize(400, 320);
        made = makeHeldView(kind, &window, source);
        made.view->setGeometry(0, 0, 400, 260);
        button = new QPushButton(QStringLiteral("SEGUIR"), &window);
        button->setGeometry(0, 270, 120, 40);
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
};

} // namespace

void TestControls::gridArrivalSaysWholeRow_data()
{
    // Where the focus comes from, the row the other grid's cursor was on
    // (-1: from a button), the row the grid's cursor arrives on, by Tab or
    // by a click on that row, and whether that cell says its whole row.
    QTest::addColumn<int>("fromRow");
    QTest::addColumn<int>("toRow");
    QTest::addColumn<bool>("click");
    QTest::addColumn<bool>("whole");
    // The row number is what counts: arriving on the same row number the other grid's cursor was
    // on makes the cell say its whole row, while a different row or a button does not.
    QTest::newRow("Tab from the other grid's same row") << 0 << 0 << false << true;
    QTest::newRow("Tab from the other grid's same later row") << 2 << 2 << false << true;
    QTest::newRow("Tab from the other grid's other row") << 1 << 0 << false << false;
    QTest::newRow("Tab from a button") << -1 << 0 << false << false;
    QTest::newRow("click from the other grid's same row") << 1 << 1 << true << true;
    QTest::newRow("click from the other grid's other row") << 0 << 2 << true << false;
    QTest::newRow("click from a button") << -1 << 1 << true << false;
}

// A screen reader (Orca 43) reads a grid's whole row only when the row
// number differs from that of the last cell it read, in any grid: a grid the
// focus comes to straight from another grid's same row number has the cell
// it arrives on say its whole row, as the cells say it one by one when the
// cursor moves; once the cursor leaves that row number, each cell says its own.
void TestControls::gridArrivalSaysWholeRow()
{
    QFETCH(int, fromRow);
    QFETCH(int, toRow);
    QFETCH(bool, click);
    QFETCH(bool, whole);
    GameFolder folder(GameFolder::EmptyTables);
    QVERIFY(folder.ok());
    DataSource source;
    QVERIFY(readSpanishClubs(source));
    QWidget window;
    window.resize(420, 520);
    auto *button = new QPushButton(QStringLiteral("SEGUIR"), &window);
    button->setGeometry(0, 0, 120, 30);
    // Both grids read the same source and use the same headings. Their accessible names tell them
    // apart in the screen reader's output.
    DataGrid *grids[2];
    for (int i = 0; i < 2; ++i) {
        grids[i] = new DataGrid(&window);
        grids[i]->setGeometry(0, 40 + 230 * i, 400, 220);
        grids[i]->setAccessibleName(QStringLiteral("grid %1").arg(i));
        grids[i]->setSource(&source);
        grids[i]->setColumns(kClubColumns);
    }
    DataGrid *other = grids[0];
    DataGrid *grid = grids[1];
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Reads the Name of the column-0 cell of the given row in the grid that receives the focus.
    const auto cellSaid = [grid](int row) {
        QAccessibleInterface *cell = QAccessible::queryAccessibleInterface(grid)->tableInterface()->cellAt(row, 0);
        return cell ? cell->text(QAccessible::Name) : QString();
    };
    // Taken before the grid has the focus, so `cells` holds each cell's own text for the arrival
    // row.
    const QStringList cells = rowSaid(grid, toRow);
    QCOMPARE(cells.size(), 2);

    // The grid's cursor waits on its row; the focus is in the other grid, or on the button.
    grid->setFocus(Qt::TabFocusReason);
    // For a click, the cursor waits on row 0, so the click itself has to move it to toRow. For
    // Tab, it already waits on toRow.
    grid->setCurrentIndex(grid->model()->index(click ? 0 : toRow, 0));
    if (fromRow < 0) {
        // This puts the grid straight after the button in the Tab order, so the Tab below goes
        // from the button into the grid.
        QWidget::setTabOrder(button, grid);
        button->setFocus(Qt::TabFocusReason);
    } else {
        other->setFocus(Qt::TabFocusReason);
        other->setCurrentIndex(other->model()->index(fromRow, 0));
    }
    // The click hits column 1, so the cell of arrival can differ from column 0, which the check
    // below reads through `column`.
    if (click)
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(toRow, 1)).center());
    else
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(grid));
    QCOMPARE(grid->currentIndex().row(), toRow);
    const int column = grid->currentIndex().column();
    QAccessibleInterface *arrived = QAccessible::queryAccessibleInterface(grid)->tableInterface()->cellAt(toRow, column);
    QVERIFY(arrived);
    // A whole row is the cells' own texts joined with ". ". Otherwise only the arrival cell's own
    // text is read.
    QCOMPARE(arrived->text(QAccessible::Name), whole ? cells.join(QStringLiteral(". ")) : cells.at(column));
    // The other cells of the row say their own value only, and so does every
    // cell once the cursor has moved, back on the row of arrival too.
    QCOMPARE(cellSaid(toRow == 0 ? 1 : 0), rowSaid(grid, toRow == 0 ? 1 : 0).first());
    // Moving one row away and back uses Up first on the last row and Down first elsewhere, so the
    // cursor never runs off the three rows.
    QTest::keyClick(grid, toRow == 2 ? Qt::Key_Up : Qt::Key_Down);
    QTest::keyClick(grid, toRow == 2 ? Qt::Key_Down : Qt::Key_Up);
    QCOMPARE(grid->currentIndex().row(), toRow);
    QCOMPARE(rowSaid(grid, toRow), cells);
    // The focus going away leaves every cell saying its own value.
    button->setFocus(Qt::TabFocusReason);
    QCOMPARE(rowSaid(grid, toRow), cells);
}

void TestControls::cursorOnlyWhileFocused_data()
{
    QTest::addColumn<View>("view");
    QTest::newRow("grid") << View::Grid;
    QTest::newRow("list") << View::List;
    QTest::newRow("pick list") << View::PickList;
    QTest::newRow("running log") << View::ColorList;
}

// Only the control with the keyboard focus may say it has it: a list or grid
// without the focus has no cursor row, keeps the one it had for the focus's
// return, and keeps it through a refresh of its rows.
void TestControls::cursorOnlyWhileFocused()
{
    QFETCH(View, view);
    HeldScene scene;
    QVERIFY(scene.open(view));
    const HeldView &made = scene.made;
    QAbstractItemView *itemView = made.view;
    QPushButton *button = scene.button;

    // Set by the program while the view has no focus, the cursor waits.
    button->setFocus();
    // The view has no focus, so the index is only held: currentIndex stays invalid and no cell
    // reports focus.
    itemView->setCurrentIndex(itemView->model()->index(1, 0));
    QVERIFY(!itemView->currentIndex().isValid());
    QVERIFY(focusedRows(itemView).isEmpty());

    // Tab-reason focus brings the held row back as the current index.
    itemView->setFocus(Qt::TabFocusReason);
    QVERIFY(itemView->hasFocus());
    QCOMPARE(itemView->currentIndex().row(), 1);
    QTest::keyClick(itemView, Qt::Key_Down);
    QCOMPARE(itemView->currentIndex().row(), 2);
    QCOMPARE(focusedRows(itemView), QList<int>{2});

    // Tab leaves for the button. The cursor row is held again and is not reported as current.
    QTest::keyClick(itemView, Qt::Key_Tab);
    QVERIFY(button->hasFocus());
    QVERIFY(!itemView->currentIndex().isValid());
    QVERIFY(focusedRows(itemView).isEmpty());

    // The held row 2 survives the refresh and comes back when Shift+Tab returns the focus.
    made.refresh();
    QVERIFY(focusedRows(itemView).isEmpty());
    QTest::keyClick(button, Qt::Key_Tab, Qt::ShiftModifier);
    QVERIFY(itemView->hasFocus());
    QCOMPARE(itemView->currentIndex().row(), 2);
    QCOMPARE(focusedRows(itemView), QList<int>{2});
}

void TestControls::heldRowTakesKeys_data()
{
    QTest::addColumn<View>("view");
    QTest::addColumn<bool>("picks");
    QTest::newRow("grid") << View::Grid << true;
    QTest::newRow("list") << View::List << true;
    QTest::newRow("pick list") << View::PickList << true;
    QTest::newRow("running log") << View::ColorList << false;
    QTest::newRow("plain list") << View::PlainList << false;
}

// The program may set a view's row while the player is elsewhere (a load, a
// refresh): that row is what the screens read, and once the player comes into
// the view it is the row the keys act on, while no cell claims the focus
// beside the control that has it in between.
void TestControls::heldRowTakesKeys()
{
    QFETCH(View, view);
    QFETCH(bool, picks);
    HeldScene scene;
    QVERIFY(scene.open(view));
    const HeldView &made = scene.made;
    QAbstractItemView *itemView = made.view;
    QPushButton *button = scene.button;
    button->setFocus();

    itemView->setCurrentIndex(itemView->model()->index(1, 0));
    // cursorRow and cursorIndex report the held row even while currentIndex is invalid, which is
    // how the screens read it.
    QCOMPARE(cursorRow(*itemView), 1);
    QCOMPARE(cursorIndex(*itemView), itemView->model()->index(1, 0));
    QVERIFY(focusedRows(itemView).isEmpty());

    itemView->setFocus(Qt::TabFocusReason);
    QVERIFY(itemView->hasFocus());
    QCOMPARE(cursorRow(*itemView), 1);
    if (picks) {
        // Return picks the held row, row 1, at once, with no arrow press needed first.
        QTest::keyClick(itemView, Qt::Key_Return);
        QCOMPARE(made.picked(), 1);
    }
    // The arrow moves on from the held row, not from the top.
    QTest::keyClick(itemView, Qt::Key_Down);
    QCOMPARE(cursorRow(*itemView), 2);
    QCOMPARE(focusedRows(itemView), QList<int>{2});
    if (picks) {
        QTest::keyClick(itemView, Qt::Key_Space);
        QCOMPARE(made.picked(), 2);
    }

    // Away again, the row where the keys left the cursor is held.
    button->setFocus(Qt::TabFocusReason);
    QVERIFY(button->hasFocus());
    QVERIFY(!itemView->currentIndex().isValid());
    QVERIFY(focusedRows(itemView).isEmpty());
    QCOMPARE(cursorRow(*itemView), 2);
}

void TestControls::pickOnEmptyViewSaysSo_data()
{
    QTest::addColumn<View>("view");
    QTest::addColumn<int>("key");
    QTest::newRow("grid, Return") << View::Grid << int(Qt::Key_Return);
    QTest::newRow("grid, Space") << View::Grid << int(Qt::Key_Space);
    QTest::newRow("list, Return") << View::List << int(Qt::Key_Return);
    QTest::newRow("list, Enter") << View::List << int(Qt::Key_Enter);
    QTest::newRow("pick list, Return") << View::PickList << int(Qt::Key_Return);
}

// A pick on a view still waiting for its rows is answered, by the view's
// name, and the key goes no further (a window's default button would take
// it); once rows come, the same key picks and is not answered so.
void TestControls::pickOnEmptyViewSaysSo()
{
    QFETCH(View, view);
    QFETCH(int, key);
    HeldScene scene;
    QVERIFY(scene.open(view));
    QAbstractItemView *itemView = scene.made.view;
    itemView->setAccessibleName(QString::fromUtf8("Equipos del país"));
    // No club plays for country 0; the pick list holds rows of its own.
    const auto showClubsOf = [&](int country) {
        // Country 0 matches no club, so the data views end up empty. The pick list does not read
        // the source, so it is cleared here for country 0 and refilled otherwise.
        scene.source.setRecordSource(kClubsOfCountry, {country});
        QVERIFY(scene.source.refresh());
        if (auto *list = qobject_cast<PickList *>(itemView))
            country ? scene.made.refresh() : list->clear();
    };
    // The views start empty and get the focus, so the key below presses on a view with no rows.
    showClubsOf(0);
    QCOMPARE(itemView->model()->rowCount(), 0);
    itemView->setFocus(Qt::TabFocusReason);
    QVERIFY(itemView->hasFocus());

    int passedOn = 0;
    // Counts the key presses that reach the window. An unaccepted key from the view would
    // propagate there, so 0 means the view kept it.
    struct KeyWatch : QObject {
        int *count;
        explicit KeyWatch(int *c) : count(c) {}
        bool eventFilter(QObject *, QEvent *event) override
        {
            *count += event->type() == QEvent::KeyPress;
            return false;
        }
    } watch(&passedOn);
    // The filter sits on the window only, so key presses delivered to the view itself are not
    // counted.
    scene.window.installEventFilter(&watch);

    // Collects what is announced to the screen reader from here on.
    ReaderLog heard;
    QTest::keyClick(itemView, Qt::Key(key));
    // The message is the view's accessible name followed by ": sin elementos.", which is why the
    // name is set above.
    QCOMPARE(heard.said(), QStringList{QString::fromUtf8("Equipos del país: sin elementos.")});
    QCOMPARE(passedOn, 0);
    QCOMPARE(scene.made.picked(), -1);

    // With rows present and row 0 current, the same key picks row 0 and nothing is announced.
    showClubsOf(34);
    itemView->setCurrentIndex(itemView->model()->index(0, 0));
    heard.clear();
    QTest::keyClick(itemView, Qt::Key(key));
    QCOMPARE(scene.made.picked(), 0);
    QVERIFY(heard.said().isEmpty());
}

// --- ColorList ----------------------------------------------------------------

void TestControls::colorListAddsOnTop()
{
    ColorList list;
    list.addTop(QStringLiteral("Minuto 1: gol local"), QColor(Qt::blue));
    list.addTop(QStringLiteral("Minuto 2: parada"), QColor(Qt::darkGreen));
    list.addTop(QStringLiteral("Minuto 3: exclusión"), QColor(Qt::red));
    QCOMPARE(list.count(), 3);
    // Index 0 is always the line added last, and each line keeps the colour it was added with.
    QCOMPARE(list.lineText(0), QStringLiteral("Minuto 3: exclusión"));
    QCOMPARE(list.lineColor(0), QColor(Qt::red));
    QCOMPARE(list.lineText(1), QStringLiteral("Minuto 2: parada"));
    QCOMPARE(list.lineColor(1), QColor(Qt::darkGreen));
    QCOMPARE(list.lineText(2), QStringLiteral("Minuto 1: gol local"));
    QCOMPARE(list.lineColor(2), QColor(Qt::blue));
    // Log lines cannot be edited.
    QVERIFY(!(list.item(0)->flags() & Qt::ItemIsEditable));
}

// --- TwipsCanvas --------------------------------------------------------------

void TestControls::twipsFollowDpi_data()
{
    QTest::addColumn<int>("twips");
    QTest::addColumn<double>("inches");
    QTest::newRow("one inch") << 1440 << 1.0;
    QTest::newRow("half an inch") << 720 << 0.5;
    QTest::newRow("three inches") << 4320 << 3.0;
    QTest::newRow("nothing") << 0 << 0.0;
}

void TestControls::twipsFollowDpi()
{
    QFETCH(int, twips);
    QFETCH(double, inches);
    TwipsWidget widget;
    // Sized to two logical inches by one, so the canvas's twip size is known exactly.
    widget.resize(widget.logicalDpiX() * 2, widget.logicalDpiY());
    QImage image(widget.size(), QImage::Format_ARGB32);
    QPainter painter(&image);
    TwipsCanvas canvas(painter, widget);
    // One inch is 1440 twips, so 720 twips at a logical DPI of 96 gives qRound(0.5 * 96) = 48
    // pixels. Zero twips gives zero.
    QCOMPARE(canvas.toPixelsX(twips), qRound(inches * widget.logicalDpiX()));
    QCOMPARE(canvas.toPixelsY(twips), qRound(inches * widget.logicalDpiY()));
    // The widget is two inches by one.
    QCOMPARE(canvas.widthTwips(), 2880);
    QCOMPARE(canvas.heightTwips(), 1440);
}

void TestControls::twipsDrawing()
{
    TwipsWidget widget;
    const int dpi = widget.logicalDpiX();
    widget.resize(dpi * 2, dpi * 2);
    widget.draw = [](TwipsCanvas &c) {
        // A filled box over the first inch, an outlined one over the second,
        // a filled circle in the lower half and a line along the bottom.
        c.box(0, 0, 1440, 1440, Qt::black, QColor(Qt::red));
        c.box(1440, 0, 1440, 1440, Qt::blue);
        c.circle(1440, 2160, 360, Qt::black, QColor(Qt::green));
        c.line(0, 2800, 2880, 2800, Qt::magenta);
    };
    const QImage shot = widget.grab().toImage();
    const int inch = widget.logicalDpiY();
    // Worked example at 96 DPI: inch = 96, so (48,48) lies inside the red box and (95,48) on its
    // black outline. The second box starts at 1440 twips, pixel 96, and is blue only on its edge,
    // so its middle at (144,48) stays white.
    QCOMPARE(shot.pixelColor(inch / 2, inch / 2), QColor(Qt::red));
    QCOMPARE(shot.pixelColor(inch - 1, inch / 2), QColor(Qt::black)); // its outline
    QCOMPARE(shot.pixelColor(inch + inch / 2, inch / 2), QColor(Qt::white));
    QCOMPARE(shot.pixelColor(inch, inch / 2), QColor(Qt::blue));
    // The circle's centre (1440, 2160) twips is (1, 1.5) inches with a radius of a quarter inch.
    // (inch/4, 1.5 inch) is 0.75 inch from the centre, outside the circle, so it is white.
    QCOMPARE(shot.pixelColor(inch, inch + inch / 2), QColor(Qt::green));
    QCOMPARE(shot.pixelColor(inch / 4, inch + inch / 2), QColor(Qt::white));
    // 2800 twips at 96 DPI is 186.67 pixels, rounded to 187. The line's row is computed the same
    // way, with qRound.
    QCOMPARE(shot.pixelColor(inch, qRound(2800.0 * inch / 1440)), QColor(Qt::magenta));
}

void TestControls::vbColor_data()
{
    QTest::addColumn<int>("bgr");
    QTest::addColumn<QColor>("color");
    // The value keeps red in the low byte, then green, then blue. For example, 49344 is 0xC0C0,
    // which gives red 192, green 192 and blue 0, and 32768 is 0x8000, which gives green 128.
    QTest::newRow("49344") << 49344 << QColor(192, 192, 0);
    QTest::newRow("blue") << 16711680 << QColor(0, 0, 255);
    QTest::newRow("red") << 255 << QColor(255, 0, 0);
    QTest::newRow("green") << 32768 << QColor(0, 128, 0);
    QTest::newRow("white") << 16777215 << QColor(255, 255, 255);
    QTest::newRow("black") << 0 << QColor(0, 0, 0);
}

void TestControls::vbColor()
{
    QFETCH(int, bgr);
    QFETCH(QColor, color);
    QCOMPARE(TwipsCanvas::vbColor(bgr), color);
    // buttonFace has to equal the application palette's Button colour.
    QCOMPARE(TwipsCanvas::buttonFace(), QApplication::palette().color(QPalette::Button));
}

// --- WebView ------------------------------------------------------------------

void TestControls::webViewLocalFile()
{
    // A folder of its own, so the page's relative image name resolves only against this folder.
    QTemporaryDir site;
    QImage dot(4, 4, QImage::Format_RGB32);
    dot.fill(Qt::red);
    QVERIFY(dot.save(site.filePath(QStringLiteral("punto.png"))));
    const QString page = writeFile(site, QStringLiteral("inicio.htm"),
                                   "<html><head><meta charset=\"utf-8\"></head><body><h1>Instrucciones</h1>"
                                   "<p>Elige tu equipo y gana la liga ASOBAL.</p><img src=\"punto.png\"></body></html>");
    WebView view;
    QSignalSpy loaded(&view, &WebView::loaded);
    view.navigate(page);
    // Local files load synchronously: loaded has fired once, with true, by the time navigate
    // returns.
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(loaded.first().first().toBool(), true);
    QVERIFY(view.toPlainText().contains(QStringLiteral("Elige tu equipo y gana la liga ASOBAL.")));
    QVERIFY(view.lastError().isEmpty());
    // The picture resolves against the page's folder.
    const QVariant picture = view.document()->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("punto.png")));
    // A relative URL finds the image, which shows the document resolves resources against the
    // page's folder.
    QVERIFY(picture.isValid());
}

void TestControls::webViewMissingFile()
{
    WebView view;
    QSignalSpy loaded(&view, &WebView::loaded);
    // A missing file still fires loaded, with false, and shows an error page that names the file.
    view.navigate(m_dir.filePath(QStringLiteral("no_hay.htm")));
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(loaded.first().first().toBool(), false);
    QVERIFY(view.toPlainText().contains(QStringLiteral("No se puede mostrar la página")));
    QVERIFY(view.toPlainText().contains(QStringLiteral("no_hay.htm")));
}

void TestControls::webViewOffline()
{
    // Test mode: no fetcher set, so nothing goes to the network.
    WebView view;
    QSignalSpy loaded(&view, &WebView::loaded);
    // The error page repeats the address and the offline text, and lastError carries the same
    // reason.
    view.navigate(QStringLiteral("http://www.example.com/historia.htm"));
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(loaded.first().first().toBool(), false);
    const QString text = view.toPlainText();
    QVERIFY(text.contains(QStringLiteral("No se puede mostrar la página")));
    QVERIFY(text.contains(QStringLiteral("http://www.example.com/historia.htm")));
    QVERIFY(text.contains(QStringLiteral("sin conexión")));
    QVERIFY(text.contains(QStringLiteral("Comprueba tu conexión a Internet y vuelve a intentarlo.")));
    QVERIFY(view.lastError().contains(QStringLiteral("sin conexión")));
}

void TestControls::webViewDecodes_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("contentType");
    const QString words = QStringLiteral("Camión de España");
    const QByteArray utf8 = words.toUtf8();
    const QByteArray latin1 = words.toLatin1();
    // Every row must decode to the same words. The first three declare the charset in the header,
    // the meta row in the page, and the last two must be detected from the bytes alone.
    QTest::newRow("utf-8 header") << "<p>" + utf8 + "</p>" << "text/html; charset=UTF-8";
    QTest::newRow("latin-1 header") << "<p>" + latin1 + "</p>" << "text/html; charset=ISO-8859-1";
    QTest::newRow("windows-1252 header") << "<p>" + latin1 + "</p>" << "text/html; charset=windows-1252";
    QTest::newRow("meta charset") << "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                                     "charset=iso-8859-1\"></head><body>" + latin1 + "</body></html>"
                                  << "text/html";
    QTest::newRow("undeclared utf-8") << "<p>" + utf8 + "</p>" << "text/html";
    QTest::newRow("undeclared latin-1") << "<p>" + latin1 + "</p>" << "text/html";
}

void TestControls::webViewDecodes()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, contentType);
    // The stub calls done before it returns, so the load is complete right after navigate.
    platform::testing::fetchPagesWith([&](const QUrl &, const WebView::Done &done) {
        // Designated initializers leave the other FetchedPage fields at their defaults.
        done(FetchedPage{.ok = true, .body = body, .contentType = contentType});
    });
    WebView view;
    QSignalSpy loaded(&view, &WebView::loaded);
    view.navigate(QStringLiteral("https://www.example.com/"));
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(loaded.first().first().toBool(), true);
    QCOMPARE(view.toPlainText().trimmed(), QStringLiteral("Camión de España"));
}

void TestControls::webViewFollowsRelativeLinks()
{
    QList<QUrl> asked;
    // Records every address asked for, so the test can check where a relative link led.
    platform::testing::fetchPagesWith([&](const QUrl &url, const WebView::Done &done) {
        asked << url;
        const QString html = QStringLiteral("text/html; charset=utf-8");
        if (url.path().endsWith(QLatin1String("/inicio"))) {
            // Redirected: links resolve against where the page really is.
            done(FetchedPage{.ok = true,
                             .body = "<p>Portada</p><a href=\"plantilla.htm\">Plantilla</a>",
                             .contentType = html,
                             .finalUrl = QUrl(QStringLiteral("https://www.example.com/club/portada.htm"))});
        } else {
            done(FetchedPage{.ok = true, .body = "<p>La plantilla del club</p>", .contentType = html});
        }
    });
    WebView view;
    view.navigate(QStringLiteral("http://www.example.com/inicio"));
    // The address shown is the final one after redirection, not the one asked for.
    QCOMPARE(view.address(), QUrl(QStringLiteral("https://www.example.com/club/portada.htm")));
    QVERIFY(view.toPlainText().contains(QStringLiteral("Portada")));

    // Emitting the browser's anchorClicked stands in for the player clicking the link.
    // plantilla.htm resolves against the folder of the final address, so it lands in its club/
    // folder.
    emit view.anchorClicked(QUrl(QStringLiteral("plantilla.htm")));
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked.last(), QUrl(QStringLiteral("https://www.example.com/club/plantilla.htm")));
    QVERIFY(view.toPlainText().contains(QStringLiteral("La plantilla del club")));
}

void TestControls::webViewFetchError()
{
    platform::testing::fetchPagesWith([](const QUrl &, const WebView::Done &done) {
        // Only the error is set. The page shows that text under the general "cannot show" heading,
        // and loaded reports false.
        done(FetchedPage{.error = QStringLiteral("El servidor ha respondido con el error HTTP 404 (Not Found).")});
    });
    WebView view;
    QSignalSpy loaded(&view, &WebView::loaded);
    view.navigate(QStringLiteral("https://www.example.com/falta.htm"));
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(loaded.first().first().toBool(), false);
    QVERIFY(view.toPlainText().contains(QStringLiteral("error HTTP 404")));
    QVERIFY(view.toPlainText().contains(QStringLiteral("No se puede mostrar la página")));
}

// --- MoviePlayer --------------------------------------------------------------

void TestControls::moviePlays()
{
    // An animated SVG: a green 100 by 100 square that slides right over two seconds and stays
    // where it ends.
    const QString movie = writeFile(m_dir, QStringLiteral("titulo.svg"),
                                    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\" "
                                    "viewBox=\"0 0 100 100\"><rect x=\"0\" y=\"0\" width=\"100\" height=\"100\" "
                                    "fill=\"#00ff00\"><animate attributeName=\"x\" from=\"0\" to=\"100\" dur=\"2s\" "
                                    "fill=\"freeze\"/></rect></svg>");
    MoviePlayer player;
    player.resize(100, 100);
    QVERIFY(player.setMovie(movie));
    QVERIFY(player.lastError().isEmpty());
    QCOMPARE(player.movie(), movie);
    QVERIFY(!player.isPlaying());
    // A loaded movie that is not playing shows black.
    QCOMPARE(pixel(player, QPoint(50, 50)), QColor(Qt::black));

    player.play();
    QVERIFY(player.isPlaying());
    // At its start the movie's square covers the whole player.
    QCOMPARE(pixel(player, QPoint(50, 50)), QColor(Qt::green));

    // Stopping clears isPlaying.
    player.stop();
    QVERIFY(!player.isPlaying());
}

void TestControls::movieFailures_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content"); // empty: the file is not written
    QTest::addColumn<QString>("error");
    QTest::addColumn<int>("svgWarnings"); // the SVG reader's own, at each read
    QTest::newRow("missing") << "no_existe.svg" << QByteArray() << "No se encuentra la película" << 0;
    // An unreadable SVG makes the SVG reader warn twice. QtTest fails the test if an ignored
    // message does not arrive, so the count must match exactly.
    QTest::newRow("not an svg") << "roto.svg" << QByteArray("esto no es un SVG") << "no es un SVG válido" << 2;
}

void TestControls::movieFailures()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QString, error);
    QFETCH(int, svgWarnings);
    // Each expected warning is ignored once, before the reads that raise it.
    for (int i = 0; i < svgWarnings; ++i)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Cannot read file")));
    // An empty content means the file is never written, so the path points at nothing.
    const QString path = content.isEmpty() ? m_dir.filePath(file) : writeFile(m_dir, file, content);
    MoviePlayer player;
    player.resize(60, 60);
    QVERIFY(!player.setMovie(path));
    QVERIFY2(player.lastError().contains(error), qPrintable(player.lastError()));
    // After a failed setMovie, play() does nothing and the player stays black.
    player.play();
    QVERIFY(!player.isPlaying());
    QCOMPARE(pixel(player, QPoint(30, 30)), QColor(Qt::black));
}

// QTEST_MAIN creates the application object and runs every private slot. The moc include is needed
// because the Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(TestControls)
#include "tst_controls.moc"
