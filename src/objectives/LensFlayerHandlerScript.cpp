/*
 * Chains two routines without a loop: each flashes its flare and then starts the other by name, so
 * the pattern repeats until the routines are stopped.
 */
#include "objectives/LensFlayerHandlerScript.h"

BUSLINE_COMPONENT(LensFlayerHandlerScript)

namespace {
void setLit(const engine::Ref<engine::LensFlare>& flare, bool on) {
    if (flare) flare->setEnabled(on);
}
}  // namespace

void LensFlayerHandlerScript::onStart() { startRoutine("blueLight"); }

engine::Routine LensFlayerHandlerScript::blueLight() { return flash(car1BL, "redLight"); }

engine::Routine LensFlayerHandlerScript::redLight() { return flash(car1RL, "blueLight"); }

// The flare is taken by value: a coroutine copies such parameters into its frame, so the reference
// stays usable across the waits.
engine::Routine LensFlayerHandlerScript::flash(engine::Ref<engine::LensFlare> flare, const char* next) {
    setLit(flare, true);
    co_await engine::waitSeconds(0.1);
    setLit(flare, false);
    co_await engine::waitSeconds(0.1);
    setLit(flare, true);
    co_await engine::waitSeconds(0.1);
    setLit(flare, false);
    co_await engine::waitSeconds(0.2);
    startRoutine(next);
}
