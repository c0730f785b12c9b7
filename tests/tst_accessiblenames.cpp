// A screen reader must be able to play the whole game: every control of
// every screen, as a career runs, says what it is for.

#include "accessibility.h"
#include "agregar_juveniles.h"
#include "alinear.h"
#include "caja.h"
#include "calendario.h"
#include "clasificacion.h"
#include "drive.h"
#include "estadios.h"
#include "fichar.h"
#include "fichar_enventa.h"
#include "fichar_jugadores.h"
#include "finall.h"
#include "form1.h"
#include "frmsplash.h"
#include "gamedb.h"
#include "gamefolder.h"
#include "historia.h"
#include "infohandball.h"
#include "instrucciones.h"
#include "juveniles.h"
#include "liga_manager.h"
#include "matchfixture.h"
#include "notification.h"
#include "panel_control_manager.h"
#include "panelturn.h"
#include "partido.h"
#include "picture.h"
#include "picturebutton.h"
#include "plantilla.h"
#include "pretemporada.h"
#include "random.h"
#include "readerlog.h"
#include "renovar.h"
#include "resultados.h"
#include "screenmessages.h"
#include "secretario.h"
#include "tactica.h"
#include "tele.h"
#include "testmode.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QGroupBox>
#include <QHash>
#include <QListWidget>
#include <QMap>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTextDocument>
#include <QTextEdit>

using platform::screen;
namespace testing = platform::testing;

namespace {

// What kind of control a screen reader meets in `w`; empty for what is not
// a control of its own (labels, frames, pictures that only decorate, and the
// inner parts of a list, a combo or a text box).
QString controlKind(QWidget *w)
{
    // A combo's drop-down list is a window of its own, still inside the combo.
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<QAbstractScrollArea *>(p) || qobject_cast<QComboBox *>(p)
            || qobject_cast<QAbstractSpinBox *>(p))
            return {};
    if (auto *picture = qobject_cast<platform::Picture *>(w))
        return picture->isClickable() ? QStringLiteral("clickable picture") : QString();
    if (qobject_cast<QAbstractButton *>(w))
        return QStringLiteral("button");
    if (qobject_cast<QLineEdit *>(w) || qobject_cast<QTextEdit *>(w) || qobject_cast<QAbstractSpinBox *>(w))
        return QStringLiteral("text box");
    if (qobject_cast<QComboBox *>(w))
        return QStringLiteral("combo");
    if (qobject_cast<QAbstractItemView *>(w))
        return QStringLiteral("list or grid");
    if (qobject_cast<QAbstractSlider *>(w))
        return QStringLiteral("scroll bar");
    // Whatever else the keyboard can reach is a control too.
    if (w->focusPolicy() & Qt::TabFocus)
        return QStringLiteral("focusable widget");
    return {};
}

// A name says something only with a word or a number in it: "<", ">" or
// "->" on a button name nothing.
bool saysSomething(const QString &name)
{
    for (const QChar c : name)
        if (c.isLetterOrNumber())
            return true;
    return false;
}

// The words of a text, in lower case: runs of letters and digits.
QStringList wordsOf(const QString &text)
{
    QStringList words;
    QString word;
    for (const QChar c : text + u' ') {
        if (c.isLetterOrNumber()) {
            word += c.toLower();
        } else if (!word.isEmpty()) {
            words << word;
            word.clear();
        }
    }
    return words;
}

// Whether the words of `part` come in `whole`, one after another.
bool saysAgain(const QString &whole, const QString &part)
{
    const QStringList words = wordsOf(whole);
    const QStringList again = wordsOf(part);
    for (qsizetype at = 0; !again.isEmpty() && at + again.size() <= words.size(); ++at)
        if (words.mid(at, again.size()) == again)
            return true;
    return false;
}

// What a button shows on its face, without its shortcut mark.
QString faceOf(QAbstractButton *button)
{
    if (auto *picture = qobject_cast<platform::PictureButton *>(button))
        return picture->faceText();
    QString face = button->text();
    face.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return face;
}

// What a label shows, as a person reads it.
QString shownText(QLabel *label)
{
    if (Qt::mightBeRichText(label->text())) {
        QTextDocument document;
        document.setHtml(label->text());
        return document.toPlainText().simplified();
    }
    return label->text().simplified();
}

// The interface the accessibility bridge exports when `w` takes the focus:
// the widget that really takes it (a focus proxy), or the inner widget it
// hands the focus on to (the text box of an editable combo).
QAccessibleInterface *focusInterface(QWidget *w)
{
    while (w->focusProxy())
        w = w->focusProxy();
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    for (int depth = 0; iface && depth < 4; ++depth) {
        QAccessibleInterface *inner = iface->focusChild();
        auto *innerWidget = inner ? qobject_cast<QWidget *>(inner->object()) : nullptr;
        if (!innerWidget || innerWidget == iface->object() || !w->isAncestorOf(innerWidget))
            break;
        iface = inner;
    }
    return iface;
}

// The name a screen reader speaks for the control, as the bridge exports it.
// A box with no name of its own is given its frame's title, the same for
// every box in the frame: that tells them apart no better than none.
QString nameOf(QWidget *w)
{
    QAccessibleInterface *iface = focusInterface(w);
    if (!iface)
        return {};
    const QString name = iface->text(QAccessible::Name);
    if (w->accessibleName().isEmpty())
        for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
            if (auto *frame = qobject_cast<QGroupBox *>(p); frame && frame->title() == name)
                return {};
    return name;
}

// What a combo shows as chosen.
QString choiceOf(QComboBox *combo)
{
    return combo->isEditable() ? combo->lineEdit()->text() : combo->currentText();
}

// The name the bridge exports for the combo itself (not its text box): the
// one a screen reader announces the combo by.
QString comboName(QComboBox *combo)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(combo);
    return iface ? iface->text(QAccessible::Name) : QString();
}

// The value the bridge exports for the control when it takes the focus.
QString valueOf(QWidget *w)
{
    QAccessibleInterface *iface = focusInterface(w);
    if (!iface)
        return {};
    if (QAccessibleValueInterface *value = iface->valueInterface())
        return value->currentValue().toString();
    return iface->text(QAccessible::Value);
}

