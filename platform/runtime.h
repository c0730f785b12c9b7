#pragma once

#include <QList>
#include <QString>
#include <functional>

class QWidget;

namespace platform {

class Screen;

enum class MsgIcon { None, Information, Exclamation, Question, Critical };
enum class MsgButtons { Ok, YesNo };
enum class MsgAnswer { Ok, Yes, No };

// The title every message box and window falls back on.
QString appTitle();

// The toolkit's own texts (standard buttons "Sí", "No", "Aceptar",
// "Cancelar", and the rest of its dialogs) in Spanish, from the toolkit's
// translations installed with the game. False when they are not installed:
// the game still runs, with those few texts in English.
bool installSpanishToolkitTexts();

// A modal message box; `title` empty means the application's title. It
// belongs to the window in use (that of the screen whose handler raised it,
// or whichever is active when the game's logic or its start raises one), and
// hands the keyboard focus back to where it was when it closes.
MsgAnswer msgBox(const QString &text, MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None,
                 const QString &title = QString());

// Ends the program at once: every screen closes without running any of its
// handlers, timers stop, modal shows return, and the event loop ends.
void endProgram(int code = 0);
bool ending();

// A database failure in a handler that may not go on: the user is told in
// Spanish what failed and the program ends. The caller has already rolled
// its unit of work back, so the database is as it was before the handler.
void stopOnError(const QString &what);

// --- test support -----------------------------------------------------------
// In test mode no message box or modal screen waits for a person: message
// boxes take their answers from a script and are recorded, modal screens run
// the script queued for them, and timers tick only when a test fires them.
namespace testing {

struct ShownMessage {
    QString text;
    QString title;
    MsgIcon icon;
    MsgButtons buttons;
};

void setTestMode(bool on);
bool testMode();

// Answers for the next message boxes, in order; unanswered boxes get OK
// (or No for a Yes/No box).
void answerNext(MsgAnswer answer);
const QList<ShownMessage> &shownMessages();
void clearMessages();

// The next modal show runs `script` inside its wait; when the script returns
// with the screen still shown modally, the show is ended for it.
void onNextModal(std::function<void(Screen &)> script);
// Modal shows that found no script (they end at once).
int unscriptedModals();

// The next message box is shown as in play, and `script` runs while it is
// up (to look at it, or answer it with keys); a box the script leaves open
// is closed with no answer. It is recorded like every other box.
void onNextMessageBox(std::function<void(QWidget &box)> script);

bool programEnded();
int endCode();

// Back to a fresh run: every screen discarded, scripts and records cleared.
void reset();

} // namespace testing

} // namespace platform

class QObject;

namespace platform::detail {
// For the screen runtime: the script queued for the next modal show, if any.
std::function<void(Screen &)> takeModalScript();
void noteUnscriptedModal();

// Modal waits (a modal screen, a message box) run a nested event loop inside
// a handler. A window discarded inside such a wait could be deleted by that
// loop while the handler that began the wait still runs on the stack with its
// widgets, so discarded windows are kept until the outermost wait is over.
void enterWait();
void leaveWait();
// Deletes a discarded window once no handler can still be using it.
void discardLater(QObject *window);
} // namespace platform::detail
