#pragma once

#include <QString>

// How the game's logic talks to the player mid-way through a step: a message
// to acknowledge, a question to answer, or the television notice. The screens
// answer with message boxes and the notice screen, the tests with a script,
// the season driver with a fixed policy. Logic never reaches for a widget.
namespace career {

enum class Icon { None, Information, Exclamation, Question, Critical };
enum class Buttons { Ok, YesNo };
enum class Answer { Ok, Yes, No };

struct Message {
    QString text;
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    QString title; // empty: the game's own title
};

class Messages {
public:
    virtual ~Messages() = default;

    // Shows one message and gives the player's answer once it is closed.
    virtual Answer ask(const Message &message) = 0;

    // This week's match is televised: the notice names a channel, and its OK
    // books the broadcasting income. Returns once the notice is closed.
    virtual void televised() = 0;

    // Shorthands for the common boxes.
    void tell(const QString &text, Icon icon = Icon::None) { ask({text, Buttons::Ok, icon, {}}); }
    bool confirm(const QString &text, const QString &title = {}, Icon icon = Icon::Question)
    {
        return ask({text, Buttons::YesNo, icon, title}) == Answer::Yes;
    }
};

} // namespace career