// What is wrong with what a screen reader hears of `w` (a control of the
// kind given, or a label), on its own; empty when nothing is.
QStringList breaches(QWidget *w, const QString &kind)
{
    QStringList found;
    if (auto *label = qobject_cast<QLabel *>(w)) {
        // A label's text must be heard, whatever name its purpose gave it.
        const QString shown = shownText(label);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(label);
        if (!saysSomething(shown) || !iface)
            return found;
        for (const auto text : {QAccessible::Name, QAccessible::Value, QAccessible::Description})
            if (iface->text(text).simplified().contains(shown, Qt::CaseInsensitive))
                return found;
        // A caption that says nothing of its own is heard with the value it
        // heads, a label or a combo beside it that starts with it
        // ("Desciende: ...", "Táctica Defensiva: 6-0"), after the heading of
        // its column where it has one ("SEMANA ANTERIOR, INGRESOS: 0 €"). A
        // value that says nothing of its own is heard in the name of the
        // control or label beside it ("SUPLENTE 1: Gábor Jakab").
        if (iface->text(QAccessible::Name).isEmpty())
            for (QWidget *other : label->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
                QAccessibleInterface *heard = QAccessible::queryAccessibleInterface(other);
                const QString name = heard ? heard->text(QAccessible::Name) : QString();
                if (other != label && !other->isHidden()
                    && (name.startsWith(shown) || name.contains(QStringLiteral(", ") + shown + u':')
                        || (!shown.endsWith(u':') && saysAgain(name, shown))))
                    return found;
            }
        found << QStringLiteral("label whose text \"%1\" is not read (read as \"%2\")")
                     .arg(shown, iface->text(QAccessible::Name));
        return found;
    }
    const QString name = nameOf(w);
    if (!saysSomething(name)) {
        found << QStringLiteral("%1 without a name").arg(kind);
        return found;
    }
    // A list or a grid has no value of its own: the toolkit gives its name
    // for every text asked of it.
    const QString value = kind == QLatin1String("list or grid") ? QString() : valueOf(w);
    if (!value.isEmpty() && name.compare(value, Qt::CaseInsensitive) == 0)
        found << QStringLiteral("%1 named by its value \"%2\"").arg(kind, value);
    if (auto *combo = qobject_cast<QComboBox *>(w)) {
        const QString choice = choiceOf(combo);
        if (value != choice)
            found << QStringLiteral("combo whose choice \"%1\" is not its value (\"%2\")").arg(choice, value);
        // The bridge gives a screen reader no value of a combo: the name of
        // the combo itself must carry both what it is for and what is chosen.
        const QString exported = comboName(combo);
        QString rest = exported;
        if (!choice.isEmpty() && !rest.contains(choice))
            found << QStringLiteral("combo named \"%1\", without its choice \"%2\"").arg(exported, choice);
        rest.remove(choice);
        if (!saysSomething(rest))
            found << QStringLiteral("combo named \"%1\", only by its choice").arg(exported);
    }
    if (auto *button = qobject_cast<QAbstractButton *>(w)) {
        // Those who speak to their computer say what the face says.
        const QStringList heard = wordsOf(name);
        for (const QString &word : wordsOf(faceOf(button)))
            if (!heard.contains(word)) {
                found << QStringLiteral("button named \"%1\", without \"%2\" of its face").arg(name, word);
                break;
            }
    }
    return found;
}

// What a screen reader's review reads for `w`: the text of a box, the name
// of anything else; nothing for what it passes over (a list or a grid,
// whose rows it reads by cells, and what is not in view).
QString heardInReview(QWidget *w, QWidget *form)
{
    if (!w->isVisibleTo(form) || w->size().isEmpty() || qobject_cast<QAbstractItemView *>(w))
        return {};
    if (!qobject_cast<QLabel *>(w) && controlKind(w).isEmpty())
        return {};
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    if (!iface)
        return {};
    if (QAccessibleTextInterface *text = iface->textInterface())
        return text->text(0, text->characterCount()).simplified();
    return iface->text(QAccessible::Name).simplified();
}

// Whether a screen reader's review puts `a` and `b` on one line, as Orca
// does: they overlap from top to bottom, and their middles are at most 5
// pixels apart. A scroll bar is a line of its own.
bool onOneLine(QWidget *a, QWidget *b, QWidget *form)
{
    if (qobject_cast<QAbstractSlider *>(a) || qobject_cast<QAbstractSlider *>(b))
        return false;
    const QRect ra(a->mapTo(form, QPoint(0, 0)), a->size());
    const QRect rb(b->mapTo(form, QPoint(0, 0)), b->size());
    if (qMin(ra.bottom(), rb.bottom()) < qMax(ra.top(), rb.top()))
        return false;
    return qAbs((ra.top() + ra.bottom()) - (rb.top() + rb.bottom())) <= 2 * 5;
}

// What `w` shows of its own: a label's text, a button's face.
QString shownOn(QWidget *w)
{
    if (auto *label = qobject_cast<QLabel *>(w))
        return shownText(label);
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        return faceOf(button).simplified();
    return {};
}

// What a label in review, then `heard` beside it on its line, say twice:
//  - a caption, then a name that starts with it ("Minuto: Minuto: 30"), in
//    either case: a reader says "Nacionalidad" and "nacionalidad" alike;
//  - a value said again by a name beside it, which adds it to what that
//    control shows: the name a row's button gives its player, a score named
//    on both its digits. Two labels that only show the same are the screen's
//    own.
bool saidTwiceOnALine(const QString &label, QWidget *other, const QString &heard)
{
    if (std::none_of(label.cbegin(), label.cend(), [](QChar c) { return c.isLetter(); }) || heard.isEmpty())
        return false;
    if (label.endsWith(u':') ? heard.size() > label.size() && heard.startsWith(label, Qt::CaseInsensitive)
                             : heard.startsWith(label + u':'))
        return true;
    if (label.endsWith(u':') || heard == shownOn(other))
        return false;
    const qsizetype colon = heard.indexOf(QStringLiteral(": "));
    return heard == label || (colon >= 0 && saysAgain(heard.mid(colon + 2), label));
}

// What `form` has a screen reader say twice in a row, "Minuto: Minuto: 30",
// each with what says it again: in a review, a label and something on its
// line (see above); on the focus, a control's name that says again the
// label that names it, which a reader says first.
QStringList captionsSaidTwice(QWidget *form)
{
    QStringList found;
    const QList<QWidget *> widgets = form->findChildren<QWidget *>();
    for (QWidget *w : widgets) {
        const QString own = qobject_cast<QLabel *>(w) ? heardInReview(w, form) : QString();
        for (qsizetype i = 0; !own.isEmpty() && i < widgets.size(); ++i) {
            QWidget *other = widgets.at(i);
            // Two labels named alike are one fault, told once.
            if (other == w || !onOneLine(w, other, form)
                || (qobject_cast<QLabel *>(other) && i < widgets.indexOf(w) && heardInReview(other, form) == own))
                continue;
            if (const QString heard = heardInReview(other, form); saidTwiceOnALine(own, other, heard))
                found << own + QStringLiteral(" | ") + heard;
        }
    }
    for (QWidget *w : widgets) {
        QAccessibleInterface *iface = controlKind(w).isEmpty() || !w->isVisibleTo(form) ? nullptr : focusInterface(w);
        if (!iface)
            continue;
        const QString name = iface->text(QAccessible::Name).simplified();
        // A frame's title is a label to the toolkit, but not to a reader.
        for (const auto &[labelling, relation] : iface->relations(QAccessible::Label)) {
            const QString caption = labelling->text(QAccessible::Name).simplified();
            if (qobject_cast<QLabel *>(labelling->object()) && !caption.isEmpty() && name != caption
                && saysAgain(name, caption))
                found << caption + QStringLiteral(" | ") + name;
        }
    }
    return found;
}

// Where a control is, for the report: its class, its text, the frames it
// sits in and its place on the screen.
QString describe(QWidget *w)
{
    QString out = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty())
        out += u' ' + w->objectName();
    if (auto *b = qobject_cast<QAbstractButton *>(w); b && !b->text().isEmpty())
        out += QStringLiteral(" \"%1\"").arg(b->text());
    if (!w->toolTip().isEmpty())
        out += QStringLiteral(" tooltip \"%1\"").arg(w->toolTip());
    for (QWidget *p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (auto *g = qobject_cast<QGroupBox *>(p))
            out += QStringLiteral(" in \"%1\"").arg(g->title());
    const QPoint at = w->mapTo(w->window(), QPoint(0, 0));
    out += QStringLiteral(" at %1,%2 %3x%4").arg(at.x()).arg(at.y()).arg(w->width()).arg(w->height());
    return out;
}

// Every screen audited, the most controls seen on it at once, and every
// fault found, by screen and control.
struct Walk {
    QMap<QString, int> controls;
    QSet<QString> faults;
    QStringList faultOrder;
    QStringList shots;
    // What each screen says twice in a row, at the moment it was seen.
    QMap<QString, QStringList> saidTwice;
    // The test functions that have run in this process, each noted as it
    // starts: the walks among them need not run again.
    QSet<QString> ran;

