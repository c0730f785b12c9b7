#include "accessibility.h"

#include "announcer.h"
#include "controlgroup.h"
#include "notification.h"
#include "picture.h"
#include "speechstate.h"
#include "testseam.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTextDocument>

#include <utility>

namespace platform {

namespace {

// Set on a combo once its choices are told (an interface made again must not
// tell them twice).
constexpr char kChoiceTold[] = "platform_choiceTold";
constexpr char kNotice[] = "platform_readAsNotice";
constexpr char kSaidWithValue[] = "platform_saidWithValue";

// A label's text as it is read: rich text without its markup, and the
// shortcut marks of a label that names a control without their "&".
QString shownText(const QLabel *label)
{
    QString text = label->text();
    if (Qt::mightBeRichText(text)) {
        QTextDocument document;
        document.setHtml(text);
        text = document.toPlainText();
    } else if (label->buddy()) {
        QString plain;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text.at(i) == u'&' && i + 1 < text.size())
                ++i;
            plain += text.at(i);
        }
        text = plain;
    }
    return text.simplified();
}

// What a control is for, followed by what it shows now ("Cadena: Canal Sur",
// "Táctica Defensiva: 6-0"); a purpose that already says it stands alone.
QString purposeAndShown(const QString &purpose, const QString &shown)
{
    if (purpose.isEmpty())
        return shown;
    if (shown.isEmpty() || purpose.contains(shown, Qt::CaseInsensitive))
        return purpose;
    // A label's own colon ("Nacionalidad:") is not doubled.
    return purpose + (purpose.endsWith(u':') ? QStringLiteral(" ") : QStringLiteral(": ")) + shown;
}

class AccessibleLabel : public QAccessibleWidget {
public:
    explicit AccessibleLabel(QLabel *label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    // A message box's icon is a label with only a picture.
    QAccessible::Role role() const override
    {
        return label()->text().isEmpty() && !label()->pixmap().isNull() ? QAccessible::Graphic
                                                                        : QAccessible::StaticText;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        if (label()->property(kSaidWithValue).toBool())
            return {};
        return purposeAndShown(label()->accessibleName(), shownText(label()));
    }

    // A label that names a control says so, as the toolkit's own labels do.
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match = QAccessible::AllRelations) const override
    {
        auto found = QAccessibleWidget::relations(match);
        if (match & QAccessible::Labelled) {
            if (QAccessibleInterface *named = QAccessible::queryAccessibleInterface(label()->buddy()))
                found.append({named, QAccessible::Labelled});
        }
        return found;
    }

private:
    QLabel *label() const { return static_cast<QLabel *>(widget()); }
};

// In place of the toolkit's combo interface, which on this platform gives
// the choice as the name: the children, the focus and the actions are the
// toolkit's (the drop-down list, then the text box of an editable combo).
class AccessibleCombo : public QAccessibleWidget {
public:
    explicit AccessibleCombo(QComboBox *combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    // The name is what the combo is for (the one the screen gave, or the
    // text of the label that names it) followed by the choice: the bridge
    // hands a screen reader no value of a combo, so a choice kept out of the
    // name is never heard. The choice alone is the value.
    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            return purposeAndShown(purpose(), choice());
        case QAccessible::Value:
            return choice();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    int childCount() const override { return combo()->isEditable() ? 2 : 1; }

    QAccessibleInterface *child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(combo()->view());
        if (index == 1 && combo()->isEditable())
            return editInterface();
        return nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        if (child->object() == combo()->view())
            return 0;
        if (combo()->isEditable() && child->object() == combo()->lineEdit())
            return 1;
        return -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        if (!combo()->isEditable())
            return nullptr;
        const QLineEdit *edit = combo()->lineEdit();
        return QRect(edit->mapToGlobal(QPoint(0, 0)), edit->size()).contains(x, y) ? editInterface() : nullptr;
    }

    // The combo keeps the keyboard focus for its text box, but the caret is
    // in the text box, so that is where the screen reader is taken.
    QAccessibleInterface *focusChild() const override
    {
        return combo()->isEditable() ? editInterface() : nullptr;
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
    }

