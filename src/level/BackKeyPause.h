#pragma once
// The back key's pause toggle of level scenes: opens the pause panel (the
// panel's own behaviour stops the game) or, when it is open, closes it, sets
// the time scale back to 1 and lets the level run on (the pause flag cleared,
// the driving controls shown while a level runs).
#include "platform/core/Object.h"

struct BackKeyPause {
    // Toggles `pausePanel` when the back key went down this frame.
    static void poll(engine::Object* pausePanel);
};