    void fault(const QString &text)
    {
        if (!faults.contains(text)) {
            faults.insert(text);
            faultOrder << text;
        }
    }
};

Walk &walk()
{
    static Walk w;
    return w;
}

// Checks every control of a loaded screen, shown or not (a hidden frame is
// shown later), and saves what the screen shows.
void audit(platform::Screen &s, const QString &moment)
{
    QVERIFY(s.isLoaded());
    const QString screenName = QString::fromLatin1(s.metaObject()->className());
    QWidget *form = s.window();
    int count = 0;
    QHash<QString, QWidget *> named;
    for (QWidget *w : form->findChildren<QWidget *>()) {
        const QString kind = controlKind(w);
        if (kind.isEmpty()) {
            if (qobject_cast<QLabel *>(w))
                for (const QString &breach : breaches(w, kind))
                    walk().fault(QStringLiteral("%1: %2: %3").arg(screenName, breach, describe(w)));
            continue;
        }
        ++count;
        const QString name = nameOf(w);
        // With DORU_NAMES set the walk lists every name it hears, to read them over.
        if (qEnvironmentVariableIsSet("DORU_NAMES"))
            qInfo("%s | %s = %s | %s", qPrintable(screenName), qPrintable(name), qPrintable(valueOf(w)),
                  qPrintable(describe(w)));
        const QStringList found = breaches(w, kind);
        for (const QString &breach : found)
            walk().fault(QStringLiteral("%1: %2: %3").arg(screenName, breach, describe(w)));
        if (!saysSomething(name))
            continue;
        if (QWidget *other = named.value(name.toLower()))
            walk().fault(QStringLiteral("%1: two controls named \"%2\": %3 and %4")
                             .arg(screenName, name, describe(other), describe(w)));
        else
            named.insert(name.toLower(), w);
        if (kind == QLatin1String("clickable picture")) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
            QAccessibleActionInterface *actions = iface ? iface->actionInterface() : nullptr;
            if (!actions || !actions->actionNames().contains(QAccessibleActionInterface::pressAction()))
                walk().fault(QStringLiteral("%1: clickable picture with no press action: %2").arg(screenName, describe(w)));
        }
    }
    walk().controls[screenName] = qMax(walk().controls.value(screenName), count);
    QStringList &twice = walk().saidTwice[screenName];
    for (const QString &said : captionsSaidTwice(form))
        if (const QString seen = moment + QStringLiteral(": ") + said; !twice.contains(seen))
            twice << seen;
    // Each screen and moment once, though several walks pass the same screens.
    const QString shot = screenName + u'_' + moment;
    if (!walk().shots.contains(shot)) {
        walk().shots << shot;
        drive::snapshot(form, QStringLiteral("%1_%2").arg(walk().shots.size(), 2, 10, QChar(u'0')).arg(shot));
    }
}

// The faults found since the walk had `before` of them.
QString faultReport(qsizetype before)
{
    return QStringLiteral("\n  ") + walk().faultOrder.mid(before).join(QStringLiteral("\n  "));
}

void pickRow(QAbstractItemView *view, int row, int column = 1)
{
    QVERIFY(view->model() && view->model()->rowCount() > row);
    const QModelIndex cell = view->model()->index(row, qMin(column, view->model()->columnCount() - 1));
    view->scrollTo(cell);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell).center());
}

// A combo as a screen reader hears it: the combo named for its purpose and
// its choice, the choice as its value, and its text box (if it has one, the
// focus goes on to it) named for its purpose.
void expectComboHeard(QComboBox *combo, const QString &purpose)
{
    QVERIFY(combo);
    QVERIFY(!choiceOf(combo).isEmpty());
    // A caption's own colon ("Tu Nacionalidad:") is not doubled.
    QCOMPARE(comboName(combo), purpose + (purpose.endsWith(u':') ? QStringLiteral(" ") : QStringLiteral(": "))
                                   + choiceOf(combo));
    QCOMPARE(valueOf(combo), choiceOf(combo));
    QCOMPARE(nameOf(combo), combo->isEditable() ? purpose : comboName(combo));
}

// The name the bridge exports for a label, which must carry what it shows.
void expectLabelRead(QLabel *label, const QString &name)
{
    QVERIFY(label && !label->text().isEmpty());
    QCOMPARE(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name), name);
}

constexpr int kClub = 1; // F.C. BARCELONA

// The first weeks of a career, started as a person starts one: the menu, the
// new-career screen, a planned pre-season, the control panel.
void startThroughScreens()
{
    screen<Form1>().show();
    testing::onNextModal([](platform::Screen &) {
        Liga_Manager &s = screen<Liga_Manager>();
        audit(s, "vacia");
        drive::type(s.txtNombre, "Ana");
        drive::type(s.txtApellidos, "Ruiz");
        drive::click(s.crests[kClub - 1]);
        audit(s, "elegido");
        // Its nationality is an editable combo: the focus goes on to the text box.
        expectComboHeard(s.list1, QStringLiteral("Tu Nacionalidad:"));
        QCOMPARE(focusInterface(s.list1)->object(), s.list1->lineEdit());
        drive::click(s.cmdSeguir);
    });
    drive::click(screen<Form1>().Command4);
    Pretemporada &p = screen<Pretemporada>();
    QVERIFY(p.isShown());
    audit(p, "vacia");
    drive::click(p.countryButtons[1]);
    for (int i = 0; i < 2; ++i) {
        pickRow(p.DataList1, i, 0);
        drive::click(p.cmdNoJugar);
    }
    pickRow(p.DataList1, 2, 0);
    audit(p, "planificada");
    drive::click(p.cmdSeguir);
    QVERIFY(screen<Panel_Control_Manager>().isShown());
}

} // namespace

// What the toolkit alone exports for a combo and a named label on this
// platform, to show the check catches it: the combo's choice read as its
// name, the label's fixed name in place of its text.
class ToolkitCombo : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
};

class ToolkitLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
};

namespace {

class ToolkitComboInterface : public QAccessibleWidget {
public:
    explicit ToolkitComboInterface(QWidget *w) : QAccessibleWidget(w, QAccessible::ComboBox) {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name || t == QAccessible::Value)
            return static_cast<QComboBox *>(widget())->currentText();
        return QAccessibleWidget::text(t);
    }
};

