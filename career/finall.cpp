/*
 * Builds and fills the end-of-season summary screen. build lays out the labels through text() and
 * pairs each club label with its heading for screen readers. It also installs the screen as an
 * event filter on its own window, so every Show of that window calls fill. fill reads
 * rollover::summary and writes the champion, the relegated clubs, the buyers and the user's place.
 * When the summary cannot be read, it clears them and explains why. crestOf maps the champion's
 * name to a crest picture.
 */
#include "finall.h"

#include "accessibility.h"
#include "look.h"
#include "rollover.h"
#include "runtime.h"
#include "unicase.h"
#include "vocab.h"

#include <QEvent>

namespace {

// Window width, shared by the centred labels and the two-column rows.
constexpr int kWidth = 560;

// Places, centres and sets a Verdana font on a label, then returns it so calls can be chained. An
// empty style leaves the label's stylesheet as it was.
QLabel *text(QLabel *l, const QRect &rect, int points, bool bold, const QString &style = {})
{
    l->setGeometry(rect);
    l->setAlignment(Qt::AlignCenter);
    QFont f(QStringLiteral("Verdana"));
    f.setPointSize(points);
    f.setBold(bold);
    l->setFont(f);
    if (!style.isEmpty())
        l->setStyleSheet(style);
    return l;
}

// Compares the name with each league club's caption, ignoring case; it gives an empty path when no
// caption matches.
QString crestOf(const QString &club)
{
    for (const vocab::LeagueClub &c : vocab::leagueClubs)
        if (unicase::equal(club, QString::fromUtf8(c.caption)))
            return QStringLiteral(":/crests/%1.svg").arg(QLatin1String(c.asset));
    return {};
}

} // namespace

void Finall::build(QWidget *form)
{
    form->setWindowTitle(QStringLiteral("Resultados Finales"));
    form->setFixedSize(kWidth, 600);
    platform::look::setPaper(*form, QColor(0, 0, 96), Qt::white);
    // Watching the form itself is what lets fill run on each show, not only on the first build.
    form->installEventFilter(this);
    // Read whole as it appears, as the television notice is: the champion,
    // the relegated clubs and the place reached, not the caption and OK alone.
    platform::readAsNotice(form);

    const QString gold = QStringLiteral("color: rgb(255,215,0);");
    text(Label1.create(QStringLiteral("CAMPEÓN DE LA LIGA ASOBAL"), form), QRect(0, 16, kWidth, 34), 16, true, gold);
    Imagen.create(form)->setGeometry(kWidth / 2 - 70, 58, 140, 140);
    // Placeholder text; fill replaces it before the screen is seen.
    text(win.create(QStringLiteral("Caja España Ademar de León"), form), QRect(20, 204, kWidth - 40, 36), 15, true,
         QStringLiteral("color: black; background: rgb(255,215,0); border-radius: 6px;"));

    // Each club is read with the caption above it, as the screen pairs them.
    const QString heading = QStringLiteral("color: rgb(255,128,128);");
    const QString club = QStringLiteral("color: white; background: rgb(128,0,0); border-radius: 4px;");
    // Two columns of 250: one at x 20, one at x 290, with a 20-pixel gap and margins of 20 on both
    // sides.
    const int half = (kWidth - 60) / 2;
    // References to the row controls, so the loop creates each pair in place.
    const struct {
        platform::Ctl<QLabel> &relegated, &buyer;
        int y;
    } rows[] = {{uno, compra1, 256}, {dos, Compra2, 322}};
    for (const auto &row : rows) {
        // Plain headings parented to the form; they are not Ctl members, and fill never touches
        // them.
        QLabel *relegatedHeading =
            text(new QLabel(QStringLiteral("Desciende:"), form), QRect(20, row.y, half, 22), 10, true, heading);
        QLabel *buyerHeading =
            text(new QLabel(QStringLiteral("Compra Plaza:"), form), QRect(40 + half, row.y, half, 22), 10, true, heading);
        platform::readWithHeading(text(row.relegated.create(form), QRect(20, row.y + 24, half, 30), 10, true, club),
                                  relegatedHeading);
        platform::readWithHeading(text(row.buyer.create(form), QRect(40 + half, row.y + 24, half, 30), 10, true, club),
                                  buyerHeading);
    }

    text(new QLabel(QStringLiteral("TUS RESULTADOS"), form), QRect(0, 404, kWidth, 30), 14, true, gold);
    QLabel *place = text(new QLabel(QStringLiteral("Posición Alcanzada:"), form), QRect(60, 446, 260, 50), 13, true,
                         QStringLiteral("color: white;"));
    place->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Placeholder place, replaced by fill.
    platform::readWithHeading(text(pos.create(QStringLiteral("10"), form), QRect(330, 446, 90, 50), 24, true,
                                   QStringLiteral("color: black; background: white; border-radius: 6px;")),
                              place);

    cmdOK.create(QStringLiteral("OK"), form)->setGeometry(kWidth / 2 - 60, 530, 120, 40);
    connect(cmdOK.peek(), &QPushButton::clicked, this, &Finall::cmdOK_Click);
}

bool Finall::eventFilter(QObject *watched, QEvent *event)
{
    // Only the window's own Show triggers fill; Show events of child widgets pass straight
    // through.
    if (event->type() == QEvent::Show && watched == window())
        fill();
    return platform::Screen::eventFilter(watched, event);
}

void Finall::fill()
{
    auto s = career::rollover::summary();
    if (!s) {
        // The season has been closed already: the screen shows nothing of
        // another season, and says why.
        for (QLabel *l : {win.peek(), uno.peek(), dos.peek(), Compra2.peek(), compra1.peek(), pos.peek()})
            l->clear();
        Imagen->setPicture(QString());
        Imagen->setFaceText(QString());
        platform::msgBox(QStringLiteral("No se puede mostrar el resumen de la temporada (%1). La temporada ya se ha "
                                        "cerrado y la carrera sigue.")
                             .arg(s.error()),
                         platform::MsgButtons::Ok, platform::MsgIcon::Exclamation);
        return;
    }
    const career::rollover::Summary &sum = s.value();
    win->setText(sum.champion);
    uno->setText(sum.fifteenth);
    dos->setText(sum.last);
    // Each row's buyer is the other relegated club: the first row pairs the fifteenth with the
    // last, and the second row pairs the last with the fifteenth.
    Compra2->setText(uno->text());
    compra1->setText(dos->text());
    pos->setText(QString::number(sum.userPlace));
    Imagen->setPicture(crestOf(sum.champion));
    // The crest's text is given only when a crest was found, so a missing picture is not named.
    Imagen->setFaceText(Imagen->hasPicture() ? sum.champion : QString());
}

// Hiding keeps the screen loaded, and the next show fills it again.
void Finall::cmdOK_Click() { hide(); }
