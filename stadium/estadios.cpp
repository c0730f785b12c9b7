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
#include <QRegularExpression>

using platform::screen;

namespace {

constexpr int kWidth = 910;
constexpr int kHeight = 560;
const QRect kTopFrame(12, 50, 520, 440);
const QRect kTabFrame(10, 88, 500, 300);
const QRect kSubFrame(10, 128, 480, 164);

// The two groups in which at most one box may stay ticked.
constexpr int kEquipmentFirst = 6, kEquipmentLast = 16;
constexpr int kServicesFirst = 17, kServicesLast = 26;

// The facilities drawn over the hall picture, in `imgCapas` order.
enum Facility { Focos, Marcadores, Calefaccion, Accesos, Enfermeria, Tienda, Cafeteria, Lavabos, ParkingLot };
constexpr std::array<const char *, 9> kLayer{"focos", "marcadores", "calefaccion", "accesos", "enfermeria",
                                             "tienda", "cafeteria", "lavabos", "parking"};

// The groups of choices that works under way close as a whole, each one
// block of the works table, which carries the group's heading.
enum Group { SeatsGroup, ParkingGroup, EquipmentGroup, ServicesGroup };
constexpr std::array<const char *, 4> kWorksBlock{"GRADAS", "PARKING", "EQUIPAMIENTO", "SERVICIOS"};
constexpr const char *kCostColumn = "PRECIO";
constexpr const char *kWeeksColumn = "SEM";

// Captions that a screen reader hears again with the value beside them.
constexpr const char *kCapacityCaption = "AFORO:";
constexpr const char *kParkingCaption = "PARKING:";
constexpr const char *kTicketCaption = "PRECIO:";
constexpr const char *kBoardCaption = "PRECIO PUBLICIDAD:";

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

// Keeps an option's name in step with the label beside it: the name is made
// again each time the option takes the focus, before the screen reader is
// told of the focus, so it never reads a price the label no longer shows.
class ReadWithBeside : public QObject {
public:
    ReadWithBeside(QAbstractButton *option, QLabel *beside) : QObject(option), m_option(option), m_beside(beside)
    {
        rename();
        option->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_option && event->type() == QEvent::FocusIn)
            rename();
        return QObject::eventFilter(watched, event);
    }

private:
    void rename()
    {
        if (!m_beside)
            return;
        const QString name = spokenWith(m_option, m_beside);
        if (m_option->accessibleName() != name)
            m_option->setAccessibleName(name);
    }

    QAbstractButton *m_option;
    QPointer<QLabel> m_beside;
};

QString levelCaption(int level, std::array<const char *, 3> captions)
{
    return level >= 1 && level <= 3 ? QString::fromUtf8(captions[size_t(level - 1)]) : QString::fromUtf8(kNoLevel);
}

} // namespace

QAbstractButton *estadios::option(int n)
{
    const std::array<platform::Ctl<QRadioButton> *, 5> radios{&Option1, &Option2, &Option3, &Option4, &Option5};
    const std::array<platform::Ctl<QCheckBox> *, 21> boxes{
        &Option6, &Option7, &Option8, &Option9, &Option10, &Option11, &Option12, &Option13, &Option14, &Option15, &Option16,
        &Option17, &Option18, &Option19, &Option20, &Option21, &Option22, &Option23, &Option24, &Option25, &Option26};
    if (n >= 1 && n <= 5)
        return radios[size_t(n - 1)]->get();
    if (n >= 6 && n <= 26)
        return boxes[size_t(n - 6)]->get();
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
    chainTabs();
}