class ToolkitLabelInterface : public QAccessibleWidget {
public:
    explicit ToolkitLabelInterface(QWidget *w) : QAccessibleWidget(w, QAccessible::StaticText) {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<QLabel *>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *toolkitStandIns(const QString &className, QObject *object)
{
    if (className == QLatin1String(ToolkitCombo::staticMetaObject.className()))
        return new ToolkitComboInterface(static_cast<QWidget *>(object));
    if (className == QLatin1String(ToolkitLabel::staticMetaObject.className()))
        return new ToolkitLabelInterface(static_cast<QWidget *>(object));
    return nullptr;
}

// The controls the walk's check is tried on, faulty or sound.
enum class Control {
    TextButton,
    IconButton,
    ArrowButton,
    NamedArrowButton,
    RenamedButton,
    ExplainedButton,
    BuddyBox,
    BareBox,
    FramedBox,
    NamedPicture,
    BarePicture,
    Decor,
    BareCombo,
    BuddyCombo,
    NamedCombo,
    NamedEditableCombo,
    ToolkitCombo,
    Label,
    NamedLabel,
    ToolkitLabel,
    BareGrid,
};

// `control` made on `form`; none for a value that names no control.
QWidget *makeControl(Control control, QWidget *form)
{
    const auto named = [](auto *w, const QString &name) {
        w->setAccessibleName(name);
        return w;
    };
    const auto countries = [](QComboBox *combo, bool editable = false) {
        combo->setEditable(editable);
        combo->addItems({QString::fromUtf8("España"), QStringLiteral("Francia")});
        return combo;
    };
    const auto channel = [](QLabel *label) {
        label->setText(QString::fromUtf8("Visión Deportiva Norte"));
        return label;
    };
    const auto picture = [form](bool clickable, const QString &face = QString()) {
        auto *p = new platform::Picture(form);
        p->setPicture(QStringLiteral(":/menu/salir.svg"));
        p->setClickable(clickable);
        if (!face.isEmpty())
            p->setFaceText(face);
        return p;
    };
    switch (control) {
    case Control::TextButton:
        return new QPushButton(QStringLiteral("SEGUIR"), form);
    case Control::IconButton: {
        auto *b = new QPushButton(QString(), form);
        b->setIcon(QIcon(QStringLiteral(":/menu/salir.svg")));
        return b;
    }
    case Control::ArrowButton:
        return new QPushButton(QStringLiteral("->"), form);
    case Control::NamedArrowButton:
        return named(new QPushButton(QStringLiteral("<"), form), QStringLiteral("Bajar la oferta"));
    case Control::RenamedButton:
        return named(new QPushButton(QStringLiteral("OK"), form), QString::fromUtf8("Aceptar la retransmisión"));
    case Control::ExplainedButton:
        return named(new QPushButton(QStringLiteral("OK"), form), QString::fromUtf8("OK, aceptar la retransmisión"));
    case Control::BuddyBox: {
        auto *label = new QLabel(QStringLiteral("Nombre:"), form);
        auto *box = new QLineEdit(form);
        label->setBuddy(box);
        return box;
    }
    case Control::BareBox:
        return new QLineEdit(form);
    case Control::FramedBox:
        return new QLineEdit(new QGroupBox(QStringLiteral("Datos Personales del Jugador"), form));
    case Control::NamedPicture:
        return picture(true, QStringLiteral("Salir del juego"));
    case Control::BarePicture:
        return picture(true);
    case Control::Decor:
        return picture(false);
    case Control::BareCombo:
        return countries(new QComboBox(form));
    case Control::BuddyCombo: {
        QComboBox *combo = countries(new QComboBox(form));
        (new QLabel(QStringLiteral("Nacionalidad:"), form))->setBuddy(combo);
        return combo;
    }
    case Control::NamedCombo:
        return named(countries(new QComboBox(form)), QStringLiteral("Tu nacionalidad"));
    case Control::NamedEditableCombo:
        return named(countries(new QComboBox(form), true), QStringLiteral("Tu nacionalidad"));
    case Control::ToolkitCombo:
        return named(countries(new ToolkitCombo(form)), QStringLiteral("Tu nacionalidad"));
    case Control::Label:
        return channel(new QLabel(form));
    case Control::NamedLabel:
        return named(channel(new QLabel(form)), QStringLiteral("Cadena"));
    case Control::ToolkitLabel:
        return named(channel(new ToolkitLabel(form)), QStringLiteral("Cadena"));
    case Control::BareGrid:
        return new QListWidget(form);
    }
    return nullptr;
}

// What the check for words said twice is tried on: a caption and what it
// names, a player's row, a score, cells, news, a box and its label.
enum class Line {
    CaptionCombo,
    CaptionNamesCombo,
    CaptionCaseCombo,
    CaptionAboveCombo,
    CaptionNamesValue,
    Row,
    RowSaidBeside,
    RowPosition,
    Score,
    ScoreSaidBeside,
    Cells,
    News,
    BuddyNamed,
    Buddy,
};

// How a caption stands to what it names.
struct CaptionLine {
    bool otherCase = false; // the combo's name in other letter case
    bool above = false;     // the combo a line below the caption
    bool value = false;     // a value where the combo would be
    bool namesIt = false;   // read with the caption as its heading
};

} // namespace

Q_DECLARE_METATYPE(Control)
Q_DECLARE_METATYPE(Line)

class TestAccessibleNames : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup() { testing::reset(); }
    void cleanupTestCase();

    void checkerCatchesFaults_data();
    void checkerCatchesFaults();
    void saidTwiceCaught_data();
    void saidTwiceCaught();
    void menuAndPages();
    void newCareerAndPanel();
    void marketScreens();
    void matchScreens();
    void stadiumAndBooks();
    void panelSaysTheWeek();
    void panelWindowNamedForTheWeek();
    void tacticsChoiceStaysOnItsBox();
    void oneFocusInBoxesAndPages_data();
    void oneFocusInBoxesAndPages();
    void offerSaysWhomFor_data();
    void offerSaysWhomFor();
    void nothingSaidTwice_data();
    void nothingSaidTwice();
    void everyScreenWalked();

private:
    void walkEveryScreen();
};

void TestAccessibleNames::initTestCase()
{
    testmode::on();
    // The game's interfaces, as every screen window installs them, then the
    // toolkit's own for the stand-ins, asked first.
    platform::installAccessibility();
    QAccessible::installFactory(toolkitStandIns);
}

void TestAccessibleNames::init()
{
    rnd::seed(11);
    walk().ran << QString::fromLatin1(QTest::currentTestFunction());
}

void TestAccessibleNames::cleanupTestCase()
{
    int total = 0;
    for (auto it = walk().controls.cbegin(); it != walk().controls.cend(); ++it) {
        qInfo("%-24s %3d controls", qPrintable(it.key()), it.value());
        total += it.value();
    }
    qInfo("%d screens, %d controls", int(walk().controls.size()), total);
}

void TestAccessibleNames::checkerCatchesFaults_data()
{
    QTest::addColumn<Control>("control");
    QTest::addColumn<bool>("fault");
    QTest::newRow("button with its text") << Control::TextButton << false;
    QTest::newRow("button with only a picture") << Control::IconButton << true;
    QTest::newRow("button with only an arrow") << Control::ArrowButton << true;
    QTest::newRow("arrow button named for what it does") << Control::NamedArrowButton << false;
    QTest::newRow("button named without its face") << Control::RenamedButton << true;
    QTest::newRow("button named with its face") << Control::ExplainedButton << false;
    QTest::newRow("box named by its label") << Control::BuddyBox << false;
    QTest::newRow("box with nothing") << Control::BareBox << true;
    QTest::newRow("box with only its frame's title") << Control::FramedBox << true;
    QTest::newRow("clickable picture named") << Control::NamedPicture << false;
    QTest::newRow("clickable picture unnamed") << Control::BarePicture << true;
    QTest::newRow("picture that only decorates") << Control::Decor << false;
    QTest::newRow("combo showing only its entry") << Control::BareCombo << true;
    QTest::newRow("combo named by its label") << Control::BuddyCombo << false;
    QTest::newRow("combo named for its purpose") << Control::NamedCombo << false;
    QTest::newRow("editable combo named for its purpose") << Control::NamedEditableCombo << false;
    QTest::newRow("combo read by its choice") << Control::ToolkitCombo << true;
    QTest::newRow("label showing its text") << Control::Label << false;
    QTest::newRow("label named for its purpose") << Control::NamedLabel << false;
    QTest::newRow("label whose name hides its text") << Control::ToolkitLabel << true;
    QTest::newRow("grid with nothing") << Control::BareGrid << true;
}

