/*
 * The cash book screen shows two frames with the same layout, one for a single week and one for
 * the season, each with income and expense figures, their totals and a summary block. build makes
 * both frames on one rectangle and shows one at a time. Form_Load picks the week, and fill reads
 * the book for that week, the week before and the season. The arrows move the week through
 * stepWeek, which refills and says what changed; two-slot label arrays hold index 0 for the week
 * frame and 1 for the season frame.
 */
#include "caja.h"

#include "accessibility.h"
#include "cashbook.h"
#include "ground.h"
#include "look.h"
#include "panel_control_manager.h"
#include "runtime.h"

using platform::screen;
using stadium::cashbook::money;
namespace cb = stadium::cashbook;

namespace {

constexpr int kWidth = 760;
constexpr int kHeight = 580;
// The one rectangle both frames share; only one of them is visible at a time.
const QRect kFrame(16, 92, 728, 420);
// The week box's text for the current week, whatever its number.
const QString kAct = QStringLiteral("Act");
// Every figure shows this until fill writes its amount.
const QString kZero = QStringLiteral("0 €");

const QColor kGrey(192, 192, 192);
const QColor kDarkGreen(0, 128, 0);
const QColor kDarkRed(128, 0, 0);
const QColor kIncome(0, 255, 0);
const QColor kExpense(255, 0, 0);
const QColor kLightBlue(128, 192, 255);
const QColor kBlue(0, 0, 255);
const QColor kNavy(0, 0, 128);

// Makes a caption label as a Qt child of parent, with a 6-pixel indent, bold text unless asked
// otherwise, and the given background and ink.
QLabel *caption(const char *text, QWidget *parent, QRect at, QColor background, QColor ink, bool bold = true)
{
    auto *l = new QLabel(QString::fromUtf8(text), parent);
    l->setGeometry(at);
    l->setIndent(6);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    platform::look::setPaper(*l, background, ink);
    return l;
}

} // namespace

void Caja::build(QWidget *form)
{
    form->setWindowTitle(QStringLiteral("Caja"));
    form->setFixedSize(kWidth, kHeight);
    QFont title = form->font();
    title.setBold(true);
    title.setPointSize(18);
    lblTitulo.create(QStringLiteral("LA CAJA"), form)->setGeometry(0, 8, kWidth, 36);
    lblTitulo.peek()->setAlignment(Qt::AlignCenter);
    lblTitulo.peek()->setFont(title);
    cmdSemana.create(QStringLiteral("INGRESOS + GASTOS POR SEMANA"), form)->setGeometry(16, 50, 280, 32);
    Command1.create(QStringLiteral("INGRESOS + GASTOS TEMPORADA"), form)->setGeometry(kWidth - 296, 50, 280, 32);
    cmdVOLVER.create(QStringLiteral("<- VOLVER"), form)->setGeometry(kWidth - 176, kHeight - 52, 160, 36);

    FSemana.create(QStringLiteral("Semana"), form)->setGeometry(kFrame);
    FTemp.create(QStringLiteral("Temporada"), form)->setGeometry(kFrame);
    // The week frame is in front when the screen opens; the season frame waits hidden under it.
    FTemp.peek()->hide();
    buildFrame(FSemana.peek(), 0);
    buildFrame(FTemp.peek(), 1);

    QFont strong = form->font();
    strong.setBold(true);
    platform::PictureButton *left = cmdmenos.create(FSemana.peek());
    // The arrows and box are centred on the frame's 728 width: the left arrow starts at 304, the
    // box runs from 324 to 404 and the right arrow starts at 410.
    left->setGeometry(kFrame.width() / 2 - 60, 30, 14, 13);
    dressFaces(left, "flechas", "izquierda", "Semana anterior");
    txtSemana.create(kAct, FSemana.peek())->setGeometry(kFrame.width() / 2 - 40, 24, 80, 24);
    txtSemana.peek()->setAlignment(Qt::AlignCenter);
    txtSemana.peek()->setFont(strong);
    platform::PictureButton *right = cmdmas.create(FSemana.peek());
    right->setGeometry(kFrame.width() / 2 + 46, 30, 14, 13);
    dressFaces(right, "flechas", "derecha", "Semana siguiente");

    // The buttons keep the focus, so a player who cannot see the frames is
    // told which one is in front now.
    connect(cmdSemana.peek(), &QPushButton::clicked, this, [this] {
        FSemana->show();
        FTemp->hide();
        reply(weekShown());
    });
    connect(Command1.peek(), &QPushButton::clicked, this, [this] {
        FTemp->show();
        FSemana->hide();
        // The season frame has no week to name, so only its title is said.
        reply(FTemp->title());
    });
    connect(cmdmenos.peek(), &QAbstractButton::clicked, this, &Caja::cmdmenos_Click);
    connect(cmdmas.peek(), &QAbstractButton::clicked, this, &Caja::cmdmas_Click);
    connect(cmdVOLVER.peek(), &QPushButton::clicked, this, [this] { reloadHidden(); });
    escapePresses(cmdVOLVER.peek());
    // The way back comes last, after the week's arrows.
    QWidget::setTabOrder(cmdmas.peek(), cmdVOLVER.peek());
}

