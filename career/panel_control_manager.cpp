#include "panel_control_manager.h"

#include "agregar_juveniles.h"
#include "alinear.h"
#include "caja.h"
#include "calendario.h"
#include "clasificacion.h"
#include "estadios.h"
#include "fichar.h"
#include "fichar_enventa.h"
#include "fichar_jugadores.h"
#include "finall.h"
#include "fit.h"
#include "form1.h"
#include "historia.h"
#include "infohandball.h"
#include "instrucciones.h"
#include "juveniles.h"
#include "liga_manager.h"
#include "look.h"
#include "numbers.h"
#include "plantilla.h"
#include "pretemporada.h"
#include "renovar.h"
#include "reset.h"
#include "resultados.h"
#include "rollover.h"
#include "runtime.h"
#include "screenmessages.h"
#include "secretario.h"
#include "tactica.h"
#include "tele.h"
#include "twipscanvas.h"
#include "week.h"
#include "weeklyturn.h"

#include <QApplication>
#include <QPainter>

using platform::screen;

namespace {

struct PanelButton {
    platform::Ctl<platform::PictureButton> Panel_Control_Manager::*control;
    const char *asset;
    const char *face;
};

struct Group {
    std::size_t label; // its heading's index in the Label1 array
    const char *heading;
    QRect headingRect;
    QPoint firstButton;
    std::vector<PanelButton> buttons;
};

constexpr int kWidth = 1040;
constexpr int kHeight = 720;
constexpr QSize kButton(150, 68);

// The week as a screen reader says it, from what the header shows: the week,
// the kind of match and the two clubs, the home one first.
QString weekSpoken(Panel_Control_Manager &panel)
{
    QString said = QStringLiteral("Semana %1.").arg(panel.lblJornada->text());
    const QString home = panel.lblEquipoLocal->text();
    const QString away = panel.lblEquipoVis->text();
    if (home.isEmpty() || away.isEmpty())
        return said;
    const QString kind = panel.Tipo->text();
    if (!kind.isEmpty())
        said += QLatin1Char(' ') + kind.left(1) + kind.mid(1).toLower() + QLatin1Char(':');
    return said + QStringLiteral(" %1 en casa contra %2.").arg(home, away);
}

// The header shows the week's fixture; a value left unset keeps its caption.
void showFixture(Panel_Control_Manager &panel, const career::week::Fixture &f)
{
    if (f.home)
        panel.lblEquipoLocal->setText(*f.home);
    if (f.away)
        panel.lblEquipoVis->setText(*f.away);
    if (f.rivalId)
        panel.idrival = *f.rivalId;
    panel.Tipo->setText(f.kind);
    if (f.leagueId)
        panel.partido->setText(*f.leagueId);
    panel.fixtureGroup->setSpokenName(weekSpoken(panel));
}

} // namespace