// The walk's own check must catch what it is for, or a green walk proves nothing.
void TestAccessibleNames::checkerCatchesFaults()
{
    QFETCH(Control, control);
    QFETCH(bool, fault);
    QWidget form;
    QWidget *w = makeControl(control, &form);
    QVERIFY2(w, "a row that makes no control");
    const QString kind = controlKind(w);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    const QStringList found = kind.isEmpty() && !qobject_cast<QLabel *>(w) ? QStringList() : breaches(w, kind);
    QVERIFY2(found.isEmpty() != fault, qPrintable(found.join(u'\n')));
    if (auto *combo = qobject_cast<QComboBox *>(w); combo && !fault) {
        // A combo reads as what it is for, and its choice as its value, even
        // where the focus goes on to its text box.
        QCOMPARE(valueOf(w), QString::fromUtf8("España"));
        combo->setCurrentIndex(1);
        QCOMPARE(valueOf(w), QStringLiteral("Francia"));
        QCOMPARE(iface->text(QAccessible::Value), QStringLiteral("Francia"));
        QCOMPARE(focusInterface(w)->object(), combo->isEditable() ? combo->lineEdit() : w);
        if (control != Control::BuddyCombo)
            expectComboHeard(combo, QStringLiteral("Tu nacionalidad"));
        // A new choice is told to the bridge with the combo's new name.
        ReaderLog notices;
        combo->setCurrentIndex(0);
        const QList<ReaderLog::Told> renamed = notices.notices(combo, QAccessible::NameChanged);
        QVERIFY(!renamed.isEmpty());
        QVERIFY2(renamed.last().text.endsWith(QString::fromUtf8(": España")), qPrintable(renamed.last().text));
    }
    if (control == Control::NamedLabel) {
        QCOMPARE(iface->text(QAccessible::Name), QString::fromUtf8("Cadena: Visión Deportiva Norte"));
        static_cast<QLabel *>(w)->setText(QStringLiteral("Canal Sur"));
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Cadena: Canal Sur"));
    }
    if (qobject_cast<platform::Picture *>(w) && !kind.isEmpty()) {
        // Pressed through the screen reader's action, the picture clicks.
        bool clicked = false;
        connect(static_cast<platform::Picture *>(w), &platform::Picture::clicked, this, [&] { clicked = true; });
        QVERIFY(iface->actionInterface());
        iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(clicked);
    }
}

void TestAccessibleNames::saidTwiceCaught_data()
{
    QTest::addColumn<Line>("line");
    QTest::addColumn<bool>("twice");
    QTest::newRow("caption beside a combo named with it") << Line::CaptionCombo << true;
    QTest::newRow("caption that names its combo") << Line::CaptionNamesCombo << false;
    QTest::newRow("caption beside a combo named with it in another case") << Line::CaptionCaseCombo << true;
    QTest::newRow("caption a line above a combo named with it") << Line::CaptionAboveCombo << false;
    QTest::newRow("caption that names its value") << Line::CaptionNamesValue << false;
    QTest::newRow("name beside the button that names him") << Line::Row << true;
    QTest::newRow("name said by the button beside it") << Line::RowSaidBeside << false;
    QTest::newRow("position shown on the button beside it") << Line::RowPosition << false;
    QTest::newRow("score named on both digits") << Line::Score << true;
    QTest::newRow("score named on the home digits") << Line::ScoreSaidBeside << false;
    QTest::newRow("two cells that show the same") << Line::Cells << false;
    QTest::newRow("news beside the caption it quotes") << Line::News << false;
    QTest::newRow("box named with the label that names it") << Line::BuddyNamed << true;
    QTest::newRow("box named by its label") << Line::Buddy << false;
}

// The check for what is said twice must catch what it is for, and only
// that, or a green walk proves nothing.
void TestAccessibleNames::saidTwiceCaught()
{
    QFETCH(Line, line);
    QFETCH(bool, twice);
    QWidget form;
    form.resize(600, 200);
    const auto label = [&form](const QString &text, int x, int y = 10) {
        auto *l = new QLabel(text, &form);
        l->setGeometry(x, y, 120, 24);
        return l;
    };
    const auto captionBeside = [&](CaptionLine how) {
        QLabel *caption = label(how.otherCase ? QStringLiteral("Tu Nacionalidad:") : QStringLiteral("Táctica Defensiva:"), 10);
        QWidget *value = nullptr;
        if (how.value) {
            value = label(QStringLiteral("30"), 140);
        } else {
            auto *combo = new QComboBox(&form);
            combo->addItems({QStringLiteral("6-0"), QStringLiteral("5-1")});
            combo->setGeometry(140, how.above ? 40 : 10, 100, 24);
            combo->setAccessibleName(how.otherCase ? QStringLiteral("Tu nacionalidad") : QStringLiteral("Táctica Defensiva"));
            value = combo;
        }
        if (how.namesIt)
            platform::readWithHeading(value, caption);
    };
    const auto row = [&](bool nameSaidBeside) {
        auto *button = new QPushButton(QStringLiteral("PORTERO"), &form);
        button->setGeometry(10, 10, 120, 24);
        button->setAccessibleName(QString::fromUtf8("PORTERO: Gábor Jakab"));
        QLabel *name = label(QString::fromUtf8("Gábor Jakab"), 140);
        label(QStringLiteral("Portero"), 270);
        if (nameSaidBeside)
            platform::saidBeside(name);
    };
    const auto score = [&](bool saidBeside) {
        QLabel *digits[] = {label(QStringLiteral("9"), 140), label(QStringLiteral("19"), 270)};
        for (QLabel *l : digits)
            l->setAccessibleName(QStringLiteral("Marcador: F.C. BARCELONA 9, BM ALTEA 19"));
        if (saidBeside)
            platform::saidBeside(digits[1]);
    };
    const auto buddy = [&](bool named) {
        QLabel *caption = label(QStringLiteral("Nombre:"), 10);
        auto *box = new QLineEdit(&form);
        box->setGeometry(140, 10, 200, 24);
        caption->setBuddy(box);
        if (named)
            box->setAccessibleName(QStringLiteral("Nombre del juvenil"));
    };
    const auto lay = [&] {
        switch (line) {
        case Line::CaptionCombo:
            captionBeside({});
            return;
        case Line::CaptionNamesCombo:
            captionBeside({.namesIt = true});
            return;
        case Line::CaptionCaseCombo:
            captionBeside({.otherCase = true});
            return;
        case Line::CaptionAboveCombo:
            captionBeside({.above = true});
            return;
        case Line::CaptionNamesValue:
            captionBeside({.value = true, .namesIt = true});
            return;
        case Line::Row:
            row(false);
            return;
        case Line::RowSaidBeside:
        case Line::RowPosition:
            row(true);
            return;
        case Line::Score:
            score(false);
            return;
        case Line::ScoreSaidBeside:
            score(true);
            return;
        case Line::Cells:
            label(QStringLiteral("No Jugar"), 10);
            label(QStringLiteral("No Jugar"), 140);
            return;
        case Line::News: {
            label(QStringLiteral("Equipo:"), 10);
            auto *news = new platform::Notification(&form);
            news->setAccessibleName(QStringLiteral("Equipo: F.C. BARCELONA"));
            news->setVisible(true);
            return;
        }
        case Line::BuddyNamed:
            buddy(true);
            return;
        case Line::Buddy:
            buddy(false);
            return;
        }
        QFAIL("a row that lays out nothing");
    };
    lay();
    if (QTest::currentTestFailed())
        return;
    const QStringList found = captionsSaidTwice(&form);
    QVERIFY2(found.isEmpty() != twice, qPrintable(found.join(u'\n')));
}

