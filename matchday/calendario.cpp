#include "calendario.h"

#include "calendarview.h"
#include "look.h"
#include "panel_control_manager.h"

#include <QFontMetrics>

namespace {

constexpr int kWidth = 700;

QLabel *styled(QLabel *l, const QRect &rect, const QString &style, int points, bool bold = true)
{
    l->setGeometry(rect);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(style);
    QFont f = l->font();
    f.setBold(bold);
    f.setPointSize(points);
    l->setFont(f);
    return l;
}

// Long fixtures shrink until they fit their row, down to a legible size.
void fitText(QLabel *l, int largest)
{
    QFont f = l->font();
    const int room = l->contentsRect().width() - 12;
    for (int points = largest; points >= 8; --points) {
        f.setPointSize(points);
        if (QFontMetrics(f).horizontalAdvance(l->text()) <= room)
            break;
    }
    l->setFont(f);
}

constexpr int kTitlePoints = 18;
constexpr int kRowPoints = 11;

} // namespace

void Calendario::build(QWidget *form)
{
    form->setWindowTitle(QStringLiteral("El Calendario"));
    form->setFixedSize(kWidth, 600);
    platform::look::setPaper(*form, QColor(224, 232, 240));

    styled(new QLabel(QStringLiteral("EL CALENDARIO"), form), QRect(0, 0, kWidth, 34),
           QStringLiteral("color: white; background: rgb(0,0,128);"), 14);

    // This week, large, on its yellow band.
    // The date sits in the band's top corner, the fixture below it.
    styled(lblEquiposHoy.create(0, form), QRect(20, 48, kWidth - 40, 64),
           QStringLiteral("color: black; background: rgb(255,255,0); padding-top: 18px;"), kTitlePoints);
    styled(lblTipo.create(0, form), QRect(20, 112, kWidth - 40, 30),
           QStringLiteral("color: black; background: rgb(192,192,0);"), 12);
    styled(lblTipo2.create(0, form), QRect(20, 142, kWidth - 40, 30),
           QStringLiteral("color: white; background: rgb(128,128,0);"), 12);
    styled(lblFecha.create(0, form), QRect(kWidth - 140, 52, 112, 20),
           QStringLiteral("color: white; background: rgb(0,0,64);"), 8, false);

    auto *panel = new QLabel(form);
    panel->setGeometry(20, 186, kWidth - 40, 356);
    panel->setStyleSheet(QStringLiteral("background: white; border-radius: 6px;"));
    // The weeks after it, one row each: clubs, then kind and detail side by
    // side, the date at the right while there is one.
    for (std::size_t k = 1; k < 6; ++k) {
        const int y = 196 + int(k - 1) * 68;
        styled(lblEquiposHoy.create(k, form), QRect(32, y, kWidth - 64 - 124, 30),
               QStringLiteral("color: black; background: rgb(192,192,255);"), kRowPoints);
        if (k < 5) {
            styled(lblTipo.create(k, form), QRect(32, y + 32, (kWidth - 64 - 124) / 2, 24),
                   QStringLiteral("color: white; background: rgb(0,0,255);"), 9);
            styled(lblTipo2.create(k, form), QRect(32 + (kWidth - 64 - 124) / 2, y + 32, (kWidth - 64 - 124) / 2, 24),
                   QStringLiteral("color: white; background: rgb(0,0,192);"), 9);
        }
        if (k < 4)
            styled(lblFecha.create(k, form), QRect(kWidth - 150, y + 4, 112, 22),
                   QStringLiteral("color: white; background: rgb(0,0,64);"), 8, false);
    }
    cmdVOLVER.create(QStringLiteral("<- VOLVER"), form)->setGeometry(20, 554, 140, 34);
    connect(cmdVOLVER.peek(), &QPushButton::clicked, this, &Calendario::cmdVOLVER_Click);
    escapePresses(cmdVOLVER.peek());
}

void Calendario::Form_Load()
{
    // The week is the panel's; reading its label must not load it, as a
    // load would start a new week.
    QLabel *week = platform::screen<Panel_Control_Manager>().lblJornada.peek();
    if (!week)
        return;
    const int s = week->text().toInt();
    for (std::size_t k = 0; k < 6; ++k) {
        // Past the season's last week there is nothing to show: the row stays blank.
        auto entry = matchday::calendarWeek(s + int(k));
        if (!entry || !entry.value())
            continue;
        const matchday::CalendarEntry &e = *entry.value();
        lblEquiposHoy[k]->setText(e.clubs);
        fitText(lblEquiposHoy[k], k == 0 ? kTitlePoints : kRowPoints);
        if (k < lblTipo.size()) {
            lblTipo[k]->setText(e.kind);
            lblTipo2[k]->setText(e.detail);
        }
        if (k < lblFecha.size())
            lblFecha[k]->setText(e.date);
    }
}

void Calendario::cmdVOLVER_Click() { reloadHidden(); }
