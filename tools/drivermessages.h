#pragma once

#include "messages.h"
#include "television.h"

#include <QStringList>

// The season driver's player: he reads every message, answers the computer's
// bids for his listed players one fixed way and every other question No, and
// keeps count of what he was shown. A televised match's notice he confirms.
class DriverMessages : public career::Messages {
public:
    explicit DriverMessages(bool acceptBids) : m_acceptBids(acceptBids) {}

    int messages = 0;
    int questions = 0;
    int bidsAnswered = 0;
    int televisedMatches = 0;
    QStringList failures; // bookings that could not be made

    career::Answer ask(const career::Message &message) override
    {
        ++messages;
        if (message.buttons != career::Buttons::YesNo)
            return career::Answer::Ok;
        ++questions;
        if (message.title == QLatin1String("Oferta")) {
            ++bidsAnswered;
            return m_acceptBids ? career::Answer::Yes : career::Answer::No;
        }
        return career::Answer::No;
    }
    // He confirms the notice at once, which books the broadcasting income.
    void televised() override
    {
        ++televisedMatches;
        if (Status booked = career::bookTelevision(); !booked)
            failures << booked.error();
    }

private:
    bool m_acceptBids;
};
