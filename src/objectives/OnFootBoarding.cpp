/*
 * Finds the current walker at each press, so a changed player is picked up without any
 * registration.
 */
#include "objectives/OnFootBoarding.h"

#include "objectives/ExitCarScript.h"
#include "objectives/PlayerSitInCar.h"
#include "platform/core/Log.h"

BUSLINE_COMPONENT(OnFootBoarding)

void OnFootBoarding::EnterButtonClicked() {
    auto* exit = object().component<ExitCarScript>();
    engine::Object* player = exit ? exit->player.get() : nullptr;
    auto* sit = player ? player->component<PlayerSitInCar>() : nullptr;
    // One test covers a missing exit script, player or boarding component.
    if (!sit) {
        engine::Log::error("the on-foot player has no PlayerSitInCar to board with");
        return;
    }
    sit->EnterButtonClicked();
}
