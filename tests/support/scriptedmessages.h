#pragma once

#include "messages.h"

#include <QList>
#include <QStringList>
#include <functional>

// The player as a test plays him: answers taken from a script in order (OK,
// or No for a question, once the script runs out), every message recorded.
// `onAsk` runs before each answer, so a test can look at the database at the
// moment the player reads a message.
class ScriptedMessages : public career::Messages {
public:
    QList<career::Message> shown;
    QList<career::Answer> script;
    int televisedCount = 0;
    std::function<void(const career::Message &)> onAsk;
    std::function<void()> onTelevised;

    career::Answer ask(const career::Message &message) override
    {
        shown.append(message);
        if (onAsk)
            onAsk(message);
        if (!script.isEmpty())
            return script.takeFirst();
        return message.buttons == career::Buttons::YesNo ? career::Answer::No : career::Answer::Ok;
    }
    void televised() override
    {
        ++televisedCount;
        if (onTelevised)
            onTelevised();
    }
    QStringList texts() const
    {
        QStringList out;
        for (const auto &m : shown)
            out << m.text;
        return out;
    }
};
