#include "estadios.h"

#include "ground.h"
#include "look.h"
#include "orders.h"
#include "panel_control_manager.h"
#include "prices.h"
#include "runtime.h"
#include "works.h"

#include <QEvent>
#include <QFont>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalBlocker>

#include <algorithm>
#include <functional>

using platform::screen;

namespace {

constexpr int kWidth = 910;
constexpr int kHeight = 560;
const QRect kTopFrame(12, 50, 520, 440);
const QRect kTabFrame(10, 88, 500, 300);
const QRect kSubFrame(10, 128, 480, 164);

// The facilities drawn over the hall picture, in `imgCapas` order.
enum Facility { Focos, Marcadores, Calefaccion, Accesos, Enfermeria, Tienda, Cafeteria, Lavabos, ParkingLot };
constexpr std::array<const char *, 9> kLayer{"focos", "marcadores", "calefaccion", "accesos", "enfermeria",
                                             "tienda", "cafeteria", "lavabos", "parking"};

// The headings of the works table's blocks, in the order of `Group`.
constexpr std::array<const char *, 4> kWorksBlock{"GRADAS", "PARKING", "EQUIPAMIENTO", "SERVICIOS"};
constexpr const char *kCostColumn = "PRECIO";
constexpr const char *kWeeksColumn = "SEM";

// Captions that a screen reader hears again with the value beside them.
constexpr const char *kCapacityCaption = "AFORO:";
constexpr const char *kParkingCaption = "PARKING:";
constexpr const char *kTicketCaption = "PRECIO:";
constexpr const char *kBoardCaption = "PRECIO PUBLICIDAD:";

// Seats and parking are chosen by option buttons, 1 to 5; the rest by check boxes.
const std::array<platform::Ctl<QRadioButton> estadios::*, 5> kOptionButtons{
    &estadios::Option1, &estadios::Option2, &estadios::Option3, &estadios::Option4, &estadios::Option5};
const std::array<platform::Ctl<QCheckBox> estadios::*, 21> kChoiceBoxes{
    &estadios::Option6,  &estadios::Option7,  &estadios::Option8,  &estadios::Option9,  &estadios::Option10,
    &estadios::Option11, &estadios::Option12, &estadios::Option13, &estadios::Option14, &estadios::Option15,
    &estadios::Option16, &estadios::Option17, &estadios::Option18, &estadios::Option19, &estadios::Option20,
    &estadios::Option21, &estadios::Option22, &estadios::Option23, &estadios::Option24, &estadios::Option25,
    &estadios::Option26};
constexpr int kLastOptionButton = int(kOptionButtons.size());

// A facility the stadium has none of, as the stadium's description says it.
constexpr const char *kNoLevel = "ninguno";

// The works table's inks: the first cell of a marked row and of the blocks
// that show one row only, and every cost.
const QColor kWorksInk(128, 0, 0);
const QColor kCostInk(0, 0, 192);

QLabel *headerBar(const QString &text, QWidget *parent, QRect at)
{
    auto *bar = new QLabel(text, parent);
    bar->setGeometry(at);
    QFont f = bar->font();
    f.setBold(true);
    bar->setFont(f);
    platform::look::setPaper(*bar, Qt::black, Qt::white);
    bar->setIndent(6);
    return bar;
}

// The "Precio:" and "Semanas:" captions of a facility frame, whose values
// stay empty.
void priceAndWeeks(QGroupBox *frame, int y)
{
    (new QLabel(QStringLiteral("Precio:"), frame))->setGeometry(24, y, 70, 22);
    (new QLabel(QStringLiteral("Semanas:"), frame))->setGeometry(24, y + 24, 70, 22);
    (new QLabel(frame))->setGeometry(100, y, 160, 22);
    (new QLabel(frame))->setGeometry(100, y + 24, 160, 22);
}

// What a screen reader hears for an option: its caption and then the price
// and length that the label beside it shows. The label spaces its figures
// apart with runs of blanks; each run becomes a pause.
QString spokenWith(const QAbstractButton *option, const QLabel *beside)
{
    QStringList parts{option->text().simplified()};
    static const QRegularExpression gap(QStringLiteral("\\s{2,}"));
    for (const QString &part : beside->text().split(gap, Qt::SkipEmptyParts))
        if (!part.simplified().isEmpty())
            parts << part.simplified();
    return parts.join(QStringLiteral(", "));
}

// The title of the frame a choice stands in, which names its facility.
QString frameTitle(const QAbstractButton *choice) { return static_cast<QGroupBox *>(choice->parentWidget())->title(); }

// A price as a screen reader hears it: its caption and the figure shown.
QString priceSpoken(const char *caption, const QLabel *price)
{
    return QString::fromUtf8(caption) + u' ' + price->text();
}

// Keeps what a control says in step with figures shown elsewhere on the
// screen: `refresh` makes it again each time the control comes into view or
// takes the focus, before the screen reader is told of the focus, so the
// reader never says a figure the screen no longer shows.
class SayOnArrival : public QObject {
public:
    SayOnArrival(QWidget *control, std::function<void()> refresh)
        : QObject(control), m_control(control), m_refresh(std::move(refresh))
    {
        m_refresh();
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_control && (event->type() == QEvent::FocusIn || event->type() == QEvent::Show))
            m_refresh();
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *m_control;
    std::function<void()> m_refresh;
};

// An option is named with the price and length in the label beside it.
void readWithBeside(QAbstractButton *option, QLabel *beside)
{
    new SayOnArrival(option, [option, beside = QPointer<QLabel>(beside)] {
        if (!beside)
            return;
        const QString name = spokenWith(option, beside);
        if (option->accessibleName() != name)
            option->setAccessibleName(name);
    });
}

// A price button tells the price it moves, in its description: the reader
// says it when the player reaches the button. A press says the new price
// itself; the description catches up at the next arrival, since a change of
// the focused button's description would be said a second time.
void describeWithPrice(QAbstractButton *button, const char *caption, QLabel *price)
{
    new SayOnArrival(button, [button, caption, price = QPointer<QLabel>(price)] {
        if (!price)
            return;
        const QString said = priceSpoken(caption, price);
        if (button->accessibleDescription() != said)
            button->setAccessibleDescription(said);
    });
}

} // namespace

