/*
 * Switches its own object off a fixed time after each activation.
 */
#include "ads/Loadingbarads.h"

#include "platform/core/Object.h"

BUSLINE_COMPONENT(Loadingbarads)

void Loadingbarads::onActivate() {
    check = true;
    startRoutine(HideSoon(), "HideSoon");
}

engine::Routine Loadingbarads::HideSoon() {
    // Real time keeps the wait the same when the game's time scale is slowed.
    co_await engine::waitRealSeconds(3);
    object().setActive(false);
}
