#pragma once

#include "messages.h"

// The game's way of asking the player: modal message boxes, and the
// television notice screen for a televised match.
class ScreenMessages : public career::Messages {
public:
    career::Answer ask(const career::Message &message) override;
    void televised() override;
};