// The screen's frames, one row each: the button that brings the frame to the
// front, the frame, the box it shares with its siblings, the group of its
// choices, the choices top to bottom, and the facility they raise or add. The
// first frame of each box is the one in front when the screen opens.
const std::array<estadios::Page, 15> &estadios::pages()
{
    using s = estadios;
    using stadium::Ground;
    static const std::array<Page, 15> table{{
        {.button = &s::cmdObras, .frame = &s::Obras},
        {.button = &s::cmdRemodelar, .frame = &s::Remodelar},
        {.button = &s::cmdPartido, .frame = &s::Entradas},
        {.button = &s::cmdGradas, .frame = &s::gradas, .box = &s::Remodelar, .group = SeatsGroup,
         .choices = {{{1, "1000 asientos"}, {2, "2000 asientos"}, {3, "4000 asientos"}}}},
        {.button = &s::cmdParking, .frame = &s::Parking, .box = &s::Remodelar, .group = ParkingGroup,
         .choices = {{{4, "Sin Parking"}, {5, "Con Parking"}}}, .present = &Ground::parking},
        {.button = &s::cmdEquipamiento, .frame = &s::Equipamiento, .box = &s::Remodelar, .group = EquipmentGroup},
        {.button = &s::cmdServicios, .frame = &s::Servicios, .box = &s::Remodelar, .group = ServicesGroup},
        {.button = &s::cmdFocos, .frame = &s::focos, .box = &s::Equipamiento, .group = EquipmentGroup,
         .choices = {{{6, "170000 K.W."}, {7, "300000 K.W."}, {8, "500000 K.W."}}}, .level = &Ground::focos},
        {.button = &s::cmdCalefaccion, .frame = &s::cale, .box = &s::Equipamiento, .group = EquipmentGroup,
         .choices = {{{10, "Sin Calefacción"}, {9, "Con Calefacción"}}}, .present = &Ground::calefaccion},
        {.button = &s::cmdMarcadores, .frame = &s::Marcadores, .box = &s::Equipamiento, .group = EquipmentGroup,
         .choices = {{{13, "MANUAL"}, {12, "ELECTRÓNICO"}, {11, "VÍDEO-MARCADOR"}}}, .level = &Ground::marcadores},
        {.button = &s::cmdAccesos, .frame = &s::Accesos, .box = &s::Equipamiento, .group = EquipmentGroup,
         .choices = {{{16, "BÁSICOS"}, {15, "FUNCIONALES"}, {14, "AMPLIOS"}}}, .level = &Ground::accesos},
        {.button = &s::cmdEnfermería, .frame = &s::Enfermeria, .box = &s::Servicios, .group = ServicesGroup,
         .choices = {{{17, "BÁSICA"}, {18, "COMPLETA"}, {19, "U.C.I."}}}, .level = &Ground::enfermeria},
        {.button = &s::cmdTienda, .frame = &s::Tienda, .box = &s::Servicios, .group = ServicesGroup,
         .choices = {{{20, "Sin Tiendas"}, {21, "15 Tiendas"}}}, .present = &Ground::tienda},
        {.button = &s::cmdCafetería, .frame = &s::Cafeteria, .box = &s::Servicios, .group = ServicesGroup,
         .choices = {{{22, "Sin Cafeterías"}, {23, "20 Cafeterías"}}}, .present = &Ground::cafeteria},
        {.button = &s::cmdWc, .frame = &s::wc, .box = &s::Servicios, .group = ServicesGroup,
         .choices = {{{24, "1 Lavabo"}, {25, "15 Lavabos"}, {26, "40 Lavabos"}}}, .level = &Ground::lavabos},
    }};
    return table;
}

const estadios::Page &estadios::pageOf(Frame frame)
{
    for (const Page &p : pages())
        if (p.frame == frame)
            return p;
    qFatal("estadios: a frame that has no row in the table of frames");
}

bool estadios::holdsFrames(Frame frame)
{
    return std::any_of(pages().begin(), pages().end(), [frame](const Page &p) { return p.box == frame; });
}

std::vector<int> estadios::choicesOf(const Page &page)
{
    std::vector<int> out;
    for (const Choice &c : page.choices)
        if (c.n != 0)
            out.push_back(c.n);
    if (!out.empty() || !holdsFrames(page.frame))
        return out;
    // A frame of frames: the choices of all its frames, by number.
    for (const Page &inside : pages())
        if (inside.box == page.frame)
            for (int n : choicesOf(inside))
                out.push_back(n);
    std::sort(out.begin(), out.end());
    return out;
}

QAbstractButton *estadios::option(int n)
{
    if (n >= 1 && n <= kLastOptionButton)
        return (this->*kOptionButtons[size_t(n - 1)]).get();
    if (n > kLastOptionButton && n <= kLastOptionButton + int(kChoiceBoxes.size()))
        return (this->*kChoiceBoxes[size_t(n - kLastOptionButton - 1)]).get();
    return nullptr;
}

void estadios::build(QWidget *form)
{
    form->setWindowTitle(QStringLiteral("Remodelar Estadio"));
    form->setFixedSize(kWidth, kHeight);
    QFont title = form->font();
    title.setBold(true);
    title.setPointSize(18);
    lblTitulo.create(QStringLiteral("REMODELAR ESTADIO"), form)->setGeometry(0, 6, kWidth, 38);
    lblTitulo.peek()->setAlignment(Qt::AlignCenter);
    lblTitulo.peek()->setFont(title);

    buildObras(form);
    buildRemodelar(form);
    buildEntradas(form);
    buildRightPanel(form);
    // Frames at one place hide what lies behind them. A frame inside another
    // would be read by the outer one's title (the toolkit names an unnamed
    // control after the frame it sits in): each is read by its own.
    for (QGroupBox *frame : form->findChildren<QGroupBox *>()) {
        frame->setAutoFillBackground(true);
        frame->setAccessibleName(frame->title());
    }
    openOnFirstPages();
    wireFrames();
    chainTabs();
}