    QString localizedActionDescription(const QString &action) const override
    {
        if (action == showMenuAction() || action == pressAction())
            return QComboBox::tr("Open the combo box selection popup");
        return QAccessibleWidget::localizedActionDescription(action);
    }

    void doAction(const QString &action) override
    {
        if (action != showMenuAction() && action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        if (combo()->view()->isVisible())
            combo()->hidePopup();
        else
            combo()->showPopup();
    }

private:
    QComboBox *combo() const { return static_cast<QComboBox *>(widget()); }

    QString purpose() const { return QAccessibleWidget::text(QAccessible::Name); }
    QString choice() const { return combo()->isEditable() ? combo()->lineEdit()->text() : combo()->currentText(); }

    // The text box is read with what the combo is for, whatever the screen
    // set last: it is named each time it is handed out. Its text is the
    // choice, which a screen reader reads from it anyway.
    QAccessibleInterface *editInterface() const
    {
        QLineEdit *edit = combo()->lineEdit();
        const QString name = purpose();
        if (edit->accessibleName() != name)
            edit->setAccessibleName(name);
        return QAccessible::queryAccessibleInterface(edit);
    }
};

// A new choice changes what a combo is called. A screen reader takes no
// notice of a combo's new name, though: a choice made by the arrows on the
// closed combo is said as news. Where the drop-down list is open, the reader
// follows its rows; an editable combo's new text is read from its text box.
void tellChoice(QComboBox *combo)
{
    notify(combo, QAccessible::NameChanged);
    if (!combo->isEditable() && combo->hasFocus() && !combo->view()->isVisible() && combo->isVisible())
        Announcer::reply(combo, combo->currentText());
}

// A clickable picture is a button to a screen reader too: it offers the same
// press action, so every clickable picture can be pressed without a mouse.
class AccessiblePicture : public QAccessibleWidget {
public:
    explicit AccessiblePicture(Picture *picture) : QAccessibleWidget(picture) {}

    QAccessible::Role role() const override
    {
        return picture()->isClickable() ? QAccessible::Button : QAccessible::Graphic;
    }
    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (picture()->isClickable())
            names.prepend(pressAction());
        return names;
    }
    void doAction(const QString &action) override
    {
        if (action == pressAction())
            picture()->click();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    Picture *picture() const { return static_cast<Picture *>(widget()); }
};

// A row of buttons hands its focus on to its button, a text page's viewport
// to the page: the toolkit has each report the focus as well as the control
// that took it, and a screen reader then hears of two. Only the control with
// the keyboard focus says it has it.
class PassesFocusOn : public QAccessibleWidget {
public:
    PassesFocusOn(QWidget *widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        if (widget() != QApplication::focusWidget())
            s.focused = false;
        return s;
    }
};

// A window read as a notice is an alert to a screen reader, which then reads
// the texts it shows as it appears.
class AccessibleNotice : public QAccessibleWidget {
public:
    explicit AccessibleNotice(QWidget *window) : QAccessibleWidget(window, QAccessible::AlertMessage) {}
};

bool isViewport(QWidget *widget)
{
    const auto *area = qobject_cast<QAbstractScrollArea *>(widget->parentWidget());
    return area && area->viewport() == widget;
}

// Only its name and its children: a group is no control of its own.
class AccessibleGroup : public QAccessibleWidget {
public:
    explicit AccessibleGroup(ControlGroup *group) : QAccessibleWidget(group, QAccessible::Grouping) {}

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? static_cast<ControlGroup *>(widget())->spokenName()
                                      : QAccessibleWidget::text(t);
    }
};

// The widgets that have an interface now, by address, each with a guard
// that tells whether it still lives. A mark of its own on each widget would
// be looked up by name, and the toolkit makes interfaces (even with no
// screen reader to ask for them) whenever a label's text or a control's
// visibility changes: the panel alone does that dozens of times a week.
using Interfaced = SpeechState::Interfaced;

Interfaced &interfaced() { return SpeechState::get().interfaced; }