void Panel_Control_Manager::build(QWidget *form)
{
    form->setWindowTitle(QStringLiteral("Menu Manager ~ nombre_jugador -> equipo <-> Fecha <-partido <-> Tipo_partido/jornada"));
    // The title stays the template it has always been, which says nothing to
    // a listener: the window is named for what it is, and the week and its
    // clubs are said once, by the group that holds every control.
    form->setAccessibleName(QString::fromUtf8("Panel del mánager"));
    form->setFixedSize(kWidth, kHeight);
    platform::look::setPaper(*form, QColor(128, 128, 255), Qt::black);
    // Every control stands in one group, named with the week and its
    // fixture: a screen reader says it whenever the focus comes to the panel.
    QWidget *area = fixtureGroup.create(form);
    area->setGeometry(0, 0, kWidth, kHeight);

    QFont heading = form->font();
    heading.setBold(true);
    heading.setPointSize(12);
    Label2.create(QStringLiteral("SEMANA"), area)->setGeometry(kWidth / 2 - 100, 8, 200, 26);
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setFont(heading);
    QFont huge = form->font();
    huge.setBold(true);
    huge.setPointSize(44);
    lblJornada.create(QStringLiteral("1"), area)->setGeometry(kWidth / 2 - 70, 36, 140, 70);
    lblJornada->setAlignment(Qt::AlignCenter);
    lblJornada->setFont(huge);
    // The week stands on a card of its own, so the centre line stops at it.
    lblJornada->setPlate(Qt::white, 8, 2, Qt::black);
    // The type's line, descent included, is a little taller than the card inside its border.
    platform::fit::shrinkToFit(*lblJornada, 0.9);
    // On a card of its own, SEMANA is written in the game's ink, not the panel's black.
    platform::look::setPaper(*Label2, QColor(128, 128, 255));

    QFont team = form->font();
    team.setBold(true);
    team.setPointSize(13);
    lblEquipoLocal.create(area)->setGeometry(kWidth / 2 - 170, kHeight / 2 - 82, 340, 36);
    lblEquipoVis.create(area)->setGeometry(kWidth / 2 - 170, kHeight / 2 + 46, 340, 36);
    for (platform::PlateLabel *l : {lblEquipoLocal.peek(), lblEquipoVis.peek()}) {
        l->setAlignment(Qt::AlignCenter);
        l->setFont(team);
        l->setPlate(QColor(0, 0, 128), 4);
        platform::look::setInk(*l, Qt::white);
    }
    Tipo.create(area)->setVisible(false);
    partido.create(area)->setVisible(false);

    cmdSeguir.create(QStringLiteral("SEGUIR"), area)->setGeometry(kWidth - 132, kHeight / 2 - 26, 120, 52);
    Command4.create(QStringLiteral("SALIR"), area)->setGeometry(12, kHeight / 2 - 26, 120, 52);
    for (QPushButton *b : {Command4.peek(), cmdSeguir.peek()})
        b->setFont(heading);
    connect(Command4.peek(), &QPushButton::clicked, this, &Panel_Control_Manager::Command4_Click);
    connect(cmdSeguir.peek(), &QPushButton::clicked, this, &Panel_Control_Manager::cmdSeguir_Click);

    buildGroups(area);
    // SALIR comes last in the chain and the panel opens on SEGUIR, the way on
    // into the week; SALIR asks before it ends the career in any case.
    QWidget::setTabOrder(cmdEstadio.peek(), Command4.peek());
    opensOn(cmdSeguir.peek());
    connect(cmdAlineacion.peek(), &platform::PictureButton::clicked, this, &Panel_Control_Manager::cmdAlineacion_Click);
    connect(Command3.peek(), &platform::PictureButton::clicked, this, &Panel_Control_Manager::Command3_Click);

    Timer1.create(form, WeeklyTickMs, false);
    connect(Timer1.peek(), &platform::Timer::tick, this, &Panel_Control_Manager::Timer1_Timer);
}

