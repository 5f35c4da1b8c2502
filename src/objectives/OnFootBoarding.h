#pragma once
// Beside the scene's ExitCarScript: the HUD's one enter button boards
// whoever is the on-foot player now (the scene's walker, or a level's own,
// like the hotel's guest and attendant) through that player's
// PlayerSitInCar, so the one who boards is the one hidden.
#include "platform/core/Registry.h"

class OnFootBoarding : public engine::Behaviour {
public:
    static void describe(engine::TypeBuilder<OnFootBoarding>& t) {
        t.op("EnterButtonClicked", &OnFootBoarding::EnterButtonClicked);
    }

    void EnterButtonClicked();
};
