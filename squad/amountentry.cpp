/*
 * Runs the amount boxes of a screen together with its repeat timer. addBox names a box and wires
 * its step buttons. A press stores the button's code and starts the timer, each tick steps the
 * held box up or down, and a release stops the timer and emits what a screen reader should say.
 * The years box shows its scroll bar's value, and any text that is not a valid year count is
 * reset. placeRow and placeYears only set geometry.
 */
#include "amountentry.h"

#include "amounts.h"
#include "numberfilter.h"
#include "stepbutton.h"
#include "timer.h"
#include "valuebar.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

namespace amounts = squad::amounts;

namespace {
// A down button's code is its box times 11: Ficha (3) going down is 33. The up codes 1..3 never
// exceed Ficha, and the down codes 11, 22 and 33 always do.
constexpr int kDownFactor = 11;
constexpr int kRowHeight = 30;
constexpr int kStepWidth = 34;
constexpr int kBoxWidth = 150;

// Each box's heading on the screen, and its name for screen readers.
struct BoxWords {
    AmountEntry::Box box;
    const char *heading;
    const char *name;
};
constexpr BoxWords kWords[] = {
    {AmountEntry::Oferta, "OFERTA AL EQUIPO", "Oferta al equipo"},
    {AmountEntry::Ficha, "FICHA ANUAL", "Ficha anual"},
    {AmountEntry::Clausula, "CLAUSULA DE RESCISIÓN", "Cláusula de rescisión"},
};

// A box missing from the table gets the first entry's words.
const BoxWords &wordsOf(AmountEntry::Box box)
{
    for (const BoxWords &w : kWords)
        if (w.box == box)
            return w;
    return kWords[0];
}

QString boxName(AmountEntry::Box box) { return QString::fromUtf8(wordsOf(box).name); }

} // namespace

AmountEntry::AmountEntry(platform::Timer *timer, QObject *parent) : QObject(parent), m_timer(timer)
{
    connect(timer, &platform::Timer::tick, this, &AmountEntry::tick);
}

void AmountEntry::addBox(Box box, QLineEdit *edit, platform::StepButton *down, platform::StepButton *up)
{
    // Kept in the order added; spoken() reads them in that order.
    m_boxes.push_back({box, edit});
    const QString name = boxName(box);
    edit->setAccessibleName(name);
    NumberFilter::attach(edit, NumberFilter::Kind::Amount);
    // "Ficha anual" → "Subir ficha anual": the box's name, lower-cased after the verb.
    const QString object = name.left(1).toLower() + name.mid(1);
    down->setAccessibleName(QStringLiteral("Bajar ") + object);
    up->setAccessibleName(QStringLiteral("Subir ") + object);
    down->setToolTip(down->accessibleName());
    up->setToolTip(up->accessibleName());
    connect(up, &platform::StepButton::stepPressed, this, [this, box] { press(box); });
    connect(down, &platform::StepButton::stepPressed, this, [this, box] { press(box * kDownFactor); });
    for (platform::StepButton *b : {up, down})
        connect(b, &platform::StepButton::stepReleased, this, &AmountEntry::release);
}

void AmountEntry::setYears(QLineEdit *years, QScrollBar *scroll)
{
    m_years = years;
    m_scroll = scroll;
    years->setAccessibleName(QString::fromUtf8("Años"));
    platform::makeValueBar(scroll, QString::fromUtf8("Años de contrato"));
    scroll->setRange(amounts::MinYears, amounts::ScrollMaxYears);
    scroll->setValue(amounts::MinYears);
    // Page Up and Page Down move one year, like the arrows.
    scroll->setPageStep(1);
    connect(years, &QLineEdit::textChanged, this, &AmountEntry::yearsChanged);
    // The box shows the bar's value; the bar never follows the box.
    connect(scroll, &QScrollBar::valueChanged, years, [years](int value) { years->setText(QString::number(value)); });
}

