#pragma once
// The environment-choice screen's buttons: Back to the main menu, or store
// the environment picked (GameConstants::enviormentNo) and go on to the
// garage. The back key is Back, as on every screen.
#include "platform/core/Registry.h"

class EnvironmentHandler : public engine::Behaviour {
public:
    static void describe(engine::TypeBuilder<EnvironmentHandler>& t) {
        t.op("BackButtonClicked", &EnvironmentHandler::BackButtonClicked);
        t.op("EnvironmentButtonClicked", &EnvironmentHandler::EnvironmentButtonClicked);
    }
    void onUpdate() override;
    void BackButtonClicked();
    void EnvironmentButtonClicked(int index);
};