void Caja::buildFrame(QGroupBox *frame, std::size_t e)
{
    // Rows are 24 high on a 27 pitch, leaving 3 pixels between them; each value sits 4 pixels
    // right of its 210-wide caption.
    const int capW = 210, valW = 130, leftX = 16, rightX = 374, rowH = 24, step = 27;
    // A review reads the two columns' figures on one line: each figure says
    // its caption, and its column where the line holds two alike.
    const auto value = [&](platform::CtlArray<QLabel, 2> &ctl, QRect at, QColor background, QColor ink,
                           QLabel *heading, const QLabel *column) {
        QLabel *l = ctl.create(e, kZero, frame);
        l->setGeometry(at);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setIndent(6);
        platform::look::setPaper(*l, background, ink);
        platform::readWithHeading(l, heading, column);
    };
    // A column heading spans a caption and its value: 210 + 4 + 130 = 344 wide.
    QLabel *incomeColumn = caption("INGRESOS", frame, QRect(leftX, 62, capW + valW + 4, rowH), Qt::white, kDarkGreen);
    incomeColumn->setAlignment(Qt::AlignCenter);
    QLabel *expenseColumn = caption("GASTOS", frame, QRect(rightX, 62, capW + valW + 4, rowH), Qt::white, kDarkRed);
    expenseColumn->setAlignment(Qt::AlignCenter);

    const struct { const char *text; platform::CtlArray<QLabel, 2> *label; } income[] = {
        {"TAQUILLA", &lblTaquilla}, {"PUBLICIDAD", &lblPublicidad}, {"TELEVISIÓN", &lblTelevision},
        {"VENTA JUGADORES", &lblVenta}, {"TIENDAS + CAFETERIAS", &lblTiendas}};
    const struct { const char *text; platform::CtlArray<QLabel, 2> *label; } expense[] = {
        {"CONTRATAR JUGADOR", &lblContratar}, {"RESCISIÓN JUGADORES", &lblRescindir},
        {"SALARIO JUGADORES", &lblSalario},   {"HOSPITALES", &lblHospitales},
        {"SALARIO EMPLEADOS", &lblEmpleados}, {"REMODELAR ESTADIO", &lblRemodelar}};
    int y = 92;
    for (const auto &r : income) {
        QLabel *heading = caption(r.text, frame, QRect(leftX, y, capW, rowH), kGrey, kDarkGreen);
        value(*r.label, QRect(leftX + capW + 4, y, valW, rowH), kIncome, Qt::black, heading, incomeColumn);
        y += step;
    }
    y = 92;
    for (const auto &r : expense) {
        QLabel *heading = caption(r.text, frame, QRect(rightX, y, capW, rowH), kGrey, kDarkRed);
        value(*r.label, QRect(rightX + capW + 4, y, valW, rowH), kExpense, Qt::white, heading, expenseColumn);
        y += step;
    }
    // The totals go one row below the longer column plus 6: with six expense rows that is 92 + 6 ×
    // 27 + 6 = 260, so the five income rows leave one empty row above their total.
    const int totalY = 92 + 6 * step + 6;
    // The totals pass no column: their captions already differ, so a line holding both stays
    // clear.
    value(lblTI, QRect(leftX + capW + 4, totalY, valW, rowH), Qt::white, Qt::black,
          caption("TOTAL INGRESOS", frame, QRect(leftX, totalY, capW, rowH), Qt::black, Qt::white), nullptr);
    value(lblTG, QRect(rightX + capW + 4, totalY, valW, rowH), Qt::white, Qt::black,
          caption("TOTAL GASTOS", frame, QRect(rightX, totalY, capW, rowH), Qt::black, Qt::white), nullptr);

    // The summary blocks: the week before on the left (week frame only), the
    // shown week or the season on the right.
    const int blockY = totalY + 44;
    // Each block is a heading row and then three rows one step apart; with blockY at 304 they land
    // at 331, 358 and 385, ending at 409 inside the 420-high frame.
    const auto block = [&](int x, const char *heading, QLabel *ingresos, QLabel *gastos, QLabel *caja) {
        QLabel *column = caption(heading, frame, QRect(x, blockY, capW + valW + 4, rowH), Qt::black, Qt::white);
        column->setAlignment(Qt::AlignCenter);
        const struct { const char *text; QLabel *value; QColor background; QColor ink; } rows[] = {
            {"INGRESOS", ingresos, kLightBlue, Qt::black}, {"GASTOS", gastos, kBlue, Qt::white},
            {"CAJA", caja, kNavy, Qt::white}};
        int ry = blockY + step;
        for (const auto &r : rows) {
            platform::readWithHeading(r.value, caption(r.text, frame, QRect(x, ry, capW, rowH), r.background, r.ink),
                                      column);
            r.value->setGeometry(x + capW + 4, ry, valW, rowH);
            r.value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            r.value->setIndent(6);
            QFont f = r.value->font();
            f.setBold(true);
            r.value->setFont(f);
            platform::look::setPaper(*r.value, r.background, r.ink);
            ry += step;
        }
    };
    // The right-hand block's three labels exist in both frames; the week before's three are single
    // labels made only for the week frame.
    QLabel *isa = lblISA.create(e, kZero, frame);
    QLabel *gsa = lblGSA.create(e, kZero, frame);
    QLabel *ca = lblCA.create(e, kZero, frame);
    if (e == 0) {
        block(leftX, "SEMANA ANTERIOR", lblIngresosAnterior.create(kZero, frame), lblGastosAnterior.create(kZero, frame),
              lblCajaAnterior.create(kZero, frame));
        block(rightX, "SEMANA ACTUAL", isa, gsa, ca);
    } else {
        block(rightX, "TEMPORADA ACTUAL", isa, gsa, ca);
    }
}

