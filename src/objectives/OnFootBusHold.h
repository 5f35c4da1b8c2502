#pragma once
// Beside the scene's ExitCarScript: leaving and boarding cover only buses 1
// to 4 (their bodies, exit points and camera pivots), so for the others
// (buses 5 to 7) this freezes the driven bus while the on-foot player is
// out, sets the player down at the bus's "ExitPoint" in the frame after it
// appears, and gives the camera back the bus's "CameraTarget" on boarding.
#include "platform/core/Registry.h"

class OnFootBusHold : public engine::Behaviour {
public:
    void onUpdate() override;

private:
    engine::Object* drivenBus() const;
    bool onFoot_ = false;
    engine::Ref<engine::Object> held_;
};
