#pragma once
// The character walking outside the bus: at every physics step it moves by
// "JoyStickValX" and "JoyStickValY" relative to the camera (flattened on the
// ground), or to the world's axes without a camera, and faces its way.
#include "platform/core/Registry.h"

class WalkingCharacter : public engine::Behaviour {
public:
    float speed = 2.5f;       // m/s at full stick
    engine::Ref<engine::Object> cameraObject;  // empty: the main camera

    static void describe(engine::TypeBuilder<WalkingCharacter>& t) {
        t.field("speed", &WalkingCharacter::speed);
        t.field("cameraObject", &WalkingCharacter::cameraObject);
    }

    void onPhysicsStep() override;
    // The move direction for stick values h and v (not normalised; length up to ~1.4).
    glm::vec3 moveDirection(float h, float v) const;
};
