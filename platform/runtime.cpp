#include "runtime.h"

#include "gamedb.h"
#include "screen.h"
#include "testseam.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QTranslator>
#include <QWindow>

#include <utility>

namespace platform {

namespace {

struct State {
    bool ending = false;
    bool ended = false;
    int endCode = 0;
};

// Outlives testing::reset(): waits still on the stack must end in balance.
struct Waits {
    int depth = 0;
    QList<QPointer<QObject>> discarded;
};

Waits &waits()
{
    static Waits w;
    return w;
}

State &state()
{
    static State s;
    return s;
}

QMessageBox::Icon qtIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::Exclamation:
        return QMessageBox::Warning;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::Critical:
        return QMessageBox::Critical;
    case MsgIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

// The window a message box belongs to: the one the player is using, which
// is the screen whose control he just worked; none at start.
QWidget *boxOwner()
{
    if (QWidget *active = QApplication::activeWindow())
        return active;
    return QApplication::activeModalWidget();
}

// The window system keeps the box above its owner. It is not made a child
// widget of the owner, whose screen's style sheet would dress it too.
void belongTo(QMessageBox &box, QWidget *owner)
{
    if (!owner)
        return;
    box.winId();
    if (QWindow *window = box.windowHandle())
        window->setTransientParent(owner->windowHandle());
}

// Shows the box and waits for the answer; the focus goes back afterwards to
// the control that had it, if that control is still there to take it.
int runBox(QMessageBox &box, const std::function<void(QWidget &)> &script)
{
    const QPointer<QWidget> focus = QApplication::focusWidget();
    if (script) {
        QTimer::singleShot(0, &box, [&box, script] {
            script(box);
            if (box.isVisible())
                box.reject();
        });
    }
    detail::enterWait();
    const int picked = box.exec();
    detail::leaveWait();
    if (focus && focus->isVisible() && focus->isEnabled() && QApplication::focusWidget() != focus) {
        focus->activateWindow();
        focus->setFocus(Qt::ActiveWindowFocusReason);
    }
    return picked;
}

} // namespace

QString appTitle() { return QStringLiteral("Doru Rodorad"); }

bool installSpanishToolkitTexts()
{
    static QTranslator *translator = nullptr;
    if (translator)
        return true;
    auto *t = new QTranslator(QCoreApplication::instance());
    if (!t->load(QLocale(QLocale::Spanish, QLocale::Spain), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    translator = t;
    return true;
}

MsgAnswer msgBox(const QString &text, MsgButtons buttons, MsgIcon icon, const QString &title)
{
    const QString shownTitle = title.isEmpty() ? appTitle() : title;
    if (state().ending)
        return detail::unanswered(buttons);
    std::function<void(QWidget &)> script;
    if (const auto answer = testing::answerBox({text, shownTitle, icon, buttons}, script))
        return *answer;
    QMessageBox box(qtIcon(icon), shownTitle, text,
                    buttons == MsgButtons::YesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok);
    if (buttons == MsgButtons::YesNo) {
        // Every question asks before something that cannot be undone: the
        // box opens on "No" on any desktop, so a habitual Return changes
        // nothing, as Escape does.
        box.setDefaultButton(QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
    }
    box.setWindowModality(Qt::ApplicationModal);
    belongTo(box, boxOwner());
    const int picked = runBox(box, script);
    if (buttons == MsgButtons::Ok)
        return MsgAnswer::Ok;
    return picked == QMessageBox::Yes ? MsgAnswer::Yes : MsgAnswer::No;
}

bool ending() { return state().ending; }

void endProgram(int code)
{
    if (state().ending)
        return;
    state().ending = true;
    registry::forEach([](Screen &s) { s.discard(); });
    db::close();
    state().ended = true;
    state().endCode = code;
    if (!testing::holdsProgramEnd())
        QCoreApplication::exit(code);
}

void stopOnError(const QString &what)
{
    msgBox(QStringLiteral("No se ha podido completar la operación y el juego se cerrará.\n"
                          "La base de datos se ha dejado como estaba antes.\n\n%1")
               .arg(what),
           MsgButtons::Ok, MsgIcon::Critical);
    endProgram(1);
}

namespace detail {
void resetRun()
{
    state().ending = true; // discard without handlers
    registry::destroyAll();
    state() = State();
}

bool runEnded() { return state().ended; }
int runEndCode() { return state().endCode; }
MsgAnswer unanswered(MsgButtons buttons) { return buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Ok; }

void enterWait() { ++waits().depth; }

void leaveWait()
{
    if (--waits().depth > 0)
        return;
    waits().depth = 0;
    // Posted now, from the handler that began the outermost wait: the windows
    // go once that handler has returned to the event loop.
    const QList<QPointer<QObject>> discarded = std::exchange(waits().discarded, {});
    for (const QPointer<QObject> &window : discarded)
        if (window)
            window->deleteLater();
}

void discardLater(QObject *window)
{
    if (waits().depth > 0)
        waits().discarded.append(window);
    else
        window->deleteLater();
}
} // namespace detail

} // namespace platform