void TestAccessibleNames::menuAndPages()
{
    GameFolder folder;
    const qsizetype before = walk().faultOrder.size();
    frmSplash &splash = screen<frmSplash>();
    splash.show();
    audit(splash, "titulo");
    splash.Timer1->fire();
    Form1 &menu = screen<Form1>();
    QVERIFY(menu.isShown());
    audit(menu, "menu");

    drive::click(menu.cmdInstrucciones);
    audit(screen<Instrucciones>(), "pagina");
    drive::click(screen<Instrucciones>().cmdVOLVER);
    testing::onNextModal([](platform::Screen &s) { audit(s, "pagina"); });
    drive::click(menu.Command1);
    testing::onNextModal([](platform::Screen &s) { audit(s, "pagina"); });
    drive::click(menu.Command3);
    testing::onNextModal([](platform::Screen &s) {
        auto &y = static_cast<Agregar_Juveniles &>(s);
        audit(y, "vacia");
        drive::type(y.txtNombre, "Iker");
        drive::type(y.txtApellidos, "Sanz");
        audit(y, "rellena");
    });
    drive::click(menu.Command2);
    QVERIFY2(walk().faultOrder.size() == before, qPrintable(faultReport(before)));
}

void TestAccessibleNames::newCareerAndPanel()
{
    GameFolder folder;
    const qsizetype before = walk().faultOrder.size();
    startThroughScreens();
    Panel_Control_Manager &panel = screen<Panel_Control_Manager>();
    weeklyTurn(panel);
    audit(panel, "semana1");
    panel.unload();
    panel.show();
    weeklyTurn(panel);
    audit(panel, "semana2");
    QVERIFY2(walk().faultOrder.size() == before, qPrintable(faultReport(before)));
}

void TestAccessibleNames::marketScreens()
{
    GameFolder folder;
    const qsizetype before = walk().faultOrder.size();
    startThroughScreens();
    Panel_Control_Manager &panel = screen<Panel_Control_Manager>();
    weeklyTurn(panel);

    // The transfer list, and the offer for a listed player.
    drive::click(panel.cmdfichar);
    Fichar_EnVenta &list = screen<Fichar_EnVenta>();
    audit(list, "lista");
    platform::DataGrid *grids[] = {list.DGPorteros, list.DGExtremos, list.DGLaterales, list.DataGrid4};
    platform::DataGrid *filled = nullptr;
    for (platform::DataGrid *g : grids)
        if (!filled && g->model()->rowCount() > 0)
            filled = g;
    QVERIFY(filled);
    pickRow(filled, 0);
    Fichar_Jugadores &offer = screen<Fichar_Jugadores>();
    QVERIFY(offer.isShown());
    QVERIFY(!offer.lblNombre->text().isEmpty());
    audit(offer, "lista");
    drive::click(offer.cmdCancelar);

    // The secretary's search, and an offer from it.
    drive::click(list.cmdSecretario);
    Secretario &sec = screen<Secretario>();
    drive::type(sec.txtApellidos, "a");
    drive::click(sec.cmdBuscar);
    audit(sec, "busqueda");
    drive::click(sec.cmdVOLVER);

    // The foreign leagues: a country, a club, a player.
    drive::click(list.cmdOfertas);
    Fichar &foreign = screen<Fichar>();
    audit(foreign, "mapa");
    drive::click(foreign.countryButtons[2]);
    pickRow(foreign.DataList1, 0, 0);
    audit(foreign, "equipo");
    pickRow(foreign.DataGrid1, 0);
    QVERIFY(offer.isShown());
    audit(offer, "extranjero");
    drive::click(offer.cmdCancelar);
    drive::click(foreign.cmdVOLVER);

    // The squad, a player's contract, the youth squad.
    drive::click(panel.cmdPlantilla);
    Plantilla &squad = screen<Plantilla>();
    audit(squad, "plantilla");
    pickRow(squad.DGPorteros, 0);
    Renovar &contract = screen<Renovar>();
    QVERIFY(contract.isShown());
    audit(contract, "contrato");
    audit(squad, "elegido");
    expectLabelRead(squad.lbl, QStringLiteral("Jugador elegido: ") + squad.lbl->text());
    drive::click(contract.cmdCancelar);
    drive::click(squad.cmdJuveniles);
    Juveniles &youth = screen<Juveniles>();
    drive::click(youth.Command1);
    audit(youth, "promesas");
    QVERIFY2(walk().faultOrder.size() == before, qPrintable(faultReport(before)));
}

void TestAccessibleNames::matchScreens()
{
    GameFolder folder;
    const qsizetype before = walk().faultOrder.size();
    startThroughScreens();
    Panel_Control_Manager &panel = screen<Panel_Control_Manager>();
    weeklyTurn(panel);
    QVERIFY(matchfixture::fillSquad(kClub));
    QVERIFY(matchfixture::fillRival(panel.idrival));

    drive::click(panel.Command3);
    audit(screen<Tactica>(), "tactica");
    QCOMPARE(captionsSaidTwice(screen<Tactica>().window()), QStringList());
    expectComboHeard(screen<Tactica>().Combo1, QString::fromUtf8("Táctica Defensiva"));
    expectComboHeard(screen<Tactica>().Combos2, QString::fromUtf8("Táctica Ofensiva"));
    drive::click(screen<Tactica>().cmdVOLVER);

    drive::click(panel.cmdAlineacion);
    Alinear &squad = screen<Alinear>();
    audit(squad, "convocatoria");
    testing::onNextModal([](platform::Screen &) {
        partido &p = screen<partido>();
        audit(p, "antes");
        expectComboHeard(p.Combo1, QString::fromUtf8("Táctica Defensiva"));
        expectComboHeard(p.DataCombo1, QStringLiteral("Lanzador de 7m"));
        // The row buttons name the players they pick, and follow a substitution.
        const QString bench = p.lblSu1[0]->text();
        QCOMPARE(p.lblPosicion[7]->accessibleName(), "SUPLENTE 1: " + bench);
        drive::click(p.lblPosicion[1]);
        drive::click(p.lblPosicion[7]);
        drive::click(p.cmdCambiar);
        QCOMPARE(p.lblPosicion[1]->accessibleName(), "EXTREMO IZQUIERDO: " + bench);
        drive::click(p.cmdStart);
        for (int i = 0; i < 40 && p.Timer1->isEnabled(); ++i)
            p.Timer1->fire();
        audit(p, "jugando");
        QCOMPARE(captionsSaidTwice(p.window()), QStringList());
        while (p.Timer1->isEnabled())
            p.Timer1->fire();
        drive::click(p.cmdStart);
        while (p.Timer1->isEnabled())
            p.Timer1->fire();
        audit(p, "final");
    });
    drive::click(squad.cmdJugar);

    testing::onNextModal([](platform::Screen &s) {
        audit(s, "aviso");
        auto &notice = static_cast<Tele &>(s);
        expectLabelRead(notice.lblTV, QStringLiteral("Cadena: ") + notice.lblTV->text());
    });
    ScreenMessages().televised();

    drive::click(panel.cmdResultados);
    audit(screen<Resultados>(), "jornada");
    drive::click(panel.cmdClasificacion);
    audit(screen<Clasificacion>(), "tabla");
    drive::click(panel.c);
    audit(screen<Calendario>(), "semanas");
    screen<Finall>().show();
    audit(screen<Finall>(), "resumen");
    QVERIFY2(walk().faultOrder.size() == before, qPrintable(faultReport(before)));
}

