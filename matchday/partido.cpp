#include "partido.h"

#include "accessibility.h"
#include "fit.h"
#include "focus.h"
#include "gamedb.h"
#include "panel_control_manager.h"
#include "runtime.h"
#include "tactics.h"

using platform::screen;

namespace {

constexpr int kWidth = 1000;
constexpr int kHeight = 760;
constexpr int kRowHeight = 22;
constexpr int kRowStep = 24;
// Columns of the line-up panel: title, name, position, rating, goals.
constexpr int kColX[] = {10, 162, 360, 482, 536};
constexpr int kColW[] = {150, 196, 120, 52, 58};

const QString kGrey = QStringLiteral("rgb(192,192,192)");
const QString kRed = QStringLiteral("rgb(255,0,0)");

const char *const kTitles[] = {"PORTERO:", "EXTREMO IZQUIERDO:", "EXTREMO DERECHO:", "LATERAL IZQUIERDO:",
                               "LATERAL DERECHO:", "PIVOTE:", "CENTRAL:"};
const char *const kBenchTitle = "SUPLENTE:";
const QString kVallas = QStringLiteral("VALLAS CONTRATADAS:");

// A row's title button as a screen reader calls it: its title, the bench
// rows numbered, as seven "SUPLENTE:" cannot be told apart by ear.
QString rowName(int i)
{
    if (i < matchday::CourtRows)
        return QString::fromUtf8(kTitles[i]).chopped(1);
    return QStringLiteral("SUPLENTE %1").arg(i - matchday::CourtRows + 1);
}

QColor colourOf(matchday::LineColour c)
{
    switch (c) {
    case matchday::LineColour::User: return QColor(255, 0, 0);
    case matchday::LineColour::Rival: return QColor(0, 0, 255);
    case matchday::LineColour::Whistle: return QColor(0, 255, 0);
    case matchday::LineColour::Tactic: break;
    }
    return QColor(0, 0, 0);
}

QString withoutPadding(QString text)
{
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

QString titleStyle(const QString &colour)
{
    return QStringLiteral("QPushButton { background: %1; border: none; text-align: left; padding-left: 3px;"
                          " font-weight: bold; } QPushButton:focus { border: 1px dotted black; }")
        .arg(colour);
}

QString cellStyle(const QString &colour) { return QStringLiteral("background: %1; padding-left: 3px;").arg(colour); }

QLabel *heading(const QString &text, QWidget *parent, const QRect &at)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(at);
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("color: white; background: black; font-weight: bold;"));
    return l;
}

} // namespace

partido::Row &partido::row(int i)
{
    static Row partido::*const rows[] = {&partido::lblPo,  &partido::lblEI,  &partido::lblED,  &partido::lblLI,
                                         &partido::lblLD,  &partido::lblPI,  &partido::lblCE,  &partido::lblSu1,
                                         &partido::lblSu2, &partido::lblSu3, &partido::lblSu4, &partido::lblSu5,
                                         &partido::lblSu6, &partido::lblSu7};
    return this->*rows[i];
}

void partido::build(QWidget *form)
{
    form->setWindowTitle(QStringLiteral("Partido"));
    form->setFixedSize(kWidth, kHeight);
    buildScoreboard(form);
    buildLineup(form);
    buildControls(form);
    buildAforo(form);
    Timer1.create(form, TickMs, false);
    connect(Timer1.peek(), &platform::Timer::tick, this, &partido::Timer1_Timer);
}

