#pragma once

#include "runtime.h"
#include "screen.h"
#include "testseam.h"

// The player's side of the modal screens a run shows, one after another.
// Exactly one answer is kept queued, so whichever screen comes next finds
// it; a subclass says what to do on each screen. The answer queued goes
// with the object: a screen shown after it is gone is left to the scripts
// queued beside it.
class ModalAnswers {
public:
    ModalAnswers() = default;
    ModalAnswers(const ModalAnswers &) = delete;
    ModalAnswers &operator=(const ModalAnswers &) = delete;
    virtual ~ModalAnswers()
    {
        if (m_armed)
            platform::testing::dropModalScript(m_script);
    }

    void arm()
    {
        if (m_armed)
            return;
        m_armed = true;
        m_script = platform::testing::onNextModal([this](platform::Screen &s) {
            m_armed = false;
            arm();
            answer(s);
        });
    }

protected:
    virtual void answer(platform::Screen &s) = 0;

private:
    bool m_armed = false;
    // The answer queued while armed.
    platform::testing::ModalScript m_script = 0;
};
