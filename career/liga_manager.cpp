#include "liga_manager.h"

#include "accessibility.h"
#include "form1.h"
#include "newcareer.h"
#include "pretemporada.h"
#include "runtime.h"
#include "schema.h"
#include "textlimit.h"
#include "typedtext.h"
#include "vocab.h"

#include <QMouseEvent>

#include <algorithm>

using platform::screen;

namespace {
constexpr int kSpainInList = 10; // "España" in the sorted list
} // namespace

QStringList Liga_Manager::nationalityList()
{
    QStringList names = vocab::texts(vocab::careerNationalities);
    // The list keeps its entries in alphabetical order.
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    return names;
}

void Liga_Manager::build(QWidget *form)
{
    form->setWindowTitle(QStringLiteral("Comenzar Doru Rodorad"));
    form->setFixedSize(760, 560);
    fondo.create(form)->setGeometry(form->rect());
    fondo->setPicture(QStringLiteral(":/carrera/fondo.svg"));
    fondo->setStretch(true);

    // Light text on the dark board behind.
    form->setStyleSheet(QStringLiteral("QLabel { color: white; font-weight: bold; }"
                                       "QGroupBox { color: white; font-weight: bold; }"));
    QFont big = form->font();
    big.setPointSize(16);
    big.setBold(true);
    lblTitulo.create(QStringLiteral("INTRODUCE NOMBRE Y EQUIPO"), form)->setGeometry(190, 8, 380, 40);
    lblTitulo->setStyleSheet(QStringLiteral("background: rgba(0,0,0,170); border-radius: 8px;"));
    lblTitulo->setFont(big);
    lblTitulo->setAlignment(Qt::AlignCenter);

    // Everything stands inside the board's green, whatever the font size.
    const auto caption = [form](platform::Ctl<QLabel> &label, const char *text, int x, int y, int w) {
        label.create(QString::fromUtf8(text), form)->setGeometry(x, y, w, 26);
        label.peek()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    };
    caption(lblName, "Nombre:", 56, 84, 110);
    txtNombre.create(form)->setGeometry(172, 84, 180, 26);
    caption(lblApellidos, "Apellidos:", 56, 118, 110);
    txtApellidos.create(form)->setGeometry(172, 118, 180, 26);
    TextLimit::attach(txtNombre.peek(), schema::TextLimit);
    TextLimit::attach(txtApellidos.peek(), schema::TextLimit);
    txtNombre.peek()->setAccessibleName(QStringLiteral("Nombre del entrenador"));
    txtApellidos.peek()->setAccessibleName(QStringLiteral("Apellidos del entrenador"));
    caption(Label1, "Tu Nacionalidad:", 356, 84, 164);
    list1.create(form)->setGeometry(526, 84, 178, 26);
    list1->setEditable(true);
    list1->setInsertPolicy(QComboBox::NoInsert);
    platform::readWithHeading(list1.peek(), Label1.peek());
    caption(Label2, "Equipo:", 356, 118, 164);
    // The longest club names take two lines; the second stays above the crests' frame.
    lblEquiposel.create(form)->setGeometry(526, 114, 178, 34);
    lblEquiposel->setWordWrap(true);
    lblEquiposel->setStyleSheet(QStringLiteral("color: rgb(255,220,80);"));
    // Two lines high, the club chosen stands a little above its caption, and
    // a review reads it on the line before: it says the caption itself.
    platform::readWithHeading(lblEquiposel.peek(), Label2.peek());

    Frame.create(QStringLiteral("Equipos ASOBAL"), form)->setGeometry(58, 150, 644, 316);
    Frame->setMouseTracking(true);
    Frame->installEventFilter(this);
    for (const vocab::LeagueClub &club : vocab::leagueClubs) {
        const int i = club.id - 1;
        platform::Picture *crest = crests.create(i, Frame.peek());
        crest->setObjectName(QString::fromUtf8(club.crest));
        crest->setGeometry(8 + (i % 8) * 80, 30 + (i / 8) * 124, 74, 94);
        crest->setPicture(QStringLiteral(":/crests/%1.svg").arg(QLatin1String(club.asset)));
        crest->setFaceText(QString::fromUtf8(club.caption));
        crest->setClickable(true);
        connect(crest, &platform::Picture::clicked, this, [this, i] { crestClick(i); });
        connect(crest, &platform::Picture::mouseMoved, this, [this, i] { crestMouseMove(i); });
        connect(crest, &platform::Picture::keyboardFocused, this, [this, i] { crestMouseMove(i); });
    }
    lblEquipo.create(Frame.peek())->setGeometry(10, 266, 624, 40);
    lblEquipo->setAlignment(Qt::AlignCenter);
    lblEquipo->setFont(big);

    cmdSeguir.create(QStringLiteral("SEGUIR"), form)->setGeometry(562, 476, 140, 38);
    Command2.create(QStringLiteral("CANCELAR"), form)->setGeometry(58, 476, 140, 38);
    cmdSeguir->setDefault(true);
    connect(cmdSeguir.peek(), &QPushButton::clicked, this, &Liga_Manager::cmdSeguir_Click);
    connect(Command2.peek(), &QPushButton::clicked, this, &Liga_Manager::Command2_Click);
    escapePresses(Command2.peek());
}

