#pragma once

#include "runtime.h"
#include "screen.h"
#include "testseam.h"

// The player's side of the modal screens a run shows, one after another.
// Exactly one answer is kept queued, so whichever screen comes next finds
// it; a subclass says what to do on each screen.
class ModalAnswers {
public:
    virtual ~ModalAnswers() = default;

    void arm()
    {
        if (m_armed)
            return;
        m_armed = true;
        platform::testing::onNextModal([this](platform::Screen &s) {
            m_armed = false;
            arm();
            answer(s);
        });
    }

protected:
    virtual void answer(platform::Screen &s) = 0;

private:
    bool m_armed = false;
};
