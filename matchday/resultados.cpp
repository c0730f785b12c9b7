/*
 * Shows the league results screen: a title band, a round stepper and eight fixture rows, each laid
 * out as home name, home goals, away goals, away name. build places the widgets at fixed pixel
 * positions, connects the buttons and paints the rows plain. Form_Load shows the round from
 * matchday::currentRound. jornada refills the rows from matchday::roundRows for the number in
 * lblJornada, and that label is the only store of the shown round. The arrow buttons step this
 * number between 1 and matchday::LeagueRounds and announce each step through reply.
 */
#include "resultados.h"

#include "look.h"
#include "roundview.h"
#include "runtime.h"
#include "twipscanvas.h"

namespace {

// The right-hand columns are placed from this width, so they mirror the left ones.
constexpr int kWidth = 720;

// Returns the label so a caller can change its alignment after the shared styling.
QLabel *band(QWidget *form, const QString &text, const QRect &rect, const QString &style, int points)
{
    auto *l = new QLabel(text, form);
    l->setGeometry(rect);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(style);
    QFont f = l->font();
    f.setBold(true);
    f.setPointSize(points);
    l->setFont(f);
    return l;
}

} // namespace

void Resultados::build(QWidget *form)
{
    form->setWindowTitle(QStringLiteral("Resultados"));
    // The rows start at 162 and step by 44, so the eighth row sits at 162+7*44=470 and ends at
    // 508, just above VOLVER at 516.
    form->setFixedSize(kWidth, 560);
    platform::look::setPaper(*form, QColor(224, 232, 240));

    band(form, QStringLiteral("RESULTADOS ASOBAL"), QRect(0, 0, kWidth, 34),
         QStringLiteral("color: white; background: rgb(0,0,128);"), 14);
    band(form, QStringLiteral("LIGA - ASOBAL"), QRect(20, 44, kWidth - 40, 40),
         QStringLiteral("color: rgb(255,255,0); background: rgb(128,0,0); border-radius: 6px;"), 20);
    band(form, QStringLiteral("PARTIDOS DE LA JORNADA"), QRect(20, 94, kWidth - 40, 56),
         QStringLiteral("color: white; background: rgb(0,128,0); border-radius: 6px; padding-left: 12px;"), 12)
        ->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // The stepper sits inside the green band (y 94 to 150), with 48-pixel buttons either side of
    // the round number.
    cmdmenos.create(form)->setGeometry(440, 98, 48, 48);
    dressFaces(cmdmenos, "resultados", "anterior", "Jornada anterior");
    QFont big = form->font();
    big.setBold(true);
    big.setPointSize(24);
    lblJornada.create(QStringLiteral("1"), form)->setGeometry(494, 98, 90, 48);
    lblJornada->setAlignment(Qt::AlignCenter);
    lblJornada->setFont(big);
    lblJornada->setStyleSheet(QStringLiteral("color: black; background: white; border-radius: 6px;"));
    cmdmas.create(form)->setGeometry(590, 98, 48, 48);
    dressFaces(cmdmas, "resultados", "siguiente", "Jornada siguiente");

    QFont name = form->font();
    name.setBold(true);
    name.setPointSize(10);
    QFont goals = form->font();
    goals.setBold(true);
    goals.setPointSize(18);
    // Horizontally, the home name spans 20 to 300 and home goals 306 to 356. Away goals span 364
    // to 414 (720-356) and the away name 420 to 700 (720-300).
    for (std::size_t i = 0; i < Rows; ++i) {
        const int y = 162 + int(i) * 44;
        QLabel *home = lblEquipoL.create(i, form);
        home->setGeometry(20, y, 280, 38);
        home->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        QLabel *away = lblEquipoV.create(i, form);
        away->setGeometry(kWidth - 300, y, 280, 38);
        away->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        for (QLabel *l : {home, away}) {
            l->setFont(name);
            l->setMargin(8);
        }
        QLabel *hg = lblRL.create(i, form);
        hg->setGeometry(306, y, 50, 38);
        QLabel *ag = lblRV.create(i, form);
        ag->setGeometry(kWidth - 356, y, 50, 38);
        for (QLabel *l : {hg, ag}) {
            l->setFont(goals);
            l->setAlignment(Qt::AlignCenter);
            l->setStyleSheet(QStringLiteral("color: white; background: rgb(32,32,32); border-radius: 4px;"));
        }
    }
    cmdVOLVER.create(QStringLiteral("<- VOLVER"), form)->setGeometry(20, 516, 140, 34);

    connect(cmdmenos.peek(), &QAbstractButton::clicked, this, &Resultados::cmdmenos_Click);
    connect(cmdmas.peek(), &QAbstractButton::clicked, this, &Resultados::cmdmas_Click);
    connect(cmdVOLVER.peek(), &QPushButton::clicked, this, &Resultados::cmdVOLVER_Click);
    escapePresses(cmdVOLVER.peek());
    // The name labels start at the button face before any round is loaded.
    restart();
}