void noteInterface(QObject *widget)
{
    Interfaced &made = interfaced();
    made.widgets.insert(widget, widget);
    // Widgets gone (a screen loaded afresh discards its controls, and their
    // interfaces with them) are swept now and then, not at every showing.
    if (made.widgets.size() < made.sweepAt)
        return;
    made.widgets.removeIf([](const auto &entry) { return entry.value().isNull(); });
    made.sweepAt = 2 * made.widgets.size() + 64;
}

// Whether `widget` has an interface; it is forgotten either way. A widget
// gone since, its address perhaps taken by another, does not count.
bool takeInterface(QObject *widget)
{
    auto &widgets = interfaced().widgets;
    const auto it = widgets.constFind(widget);
    if (it == widgets.cend())
        return false;
    const bool alive = !it.value().isNull();
    widgets.erase(it);
    return alive;
}

// A screen reader keeps the state it first read of each control, and the
// accessibility bridge of Qt 6.4 (AT-SPI) then tells it only that a control
// shows or hides ("showing"), never that it is visible: a control it first
// met while hidden stays "not visible" to it, and its review passes over it
// once on view. It meets hidden controls often: a screen loaded hidden names
// its labels, and a review of a window notes the frames and pages a button
// has not brought up yet. So each widget that comes into view drops the
// interface it had, and the reader meets it afresh under a new identity, as
// it is now. Every show passes through the application, one event for each
// widget that comes into view, so one watcher sees them all: windows,
// frames and the controls inside them. When the bridge tells "visible" too,
// this can go.
class IntroducesOnShow : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && takeInterface(watched))
            if (QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(watched))
                QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
        return false;
    }
};

QAccessibleInterface *gameInterface(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    // Whatever interface is made now, ours or the toolkit's. The factory is
    // asked once for each class the object is, its own class first.
    if (className == QLatin1String(object->metaObject()->className()))
        noteInterface(object);
    if (widget->isWindow() && widget->property(kNotice).toBool())
        return new AccessibleNotice(widget);
    if (className == QLatin1String(QComboBox::staticMetaObject.className())) {
        auto *combo = static_cast<QComboBox *>(object);
        if (!combo->property(kChoiceTold).toBool()) {
            combo->setProperty(kChoiceTold, true);
            QObject::connect(combo, &QComboBox::currentTextChanged, combo, [combo] { tellChoice(combo); });
        }
        return new AccessibleCombo(combo);
    }
    if (className == QLatin1String(QDialogButtonBox::staticMetaObject.className()))
        return new PassesFocusOn(widget, QAccessible::Grouping);
    if (className == QLatin1String(QWidget::staticMetaObject.className()) && isViewport(widget))
        return new PassesFocusOn(widget, QAccessible::Client);
    if (className == QLatin1String(QLabel::staticMetaObject.className()))
        return new AccessibleLabel(static_cast<QLabel *>(object));
    if (className == QLatin1String(Notification::staticMetaObject.className()))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Notification);
    if (className == QLatin1String(ControlGroup::staticMetaObject.className()))
        return new AccessibleGroup(static_cast<ControlGroup *>(object));
    if (className == QLatin1String(Picture::staticMetaObject.className()))
        return new AccessiblePicture(static_cast<Picture *>(object));
    return nullptr;
}

} // namespace

void notify(QObject *object, QAccessible::Event change)
{
    if (!object)
        return;
    testing::noticeSent(object, change);
    QAccessibleEvent event(object, change);
    QAccessible::updateAccessibility(&event);
}

void readAsNotice(QWidget *window) { window->setProperty(kNotice, true); }

void readWithHeading(QWidget *value, QLabel *heading, const QLabel *column)
{
    value->setAccessibleName(column ? column->text() + QStringLiteral(", ") + heading->text() : heading->text());
    saidBeside(heading);
}

void saidBeside(QLabel *label) { label->setProperty(kSaidWithValue, true); }

void installAccessibility()
{
    // The last factory installed is asked first, before the toolkit's own,
    // which the application installed when it started.
    SpeechState &speech = SpeechState::get();
    if (speech.accessibilityInstalled)
        return;
    speech.accessibilityInstalled = true;
    QAccessible::installFactory(gameInterface);
    qApp->installEventFilter(new IntroducesOnShow(&speech));
}

} // namespace platform