void estadios::openOnFirstPages()
{
    // Each box opens on its first frame. The toilets stay shown under the
    // infirmary until another sub-tab is chosen.
    std::vector<Frame> boxes;
    for (const Page &p : pages()) {
        if (std::find(boxes.begin(), boxes.end(), p.box) == boxes.end())
            boxes.push_back(p.box);
        else if (p.frame != &estadios::wc)
            (this->*p.frame).peek()->hide();
    }
    Enfermeria.peek()->raise();
}

void estadios::wireFrames()
{
    for (const Page &p : pages()) {
        QPushButton *button = (this->*p.button).peek();
        // The match day's frame opens only in a home week.
        if (p.frame == &estadios::Entradas)
            connect(button, &QPushButton::clicked, this, &estadios::cmdPartido_Click);
        else
            connect(button, &QPushButton::clicked, this, [this, frame = p.frame] { showFrame(frame); });
    }
}

void estadios::chainTabs()
{
    // What a button shows comes right after it in the Tab order, so the
    // keyboard walks into a frame as soon as it is opened: REMODELAR leads
    // to its tabs, each tab to its own choices and sub-tabs, DÍA DE PARTIDO
    // to the prices. Hidden frames are passed over by Tab. The way back comes
    // last; the screen opens on REMODELAR, first in the chain.
    std::vector<QWidget *> chain{cmdRemodelar.peek()};
    const auto walkInto = [this, &chain](const auto &self, Frame box) -> void {
        for (const Page &p : pages()) {
            if (p.box != box)
                continue;
            chain.push_back((this->*p.button).peek());
            if (holdsFrames(p.frame))
                self(self, p.frame);
            else
                for (int n : choicesOf(p))
                    chain.push_back(option(n));
        }
    };
    walkInto(walkInto, &estadios::Remodelar);
    chain.insert(chain.end(), {cmdReesTablecer.peek(), cmdObras.peek(), cmdPartido.peek(), cmdmenos.peek(),
                               cmdmas.peek(), cmdReducir.peek(), cmdAumentar.peek(), cmdYA.peek(), cmdVOLVER.peek()});
    for (std::size_t i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
    opensOn(cmdRemodelar.peek());
}

void estadios::buildRightPanel(QWidget *form)
{
    const int x = 545;
    QFont strong = form->font();
    strong.setBold(true);
    lblEstadio.create(form)->setGeometry(x, 54, 354, 28);
    lblEstadio.peek()->setAlignment(Qt::AlignCenter);
    QFont name = strong;
    name.setPointSize(12);
    lblEstadio.peek()->setFont(name);
    auto *aforo = new QLabel(QString::fromUtf8(kCapacityCaption), form);
    aforo->setGeometry(x, 88, 80, 22);
    auto *parking = new QLabel(QString::fromUtf8(kParkingCaption), form);
    parking->setGeometry(x, 112, 80, 22);
    aforo->setFont(strong);
    parking->setFont(strong);
    lblAforo.create(form)->setGeometry(x + 86, 88, 268, 22);
    lblSIparking.create(form)->setGeometry(x + 86, 112, 268, 22);

    img.create(form)->setGeometry(x, 140, 354, 196);
    img.peek()->setStretch(true);
    for (std::size_t i = 0; i < imgCapas.size(); ++i) {
        platform::Picture *layer = imgCapas.create(i, img.peek());
        layer->setGeometry(0, 0, 354, 196);
        layer->setStretch(true);
        layer->setAttribute(Qt::WA_TransparentForMouseEvents);
        layer->hide();
    }
    Estadios.create(form);
    for (int n = 1; n <= 12; ++n)
        Estadios.peek()->add(QStringLiteral(":/estadios/pabellon_%1.svg").arg(n, 2, 10, QLatin1Char('0')));

    const int bw = 172;
    cmdRemodelar.create(QStringLiteral("REMODELAR"), form)->setGeometry(x, 352, bw, 34);
    cmdObras.create(QStringLiteral("OBRAS"), form)->setGeometry(x + bw + 10, 352, bw, 34);
    cmdPartido.create(QStringLiteral("DÍA DE PARTIDO"), form)->setGeometry(x, 394, bw, 34);
    cmdYA.create(QStringLiteral("APLICAR REMODELACIÓN"), form)->setGeometry(x + bw + 10, 394, bw, 34);
    cmdVOLVER.create(QStringLiteral("<- VOLVER"), form)->setGeometry(x + bw + 10, kHeight - 52, bw, 36);

    connect(cmdYA.peek(), &QPushButton::clicked, this, &estadios::cmdYA_Click);
    connect(cmdVOLVER.peek(), &QPushButton::clicked, this, &estadios::cmdVOLVER_Click);
    escapePresses(cmdVOLVER.peek());
}

void estadios::buildObras(QWidget *form)
{
    QGroupBox *frame = Obras.create(QStringLiteral("Estado de las Obras"), form);
    frame->setGeometry(kTopFrame);
    const int firstX = 12, firstW = 290, costX = 308, costW = 120, weeksX = 434, weeksW = 74;
    int y = 26;
    const auto block = [&](Group group) {
        headerBar(QString::fromUtf8(kWorksBlock[group]), frame, QRect(firstX, y, firstW, 22));
        headerBar(QString::fromUtf8(kCostColumn), frame, QRect(costX, y, costW, 22));
        headerBar(QString::fromUtf8(kWeeksColumn), frame, QRect(weeksX, y, weeksW, 22));
        y += 26;
    };
    const auto row = [&](QLabel *first, QLabel *cost, QLabel *weeks) {
        first->setGeometry(firstX, y, firstW, 24);
        cost->setGeometry(costX, y, costW, 24);
        weeks->setGeometry(weeksX, y, weeksW, 24);
        platform::look::setInk(*cost, kCostInk);
        cost->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        weeks->setAlignment(Qt::AlignCenter);
        y += 26;
    };

    block(SeatsGroup);
    row(lblAsientos.create(QStringLiteral(" "), frame), gpagar.create(frame), gsemanas.create(frame));
    platform::look::setInk(*lblAsientos.peek(), kWorksInk);
    y += 6;
    block(ParkingGroup);
    row(lblParking.create(QStringLiteral(" "), frame), Ppagar.create(frame), psemanas.create(frame));
    platform::look::setInk(*lblParking.peek(), kWorksInk);
    y += 6;
    block(EquipmentGroup);
    const char *equipment[] = {"  FOCOS", "  CALEFACCIÓN", "  MARCADORES", "  ACCESOS"};
    for (std::size_t i = 0; i < 4; ++i)
        row(lblEquipamiento.create(i, QString::fromUtf8(equipment[i]), frame), EPF.create(i, frame), EFS.create(i, frame));
    y += 6;
    block(ServicesGroup);
    // Top to bottom the services rows are label elements 4, 5, 7, 6 beside
    // price and weeks elements 0, 1, 3, 2.
    const struct { std::size_t label; std::size_t cells; const char *caption; } services[] = {
        {4, 0, "  ENFERMERIA"}, {5, 1, "  TIENDA"}, {7, 3, "  CAFETERÍA"}, {6, 2, "  LAVABOS"}};
    for (const auto &s : services)
        row(lblServicios.create(s.label, QString::fromUtf8(s.caption), frame), SEP.create(s.cells, frame),
            SES.create(s.cells, frame));
}

void estadios::optionButtons(Frame frame, int pitch)
{
    QGroupBox *in = (this->*frame).peek();
    QPalette optionColour;
    // A button fills its back with its button colour.
    optionColour.setColor(QPalette::Window, QColor(128, 128, 255));
    optionColour.setColor(QPalette::Button, QColor(128, 128, 255));
    int row = 0;
    for (const auto &[n, caption] : pageOf(frame).choices) {
        if (n == 0)
            continue;
        QRadioButton *b = (this->*kOptionButtons[size_t(n - 1)]).create(QString::fromUtf8(caption), in);
        b->setGeometry(24, 28 + row++ * pitch, 200, 24);
        b->setFont(QFont(QStringLiteral("Verdana")));
        b->setPalette(optionColour);
        b->setAutoFillBackground(true);
    }
}

void estadios::choiceBoxes(Frame frame)
{
    QGroupBox *in = (this->*frame).peek();
    int row = 0;
    for (const auto &[n, caption] : pageOf(frame).choices) {
        if (n == 0)
            continue;
        QCheckBox *b =
            (this->*kChoiceBoxes[size_t(n - kLastOptionButton - 1)]).create(QString::fromUtf8(caption), in);
        b->setGeometry(24, 24 + row++ * 24, 300, 22);
        // Raised by the user's click and by code alike, never when the value stays.
        connect(b, &QCheckBox::toggled, this, [this, n] { OptionClick(n); });
        connect(b, &QCheckBox::pressed, this, [this, n] { rememberTicks(n); });
        connect(b, &QCheckBox::clicked, this, [this, n] { sayClearedTicks(n); });
    }
}

QGroupBox *estadios::subFrame(Frame frame, const char *title, QGroupBox *box)
{
    QGroupBox *made = (this->*frame).create(QString::fromUtf8(title), box);
    made->setGeometry(kSubFrame);
    choiceBoxes(frame);
    priceAndWeeks(made, 100);
    return made;
}

void estadios::buildRemodelar(QWidget *form)
{
    QGroupBox *frame = Remodelar.create(QStringLiteral("Remodelar"), form);
    frame->setGeometry(kTopFrame);
    const int bw = 240;
    cmdGradas.create(QStringLiteral("GRADAS"), frame)->setGeometry(14, 22, bw, 28);
    cmdParking.create(QStringLiteral("PARKING"), frame)->setGeometry(20 + bw, 22, bw, 28);
    cmdEquipamiento.create(QStringLiteral("EQUIPAMIENTO"), frame)->setGeometry(14, 54, bw, 28);
    cmdServicios.create(QStringLiteral("SERVICIOS"), frame)->setGeometry(20 + bw, 54, bw, 28);

    gradas.create(QStringLiteral("Gradas"), frame)->setGeometry(kTabFrame);
    optionButtons(&estadios::gradas, 80);
    // Prices and lengths as the board shows them; the orders themselves take
    // the catalogue's weeks.
    const QString seven(7, QLatin1Char(' '));
    Label12.create(seven + QStringLiteral("1 Millón de €") + QString(23, QLatin1Char(' ')) + QStringLiteral("10 Semanas"),
                   gradas.peek())->setGeometry(24, 56, 460, 22);
    Label13.create(seven + QStringLiteral("5 Millones de €") + QString(19, QLatin1Char(' ')) + QStringLiteral("15 Semanas"),
                   gradas.peek())->setGeometry(24, 136, 460, 22);
    Label14.create(seven + QStringLiteral("10 Millones de €") + QString(17, QLatin1Char(' ')) + QStringLiteral("20 Semanas"),
                   gradas.peek())->setGeometry(24, 216, 460, 22);
    for (QLabel *l : {Label12.peek(), Label13.peek(), Label14.peek()})
        l->setFont(QFont(QStringLiteral("DejaVu Sans Mono")));
    // Whoever cannot see the row under an option hears it with the option.
    readWithBeside(Option1.peek(), Label12.peek());
    readWithBeside(Option2.peek(), Label13.peek());
    readWithBeside(Option3.peek(), Label14.peek());

    Parking.create(QStringLiteral("Parking"), frame)->setGeometry(kTabFrame);
    optionButtons(&estadios::Parking, 28);
    priceAndWeeks(Parking.peek(), 100);

    buildEquipamiento();
    buildServicios();

    cmdReesTablecer.create(QStringLiteral("REESTABLECER"), frame)->setGeometry(frame->width() / 2 - 90, 396, 180, 32);
    connect(cmdReesTablecer.peek(), &QPushButton::clicked, this, &estadios::cmdReesTablecer_Click);
}

void estadios::buildEquipamiento()
{
    QGroupBox *frame = Equipamiento.create(QStringLiteral("Equipamiento"), Remodelar.peek());
    frame->setGeometry(kTabFrame);
    const int bx = 140, bw = 220;
    cmdFocos.create(QStringLiteral("Focos"), frame)->setGeometry(bx, 20, bw, 24);
    cmdCalefaccion.create(QStringLiteral("Calefacción"), frame)->setGeometry(bx, 46, bw, 24);
    cmdMarcadores.create(QStringLiteral("Marcadores"), frame)->setGeometry(bx, 72, bw, 24);
    cmdAccesos.create(QStringLiteral("Accesos al Estadio"), frame)->setGeometry(bx, 98, bw, 24);
    // Made back to front, so the first sub-frame lies on top.
    subFrame(&estadios::Accesos, "Accesos", frame);
    subFrame(&estadios::Marcadores, "Marcadores", frame);
    subFrame(&estadios::cale, "Calefacción", frame);
    subFrame(&estadios::focos, "Focos", frame);
}

void estadios::buildServicios()
{
    QGroupBox *frame = Servicios.create(QStringLiteral("Extras"), Remodelar.peek());
    frame->setGeometry(kTabFrame);
    const int bx = 140, bw = 220;
    cmdEnfermería.create(QStringLiteral("Enfermería"), frame)->setGeometry(bx, 20, bw, 24);
    cmdTienda.create(QStringLiteral("Tienda del Club"), frame)->setGeometry(bx, 46, bw, 24);
    cmdCafetería.create(QStringLiteral("Cafetería"), frame)->setGeometry(bx, 72, bw, 24);
    cmdWc.create(QStringLiteral("W.C."), frame)->setGeometry(bx, 98, bw, 24);
    subFrame(&estadios::wc, "W. C.", frame);
    subFrame(&estadios::Cafeteria, "Cafetería", frame);
    subFrame(&estadios::Tienda, "Tienda del Club", frame);
    subFrame(&estadios::Enfermeria, "Enfermería", frame);
}

void estadios::priceButton(platform::Ctl<platform::PictureButton> &button, QGroupBox *frame, QRect at, bool right,
                           const char *face)
{
    platform::PictureButton *b = button.create(frame);
    b->setGeometry(at);
    dressFaces(b, "flechas", right ? "derecha" : "izquierda", face);
}

void estadios::buildEntradas(QWidget *form)
{
    QGroupBox *frame = Entradas.create(QStringLiteral("Entradas"), form);
    frame->setGeometry(kTopFrame);
    QFont strong = form->font();
    strong.setBold(true);
    auto *heading = new QLabel(QStringLiteral("DÍA DE PARTIDO"), frame);
    heading->setGeometry(0, 24, kTopFrame.width(), 30);
    heading->setAlignment(Qt::AlignCenter);
    QFont big = strong;
    big.setPointSize(15);
    heading->setFont(big);
    headerBar(QStringLiteral("PRECIO DE LAS ENTRADAS"), frame, QRect(86, 62, 347, 22));

    imgFondo.create(frame)->setGeometry(86, 88, 347, 146);
    imgFondo.peek()->setStretch(true);
    imgFondo.peek()->setPicture(QStringLiteral(":/estadios/dia_de_partido.svg"));
    imgFondo.peek()->setFaceText(QStringLiteral("Pista de balonmano con un lanzamiento a portería"));

    const QString white = QStringLiteral("color: white; background: transparent;");
    const auto fixtureLabel = [&](platform::Ctl<QLabel> &ctl, const QString &text, int y, bool bold) {
        QLabel *l = ctl.create(text, frame);
        l->setGeometry(196, y, 230, 20);
        l->setStyleSheet(white);
        if (bold)
            l->setFont(strong);
    };
    fixtureLabel(lblEstadio2, QString(), 94, true);
    fixtureLabel(lblTipo, QStringLiteral("LIGA"), 114, false);
    fixtureLabel(lblEquipoLoc, QString(), 134, true);
    fixtureLabel(lblEquipoVis, QString(), 154, true);

    auto *precio = new QLabel(QString::fromUtf8(kTicketCaption), frame);
    precio->setGeometry(196, 196, 70, 22);
    precio->setStyleSheet(white);
    precio->setFont(strong);
    priceButton(cmdmenos, frame, QRect(270, 200, 14, 13), false, "Bajar precio de la entrada");
    txtEntrada.create(QStringLiteral("5"), frame)->setGeometry(288, 196, 56, 22);
    priceButton(cmdmas, frame, QRect(348, 200, 14, 13), true, "Subir precio de la entrada");

    headerBar(QStringLiteral("PRECIO PUBLICIDAD"), frame, QRect(86, 258, 347, 22));
    auto *publicidad = new QLabel(QString::fromUtf8(kBoardCaption), frame);
    publicidad->setGeometry(96, 292, 160, 22);
    publicidad->setFont(strong);
    priceButton(cmdReducir, frame, QRect(270, 296, 14, 13), false, "Bajar precio de la publicidad");
    txtVallas.create(QStringLiteral("900"), frame)->setGeometry(288, 292, 56, 22);
    priceButton(cmdAumentar, frame, QRect(348, 296, 14, 13), true, "Subir precio de la publicidad");
    for (QLabel *l : {txtEntrada.peek(), txtVallas.peek()}) {
        l->setAlignment(Qt::AlignCenter);
        l->setFont(strong);
    }
    txtEntrada.peek()->setStyleSheet(white);
    for (QAbstractButton *b : {cmdmenos.peek(), cmdmas.peek()})
        describeWithPrice(b, kTicketCaption, txtEntrada.peek());
    for (QAbstractButton *b : {cmdReducir.peek(), cmdAumentar.peek()})
        describeWithPrice(b, kBoardCaption, txtVallas.peek());

    connect(cmdmas.peek(), &QAbstractButton::clicked, this, [this] { movePrice(true, true); });
    connect(cmdmenos.peek(), &QAbstractButton::clicked, this, [this] { movePrice(true, false); });
    connect(cmdAumentar.peek(), &QAbstractButton::clicked, this, [this] { movePrice(false, true); });
    connect(cmdReducir.peek(), &QAbstractButton::clicked, this, [this] { movePrice(false, false); });
}

void estadios::showFrame(Frame shown)
{
    const Frame box = pageOf(shown).box;
    for (const Page &p : pages())
        if (p.box == box && p.frame != shown)
            (this->*p.frame)->hide();
    QGroupBox *visible = this->*shown;
    visible->show();
    visible->raise();
    // The button keeps the focus, so nothing would tell a player who cannot
    // see the frames that another one is in front now.
    reply(visible->title());
}

// --- load ---------------------------------------------------------------------

void estadios::Form_Load()
{
    auto view = stadium::readGround();
    if (!view) {
        platform::msgBox(QStringLiteral("No se puede abrir el estadio: ") + view.error() + QStringLiteral("."),
                         platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
        // Nothing to show: the screen does not open.
        unload();
        return;
    }
    showGround(view.value());
    setFacilities(view.value().ground);
    const int capacity = view.value().ground.capacity;
    const auto withheld = stadium::withheldExtensions(capacity);
    for (int i = 0; i < 3; ++i)
        if (withheld[size_t(i)])
            option(i + 1)->setEnabled(false);
    drawGround(view.value().ground);
    explainClosedChoices(view.value().ground, markWaitingWorks(view.value().career.week));
}

void estadios::showGround(const stadium::GroundView &view)
{
    lblEstadio->setText(view.ground.nombre);
    lblEstadio2->setText(view.ground.nombre);
    lblEquipoLoc->setText(view.career.name);
    // The panel's header, as it stands; read without loading the panel, whose
    // load would start a week.
    const Panel_Control_Manager &panel = screen<Panel_Control_Manager>();
    if (QLabel *away = panel.lblEquipoVis.peek())
        lblEquipoVis->setText(away->text());
    if (QLabel *kind = panel.Tipo.peek())
        lblTipo->setText(kind->text());
    lblAforo->setText(QString::number(view.ground.capacity) + QStringLiteral("Asientos"));
    txtEntrada->setText(QString::number(view.ticketPrice));
    txtVallas->setText(QString::number(view.boardPrice));
}

void estadios::setFacilities(const stadium::Ground &g)
{
    // Of a facility with levels only the box of the next level stays open;
    // a facility the stadium has already closes both its boxes.
    for (const Page &p : pages()) {
        const std::vector<int> boxes = choicesOf(p);
        const int open = p.level ? g.*p.level : -1;
        if (p.level && open >= 0 && open <= 3)
            for (int i = 0; i < 3; ++i)
                if (i != open)
                    option(boxes[size_t(i)])->setEnabled(false);
        if (p.present && g.*p.present)
            for (int n : boxes)
                option(n)->setEnabled(false);
    }
    for (int n : missingShown(g)) {
        // Set as it ends: the reaction to a tick is the player's, and it
        // would take back a tick the load gave.
        QAbstractButton *none = option(n);
        const QSignalBlocker quiet(none);
        none->setChecked(true);
    }
    lblSIparking->setText(g.parking ? QStringLiteral("Estadio Con 4 Parkings")
                                    : QStringLiteral("Estadio Sin Parkings Propios"));
}

std::vector<int> estadios::missingShown(const stadium::Ground &g)
{
    // A facility the stadium lacks shows ticked its first box, which stands
    // for having none. A group of check boxes holds one tick at most: with
    // neither shop nor cafeteria, the services show "Sin Cafeterías" alone.
    const auto lacks = [&g](Frame frame) { return !(g.*pageOf(frame).present); };
    const Frame services = lacks(&estadios::Cafeteria) ? &estadios::Cafeteria : &estadios::Tienda;
    std::vector<int> ticks;
    for (Frame frame : {&estadios::Parking, &estadios::cale, services})
        if (lacks(frame))
            ticks.push_back(pageOf(frame).choices[0].n);
    return ticks;
}

void estadios::drawGround(const stadium::Ground &g)
{
    const int hall = stadium::hallPicture(g.capacity);
    img->setPicture(Estadios->picture(hall));
    img->setFaceText(QStringLiteral("Estadio ") + g.nombre);
    const std::array<int, 9> levels{g.focos,
                                    g.marcadores,
                                    g.calefaccion ? 1 : 0,
                                    g.accesos,
                                    g.enfermeria,
                                    g.tienda ? 1 : 0,
                                    g.cafeteria ? 1 : 0,
                                    g.lavabos,
                                    g.parking ? 1 : 0};
    for (std::size_t i = 0; i < levels.size(); ++i) {
        platform::Picture *layer = imgCapas[i];
        const int level = levels[i];
        const bool drawn = hall > 0 && level >= 1 && level <= 3;
        layer->setPicture(drawn ? QStringLiteral(":/estadios/%1_%2.svg").arg(QLatin1String(kLayer[i])).arg(level)
                                : QString());
        layer->setVisible(drawn);
    }
    const QString yes = QStringLiteral("con"), no = QStringLiteral("sin");
    img->setAccessibleDescription(
        QStringLiteral("Aforo de %1 asientos. Focos: %2. Marcador: %3. Accesos: %4. Enfermería: %5. Lavabos: %6. "
                       "%7 calefacción, %8 tienda del club, %9 cafetería, ")
            .arg(g.capacity)
            .arg(levelCaption(&estadios::focos, g.focos), levelCaption(&estadios::Marcadores, g.marcadores),
                 levelCaption(&estadios::Accesos, g.accesos), levelCaption(&estadios::Enfermeria, g.enfermeria),
                 levelCaption(&estadios::wc, g.lavabos),
                 g.calefaccion ? QStringLiteral("Con") : QStringLiteral("Sin"), g.tienda ? yes : no,
                 g.cafeteria ? yes : no)
        + (g.parking ? QStringLiteral("con parking propio.") : QStringLiteral("sin parking propio.")));
}

// Works under way close their whole group: every frame of its choices, and
// the choices in it.
void estadios::greyOut(Group group)
{
    for (const Page &p : pages()) {
        if (p.group != group || holdsFrames(p.frame))
            continue;
        (this->*p.frame)->setEnabled(false);
        for (int n : choicesOf(p))
            option(n)->setEnabled(false);
    }
}

std::array<QStringList, 4> estadios::markWaitingWorks(int currentWeek)
{
    std::array<QStringList, 4> marked;
    auto rows = stadium::waitingWorks();
    // The table is a courtesy: if it cannot be read the screen still opens.
    if (!rows)
        return marked;
    struct Row {
        const char *word;
        QLabel *first, *cost, *weeks;
        Group group;
    };
    const Row table[] = {
        {"gradas", lblAsientos, gpagar, gsemanas, SeatsGroup},
        {"parking", lblParking, Ppagar, psemanas, ParkingGroup},
        {"focos", lblEquipamiento[0], EPF[0], EFS[0], EquipmentGroup},
        {"calefaccion", lblEquipamiento[1], EPF[1], EFS[1], EquipmentGroup},
        {"marcadores", lblEquipamiento[2], EPF[2], EFS[2], EquipmentGroup},
        {"accesos", lblEquipamiento[3], EPF[3], EFS[3], EquipmentGroup},
        {"enfermeria", lblServicios[4], SEP[0], SES[0], ServicesGroup},
        {"tienda", lblServicios[5], SEP[1], SES[1], ServicesGroup},
        {"lavabos", lblServicios[6], SEP[2], SES[2], ServicesGroup},
        {"cafeteria", lblServicios[7], SEP[3], SES[3], ServicesGroup},
    };
    for (const stadium::WaitingWorks &waiting : rows.value()) {
        const auto line = stadium::readWorksLine(waiting, currentWeek);
        if (!line)
            continue;
        for (const Row &r : table) {
            if (line->word != QLatin1String(r.word))
                continue;
            if (r.first == lblAsientos.peek() && line->second)
                r.first->setText(*line->second);
            if (r.first == lblParking.peek())
                r.first->setText(QStringLiteral("4 Parkings"));
            if (line->cost)
                r.cost->setText(*line->cost);
            if (line->weeksLeft)
                r.weeks->setText(QString::number(*line->weeksLeft));
            platform::look::setPaper(*r.first, QColor(255, 0, 0), kWorksInk);
            platform::look::setPaper(*r.cost, QColor(0, 255, 255), kCostInk);
            platform::look::setPaper(*r.weeks, QColor(192, 64, 0));
            greyOut(r.group);
            // The row as it reads across, under its block's heading and
            // its columns' captions.
            QStringList cells{QString::fromUtf8(kWorksBlock[r.group]) + u' ' + r.first->text().simplified()};
            if (!r.cost->text().isEmpty())
                cells << QString::fromUtf8(kCostColumn) + u' ' + r.cost->text();
            if (!r.weeks->text().isEmpty())
                cells << QString::fromUtf8(kWeeksColumn) + u' ' + r.weeks->text();
            marked[r.group] << cells.join(QStringLiteral(", "));
        }
    }
    return marked;
}

// Tab passes over a choice that is off, so the button of its group says
// why, as the screen shows it: the works under way that closed the group,
// or what the stadium has already.
void estadios::explainClosedChoices(const stadium::Ground &g, const std::array<QStringList, 4> &works)
{
    for (const Page &p : pages()) {
        if (p.group == NoGroup)
            continue;
        const std::vector<int> choices = choicesOf(p);
        if (std::all_of(choices.begin(), choices.end(), [this](int n) { return option(n)->isEnabled(); }))
            continue;
        const QStringList &underWay = works[p.group];
        const QString why = underWay.isEmpty()
            ? reached(p, g)
            : Obras->title() + QStringLiteral(": ") + underWay.join(QStringLiteral("; "));
        (this->*p.button)->setAccessibleDescription(why);
    }
}

// What the stadium has of a frame's facility, as the screen shows it; empty
// for a frame of frames, whose own frames say it.
QString estadios::reached(const Page &page, const stadium::Ground &g)
{
    if (page.group == SeatsGroup)
        return QString::fromUtf8(kCapacityCaption) + u' ' + lblAforo->text();
    if (page.group == ParkingGroup)
        return QString::fromUtf8(kParkingCaption) + u' ' + lblSIparking->text();
    if (holdsFrames(page.frame))
        return QString();
    const QString title = (this->*page.frame)->title() + QStringLiteral(": ");
    // A facility that is there or not is there: its last box says so.
    return title + (page.level ? levelCaption(page.frame, g.*page.level) : option(choicesOf(page).back())->text());
}

QString estadios::levelCaption(Frame frame, int level)
{
    return level >= 1 && level <= 3 ? QString::fromUtf8(pageOf(frame).choices[size_t(level - 1)].caption)
                                    : QString::fromUtf8(kNoLevel);
}

// --- choices ------------------------------------------------------------------

// The frame of frames whose check boxes `n` shares a group with: at most
// one of them stays ticked.
const estadios::Page &estadios::exclusiveGroupOf(int n)
{
    for (const Page &p : pages()) {
        if (!p.box || !holdsFrames(p.frame))
            continue;
        const std::vector<int> group = choicesOf(p);
        if (std::find(group.begin(), group.end(), n) != group.end())
            return p;
    }
    qFatal("estadios: a check box outside both groups");
}

void estadios::OptionClick(int n)
{
    // Every change, either way, clears the rest of the box's group, one box
    // at a time; a cleared box that was ticked clears the group in turn.
    for (int other : choicesOf(exclusiveGroupOf(n)))
        if (other != n)
            option(other)->setChecked(false);
}

void estadios::rememberTicks(int n)
{
    m_tickedAtPress.clear();
    for (int other : choicesOf(exclusiveGroupOf(n)))
        if (option(other)->isChecked())
            m_tickedAtPress.push_back(other);
}

// The reader says the pressed box when its tick changes; a box of its group
// that the press cleared, often in a frame not shown, would go unheard, and
// so would the pressed box when clearing that one cleared it again.
void estadios::sayClearedTicks(int n)
{
    std::vector<int> cleared;
    for (int other : m_tickedAtPress)
        if (other != n && !option(other)->isChecked())
            cleared.push_back(other);
    const bool tickUndone = std::find(m_tickedAtPress.begin(), m_tickedAtPress.end(), n) == m_tickedAtPress.end()
        && !option(n)->isChecked();
    if (!cleared.empty() && tickUndone)
        cleared.push_back(n);
    m_tickedAtPress.clear();
    QStringList said;
    for (int box : cleared)
        said << frameTitle(option(box)) + QStringLiteral(": ") + option(box)->text() + QStringLiteral(", desmarcada");
    if (!said.isEmpty())
        reply(said.join(QStringLiteral("; ")));
}

void estadios::cmdReesTablecer_Click()
{
    bool cleared = false;
    for (int n = 1; n <= 26; ++n)
        cleared = cleared || option(n)->isChecked();
    // An exclusive group will not let its selected button go: exclusivity is
    // lifted for the moment of clearing it.
    for (int n = 1; n <= 5; ++n) {
        QAbstractButton *b = option(n);
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
    for (int n = 6; n <= 26; ++n)
        option(n)->setChecked(false);
    // The ticks go without a word; a player who cannot see them is told.
    reply(cleared ? QStringLiteral("Ninguna obra marcada") : QStringLiteral("Sin cambios"));
}

int estadios::choiceOf(const stadium::WorksEntry &e)
{
    return QByteArray(e.control).mid(int(qstrlen("Option"))).toInt();
}

void estadios::cmdYA_Click()
{
    std::vector<const stadium::WorksEntry *> chosen;
    for (const stadium::WorksEntry &e : stadium::worksCatalogue())
        if (option(choiceOf(e))->isChecked())
            chosen.push_back(&e);
    auto written = stadium::placeOrders(chosen);
    if (!written) {
        platform::msgBox(QStringLiteral("No se han podido encargar las obras (") + written.error()
                             + QStringLiteral("). No se ha guardado ninguna orden."),
                         platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
        return;
    }
    const QString works = QStringLiteral("Remodelación");
    const std::vector<stadium::WaitingWorks> &orders = written.value();
    if (!orders.empty())
        platform::msgBox(QStringLiteral("Las Obras Empezarán en la Jornada Actual"), platform::MsgButtons::Ok,
                         platform::MsgIcon::None, works);
    // Said before the choices go with the screen's reload; the screen then
    // closes, so the window the focus goes back to says it.
    const QString said = works + QStringLiteral(": ")
        + (orders.empty() ? QStringLiteral("ninguna obra encargada") : ordersSpoken(orders));
    reloadHidden();
    reply(said);
}

// The box says only that the works begin, and the gradas frame shows other
// lengths than the orders take: each order is said as it is stored, with the
// week whose turn finishes it.
QString estadios::ordersSpoken(const std::vector<stadium::WaitingWorks> &orders)
{
    QStringList said;
    for (const stadium::WaitingWorks &order : orders) {
        const stadium::WorksEntry *e = stadium::worksByText(order.text);
        const auto line = stadium::readWorksLine(order, order.orderWeek);
        if (!e || !line)
            continue;
        QAbstractButton *choice = option(choiceOf(*e));
        QStringList parts{frameTitle(choice), choice->text()};
        if (line->cost)
            parts << *line->cost + QStringLiteral(" €");
        if (line->completedIn)
            parts << QStringLiteral("terminan en la semana %1").arg(*line->completedIn);
        said << parts.join(QStringLiteral(", "));
    }
    return said.join(QStringLiteral("; "));
}

// --- match day ----------------------------------------------------------------

void estadios::cmdPartido_Click()
{
    // Without the panel there is no week's fixture to test.
    const QString nothingChanged = QStringLiteral("Sin cambios");
    QLabel *home = screen<Panel_Control_Manager>().lblEquipoLocal.peek();
    if (!home)
        return reply(nothingChanged);
    auto career = stadium::readCareer();
    if (!career) {
        platform::msgBox(QStringLiteral("No se puede saber si juegas en casa: ") + career.error() + QStringLiteral("."),
                         platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
        return;
    }
    if (stadium::playsAtHome(home->text(), career.value().name))
        showFrame(&estadios::Entradas);
    else
        reply(nothingChanged);
}

void estadios::movePrice(bool ticket, bool up)
{
    QLabel *caption = ticket ? txtEntrada.get() : txtVallas.get();
    const vocab::Setting which = ticket ? vocab::Setting::TicketPrice : vocab::Setting::BoardPrice;
    bool ok = false;
    const int shown = caption->text().toInt(&ok);
    if (!ok)
        return;
    const int next = stadium::nextPrice(which, shown, up ? stadium::PriceStep::Up : stadium::PriceStep::Down);
    const Status stored = stadium::storePrice(which, next);
    if (!stored) {
        platform::msgBox(QStringLiteral("No se ha podido guardar el precio (") + stored.error()
                             + QStringLiteral("); sigue el que había."),
                         platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
        return;
    }
    caption->setText(QString::number(next));
    const QString price = priceSpoken(ticket ? kTicketCaption : kBoardCaption, caption);
    if (next != shown)
        reply(price);
    else
        reply(price + (up ? QStringLiteral(", máximo") : QStringLiteral(", mínimo")));
}

void estadios::cmdVOLVER_Click() { reloadHidden(); }
