/*
 * Blinks the first child from a routine that runs between activation and deactivation, unless the
 * ad service says ads are hidden.
 */
#include "ads/SwapIcon.h"

#include "ads/ArvestaAds.h"
#include "platform/core/Object.h"

BUSLINE_COMPONENT(SwapIcon)

void SwapIcon::onActivate() {
    ArvestaAds* ads = ArvestaAds::shared();
    if (ads && ads->IsHideAds()) {
        showChild(false);
        // Leaving before the routine starts matters, because Blink would show the child again
        // after its first pause.
        return;
    }
    startRoutine(Blink(), "Blink");
}

void SwapIcon::onDeactivate() {
    stopAllRoutines();
}

void SwapIcon::onDestroy() {
    if (ArvestaAds::shared()) showChild(false);
}

void SwapIcon::showChild(bool shown) {
    if (engine::Object* child = object().child(0)) child->setActive(shown);
}

engine::Routine SwapIcon::Blink() {
    for (;;) {
        co_await engine::waitSeconds(3);
        if (ArvestaAds::shared()) showChild(false);
        co_await engine::waitSeconds(0.5);
        if (ArvestaAds::shared()) showChild(true);
    }
}
