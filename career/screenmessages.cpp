/*
 * Bridges the career code's message requests to the platform layer. ask converts the message's
 * buttons and icon to platform values, shows a modal box and maps the pressed button back to a
 * career answer, while televised presents the Tele screen.
 */
#include "screenmessages.h"

#include "runtime.h"
#include "tele.h"

namespace {

// Maps icon by icon; the trailing return gives None for any value outside the listed enumerators.
platform::MsgIcon toPlatform(career::Icon icon)
{
    switch (icon) {
    case career::Icon::None: return platform::MsgIcon::None;
    case career::Icon::Information: return platform::MsgIcon::Information;
    case career::Icon::Exclamation: return platform::MsgIcon::Exclamation;
    case career::Icon::Question: return platform::MsgIcon::Question;
    case career::Icon::Critical: return platform::MsgIcon::Critical;
    }
    return platform::MsgIcon::None;
}

} // namespace

career::Answer ScreenMessages::ask(const career::Message &message)
{
    // Any button set other than YesNo is shown as a single Ok button.
    const auto buttons = message.buttons == career::Buttons::YesNo ? platform::MsgButtons::YesNo
                                                                   : platform::MsgButtons::Ok;
    switch (platform::msgBox(message.text, buttons, toPlatform(message.icon), message.title)) {
    case platform::MsgAnswer::Yes: return career::Answer::Yes;
    case platform::MsgAnswer::No: return career::Answer::No;
    case platform::MsgAnswer::Ok: return career::Answer::Ok;
    }
    // An answer outside the three cases is read as Ok.
    return career::Answer::Ok;
}

void ScreenMessages::televised() { platform::screen<Tele>().present(); }