void partido::buildScoreboard(QWidget *form)
{
    Pista.create(form)->setGeometry(0, 0, kWidth, 120);
    Pista.peek()->setStretch(true);
    Pista.peek()->setPicture(QStringLiteral(":/partido/pista.svg"));
    Pista.peek()->setAccessibleName(QStringLiteral("Pista de balonmano"));

    QFont name = form->font();
    name.setBold(true);
    name.setPointSize(13);
    const QString plate = QStringLiteral("color: white; background: rgba(0,0,80,200); border-radius: 5px; padding: 2px;");
    lblEquipoLoc.create(0, form)->setGeometry(20, 36, 330, 44);
    lblEquipoVis.create(0, form)->setGeometry(kWidth - 350, 36, 330, 44);
    for (QLabel *l : {lblEquipoLoc.peek(0), lblEquipoVis.peek(0)}) {
        l->setFont(name);
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
        l->setStyleSheet(plate);
    }

    QFont digits = form->font();
    digits.setBold(true);
    digits.setPointSize(28);
    const QString board = QStringLiteral("color: rgb(255,210,0); background: rgb(20,20,20); border: 2px solid rgb(90,90,90);"
                                         " border-radius: 6px;");
    for (int side = 0; side < 2; ++side) {
        QLabel *l = lblMarcador.create(std::size_t(side), QStringLiteral("0"), form);
        l->setGeometry(side == 0 ? 392 : 532, 24, 76, 60);
        l->setFont(digits);
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet(board);
    }
    // The home digits are named with the whole score, clubs and all: the
    // plates and the away digits on that line say nothing again.
    for (QLabel *l : {lblEquipoLoc.peek(0), lblEquipoVis.peek(0), lblMarcador.peek(1)})
        platform::saidBeside(l);
    auto *minuto = new QLabel(QStringLiteral("Minuto:"), form);
    minuto->setGeometry(430, 88, 80, 22);
    minuto->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    minuto->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    lblmin.create(QStringLiteral("0"), form)->setGeometry(514, 88, 50, 22);
    lblmin.peek()->setStyleSheet(QStringLiteral("color: rgb(255,210,0); background: rgb(20,20,20); font-weight: bold;"
                                                " border-radius: 3px;"));
    lblmin.peek()->setAlignment(Qt::AlignCenter);
    platform::readWithHeading(lblmin.peek(), minuto);
}

