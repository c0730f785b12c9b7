#include "speechstate.h"

#include "announcer.h"

#include <QCoreApplication>

namespace platform {

namespace {

// A guard, not a store: it empties itself when the application object, and
// this child of it, go.
QPointer<SpeechState> &applications()
{
    static QPointer<SpeechState> state;
    return state;
}

} // namespace

SpeechState::SpeechState(QObject *application) : QObject(application) {}

SpeechState *SpeechState::current() { return applications().data(); }

SpeechState &SpeechState::get()
{
    QPointer<SpeechState> &state = applications();
    if (!state)
        state = new SpeechState(QCoreApplication::instance());
    return *state;
}

void SpeechState::clear()
{
    run = {};
    interfaced.widgets.removeIf([](const auto &entry) { return entry.value().isNull(); });
    for (Announcer *announcer : std::as_const(announcers))
        announcer->silence();
}

} // namespace platform