void estadios::chainTabs()
{
    // What a button shows comes right after it in the Tab order, so the
    // keyboard walks into a frame as soon as it is opened: REMODELAR leads
    // to its tabs, each tab to its own choices and sub-tabs, DÍA DE PARTIDO
    // to the prices. Hidden frames are passed over by Tab. The way back comes
    // last; the screen opens on REMODELAR, first in the chain.
    const std::vector<QWidget *> chain{
        cmdRemodelar.peek(),
        cmdGradas.peek(), Option1.peek(), Option2.peek(), Option3.peek(),
        cmdParking.peek(), Option4.peek(), Option5.peek(),
        cmdEquipamiento.peek(),
        cmdFocos.peek(), Option6.peek(), Option7.peek(), Option8.peek(),
        cmdCalefaccion.peek(), Option10.peek(), Option9.peek(),
        cmdMarcadores.peek(), Option13.peek(), Option12.peek(), Option11.peek(),
        cmdAccesos.peek(), Option16.peek(), Option15.peek(), Option14.peek(),
        cmdServicios.peek(),
        cmdEnfermería.peek(), Option17.peek(), Option18.peek(), Option19.peek(),
        cmdTienda.peek(), Option20.peek(), Option21.peek(),
        cmdCafetería.peek(), Option22.peek(), Option23.peek(),
        cmdWc.peek(), Option24.peek(), Option25.peek(), Option26.peek(),
        cmdReesTablecer.peek(),
        cmdObras.peek(),
        cmdPartido.peek(), cmdmenos.peek(), cmdmas.peek(), cmdReducir.peek(), cmdAumentar.peek(),
        cmdYA.peek(),
        cmdVOLVER.peek()};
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

    connect(cmdObras.peek(), &QPushButton::clicked, this, [this] { showFrame(Obras, {Remodelar, Entradas}); });
    connect(cmdRemodelar.peek(), &QPushButton::clicked, this, [this] { showFrame(Remodelar, {Obras, Entradas}); });
    connect(cmdPartido.peek(), &QPushButton::clicked, this, &estadios::cmdPartido_Click);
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

QCheckBox *estadios::choiceBox(platform::Ctl<QCheckBox> &box, int n, const char *caption, QGroupBox *frame, int row)
{
    QCheckBox *b = box.create(QString::fromUtf8(caption), frame);
    b->setGeometry(24, 24 + row * 24, 300, 22);
    // Raised by the user's click and by code alike, never when the value stays.
    connect(b, &QCheckBox::toggled, this, [this, n] { OptionClick(n); });
    return b;
}

void estadios::buildRemodelar(QWidget *form)
{
    QGroupBox *frame = Remodelar.create(QStringLiteral("Remodelar"), form);
    frame->setGeometry(kTopFrame);
    frame->hide();
    const int bw = 240;
    cmdGradas.create(QStringLiteral("GRADAS"), frame)->setGeometry(14, 22, bw, 28);
    cmdParking.create(QStringLiteral("PARKING"), frame)->setGeometry(20 + bw, 22, bw, 28);
    cmdEquipamiento.create(QStringLiteral("EQUIPAMIENTO"), frame)->setGeometry(14, 54, bw, 28);
    cmdServicios.create(QStringLiteral("SERVICIOS"), frame)->setGeometry(20 + bw, 54, bw, 28);

    QFont verdana(QStringLiteral("Verdana"));
    QPalette optionColour;
    // A button fills its back with its button colour.
    optionColour.setColor(QPalette::Window, QColor(128, 128, 255));
    optionColour.setColor(QPalette::Button, QColor(128, 128, 255));
    const auto radio = [&](platform::Ctl<QRadioButton> &ctl, const char *caption, QGroupBox *in, QRect at) {
        QRadioButton *b = ctl.create(QString::fromUtf8(caption), in);
        b->setGeometry(at);
        b->setFont(verdana);
        b->setPalette(optionColour);
        b->setAutoFillBackground(true);
    };

    gradas.create(QStringLiteral("Gradas"), frame)->setGeometry(kTabFrame);
    radio(Option1, "1000 asientos", gradas.peek(), QRect(24, 28, 200, 24));
    radio(Option2, "2000 asientos", gradas.peek(), QRect(24, 108, 200, 24));
    radio(Option3, "4000 asientos", gradas.peek(), QRect(24, 188, 200, 24));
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
    new ReadWithBeside(Option1.peek(), Label12.peek());
    new ReadWithBeside(Option2.peek(), Label13.peek());
    new ReadWithBeside(Option3.peek(), Label14.peek());

    Parking.create(QStringLiteral("Parking"), frame)->setGeometry(kTabFrame);
    Parking.peek()->hide();
    radio(Option4, "Sin Parking", Parking.peek(), QRect(24, 28, 200, 24));
    radio(Option5, "Con Parking", Parking.peek(), QRect(24, 56, 200, 24));
    priceAndWeeks(Parking.peek(), 100);

    buildEquipamiento();
    buildServicios();

    cmdReesTablecer.create(QStringLiteral("REESTABLECER"), frame)->setGeometry(frame->width() / 2 - 90, 396, 180, 32);

    connect(cmdGradas.peek(), &QPushButton::clicked, this,
            [this] { showFrame(gradas, {Parking, Equipamiento, Servicios}); });
    connect(cmdParking.peek(), &QPushButton::clicked, this,
            [this] { showFrame(Parking, {gradas, Equipamiento, Servicios}); });
    connect(cmdEquipamiento.peek(), &QPushButton::clicked, this,
            [this] { showFrame(Equipamiento, {gradas, Parking, Servicios}); });
    connect(cmdServicios.peek(), &QPushButton::clicked, this,
            [this] { showFrame(Servicios, {gradas, Parking, Equipamiento}); });
    connect(cmdReesTablecer.peek(), &QPushButton::clicked, this, &estadios::cmdReesTablecer_Click);
}

void estadios::buildEquipamiento()
{
    QGroupBox *frame = Equipamiento.create(QStringLiteral("Equipamiento"), Remodelar.peek());
    frame->setGeometry(kTabFrame);
    frame->hide();
    const int bx = 140, bw = 220;
    cmdFocos.create(QStringLiteral("Focos"), frame)->setGeometry(bx, 20, bw, 24);
    cmdCalefaccion.create(QStringLiteral("Calefacción"), frame)->setGeometry(bx, 46, bw, 24);
    cmdMarcadores.create(QStringLiteral("Marcadores"), frame)->setGeometry(bx, 72, bw, 24);
    cmdAccesos.create(QStringLiteral("Accesos al Estadio"), frame)->setGeometry(bx, 98, bw, 24);

    // Created back to front, so the first sub-frame lies on top.
    Accesos.create(QStringLiteral("Accesos"), frame)->setGeometry(kSubFrame);
    choiceBox(Option16, 16, "BÁSICOS", Accesos.peek(), 0);
    choiceBox(Option15, 15, "FUNCIONALES", Accesos.peek(), 1);
    choiceBox(Option14, 14, "AMPLIOS", Accesos.peek(), 2);
    Marcadores.create(QStringLiteral("Marcadores"), frame)->setGeometry(kSubFrame);
    choiceBox(Option13, 13, "MANUAL", Marcadores.peek(), 0);
    choiceBox(Option12, 12, "ELECTRÓNICO", Marcadores.peek(), 1);
    choiceBox(Option11, 11, "VÍDEO-MARCADOR", Marcadores.peek(), 2);
    cale.create(QStringLiteral("Calefacción"), frame)->setGeometry(kSubFrame);
    choiceBox(Option10, 10, "Sin Calefacción", cale.peek(), 0);
    choiceBox(Option9, 9, "Con Calefacción", cale.peek(), 1);
    focos.create(QStringLiteral("Focos"), frame)->setGeometry(kSubFrame);
    choiceBox(Option6, 6, "170000 K.W.", focos.peek(), 0);
    choiceBox(Option7, 7, "300000 K.W.", focos.peek(), 1);
    choiceBox(Option8, 8, "500000 K.W.", focos.peek(), 2);
    for (QGroupBox *f : {focos.peek(), cale.peek(), Marcadores.peek(), Accesos.peek()})
        priceAndWeeks(f, 100);
    for (QGroupBox *f : {cale.peek(), Marcadores.peek(), Accesos.peek()})
        f->hide();

    connect(cmdFocos.peek(), &QPushButton::clicked, this, [this] { showFrame(focos, {cale, Marcadores, Accesos}); });
    connect(cmdCalefaccion.peek(), &QPushButton::clicked, this,
            [this] { showFrame(cale, {focos, Marcadores, Accesos}); });
    connect(cmdMarcadores.peek(), &QPushButton::clicked, this,
            [this] { showFrame(Marcadores, {focos, cale, Accesos}); });
    connect(cmdAccesos.peek(), &QPushButton::clicked, this, [this] { showFrame(Accesos, {focos, cale, Marcadores}); });
}

void estadios::buildServicios()
{
    QGroupBox *frame = Servicios.create(QStringLiteral("Extras"), Remodelar.peek());
    frame->setGeometry(kTabFrame);
    frame->hide();
    const int bx = 140, bw = 220;
    cmdEnfermería.create(QStringLiteral("Enfermería"), frame)->setGeometry(bx, 20, bw, 24);
    cmdTienda.create(QStringLiteral("Tienda del Club"), frame)->setGeometry(bx, 46, bw, 24);
    cmdCafetería.create(QStringLiteral("Cafetería"), frame)->setGeometry(bx, 72, bw, 24);
    cmdWc.create(QStringLiteral("W.C."), frame)->setGeometry(bx, 98, bw, 24);

    wc.create(QStringLiteral("W. C."), frame)->setGeometry(kSubFrame);
    choiceBox(Option24, 24, "1 Lavabo", wc.peek(), 0);
    choiceBox(Option25, 25, "15 Lavabos", wc.peek(), 1);
    choiceBox(Option26, 26, "40 Lavabos", wc.peek(), 2);
    Cafeteria.create(QStringLiteral("Cafetería"), frame)->setGeometry(kSubFrame);
    choiceBox(Option22, 22, "Sin Cafeterías", Cafeteria.peek(), 0);
    choiceBox(Option23, 23, "20 Cafeterías", Cafeteria.peek(), 1);
    Tienda.create(QStringLiteral("Tienda del Club"), frame)->setGeometry(kSubFrame);
    choiceBox(Option20, 20, "Sin Tiendas", Tienda.peek(), 0);
    choiceBox(Option21, 21, "15 Tiendas", Tienda.peek(), 1);
    Enfermeria.create(QStringLiteral("Enfermería"), frame)->setGeometry(kSubFrame);
    choiceBox(Option17, 17, "BÁSICA", Enfermeria.peek(), 0);
    choiceBox(Option18, 18, "COMPLETA", Enfermeria.peek(), 1);
    choiceBox(Option19, 19, "U.C.I.", Enfermeria.peek(), 2);
    for (QGroupBox *f : {Enfermeria.peek(), Tienda.peek(), Cafeteria.peek(), wc.peek()})
        priceAndWeeks(f, 100);
    // The toilets stay shown under the infirmary until another sub-tab is chosen.
    Tienda.peek()->hide();
    Cafeteria.peek()->hide();
    Enfermeria.peek()->raise();

    connect(cmdEnfermería.peek(), &QPushButton::clicked, this,
            [this] { showFrame(Enfermeria, {Tienda, Cafeteria, wc}); });
    connect(cmdTienda.peek(), &QPushButton::clicked, this, [this] { showFrame(Tienda, {Enfermeria, Cafeteria, wc}); });
    connect(cmdCafetería.peek(), &QPushButton::clicked, this,
            [this] { showFrame(Cafeteria, {Enfermeria, Tienda, wc}); });
    connect(cmdWc.peek(), &QPushButton::clicked, this, [this] { showFrame(wc, {Enfermeria, Tienda, Cafeteria}); });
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
    frame->hide();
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

    connect(cmdmas.peek(), &QAbstractButton::clicked, this, [this] { movePrice(true, true); });
    connect(cmdmenos.peek(), &QAbstractButton::clicked, this, [this] { movePrice(true, false); });
    connect(cmdAumentar.peek(), &QAbstractButton::clicked, this, [this] { movePrice(false, true); });
    connect(cmdReducir.peek(), &QAbstractButton::clicked, this, [this] { movePrice(false, false); });
}

void estadios::showFrame(QGroupBox *visible, std::initializer_list<QGroupBox *> hidden)
{
    for (QGroupBox *f : hidden)
        f->hide();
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

void estadios::setLevel(int level, std::array<int, 3> boxes)
{
    // Only the box of the next level stays open.
    if (level < 0 || level > 3)
        return;
    for (int i = 0; i < 3; ++i)
        if (i != level)
            option(boxes[size_t(i)])->setEnabled(false);
}

void estadios::tick(int n) { option(n)->setChecked(true); }

void estadios::disable(std::initializer_list<int> boxes)
{
    for (int n : boxes)
        option(n)->setEnabled(false);
}

void estadios::setFacilities(const stadium::Ground &g)
{
    // Each tick raises its box's reaction, so this order decides what stays
    // ticked: the cafeteria's second step is what leaves "Sin Cafeterías".
    const auto onOff = [this](bool present, int base, int works) {
        if (present)
            disable({base, works});
        else
            tick(base);
    };
    setLevel(g.enfermeria, {17, 18, 19});
    onOff(g.tienda, 20, 21);
    setLevel(g.lavabos, {24, 25, 26});
    onOff(g.cafeteria, 22, 23);
    setLevel(g.focos, {6, 7, 8});
    setLevel(g.marcadores, {13, 12, 11});
    onOff(g.calefaccion, 10, 9);
    onOff(g.cafeteria, 22, 23);
    setLevel(g.accesos, {16, 15, 14});
    if (g.parking) {
        disable({4, 5});
        lblSIparking->setText(QStringLiteral("Estadio Con 4 Parkings"));
    } else {
        Option4->setChecked(true);
        lblSIparking->setText(QStringLiteral("Estadio Sin Parkings Propios"));
    }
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
            .arg(levelCaption(g.focos, {"170000 K.W.", "300000 K.W.", "500000 K.W."}),
                 levelCaption(g.marcadores, {"MANUAL", "ELECTRÓNICO", "VÍDEO-MARCADOR"}),
                 levelCaption(g.accesos, {"BÁSICOS", "FUNCIONALES", "AMPLIOS"}),
                 levelCaption(g.enfermeria, {"BÁSICA", "COMPLETA", "U.C.I."}),
                 levelCaption(g.lavabos, {"1 Lavabo", "15 Lavabos", "40 Lavabos"}),
                 g.calefaccion ? QStringLiteral("Con") : QStringLiteral("Sin"), g.tienda ? yes : no,
                 g.cafeteria ? yes : no)
        + (g.parking ? QStringLiteral("con parking propio.") : QStringLiteral("sin parking propio.")));
}

void estadios::greyOut(std::initializer_list<QGroupBox *> frames, int firstBox, int lastBox)
{
    for (QGroupBox *f : frames)
        f->setEnabled(false);
    for (int n = firstBox; n <= lastBox; ++n)
        option(n)->setEnabled(false);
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
    const auto greyGroup = [this](Group group) {
        switch (group) {
        case SeatsGroup:
            return greyOut({gradas}, 1, 3);
        case ParkingGroup:
            return greyOut({Parking}, 4, 5);
        case EquipmentGroup:
            return greyOut({focos, Marcadores, Accesos, cale}, kEquipmentFirst, kEquipmentLast);
        case ServicesGroup:
            return greyOut({Enfermeria, Tienda, Cafeteria, wc}, kServicesFirst, kServicesLast);
        }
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
            greyGroup(r.group);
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
    const auto present = [this](QGroupBox *frame, int onBox) {
        return frame->title() + QStringLiteral(": ") + option(onBox)->text();
    };
    struct Tab {
        QAbstractButton *button;
        int firstBox, lastBox;
        Group group;
        QString reached; // empty where the group's own tabs say it
    };
    const Tab tabs[] = {
        {cmdGradas, 1, 3, SeatsGroup, QString::fromUtf8(kCapacityCaption) + u' ' + lblAforo->text()},
        {cmdParking, 4, 5, ParkingGroup, QString::fromUtf8(kParkingCaption) + u' ' + lblSIparking->text()},
        {cmdEquipamiento, kEquipmentFirst, kEquipmentLast, EquipmentGroup, QString()},
        {cmdServicios, kServicesFirst, kServicesLast, ServicesGroup, QString()},
        {cmdFocos, 6, 8, EquipmentGroup, levelReached(focos, g.focos, {6, 7, 8})},
        {cmdCalefaccion, 9, 10, EquipmentGroup, present(cale, 9)},
        {cmdMarcadores, 11, 13, EquipmentGroup, levelReached(Marcadores, g.marcadores, {13, 12, 11})},
        {cmdAccesos, 14, 16, EquipmentGroup, levelReached(Accesos, g.accesos, {16, 15, 14})},
        {cmdEnfermería, 17, 19, ServicesGroup, levelReached(Enfermeria, g.enfermeria, {17, 18, 19})},
        {cmdTienda, 20, 21, ServicesGroup, present(Tienda, 21)},
        {cmdCafetería, 22, 23, ServicesGroup, present(Cafeteria, 23)},
        {cmdWc, 24, 26, ServicesGroup, levelReached(wc, g.lavabos, {24, 25, 26})},
    };
    for (const Tab &t : tabs) {
        bool allOpen = true;
        for (int n = t.firstBox; n <= t.lastBox; ++n)
            allOpen = allOpen && option(n)->isEnabled();
        if (allOpen)
            continue;
        const QStringList &underWay = works[t.group];
        const QString why = underWay.isEmpty()
            ? t.reached
            : Obras->title() + QStringLiteral(": ") + underWay.join(QStringLiteral("; "));
        t.button->setAccessibleDescription(why);
    }
}

QString estadios::levelReached(QGroupBox *frame, int level, std::array<int, 3> boxes)
{
    const QString reached =
        level >= 1 && level <= 3 ? option(boxes[size_t(level - 1)])->text() : QString::fromUtf8(kNoLevel);
    return frame->title() + QStringLiteral(": ") + reached;
}

// --- choices ------------------------------------------------------------------

void estadios::OptionClick(int n)
{
    // Every change, either way, clears the rest of the box's group, one box
    // at a time; a cleared box that was ticked clears the group in turn.
    const bool equipment = n <= kEquipmentLast;
    const int first = equipment ? kEquipmentFirst : kServicesFirst;
    const int last = equipment ? kEquipmentLast : kServicesLast;
    for (int other = first; other <= last; ++other)
        if (other != n)
            option(other)->setChecked(false);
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

void estadios::cmdYA_Click()
{
    std::vector<const stadium::WorksEntry *> chosen;
    for (const stadium::WorksEntry &e : stadium::worksCatalogue()) {
        const int n = QByteArray(e.control).mid(int(qstrlen("Option"))).toInt();
        if (option(n)->isChecked())
            chosen.push_back(&e);
    }
    auto written = stadium::placeOrders(chosen);
    if (!written) {
        platform::msgBox(QStringLiteral("No se han podido encargar las obras (") + written.error()
                             + QStringLiteral("). No se ha guardado ninguna orden."),
                         platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
        return;
    }
    if (written.value() > 0)
        platform::msgBox(QStringLiteral("Las Obras Empezarán en la Jornada Actual"), platform::MsgButtons::Ok,
                         platform::MsgIcon::None, QStringLiteral("Remodelación"));
    reloadHidden();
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
        showFrame(Entradas, {Obras, Remodelar});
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
    const QString price = QString::fromUtf8(ticket ? kTicketCaption : kBoardCaption) + u' ' + caption->text();
    if (next != shown)
        reply(price);
    else
        reply(price + (up ? QStringLiteral(", máximo") : QStringLiteral(", mínimo")));
}

void estadios::cmdVOLVER_Click() { reloadHidden(); }