void AmountEntry::press(int code)
{
    // The code stays after release, so heldBox still finds the box for the released message.
    m_accion = code;
    m_timer->setEnabled(true);
}

void AmountEntry::release()
{
    m_timer->setEnabled(false);
    // Before any press, m_accion is 0, no box matches, and nothing is emitted.
    if (const Entry *e = heldBox())
        emit released(boxSpoken(e->edit) + u'.');
}

const AmountEntry::Entry *AmountEntry::heldBox() const
{
    // 22 gives box 2 (Clausula); 3 stays 3; 0 finds no box.
    const int box = m_accion > Ficha ? m_accion / kDownFactor : m_accion;
    for (const Entry &e : m_boxes)
        if (e.box == box)
            return &e;
    return nullptr;
}

QString AmountEntry::boxSpoken(const QLineEdit *edit)
{
    return QStringLiteral("%1: %2 €").arg(edit->accessibleName()).arg(amount(edit));
}

QString AmountEntry::heading(Box box) { return QString::fromUtf8(wordsOf(box).heading); }

qint64 AmountEntry::amount(const QLineEdit *box) { return amounts::amountOf(box->text()); }

int AmountEntry::years() const
{
    const int y = m_years ? amounts::yearsOf(m_years->text()) : 0;
    // yearsOf gives 0 for text it cannot read, which falls back to MinYears.
    return y ? y : amounts::MinYears;
}

QString AmountEntry::spoken() const
{
    QStringList said;
    for (const Entry &e : m_boxes)
        said << boxSpoken(e.edit);
    if (m_years)
        said << QStringLiteral("%1: %2").arg(m_years->accessibleName()).arg(years());
    return said.join(QStringLiteral(". ")) + u'.';
}

void AmountEntry::tick()
{
    const Entry *e = heldBox();
    if (!e)
        return;
    const qint64 now = amount(e->edit);
    // Going up always steps. Going down steps only when canStepDown allows it, so a hold at the
    // floor leaves the box as it is.
    if (m_accion <= Ficha)
        NumberFilter::setScreenText(e->edit, amounts::precios(QString::number(amounts::stepUp(now))));
    else if (amounts::canStepDown(now))
        NumberFilter::setScreenText(e->edit, amounts::precios(QString::number(amounts::stepDown(now))));
}

void AmountEntry::yearsChanged(const QString &text)
{
    // A readable year count is left as typed.
    if (amounts::yearsOf(text))
        return;
    // Anything but a whole 1..6 gives 1, selected so the next digit replaces it.
    m_years->setText(amounts::DefaultYears);
    m_years->selectAll();
}

void AmountEntry::placeRow(int x, int y, QLabel *heading, platform::StepButton *down, QLineEdit *edit,
                           platform::StepButton *up)
{
    // The heading spans both buttons and the box: 2×34 + 150 + 8 = 226 pixels.
    heading->setGeometry(x, y, kStepWidth * 2 + kBoxWidth + 8, 22);
    heading->setAlignment(Qt::AlignCenter);
    down->setGeometry(x, y + 24, kStepWidth, kRowHeight);
    // Down at x, the box at x+38 to x+188, and up at x+192, with 4 pixels between each.
    edit->setGeometry(x + kStepWidth + 4, y + 24, kBoxWidth, kRowHeight);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    up->setGeometry(x + kStepWidth + kBoxWidth + 8, y + 24, kStepWidth, kRowHeight);
}

void AmountEntry::placeYears(int x, int y, QLabel *heading, QLineEdit *years, QScrollBar *scroll)
{
    const int width = kStepWidth * 2 + kBoxWidth + 8;
    heading->setGeometry(x, y, width, 22);
    heading->setAlignment(Qt::AlignCenter);
    // The box sits over the middle of the bar, whose arrows flank it like a spinner.
    scroll->setGeometry(x + 40, y + 24, width - 80, kRowHeight);
    years->setGeometry(x + width / 2 - 30, y + 24, 60, kRowHeight);
    years->setAlignment(Qt::AlignCenter);
    years->raise();
}