void Resultados::Form_Load()
{
    // This clears the user's colour left from the last round shown.
    restart();
    auto round = matchday::currentRound();
    // On failure, lblJornada keeps whatever round it showed before.
    if (!round) {
        platform::stopOnError(round.error());
        return;
    }
    // currentRound never returns less than 1.
    lblJornada->setText(QString::number(round.value()));
    jornada();
}

void Resultados::restart()
{
    const QColor face = platform::TwipsCanvas::buttonFace();
    for (std::size_t i = 0; i < Rows; ++i) {
        platform::look::setPaper(*lblEquipoL[i], face);
        platform::look::setPaper(*lblEquipoV[i], face);
    }
}

int Resultados::shownRound() const { return lblJornada->text().toInt(); }

void Resultados::jornada()
{
    // The loop below only paints the user's rows and never unpaints them, so every row is reset
    // first.
    restart();
    // Text that is not a number reads as 0 and is put back to round 1, as is any negative number.
    if (shownRound() <= 0)
        lblJornada->setText(QStringLiteral("1"));
    auto rows = matchday::roundRows(shownRound());
    if (!rows) {
        platform::stopOnError(rows.error());
        return;
    }
    for (std::size_t i = 0; i < Rows; ++i) {
        const bool has = i < rows.value().size();
        // Rows past the round's fixtures take a value-initialised RoundRow, so no text from the
        // previous round stays on screen.
        const matchday::RoundRow row = has ? rows.value()[i] : matchday::RoundRow{};
        lblEquipoL[i]->setText(row.home);
        lblEquipoV[i]->setText(row.away);
        // A fixture still at 0-0 has not been played: no scores.
        lblRL[i]->setText(row.played() ? QString::number(row.homeGoals) : QString());
        lblRV[i]->setText(row.played() ? QString::number(row.awayGoals) : QString());
        if (row.users) {
            platform::look::setPaper(*lblEquipoL[i], UserRow);
            platform::look::setPaper(*lblEquipoV[i], UserRow);
        }
    }
}

void Resultados::cmdmas_Click()
{
    // At the last round, the number stays as it is and the reply adds ", la última".
    if (shownRound() >= matchday::LeagueRounds) {
        tellRound(QStringLiteral(", la última"));
        return;
    }
    lblJornada->setText(QString::number(shownRound() + 1));
    jornada();
    tellRound(QString());
}

void Resultados::cmdmenos_Click()
{
    // At round 1, the number stays and the reply adds ", la primera".
    if (shownRound() <= 1) {
        tellRound(QStringLiteral(", la primera"));
        return;
    }
    lblJornada->setText(QString::number(shownRound() - 1));
    jornada();
    tellRound(QString());
}

// The step buttons keep the focus and the round is only drawn on the band:
// the round now shown is said, and at either end that it stayed.
void Resultados::tellRound(const QString &bound)
{
    // For example, stepping to round 5 says "Jornada 5.", and pressing back at round 1 says
    // "Jornada 1, la primera.".
    reply(QStringLiteral("Jornada %1%2.").arg(lblJornada->text(), bound));
}

void Resultados::cmdVOLVER_Click() { reloadHidden(); }