void TestAccessibleNames::stadiumAndBooks()
{
    GameFolder folder;
    const qsizetype before = walk().faultOrder.size();
    startThroughScreens();
    Panel_Control_Manager &panel = screen<Panel_Control_Manager>();
    weeklyTurn(panel);
    // A home week, so the match-day frame and its price buttons are shown.
    for (int week = 1; week < 5 && panel.lblEquipoLocal->text() != matchfixture::clubName(kClub); ++week) {
        panel.unload();
        panel.show();
        weeklyTurn(panel);
    }
    QCOMPARE(panel.lblEquipoLocal->text(), matchfixture::clubName(kClub));
    drive::click(panel.cmdEstadio);
    estadios &ground = screen<estadios>();
    audit(ground, "estadio");
    const std::pair<QPushButton *, const char *> tabs[] = {
        {ground.cmdRemodelar, "remodelar"}, {ground.cmdObras, "obras"}, {ground.cmdPartido, "partido"}};
    for (const auto &[tab, moment] : tabs) {
        drive::click(tab);
        audit(ground, QString::fromLatin1(moment));
    }
    drive::click(ground.cmdVOLVER);
    drive::click(panel.cmdCaja);
    audit(screen<Caja>(), "semana");
    drive::click(screen<Caja>().Command1);
    audit(screen<Caja>(), "temporada");
    QVERIFY2(walk().faultOrder.size() == before, qPrintable(faultReport(before)));
}

// The panel's group holds every control, so a screen reader says its name
// (the week and the fixture) whenever the focus comes to the panel; the name
// follows the header as each week's load and paint write it.
void TestAccessibleNames::panelSaysTheWeek()
{
    GameFolder folder;
    startThroughScreens();
    Panel_Control_Manager &panel = screen<Panel_Control_Manager>();
    weeklyTurn(panel);
    QWidget *group = panel.fixtureGroup;
    for (QWidget *w : panel.window()->findChildren<QWidget *>())
        if (w->focusPolicy() & Qt::TabFocus && !controlKind(w).isEmpty())
            QVERIFY2(group->isAncestorOf(w), qPrintable(describe(w)));

    const auto expected = [&panel](int week) {
        const QString kind = panel.Tipo->text() == QLatin1String("LIGA") ? QStringLiteral("Liga")
                                                                         : QStringLiteral("Amistoso");
        return QStringLiteral("Semana %1. %2: %3 en casa contra %4.")
            .arg(week)
            .arg(kind, panel.lblEquipoLocal->text(), panel.lblEquipoVis->text());
    };
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(group);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Grouping);
    QVERIFY(!panel.lblEquipoLocal->text().isEmpty() && !panel.lblEquipoVis->text().isEmpty());
    QCOMPARE(iface->text(QAccessible::Name), expected(1));

    // The next week: a new load of the panel, and a screen reader is told.
    ReaderLog notices;
    panel.unload();
    panel.show();
    weeklyTurn(panel);
    panel.window()->repaint();
    QCOMPARE(panel.lblJornada->text(), QStringLiteral("2"));
    iface = QAccessible::queryAccessibleInterface(panel.fixtureGroup.get());
    QCOMPARE(iface->text(QAccessible::Name), expected(2));
    const QList<ReaderLog::Told> renamed = notices.notices(panel.fixtureGroup.get(), QAccessible::NameChanged);
    QVERIFY(!renamed.isEmpty());
    QCOMPARE(renamed.last().text, expected(2));
    for (const ReaderLog::Told &n : renamed)
        QVERIFY2(n.text.startsWith(QStringLiteral("Semana 2")), qPrintable(n.text));
}

// The panel's window is named for what it is, and the week's line says the
// week, the kind of match and both clubs: on every return to the panel a
// reader says each of them once, in friendly and league weeks, televised or
// not, after a pre-season with slots left unplayed. The title on screen
// stays the template it has always been.
void TestAccessibleNames::panelWindowNamedForTheWeek()
{
    GameFolder folder;
    startThroughScreens();
    Panel_Control_Manager &panel = screen<Panel_Control_Manager>();
    const QString title = panel.window()->windowTitle();
    QSet<QString> kinds;
    for (int week = 1; week <= 12 && kinds.size() < 3; ++week) {
        const bool televised = weeklyTurn(panel);
        panel.window()->repaint();
        QCOMPARE(panel.lblJornada->text(), QString::number(week));
        const QString home = panel.lblEquipoLocal->text();
        const QString away = panel.lblEquipoVis->text();
        const QString kind = panel.Tipo->text();
        kinds << kind + (televised ? QStringLiteral(" televised") : QString());
        const QString window = QAccessible::queryAccessibleInterface(panel.window())->text(QAccessible::Name);
        const QString line =
            QAccessible::queryAccessibleInterface(panel.fixtureGroup.get())->text(QAccessible::Name);
        // What a reader says of the panel as the focus comes back to it.
        const QString heard = window + QStringLiteral(". ") + line;
        QStringList once{QStringLiteral("Semana %1").arg(week), kind.left(1) + kind.mid(1).toLower()};
        for (const QString &club : {home, away})
            if (!club.isEmpty())
                once << club;
        for (const QString &part : once)
            QVERIFY2(heard.count(part, Qt::CaseInsensitive) == 1,
                     qPrintable(QStringLiteral("\"%1\" in \"%2\"").arg(part, heard)));
        QCOMPARE(window, QString::fromUtf8("Panel del mánager"));
        QCOMPARE(panel.window()->windowTitle(), title);
        panel.unload();
        panel.show();
    }
    QCOMPARE(kinds, QSet<QString>({"AMISTOSO televised", "LIGA", "LIGA televised"}));
    QVERIFY(title.startsWith(QStringLiteral("Menu Manager ~ ")));
}

// A choice of system is heard on its box: the box is renamed with it, and the
// squad's grid is not read again, which would take a screen reader there.
void TestAccessibleNames::tacticsChoiceStaysOnItsBox()
{
    GameFolder folder;
    startThroughScreens();
    Panel_Control_Manager &panel = screen<Panel_Control_Manager>();
    weeklyTurn(panel);
    QVERIFY(matchfixture::fillSquad(kClub));
    drive::click(panel.Command3);
    Tactica &t = screen<Tactica>();
    QVERIFY(t.isShown());
    QCOMPARE(t.DataGrid1->model()->rowCount(), 14);
    QSignalSpy reread(t.DataGrid1->model(), &QAbstractItemModel::modelReset);
    ReaderLog notices;
    t.Combo1->setCurrentIndex(3);
    QCOMPARE(db::scalar("select precio_entrada from entradas where idPrecio=3").value().toInt(), 4);
    QCOMPARE(reread.count(), 0);
    const QList<ReaderLog::Told> renamed = notices.notices(t.Combo1.get(), QAccessible::NameChanged);
    QVERIFY(!renamed.isEmpty());
    QCOMPARE(renamed.last().text, QString::fromUtf8("Táctica Defensiva: 3-2-1"));
    // A screen reader takes no notice of a combo's new name: a choice by the
    // arrows on the combo is said as news too, where the player is.
    QWidget *window = t.window();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    t.Combo1->setFocus();
    QTest::keyClick(t.Combo1, Qt::Key_Down);
    QCOMPARE(t.Combo1->currentText(), QStringLiteral("4-2"));
    QCOMPARE(notices.lastSaid(), QStringLiteral("4-2"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(t.Combo1));
    // Shown again, it reads the squad as it is then: anew only when it changed.
    drive::click(t.cmdVOLVER);
    drive::click(panel.Command3);
    QCOMPARE(reread.count(), 0);
    const int first = t.DataGrid1->model()->index(0, 0).data().toInt();
    drive::click(t.cmdVOLVER);
    QVERIFY(matchday::lineup::leaveSquad(first).ok());
    drive::click(panel.Command3);
    QCOMPARE(reread.count(), 1);
    QCOMPARE(t.DataGrid1->model()->index(0, 0).data().toInt(), 0);
}

namespace {

// The controls of `window` that tell a screen reader they have the focus.
QStringList focusReporters(QWidget *window)
{
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    widgets.prepend(window);
    QStringList reporters;
    for (QWidget *w : std::as_const(widgets)) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
        if (iface && iface->state().focused)
            reporters << QLatin1String(w->metaObject()->className());
    }
    return reporters;
}

// `window` in front, with the keyboard on `control`.
bool keyboardOn(QWidget *window, QWidget *control)
{
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return false;
    control->setFocus(Qt::TabFocusReason);
    return QApplication::focusWidget() == control;
}

// Where the keyboard focus is looked for.
enum class Place { Message, Question, Instructions, History, InfoHandball };

} // namespace