void Caja::Form_Load()
{
    // The week comes from the panel's header when the panel is there; reading
    // it must not load the panel, whose load would start a week.
    bool fromPanel = false;
    // The header is used only when peek returns a label; a null goes straight to the career.
    if (QLabel *week = screen<Panel_Control_Manager>().lblJornada.peek()) {
        // A header that is not a whole number leaves fromPanel false, so the 0 it gives is
        // replaced below.
        const int n = week->text().toInt(&fromPanel);
        semanaVista = qint16(n);
    }
    if (!fromPanel) {
        auto career = stadium::readCareer();
        // Without a readable career, the shown week is 0.
        semanaVista = career ? qint16(career.value().week) : 0;
    }
    // A fill that fails has already shown its message box.
    if (!fill())
        unload(); // nothing to show: the screen does not open
}

// Refreshes the figures for the week already shown; a failure is reported by fill's message box
// and is otherwise ignored.
void Caja::cajas() { fill(); }

bool Caja::fill()
{
    // Every failure goes through one message box, and fill returns false before any figure is
    // touched.
    const auto refuse = [](const QString &error) {
        platform::msgBox(QStringLiteral("No se puede leer la caja: ") + error + QStringLiteral("."),
                         platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
        return false;
    };
    auto career = stadium::readCareer();
    if (!career)
        return refuse(career.error());
    auto shown = cb::week(semanaVista);
    if (!shown)
        return refuse(shown.error());
    // For week 1 this reads week 0; like the shown week, a week with no row shows zeros.
    auto before = cb::week(semanaVista - 1);
    if (!before)
        return refuse(before.error());
    auto season = cb::season();
    if (!season)
        return refuse(season.error());
    // The current week is set only after all four reads succeed, so a failed fill leaves stepWeek
    // the old value.
    semanaActual = qint16(career.value().week);

    // A figure is read by a name that holds its caption: a new figure is
    // told, or a review would read the reader's copy of the old one.
    const auto show = [](QLabel *label, qint64 amount) {
        label->setText(money(amount));
        platform::notify(label, QAccessible::NameChanged);
    };
    // Picks one slot of a two-slot array: e is 0 for the week frame and 1 for the season frame.
    const auto put = [&show](const platform::CtlArray<QLabel, 2> &label, std::size_t e, qint64 amount) {
        show(label[e], amount);
    };
    const auto fillFrame = [&](std::size_t e, const cb::Amounts &a) {
        put(lblTaquilla, e, a[cb::Taquilla]);
        put(lblPublicidad, e, a[cb::Publi]);
        put(lblTelevision, e, a[cb::TV]);
        put(lblVenta, e, a[cb::VentaJugador]);
        put(lblTiendas, e, a[cb::Tienda]);
        put(lblTI, e, a[cb::Ingresos]);
        put(lblContratar, e, a[cb::Fichajes]);
        put(lblRescindir, e, a[cb::Despido]);
        put(lblSalario, e, a[cb::Fichas]);
        put(lblHospitales, e, a[cb::Hospitales]);
        put(lblEmpleados, e, a[cb::Empleados]);
        put(lblRemodelar, e, a[cb::Remodelaciones]);
        put(lblTG, e, a[cb::Gastos]);
        // The summary block repeats the frame's income and expense totals beside the cash figure.
        put(lblISA, e, a[cb::Ingresos]);
        put(lblGSA, e, a[cb::Gastos]);
        put(lblCA, e, a[cb::Caja]);
    };
    // A week the book has no row for shows nothing but zeros.
    fillFrame(0, shown.value().value_or(cb::Amounts{}));
    const cb::Amounts previous = before.value().value_or(cb::Amounts{});
    show(lblIngresosAnterior, previous[cb::Ingresos]);
    show(lblGastosAnterior, previous[cb::Gastos]);
    show(lblCajaAnterior, previous[cb::Caja]);
    fillFrame(1, season.value());
    return true;
}

// Works from the box text: with current week 10 and the box at Act, -1 shows 9 and +1 from 9
// returns to Act, while +1 at Act stays on 10, is refilled and is said with no change.
void Caja::stepWeek(int delta)
{
    // The current week always reads "Act"; the weeks run from 1 to it.
    int shown = txtSemana->text() == kAct ? semanaActual : txtSemana->text().toInt();
    const bool moves = delta < 0 ? shown > 1 : shown < semanaActual;
    if (moves)
        shown += delta;
    semanaVista = qint16(shown);
    txtSemana->setText(shown == semanaActual ? kAct : QString::number(shown));
    if (!fill())
        return;
    // The arrow keeps the focus and only the figures change: the week is
    // said, and so is an arrow that found no week to go to.
    reply(moves ? weekShown() : weekShown() + QStringLiteral(", sin cambios"));
}

QString Caja::weekShown()
{
    // With the frame title and week 7 this gives "Semana 7", and ", actual" follows when the box
    // reads Act.
    const QString week = FSemana->title() + u' ' + QString::number(semanaVista);
    return txtSemana->text() == kAct ? week + QStringLiteral(", actual") : week;
}

// Each arrow steps one week, and stepWeek keeps the week between 1 and the current week.
void Caja::cmdmenos_Click() { stepWeek(-1); }
void Caja::cmdmas_Click() { stepWeek(+1); }