void partido::buildLineup(QWidget *form)
{
    const char *const headers[] = {"POSICIÓN CAMPO:", "NOMBRE JUGADOR:", "POS JUGADOR:", "MEDIA:", "GOLES:"};
    int y = 126;
    for (int block = 0; block < 2; ++block) {
        heading(block == 0 ? QStringLiteral("TITULARES") : QStringLiteral("SUPLENTES"), form,
                QRect(kColX[0], y, kColX[4] + kColW[4] - kColX[0], kRowHeight));
        y += kRowStep;
        for (int c = 0; c < 5; ++c)
            heading(QString::fromUtf8(headers[c]), form, QRect(kColX[c], y, kColW[c], kRowHeight));
        y += kRowStep;
        for (int r = 0; r < 7; ++r, y += kRowStep) {
            const int i = block * 7 + r;
            const QString title = QString::fromUtf8(block == 0 ? kTitles[r] : kBenchTitle);
            QPushButton *t = lblPosicion.create(std::size_t(i), title, form);
            t->setGeometry(kColX[0], y, kColW[0], kRowHeight);
            t->setStyleSheet(titleStyle(kGrey));
            // The longest titles in bold are a few pixels wider than their column.
            platform::fit::shrinkToFit(*t, 0.9);
            t->setFocusPolicy(Qt::StrongFocus);
            t->setAccessibleName(rowName(i));
            connect(t, &QPushButton::clicked, this, [this, i] { pick(i); });
            for (int c = 0; c < 4; ++c) {
                platform::Label *l = row(i).create(std::size_t(c), form);
                l->setGeometry(kColX[c + 1], y, kColW[c + 1], kRowHeight);
                l->setAlignment((c >= 2 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
                l->setAutoFillBackground(true);
                l->setStyleSheet(cellStyle(kGrey));
                if (c == 3)
                    l->setText(QStringLiteral("0/0"));
                // The row's button names its player.
                if (c == 0)
                    platform::saidBeside(l);
                connect(l, &platform::Label::clicked, this, [this, i] { pick(i); });
            }
        }
        y += 8;
    }
    cmdCambiar.create(QStringLiteral("CAMBIAR"), form)->setGeometry(kColX[0], y, 150, 32);
    connect(cmdCambiar.peek(), &QPushButton::clicked, this, &partido::cmdCambiar_Click);
}

void partido::buildControls(QWidget *form)
{
    list2.create(form)->setGeometry(606, 126, 384, 414);
    list2.peek()->setAccessibleName(QStringLiteral("Comentarios del partido"));

    auto *tactica = new QLabel(QStringLiteral("Táctica Defensiva:"), form);
    tactica->setGeometry(10, 618, 130, 24);
    Combo1.create(form)->setGeometry(142, 618, 100, 24);
    platform::readWithHeading(Combo1.peek(), tactica);
    connect(Combo1.peek(), &QComboBox::currentIndexChanged, this, &partido::Combo1_Click);

    auto *lanzador = new QLabel(QStringLiteral("Lanzador de 7m:"), form);
    lanzador->setGeometry(10, 650, 130, 24);
    ADOPenalty.create(form);
    DataCombo1.create(form)->setGeometry(142, 650, 150, 24);
    platform::readWithHeading(DataCombo1.peek(), lanzador);
    DataCombo1.peek()->setSource(ADOPenalty.peek());
    DataCombo1.peek()->setListField(QStringLiteral("Apellidos"));

    QFont bold = form->font();
    bold.setBold(true);
    bold.setPointSize(11);
    cmdSalir.create(QStringLiteral("SALIR"), form)->setGeometry(10, 700, 130, 46);
    cmdStart.create(QStringLiteral("JUGAR"), form)->setGeometry(162, 700, 130, 46);
    for (QPushButton *b : {cmdSalir.peek(), cmdStart.peek()})
        b->setFont(bold);
    cmdSalir.peek()->setEnabled(false);
    connect(cmdStart.peek(), &QPushButton::clicked, this, &partido::cmdStart_Click);
    connect(cmdSalir.peek(), &QPushButton::clicked, this, &partido::cmdSalir_Click);
    // The match opens on JUGAR, not on the first row of the line-up.
    opensOn(cmdStart.peek());

    // The statistics block.
    const int x = 306;
    heading(QStringLiteral("ESTADÍSTICAS:"), form, QRect(x, 584, 424, 22));
    heading(QStringLiteral("EQUIPOS"), form, QRect(x, 608, 178, 22));
    heading(QStringLiteral("GOLES/LANZAMIENTOS"), form, QRect(x + 182, 608, 158, 22));
    heading(QStringLiteral("POSESIÓN"), form, QRect(x + 344, 608, 80, 22));
    for (int side = 0; side < 2; ++side) {
        const int y = 634 + side * 44;
        QLabel *n = (side == 0 ? lblEquipoLoc : lblEquipoVis).create(1, form);
        n->setGeometry(x, y, 178, 40);
        n->setWordWrap(true);
        n->setStyleSheet(QStringLiteral("background: white; font-weight: bold; padding-left: 3px;"));
        QLabel *g = lblGoles.create(std::size_t(side), QStringLiteral("0/0"), form);
        g->setGeometry(x + 182, y, 158, 40);
        QLabel *p = lblPosesion.create(std::size_t(side), QStringLiteral("0"), form);
        p->setGeometry(x + 344, y, 80, 40);
        for (QLabel *l : {g, p}) {
            l->setAlignment(Qt::AlignCenter);
            l->setStyleSheet(QStringLiteral("background: white; font-weight: bold;"));
        }
    }
}

void partido::buildAforo(QWidget *form)
{
    Aforo.create(QStringLiteral("Aforo"), form)->setGeometry(742, 552, 248, 198);
    QWidget *f = Aforo.peek();
    const auto line = [f](platform::Ctl<QLabel> &l, const QString &text, int x, int y, int w) {
        l.create(text, f)->setGeometry(x, y, w, 20);
    };
    line(lblEstadio, QString(), 8, 22, 232);
    lblEstadio.peek()->setStyleSheet(QStringLiteral("font-weight: bold;"));
    line(lblAforoEstadio, QString(), 8, 44, 232);
    line(lblEntrada, QString(), 8, 70, 232);
    line(lblRecaudacion1, QString(), 8, 92, 176);
    line(lblPorcentaje1, QString(), 188, 92, 52);
    line(lblVallas, kVallas, 8, 120, 176);
    line(lblPorcentaje2, QString(), 188, 120, 52);
    line(lblRecaudacion2, QString(), 8, 142, 232);
    for (QLabel *l : {lblPorcentaje1.peek(), lblPorcentaje2.peek()})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void partido::Form_Load()
{
    auto club = db::scalar(QStringLiteral("select NombreEquipo from datos_jugador"));
    if (!club) {
        platform::stopOnError(club.error());
        return;
    }
    m_clubName = club.value().toString();
    m_matchOver = false;
    m_pickedCourt = m_pickedBench = -1;
    m_focusParked = false;
    m_goalNewsSaid = 0;
    carga();
    if (!m_engine)
        return;

    {
        const QSignalBlocker quiet(Combo1.get());
        Combo1->addItems(vocab::texts(vocab::defenceSystems));
        Combo1->setCurrentIndex(-1);
    }
    auto code = matchday::tactics::storedCode(matchday::tactics::Kind::Defence);
    if (!code) {
        platform::stopOnError(code.error());
        return;
    }
    // Choosing the stored system logs it, as a choice of the user's would.
    if (code.value() >= 1 && code.value() <= Combo1->count())
        Combo1->setCurrentIndex(code.value() - 1);
    ADOPenalty->setRecordSource(QStringLiteral("select * from miequipo order by orden"));
    ADOPenalty->refresh();
    Aforos();
}

void partido::carga()
{
    auto &panel = screen<Panel_Control_Manager>();
    const QString home = panel.lblEquipoLocal->text();
    const QString away = panel.lblEquipoVis->text();
    for (std::size_t i = 0; i < 2; ++i) {
        lblEquipoLoc[i]->setText(home);
        lblEquipoVis[i]->setText(away);
    }
    auto engine = matchday::MatchEngine::fromDatabase(home, away);
    if (!engine) {
        m_engine.reset();
        platform::stopOnError(engine.error());
        return;
    }
    m_engine.emplace(std::move(engine).value());
    for (int i = 0; i < matchday::SquadRows; ++i)
        showRow(i);
    nameScore();
}

void partido::Aforos()
{
    auto &panel = screen<Panel_Control_Manager>();
    auto worked = matchday::workOutAttendance(lblEquipoLoc[0]->text(), panel.lblEquipoVis->text());
    // Nothing has been written yet: a database that cannot give the figures
    // stops the game rather than let the match go on without its receipts.
    if (!worked) {
        platform::stopOnError(QStringLiteral("No se pueden calcular el aforo y la recaudación del partido: %1")
                                  .arg(worked.error()));
        return;
    }
    // A home club without a hall shows no figures and books nothing.
    if (!worked.value().stadiumFound)
        return;
    matchday::Attendance a = std::move(worked).value();
    lblEstadio->setText(a.stadium);
    lblAforoEstadio->setText(a.capacityText());
    lblPorcentaje1->setText(a.fillText());
    lblEntrada->setText(a.crowdText());
    lblRecaudacion1->setText(a.gateText());
    lblVallas->setText(kVallas);
    lblPorcentaje2->setText(a.boardsShareText());
    lblRecaudacion2->setText(a.advertisingText());
    if (Status booked = matchday::bookReceipts(a); !booked)
        platform::msgBox(QStringLiteral("No se han podido anotar los ingresos del partido: la caja de la semana "
                                        "sigue como estaba."),
                         platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
}

void partido::showRow(int i)
{
    const matchday::LineupRow &r = m_engine->row(i);
    Row &labels = row(i);
    // The title button picks the row: it names the player it picks.
    lblPosicion[std::size_t(i)]->setAccessibleName(rowName(i) + QStringLiteral(": ") + r.name);
    labels[0]->setText(r.name);
    labels[1]->setText(r.position);
    labels[2]->setText(r.rating);
    labels[3]->setText(r.goals);
}

void partido::showMatch()
{
    const matchday::MatchEngine &e = *m_engine;
    lblmin->setText(QString::number(e.clock()));
    for (int side = 0; side < 2; ++side) {
        lblMarcador[std::size_t(side)]->setText(QString::number(e.score(side)));
        lblGoles[std::size_t(side)]->setText(e.goalsText(side));
        lblPosesion[std::size_t(side)]->setText(QString::number(e.possession(side)));
    }
    for (int i = 1; i < matchday::CourtRows; ++i)
        row(i)[3]->setText(e.row(i).goals);
    nameScore();
}

// "F.C. BARCELONA 12, BM CIUDAD REAL 10": the score with the clubs it belongs to.
QString partido::scoreText() const
{
    const matchday::MatchEngine &e = *m_engine;
    return QStringLiteral("%1 %2, %3 %4")
        .arg(e.setup().home, QString::number(e.score(matchday::Home)), e.setup().away,
             QString::number(e.score(matchday::Away)));
}

// The scoreboard's digits and the minute mean nothing read alone: a screen
// reader's review reads the home digits by the whole score, "Marcador: ...",
// and the minute as "Minuto: 23", renamed as they change so that its copy is
// never stale.
void partido::nameScore()
{
    const QString score = QStringLiteral("Marcador: ") + scoreText();
    const QString minute = QStringLiteral("Minuto: ") + QString::number(m_engine->clock());
    if (lblMarcador[0]->accessibleName() != score)
        lblMarcador[0]->setAccessibleName(score);
    if (lblmin->accessibleName() != minute)
        lblmin->setAccessibleName(minute);
}

QString partido::clubName(int side) const
{
    return side == matchday::Home ? m_engine->setup().home : m_engine->setup().away;
}

void partido::addLine(const matchday::Line &line, const QString &spoken)
{
    list2->addTop(line.text, colourOf(line.colour), spoken);
}

// A screen reader hears the goals and each whistle, whatever has the
// focus; the other lines wait in the commentary to be read. A goal is told
// short, the club that scored and then its own count first, "BM GRANOLLERS,
// 4 a 11" while it trails: in a half of some twenty goals only a few can be
// said, and each one heard must tell the score whole, read as the club and
// its count whoever is at home. A goal not yet said is replaced by the
// next, so what is said is never stale.
void partido::tellStep(const matchday::Step &s)
{
    const matchday::MatchEngine &e = *m_engine;
    if (s.goal) {
        platform::News goal;
        goal.onSaid = [this] { ++m_goalNewsSaid; };
        const int other = s.side == matchday::Home ? matchday::Away : matchday::Home;
        tell(QStringLiteral("%1, %2 a %3").arg(clubName(s.side)).arg(e.score(s.side)).arg(e.score(other)),
             std::move(goal));
    } else if (s.whistle != matchday::Whistle::None) {
        // Never lost among the goals, and said on time: it cuts short a goal
        // still being said, but not the half's first, or the half would be
        // heard with nothing in it. The focus goes on first to the button
        // that carries on, so that Return right after the whistle is heard
        // starts the second half or leaves.
        QPushButton *next = s.whistle == matchday::Whistle::HalfTime ? cmdStart.get() : cmdSalir.get();
        platform::News whistle;
        whistle.urgent = true;
        whistle.waitsForNews = m_goalNewsSaid <= 1;
        whistle.onSaid = [this, next] {
            m_goalNewsSaid = 0;
            handFocusOn(next);
        };
        tell(matchday::whistleWord(s.whistle) + QStringLiteral(": ") + scoreText(), std::move(whistle));
    }
}

// JUGAR left the focus on the defence combo; a player who has moved it
// since keeps it where it is. A half-time whistle told once the second half
// is under way has nothing left to hand on.
void partido::handFocusOn(QPushButton *next)
{
    if (!next->isEnabled())
        return;
    const bool parked = m_focusParked && window()->focusWidget() == Combo1.get();
    m_focusParked = false;
    if (parked)
        next->setFocus(Qt::OtherFocusReason);
}

void partido::playCall()
{
    if (!m_engine)
        return;
    const matchday::Step s = m_engine->step();
    // A goal line is read with the club that scored.
    if (s.line)
        addLine(*s.line, s.goal ? withoutPadding(s.line->text) + QStringLiteral(", ") + clubName(s.side) : QString());
    showMatch();
    if (s.whistle == matchday::Whistle::HalfTime) {
        Timer1->setEnabled(false);
        cmdStart->setEnabled(true);
    } else if (s.whistle == matchday::Whistle::FullTime) {
        Timer1->setEnabled(false);
        m_matchOver = true;
        cmdSalir->setEnabled(true);
    }
    tellStep(s);
}

void partido::Timer1_Timer() { playCall(); }

void partido::cmdStart_Click()
{
    // JUGAR turns itself off. Qt would hand its focus on to the line-up's
    // first row, where the next Return, at the whistle, picks the
    // goalkeeper instead of starting the second half. The defence combo
    // takes it: Return on it does nothing, and nothing on it changes, so a
    // screen reader has nothing to say of it as the match runs.
    m_focusParked = platform::disableKeepingFocus(*cmdStart, *Combo1);
    Timer1->setEnabled(true);
    m_matchOver = false;
    // Only the clock shows that the half has begun, and the first attack
    // may end in a save that says nothing: the reader is told, before the
    // half's first news.
    reply(QStringLiteral("%1 parte en juego")
              .arg(m_engine && m_engine->halfTimeDone() ? QStringLiteral("Segunda") : QStringLiteral("Primera")));
    playCall();
}

void partido::Combo1_Click()
{
    const QString system = Combo1->currentText();
    if (system == m_lastTactic || !m_engine)
        return;
    addLine(matchday::MatchEngine::tacticLine(m_engine->minute(), m_clubName, system));
    m_lastTactic = system;
}

void partido::paintBlock(int first, int picked)
{
    for (int i = first; i < first + 7; ++i) {
        const QString colour = i == picked ? kRed : kGrey;
        lblPosicion[std::size_t(i)]->setStyleSheet(titleStyle(colour));
        for (std::size_t c = 0; c < 4; ++c)
            row(i)[c]->setStyleSheet(cellStyle(colour));
    }
}

void partido::restart() { paintBlock(0, -1); }
void partido::restart_sup() { paintBlock(matchday::CourtRows, -1); }

// A pick shows only as a red row: a screen reader is told the row and
// the player picked.
void partido::pick(int i)
{
    if (i < matchday::CourtRows) {
        m_pickedCourt = i;
        paintBlock(0, i);
    } else {
        m_pickedBench = i;
        paintBlock(matchday::CourtRows, i);
    }
    if (m_engine)
        reply(rowName(i) + QStringLiteral(": ") + m_engine->row(i).name);
}

void partido::cmdCambiar_Click()
{
    if (!m_engine)
        return;
    // Without both picks nothing changes, as ever; a screen reader is told
    // which pick is missing, with no box in the way.
    if (m_pickedCourt < 0 || m_pickedBench < 0) {
        reply(m_pickedCourt >= 0   ? QStringLiteral("Falta el suplente que entra.")
                       : m_pickedBench >= 0 ? QStringLiteral("Falta el titular que sale.")
                                            : QStringLiteral("Faltan el titular que sale y el suplente que entra."));
        return;
    }
    const QString off = m_engine->row(m_pickedCourt).name;
    const QString on = m_engine->row(m_pickedBench).name;
    // The rows are exchanged as they stand now, goals scored since the pick included.
    m_engine->exchange(m_pickedCourt, m_pickedBench);
    showRow(m_pickedCourt);
    showRow(m_pickedBench);
    restart();
    restart_sup();
    reply(QStringLiteral("%1: entra %2 por %3").arg(rowName(m_pickedCourt), on, off));
    m_pickedCourt = m_pickedBench = -1;
}

void partido::cmdSalir_Click()
{
    auto &panel = screen<Panel_Control_Manager>();
    const matchday::MatchResult result{panel.Tipo->text(),       panel.partido->text(),   lblEquipoLoc[0]->text(),
                                       lblEquipoVis[0]->text(),  lblMarcador[0]->text(),  lblMarcador[1]->text()};
    if (Status s = resultRecorder(result); !s) {
        platform::stopOnError(s.error());
        return;
    }
    panel.unload();
    hide();
    panel.show();
}

bool partido::Form_QueryUnload(platform::UnloadMode mode)
{
    // The game's own unloads come between matches; the close box waits for the whistle.
    if (mode == platform::UnloadMode::Frame && !m_matchOver) {
        platform::msgBox(QStringLiteral("Tienes Que Espera a Que el Partido Finalice"));
        return false;
    }
    return true;
}
