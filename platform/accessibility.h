#pragma once

#include <QAccessible>

#include <functional>

class QLabel;
class QObject;
class QWidget;

namespace platform {

// What the accessibility bridge exports for the game's labels, combos and
// pictures.
//
//  - A label named for its purpose ("Cadena") is read with the text it
//    shows ("Cadena: Visión Deportiva Norte"): a label's text changes as the
//    game runs, a name set once does not.
//  - A combo is named for its purpose and its choice is its value. Qt's own
//    interface for a combo on this platform reads the choice as the name and
//    drops the name the screen gave it. An editable combo hands the focus to
//    its inner text box, which carries the combo's name too.
//  - A clickable picture is a button, with the same press action, so it can
//    be pressed without a mouse; any other picture is a graphic.
//  - A control group is a grouping read by the name its screen gives it; a
//    notification is read whenever it shows.
//
// Every screen window installs this before its controls are built; the
// interfaces are made only when a screen reader (or a test) asks for them.
// It also has a screen reader meet each control afresh as it comes into
// view, a window or a frame inside one (see the bridge's fault beside it).
void installAccessibility();

// Has a screen reader take `window` for a notice: read whole as it appears,
// its texts with it, the way a message box is, instead of by its caption
// and the focused control alone.
void readAsNotice(QWidget *window);

// Has `value` read with the caption that heads it on the screen ("Caption:
// value"), as the screen pairs them; the caption says nothing of its own. A
// review reads a screen by lines, and a caption above its value would
// otherwise come a line apart from it, beside the captions of other columns;
// a caption beside a value or a combo would be said before the name that
// already holds it. Where a line holds the same caption in two columns, the
// column's own heading, which is still said, comes first ("SEMANA ANTERIOR,
// INGRESOS: 0 €").
void readWithHeading(QWidget *value, QLabel *heading, const QLabel *column = nullptr);

// Has `label` say nothing of its own: a control or a label beside it on its
// line names what it shows already ("SUPLENTE 1: Gábor Jakab" beside "Gábor
// Jakab"), and a review, which reads a line's names one after the other,
// would say it twice.
void saidBeside(QLabel *label);

// Tells the bridge that what `object` says has changed (its name, its
// description). Every such notice of the game's own goes through here.
void notify(QObject *object, QAccessible::Event change);

} // namespace platform