void Liga_Manager::Form_Load()
{
    list1->addItems(nationalityList());
    list1->setCurrentIndex(kSpainInList);
}

bool Liga_Manager::eventFilter(QObject *watched, QEvent *event)
{
    // A move over a crest also reaches the frame; only the frame's own area clears the name.
    if (event->type() == QEvent::MouseMove && watched == Frame.peek()) {
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        if (!qobject_cast<platform::Picture *>(Frame->childAt(at)))
            Frame_MouseMove();
    }
    return platform::Screen::eventFilter(watched, event);
}

void Liga_Manager::crestClick(int index)
{
    const vocab::LeagueClub &club = vocab::leagueClubs[size_t(index)];
    selectedTeamId = club.id;
    lblEquiposel->setText(QString::fromUtf8(club.caption));
    // The crest pressed keeps the focus and a screen reader has nothing new
    // to read on it: the choice is said, as the screen shows it beside "Equipo:".
    reply(Label2->text() + u' ' + lblEquiposel->text());
}

void Liga_Manager::crestMouseMove(int index)
{
    lblEquipo->setText(QString::fromUtf8(vocab::leagueClubs[size_t(index)].caption));
}

void Liga_Manager::Frame_MouseMove() { lblEquipo->clear(); }

void Liga_Manager::cmdSeguir_Click()
{
    if (txtNombre->text().trimmed().isEmpty() || txtApellidos->text().trimmed().isEmpty()) {
        platform::msgBox(QStringLiteral("introduce Nombre y Apellidos"), platform::MsgButtons::Ok,
                         platform::MsgIcon::Exclamation);
        return;
    }
    if (lblEquiposel->text().isEmpty()) {
        platform::msgBox(QStringLiteral("Selecciona un Equipo de la Liga ASOBAL"), platform::MsgButtons::Ok,
                         platform::MsgIcon::Exclamation);
        return;
    }
    // A tab or a line break pasted with a name would not come back as typed.
    if (const typedtext::Fault fault = typedtext::namesFault(txtNombre->text(), txtApellidos->text());
        fault != typedtext::Fault::None) {
        platform::msgBox(typedtext::faultText(fault), platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
        return;
    }
    // The names go in exactly as typed, blanks included.
    Status started = career::startNewCareer(txtNombre->text(), txtApellidos->text(), selectedTeamId,
                                            lblEquiposel->text());
    if (!started) {
        platform::stopOnError(started.error());
        return;
    }
    // The menu reloads hidden, and its load closes this screen.
    screen<Form1>().reloadHidden();
    // The pre-season may still be loaded from an earlier career (VOLVER
    // reloads it hidden): it starts afresh, so its load reads this career.
    screen<Pretemporada>().unload();
    screen<Pretemporada>().show();
}

void Liga_Manager::Command2_Click()
{
    hide();
    unload();
}