void Panel_Control_Manager::buildGroups(QWidget *form)
{
    using P = Panel_Control_Manager;
    // Each group's heading sits on its coloured band; the upper groups'
    // buttons stand above their band, the lower groups' below theirs.
    const int h = kHeight / 2;
    const Group groups[] = {
        {2, "SEGUIMIENTO", QRect(16, h - 86, 300, 28), QPoint(12, h - 170),
         {{&P::cmdResultados, "resultados", "RESULTADOS"},
          {&P::cmdClasificacion, "clasificacion", "CLASIFICACIÓN"},
          {&P::c, "calendario", "CALENDARIO"}}},
        {3, "ENTRENADOR", QRect(kWidth - 316, h - 86, 300, 28), QPoint(kWidth - 2 * kButton.width() - 20, h - 170),
         {{&P::cmdAlineacion, "alineacion", "ALINEACIÓN"}, {&P::Command3, "tactica", "TÁCTICA"}}},
        {0, "MERCADO", QRect(16, h + 50, 300, 28), QPoint(12, h + 104),
         {{&P::cmdfichar, "fichar", "FICHAR"}, {&P::cmdPlantilla, "plantilla", "PLANTILLA"}}},
        {1, "FINANZAS", QRect(kWidth - 316, h + 50, 300, 28), QPoint(kWidth - 2 * kButton.width() - 20, h + 104),
         {{&P::cmdCaja, "caja", "CAJA"}, {&P::cmdEstadio, "estadio", "ESTADIO"}}},
    };
    QFont headingFont = form->font();
    headingFont.setBold(true);
    headingFont.setPointSize(13);
    for (std::size_t g = 0; g < 4; ++g) {
        const Group &group = groups[g];
        QLabel *label = Label1.create(group.label, QString::fromUtf8(group.heading), form);
        label->setGeometry(group.headingRect);
        label->setFont(headingFont);
        label->setAlignment((g % 2 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        platform::look::setInk(*label, g == 1 ? QColor(Qt::black) : QColor(Qt::white));
        QPoint at = group.firstButton;
        for (const PanelButton &b : group.buttons) {
            platform::PictureButton *button = (this->*b.control).create(form);
            button->setGeometry(QRect(at, kButton));
            dressFaces(button, "panel", b.asset, b.face);
            at.rx() += kButton.width() + 8;
        }
    }
    connect(cmdResultados.peek(), &QAbstractButton::clicked, this, [] { screen<Resultados>().show(); });
    connect(cmdClasificacion.peek(), &QAbstractButton::clicked, this, [] { screen<Clasificacion>().show(); });
    connect(c.peek(), &QAbstractButton::clicked, this, [] { screen<Calendario>().show(); });
    connect(cmdCaja.peek(), &QAbstractButton::clicked, this, [] { screen<Caja>().show(); });
    connect(cmdEstadio.peek(), &QAbstractButton::clicked, this, [] { screen<estadios>().show(); });
    connect(cmdfichar.peek(), &QAbstractButton::clicked, this, [] { screen<Fichar_EnVenta>().show(); });
    connect(cmdPlantilla.peek(), &QAbstractButton::clicked, this, [] { screen<Plantilla>().show(); });
}

void Panel_Control_Manager::Form_Load()
{
    m_weeklyStepsRun = false;
    m_stopPending = false;
    descarga_formularios();
    // The season's end comes first: its rollover and modal screens are a
    // unit of their own, and a rolled-over season books no week here.
    if (Final())
        return;
    // The week opens as one unit, so a failure leaves the database as it was.
    auto started = career::week::start();
    if (!started) {
        platform::stopOnError(started.error());
        return;
    }
    lblJornada->setText(QString::number(started.value().week));
    // The header is filled before the weekly tick, whether or not a paint
    // comes first.
    showFixture(*this, started.value().fixture);
    // The rival of this load only: a week without one signs nobody.
    m_weekRival = started.value().fixture.rivalId.value_or(0);
    Timer1->setEnabled(true);
}

void Panel_Control_Manager::Timer1_Timer()
{
    Timer1->setEnabled(false);
    // Once per load, even if a tick arrives while a step waits on the user.
    if (m_weeklyStepsRun)
        return;
    m_weeklyStepsRun = true;
    ++m_weeklyTurns;
    ScreenMessages messages;
    const career::TurnContext context{lblJornada->text().toInt(), m_weekRival, lblEquipoLocal->text(),
                                      lblEquipoVis->text(), [this] { playerSold(); }};
    career::weeklyTurn(context, messages);
}

// A sold player leaves the squad screen's lists.
void Panel_Control_Manager::playerSold() { screen<Plantilla>().unload(); }

bool Panel_Control_Manager::Final()
{
    auto due = career::rollover::due();
    if (!due || !due.value())
        return false;
    auto messages = career::rollover::roll();
    if (!messages) {
        platform::stopOnError(QStringLiteral("No se ha podido cerrar la temporada: %1").arg(messages.error()));
        return true;
    }
    // Committed: the summary, then what became of each pending order.
    screen<Finall>().showModal();
    ScreenMessages player;
    for (const career::Message &m : messages.value())
        player.ask(m);
    // The next season starts from its pre-season; its SEGUIR loads the
    // panel afresh for week 1, so this load books nothing.
    unload();
    screen<Pretemporada>().unload();
    screen<Pretemporada>().showModal();
    return true;
}

// Squad selection leads on to the match; tactics stays loaded from week to week.
void Panel_Control_Manager::cmdSeguir_Click() { screen<Alinear>().show(); }
void Panel_Control_Manager::cmdAlineacion_Click() { screen<Alinear>().show(); }
void Panel_Control_Manager::Command3_Click() { screen<Tactica>().show(); }

void Panel_Control_Manager::descarga_formularios()
{
    // The secondary screens start every week afresh, in the game's order.
    // The offer screen, tactics, the summary and the match stay loaded.
    screen<Agregar_Juveniles>().unload();
    screen<Alinear>().unload();
    screen<Caja>().unload();
    screen<Calendario>().unload();
    screen<Clasificacion>().unload();
    screen<estadios>().unload();
    screen<Fichar_EnVenta>().unload();
    screen<Fichar>().unload();
    screen<Liga_Manager>().unload();
    screen<Plantilla>().unload();
    screen<Pretemporada>().unload();
    screen<Renovar>().unload();
    screen<Resultados>().unload();
    screen<Tele>().unload();
    screen<infoHandball>().unload();
    screen<Historia>().unload();
    screen<Secretario>().unload();
    screen<Juveniles>().unload();
    screen<Instrucciones>().unload();
}

void Panel_Control_Manager::Form_Paint(QPainter &painter)
{
    // The background never changes with the week: drawn once at the
    // window's size, then copied at every paint of every week.
    // It is drawn in design pixels, like the paint, on a pixmap of the
    // window's own pixels, and copied pixel for pixel.
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QSize pixels = window()->size() * dpr;
    if (m_background.size() != pixels || m_background.devicePixelRatio() != dpr) {
        m_background = QPixmap(pixels);
        m_background.setDevicePixelRatio(dpr);
        m_background.fill(Qt::transparent);
        QPainter background(&m_background);
        background.scale(scale(), scale());
        DrawPanelBackground(background);
    }
    painter.save();
    painter.resetTransform();
    painter.drawPixmap(0, 0, m_background);
    painter.restore();
    // Every paint works the fixture out again. A calendar that cannot be read
    // stops the game, but not from inside the paint: the stop waits until
    // the paint has finished.
    auto fixture = career::week::fixture(lblJornada->text());
    if (fixture) {
        showFixture(*this, fixture.value());
        return;
    }
    if (m_stopPending)
        return;
    m_stopPending = true;
    QMetaObject::invokeMethod(
        this, [error = fixture.error()] { platform::stopOnError(error); }, Qt::QueuedConnection);
}

void Panel_Control_Manager::Form_Resize()
{
    if (QWidget *w = window())
        w->update();
}

void Panel_Control_Manager::DrawPanelBackground(QPainter &painter)
{
    platform::TwipsCanvas canvas(painter, *window());
    const int w = int(divRoundEven(canvas.widthTwips(), 2));
    const int h = int(divRoundEven(canvas.heightTwips(), 2));
    const int w5 = w / 5, h5 = h / 5;
    const QColor foreground = window()->palette().color(QPalette::WindowText);

    canvas.line(0, h, 2 * w, h, foreground);
    canvas.line(w, 0, w, 2 * h, foreground);
    canvas.box(0, h - 1350, w, h5, QColor(0, 128, 0), QColor(0, 128, 0));
    canvas.box(0, h + 250, w, h5, QColor(128, 0, 0), QColor(128, 0, 0));
    canvas.box(w, h - 1350, w, h5, QColor(255, 255, 0), QColor(255, 255, 0));
    canvas.box(w, h + 250, w, h5, QColor(255, 0, 0), QColor(255, 0, 0));
    const QColor face = platform::TwipsCanvas::buttonFace();
    canvas.box(0, h - 500, 2 * w, h5, face, face);
    canvas.circle(w, h, w5 + h5, foreground, QColor(Qt::black));
}

bool Panel_Control_Manager::Form_QueryUnload(platform::UnloadMode mode)
{
    if (mode != platform::UnloadMode::Frame)
        return true;
    // With the menu hidden, a closed panel would leave the game running with
    // no window: the close box is SALIR, question and all.
    Command4_Click();
    return false;
}

void Panel_Control_Manager::Command4_Click()
{
    // The career is lost with it, so every way out asks first, landing on "No".
    const auto answer = platform::msgBox(QStringLiteral("¿Quieres abandonar la carrera y volver al menú principal?\n"
                                                        "La carrera se perderá."),
                                         platform::MsgButtons::YesNo, platform::MsgIcon::Question);
    if (answer != platform::MsgAnswer::Yes)
        return;
    // No screen of this career may outlive it: a bid, renewal or dismissal
    // made on one left open would land in the next career's database.
    descarga_formularios();
    screen<Fichar_Jugadores>().unload();
    screen<Liga_Manager>().unload();
    db::restorePristine();
    screen<Form1>().show();
    // The panel closes too, so the next career's first showing starts week 1.
    unload();
}
