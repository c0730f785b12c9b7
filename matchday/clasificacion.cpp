/*
 * Lays out the league table as nine columns of sixteen labels each, all driven by one Column
 * table, and fills them from matchday::ranking on load. The place column is numbered and coloured
 * by zone once at build and never rewritten. The other columns start at zero or blank. A load also
 * stores each club's place, but only while the panel is loaded.
 */
#include "clasificacion.h"

#include "look.h"
#include "panel_control_manager.h"
#include "standings.h"

namespace {

struct Column {
    // Pointer to the label array this column fills, so one loop can build every column.
    platform::CtlArray<QLabel, Clasificacion::Clubs> Clasificacion::*labels;
    const char *heading;
    int width;
    QColor text;
    QColor background;
};

const QColor Won(0, 0, 255), WonBack(192, 192, 255);
const QColor Lost(192, 0, 0), LostBack(255, 128, 128);

QString colours(const QColor &text, const QColor &back)
{
    return QStringLiteral("color: %1; background: %2;").arg(text.name(), back.name());
}

// The zone a place stands in: champion, Europe, the upper half, the rest,
// relegation.
QColor zoneOf(int place)
{
    // Place 1 is bright green, 2 to 3 green, 4 to 5 orange, 6 to 8 yellow, 9 to 14 light blue, and
    // 15 and below red.
    if (place == 1)
        return {0, 192, 0};
    if (place <= 3)
        return {0, 128, 0};
    if (place <= 5)
        return {255, 128, 0};
    if (place <= 8)
        return {255, 255, 0};
    if (place <= 14)
        return {192, 192, 255};
    return {255, 0, 0};
}

} // namespace

void Clasificacion::build(QWidget *form)
{
    using C = Clasificacion;
    form->setWindowTitle(QStringLiteral("Clasificación"));
    form->setFixedSize(760, 600);
    platform::look::setPaper(*form, QColor(224, 232, 240));

    auto *title = new QLabel(QStringLiteral("LA CLASIFICACIÓN"), form);
    title->setGeometry(0, 0, 760, 34);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("color: white; background: rgb(0,0,128);"));
    QFont strong = form->font();
    strong.setBold(true);
    strong.setPointSize(13);
    title->setFont(strong);

    // Order matters: index 0 is the place column and index 1 the club name, and the loop below
    // treats those two apart.
    const Column columns[] = {
        {&C::lblPos, "POS", 44, Qt::black, Qt::transparent},
        {&C::lblEquipo, "EQUIPO", 280, Qt::white, QColor(0, 0, 255)},
        {&C::lblPJ, "PJ", 46, QColor(64, 64, 64), QColor(192, 192, 192)},
        {&C::lblPG, "PG", 46, Won, WonBack},
        {&C::lblPE, "PE", 46, QColor(0, 128, 0), QColor(128, 255, 128)},
        {&C::lblPP, "PP", 46, Lost, LostBack},
        {&C::lbGF, "G F", 56, Won, WonBack},
        {&C::lbGC, "G C", 56, Lost, LostBack},
        {&C::lblPtos, "Ptos", 56, QColor(255, 255, 0), QColor(128, 0, 0)},
    };
    QFont head = form->font();
    head.setBold(true);
    // Each column starts where the last ended plus 4: POS at 20, EQUIPO at 68, PJ at 352, Ptos at
    // 672, so the nine end at 728 within the width of 760.
    int x = 20;
    for (std::size_t c = 0; c < std::size(columns); ++c) {
        const Column &col = columns[c];
        QLabel *h = lblLabel.create(c, QString::fromUtf8(col.heading), form);
        h->setGeometry(x, 46, col.width, 24);
        h->setAlignment(Qt::AlignCenter);
        h->setFont(head);
        h->setStyleSheet(colours(Qt::white, Qt::black));
        for (std::size_t row = 0; row < Clubs; ++row) {
            const bool fixed = c == 0;
            QLabel *l = (this->*col.labels).create(row, fixed ? QString::number(row + 1) : c == 1 ? QString() : QStringLiteral("0"), form);
            // Rows are 29 apart: row 15 sits at 509 and ends at 535, above the button at 548.
            l->setGeometry(x, 74 + int(row) * 29, col.width, 26);
            l->setAlignment(c == 1 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
            if (c == 1)
                l->setIndent(6);
            // Place cells take their zone colour as background; the other cells take their
            // column's colour.
            l->setStyleSheet(colours(col.text, fixed ? zoneOf(int(row) + 1) : col.background));
        }
        x += col.width + 4;
    }
    cmdVOLVER.create(QStringLiteral("<- VOLVER"), form)->setGeometry(20, 548, 140, 34);
    connect(cmdVOLVER.peek(), &QPushButton::clicked, this, &Clasificacion::cmdVOLVER_Click);
    escapePresses(cmdVOLVER.peek());
}

void Clasificacion::Form_Load()
{
    // A label that cannot be filled keeps its design text, as the table
    // screen always did; nothing here stops the game.
    auto order = matchday::ranking();
    if (!order)
        return;
    // At most sixteen clubs are shown, and a shorter ranking leaves the lower rows as they were.
    // lblPos is not set here, so each row's number stays its place.
    for (std::size_t k = 0; k < order.value().size() && k < Clubs; ++k) {
        const matchday::Standing &s = order.value()[k];
        lblEquipo[k]->setText(s.name);
        lblPJ[k]->setText(QString::number(s.played()));
        lblPG[k]->setText(QString::number(s.won));
        lblPE[k]->setText(QString::number(s.drawn));
        lblPP[k]->setText(QString::number(s.lost));
        lbGF[k]->setText(QString::number(s.goalsFor));
        lbGC[k]->setText(QString::number(s.goalsAgainst));
        lblPtos[k]->setText(QString::number(s.points));
    }
    // The places are the week's, read by the television and the gate. Once
    // the career has ended (the panel closed) a reload must not overwrite
    // the season's end numbering or the next career's table.
    if (platform::screen<Panel_Control_Manager>().isLoaded())
        matchday::writePlaces(order.value());
}

void Clasificacion::cmdVOLVER_Click() { reloadHidden(); }