Q_DECLARE_METATYPE(Place)

void TestAccessibleNames::oneFocusInBoxesAndPages_data()
{
    QTest::addColumn<Place>("where");
    const std::pair<const char *, Place> places[] = {{"mensaje", Place::Message},
                                                     {"pregunta", Place::Question},
                                                     {"instrucciones", Place::Instructions},
                                                     {"historia", Place::History},
                                                     {"infoHandball", Place::InfoHandball}};
    for (const auto &[name, where] : places)
        QTest::newRow(name) << where;
}

// Only the control with the keyboard focus says it has it: not the row of
// buttons around a message box's button, nor the area a text page scrolls in.
void TestAccessibleNames::oneFocusInBoxesAndPages()
{
    QFETCH(Place, where);
    GameFolder folder;
    QStringList reporters;
    QString focusedClass;
    const auto inBox = [&](platform::MsgButtons buttons) {
        bool ran = false;
        testing::onNextMessageBox([&](QWidget &box) {
            ran = true;
            // The box opens on its button.
            box.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&box));
            auto *button = qobject_cast<QAbstractButton *>(QApplication::focusWidget());
            QVERIFY(button && button->window() == &box);
            focusedClass = QLatin1String(button->metaObject()->className());
            reporters = focusReporters(&box);
        });
        platform::msgBox(QStringLiteral("Cargando... Pulse Aceptar para continuar"), buttons);
        QVERIFY(ran);
    };
    const auto inPage = [&](InfoPage &page) {
        page.show();
        QVERIFY(keyboardOn(page.window(), page.pagina));
        focusedClass = QLatin1String(page.pagina->metaObject()->className());
        reporters = focusReporters(page.window());
    };
    const auto look = [&] {
        switch (where) {
        case Place::Message:
            inBox(platform::MsgButtons::Ok);
            return;
        case Place::Question:
            inBox(platform::MsgButtons::YesNo);
            return;
        case Place::Instructions:
            inPage(screen<Instrucciones>());
            return;
        case Place::History:
            inPage(screen<Historia>());
            return;
        case Place::InfoHandball:
            inPage(screen<infoHandball>());
            return;
        }
        QFAIL("a row that looks nowhere");
    };
    look();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(reporters, QStringList{focusedClass});
}

void TestAccessibleNames::offerSaysWhomFor_data()
{
    QTest::addColumn<bool>("transferList");
    QTest::newRow("lista de traspasos") << true;
    QTest::newRow("ligas extranjeras") << false;
}

// The offer opens on its first amount, and says whom the bid is for and,
// where the screen shows them (a pick from the transfer list), his terms.
void TestAccessibleNames::offerSaysWhomFor()
{
    QFETCH(bool, transferList);
    GameFolder folder;
    startThroughScreens();
    const int player = db::scalar("select min(idjugador) from jugadores where idequipo=?", {kClub + 1}).value().toInt();
    const Rows row = db::select("select * from jugadores where idjugador=?", {player}).value();
    QString said = row.first("Nombre").toString() + " " + row.first("Apellidos").toString();
    if (transferList) {
        said += ". El Jugador desea Cobrar como Mínimo " + row.first("Ficha").toString()
            + "€. El Club, por lo contrario quiere recibir como mínimo " + row.first("Clausula_Recision").toString()
            + "€.";
        screen<Fichar_EnVenta>().lbl->setText(QString::number(player));
    } else {
        screen<Fichar>().lbl->setText(QString::number(player));
    }
    ReaderLog heard;
    Fichar_Jugadores::openForPick();
    Fichar_Jugadores &offer = screen<Fichar_Jugadores>();
    QVERIFY(offer.isShown());
    QCOMPARE(offer.window()->focusWidget(), static_cast<QWidget *>(offer.txtOferta));
    QCOMPARE(heard.said(), QStringList{said});
}

namespace {

// Every screen of the game, which the walks above must all reach.
const QStringList &everyScreen()
{
    static const QStringList screens = {"frmSplash", "Form1", "Historia", "infoHandball", "Instrucciones",
                                        "Liga_Manager", "Pretemporada", "Panel_Control_Manager", "Finall",
                                        "Alinear", "partido", "Tactica", "Tele", "Resultados", "Clasificacion",
                                        "Calendario", "Fichar", "Fichar_Jugadores", "Renovar", "Plantilla",
                                        "Fichar_EnVenta", "Secretario", "Juveniles", "Agregar_Juveniles",
                                        "estadios", "Caja"};
    return screens;
}

} // namespace

void TestAccessibleNames::nothingSaidTwice_data()
{
    QTest::addColumn<QString>("screenName");
    for (const QString &s : everyScreen())
        QTest::newRow(qPrintable(s)) << s;
}

// The judgements of every screen below need every walk: run on their own,
// they take the walks that have not run in this process yet, each as its
// own test function would run. This table is the one list of the walks.
void TestAccessibleNames::walkEveryScreen()
{
    using Walker = void (TestAccessibleNames::*)();
    const std::pair<const char *, Walker> walkers[] = {
        {"menuAndPages", &TestAccessibleNames::menuAndPages},
        {"newCareerAndPanel", &TestAccessibleNames::newCareerAndPanel},
        {"marketScreens", &TestAccessibleNames::marketScreens},
        {"matchScreens", &TestAccessibleNames::matchScreens},
        {"stadiumAndBooks", &TestAccessibleNames::stadiumAndBooks},
    };
    for (const auto &[name, walker] : walkers) {
        if (walk().ran.contains(QLatin1String(name)))
            continue;
        init();
        walk().ran << QString::fromLatin1(name);
        (this->*walker)();
        cleanup();
        QVERIFY2(!QTest::currentTestFailed(), name);
    }
}

// No screen, at any moment the walks above saw it, has a screen reader say
// a caption or a name twice in a row, in a review or on the focus.
void TestAccessibleNames::nothingSaidTwice()
{
    QFETCH(QString, screenName);
    walkEveryScreen();
    QVERIFY2(walk().controls.contains(screenName), "not walked");
    const QStringList twice = walk().saidTwice.value(screenName);
    QVERIFY2(twice.isEmpty(), qPrintable(QStringLiteral("\n  ") + twice.join(QStringLiteral("\n  "))));
}

void TestAccessibleNames::everyScreenWalked()
{
    walkEveryScreen();
    QStringList missing;
    for (const QString &s : everyScreen())
        if (!walk().controls.contains(s))
            missing << s;
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u' ')));
}

QTEST_MAIN(TestAccessibleNames)
#include "tst_accessiblenames.moc"
