/*
 * Builds and fills the parts every contract screen shares. A derived screen calls buildSheet
 * first, then buildTerms with its rows; wageRow and clauseRow bind this class's own controls for
 * that call. Later, showSheet fills the sheet for one player. The amount rows and years are
 * registered with one AmountEntry, driven by Timer1, and years and termsSpoken read their values
 * through it.
 */
#include "contractscreen.h"

#include "amounts.h"
#include "fit.h"
#include "marketlook.h"
#include "playersheet.h"
#include "runtime.h"

namespace amounts = squad::amounts;

namespace {
// The name bar's top edge; the caption grid starts 50 below it.
constexpr int kSheetTop = 16;
} // namespace

// Binds the wage controls to a position so buildTerms can create and place them with any other
// rows.
ContractScreen::AmountRow ContractScreen::wageRow(QPoint at)
{
    return {AmountEntry::Ficha, at, lblFicha, bajaficha, txtficha, subeficha};
}

ContractScreen::AmountRow ContractScreen::clauseRow(QPoint at)
{
    return {AmountEntry::Clausula, at, lblClausula, bajaclausula, txtclausula, subleclausula};
}

void ContractScreen::buildSheet(QWidget *form, const QString &title, QSize size)
{
    marketlook::dressForm(form, title, size);
    lblNombre.create(form);
    for (std::size_t i = 0; i < lblEdad.size(); ++i)
        lblEdad.create(i, form);
    lblEquipo.create(form);
    // Placing comes after creation, since placeSheet works through the labels just made.
    placeSheet(form);
    lbl.create(form)->setVisible(false);
}

// The full name on top, then "EDAD:", "NACIONALIDAD:", "POSICIÓN:",
// "LESIONADO:", "MEDIA:" over lblEdad 0..4 and "EQUIPO:" over lblEquipo.
void ContractScreen::placeSheet(QWidget *form)
{
    QFont big = form->font();
    big.setPointSize(17);
    big.setBold(true);
    lblNombre.peek()->setGeometry(20, kSheetTop, form->width() - 40, 36);
    lblNombre.peek()->setFont(big);
    lblNombre.peek()->setAlignment(Qt::AlignCenter);
    lblNombre.peek()->setStyleSheet(QStringLiteral("color: white; background: rgb(0,70,140); border-radius: 6px;"));

    const char *captions[] = {"EDAD:", "NACIONALIDAD:", "POSICIÓN:", "LESIONADO:", "MEDIA:", "EQUIPO:"};
    // Two columns of three: i / 3 picks the column, i % 3 the row. Example: width 660 gives
    // columnWidth 300; i = 4 lands at x 340, y 100, with its value box at x 462, 178 wide.
    const int columnWidth = (form->width() - 60) / 2;
    for (int i = 0; i < 6; ++i) {
        const int x = 20 + (i / 3) * (columnWidth + 20);
        const int y = kSheetTop + 50 + (i % 3) * 34;
        auto *caption = new QLabel(QString::fromUtf8(captions[i]), form);
        caption->setGeometry(x, y, 120, 28);
        marketlook::styleHeading(caption);
        QLabel *value = i < 5 ? lblEdad.peek(std::size_t(i)) : lblEquipo.peek();
        value->setGeometry(x + 122, y, columnWidth - 122, 28);
        value->setStyleSheet(QStringLiteral("background: white; border: 1px solid rgb(170,180,200); padding-left: 4px;"));
    }
}

void ContractScreen::buildTerms(QWidget *form, std::initializer_list<AmountRow> rows, QPoint years, int termsTop)
{
    // The timer must exist before the AmountEntry that takes it.
    Timer1.create(form, amounts::TickMs, false);
    m_entry = new AmountEntry(Timer1.peek(), form);
    // A held "<" or ">" moves a box the focus is not on: where it stopped is
    // said. A hold ended by the screen closing says nothing.
    connect(m_entry, &AmountEntry::released, this, [this](const QString &spoken) {
        if (isShown())
            reply(spoken);
    });
    const QString down = QStringLiteral("<"), up = QStringLiteral(">");
    // Each row's controls are created, placed from its heading's top left, and registered with the
    // entry in the order given; each box starts at DefaultAmount.
    for (const AmountRow &row : rows) {
        marketlook::styleHeading(row.heading.create(AmountEntry::heading(row.box), form));
        row.edit.create(amounts::DefaultAmount, form);
        row.down.create(down, form);
        row.up.create(up, form);
        AmountEntry::placeRow(row.at.x(), row.at.y(), row.heading.peek(), row.down.peek(), row.edit.peek(),
                              row.up.peek());
        m_entry->addBox(row.box, row.edit.peek(), row.down.peek(), row.up.peek());
    }
    marketlook::styleHeading(lblAnos.create(QString::fromUtf8("AÑOS"), form));
    txtaños.create(amounts::DefaultYears, form);
    HScroll4.create(Qt::Horizontal, form);
    AmountEntry::placeYears(years.x(), years.y(), lblAnos.peek(), txtaños.peek(), HScroll4.peek());
    // The years box starts at DefaultYears, and its bar is handed to the entry together with it.
    m_entry->setYears(txtaños.peek(), HScroll4.peek());

    Check2.create(QStringLiteral("Casa y Coche"), form)->setGeometry(110, termsTop, 200, 26);
    Check1.create(QStringLiteral("Libertad por Descenso"), form)->setGeometry(370, termsTop, 220, 26);
}

std::optional<squad::PlayerSheet> ContractScreen::showSheet(int idjugador)
{
    auto sheet = squad::playerSheet(idjugador);
    // A failed read stops the game; a missing player yields none and leaves the sheet as it was.
    if (!sheet) {
        platform::stopOnError(sheet.error());
        return std::nullopt;
    }
    if (!sheet.value())
        return std::nullopt;
    const squad::PlayerSheet &p = *sheet.value();
    lblNombre->setText(p.fullName());
    lblEdad[0]->setText(QString::number(p.edad));
    lblEdad[1]->setText(p.nacionalidad);
    lblEdad[2]->setText(p.posicion);
    lblEdad[3]->setText(p.lesion);
    lblEdad[4]->setText(QString::number(p.media));
    lblEquipo->setText(p.club);
    // The boxes are half the sheet wide: a long club or country name is set
    // a little smaller rather than cut.
    for (QLabel *box : {lblEdad[1], lblEdad[2], lblEdad[3], lblEquipo.get()}) {
        // Each label first gets the form's font back, so a size shrunk for an earlier player is
        // not carried over.
        box->setFont(box->parentWidget()->font());
        platform::fit::shrinkToFit(*box, 0.7);
    }
    // The club id goes to the hidden lbl.
    lbl->setText(QString::number(p.clubId));
    return p;
}

int ContractScreen::years() const { return m_entry->years(); }

QString ContractScreen::termsSpoken() const { return m_entry->spoken(); }

void ContractScreen::tellWhomFor(const QLabel *shown, const QString &unshown)
{
    // Only non-empty pieces are kept, joined by ". ": the name, then shown's text, then unshown;
    // when all are empty nothing is said.
    QStringList said;
    for (const QLabel *label : {static_cast<const QLabel *>(lblNombre.get()), shown})
        if (!label->text().isEmpty())
            said << label->text();
    if (!unshown.isEmpty())
        said << unshown;
    if (!said.isEmpty())
        reply(said.join(QStringLiteral(". ")));
}
