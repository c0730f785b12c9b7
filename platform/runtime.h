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

} // namespace platform

class QObject;

namespace platform::detail {
// For the test seam: the run's own state as a fresh run has it, once every
// screen is discarded without its handlers.
void resetRun();
bool runEnded();
int runEndCode();
// What a box that nobody answers gives: No for a Yes/No box, OK otherwise.
MsgAnswer unanswered(MsgButtons buttons);

// Modal waits (a modal screen, a message box) run a nested event loop inside
// a handler. A window discarded inside such a wait could be deleted by that
// loop while the handler that began the wait still runs on the stack with its
// widgets, so discarded windows are kept until the outermost wait is over.
void enterWait();
void leaveWait();
// Deletes a discarded window once no handler can still be using it.
void discardLater(QObject *window);
} // namespace platform::detail
