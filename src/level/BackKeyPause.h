#pragma once
// The back key's pause toggle of level scenes: opens the pause panel (the
// panel's own behaviour stops the game) or, when it is open, closes it and
// sets the time scale back to 1.
#include "platform/core/Object.h"

struct BackKeyPause {
    // Toggles `pausePanel` when the back key went down this frame.
    static void poll(engine::Object* pausePanel);
};
