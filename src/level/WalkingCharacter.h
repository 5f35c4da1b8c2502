#pragma once
// The character walking outside the bus: at every physics step it moves by
// "JoyStickValX" and "JoyStickValY" relative to the camera (flattened on the
// ground), or to the world's axes without a camera, and faces its way. Solid
// colliders (walls, cars, the bus) stop it: a step that would take its body
// into one slides along the free axis or is not taken. Its animator's
// "walk" is set while it moves.
#include "platform/core/Registry.h"

class WalkingCharacter : public engine::Behaviour {
public:
    float speed = 2.5f;                        // m/s at full stick
    engine::Ref<engine::Object> cameraObject;  // empty: the main camera
    // What turns to face the walk (the figure); empty: the character itself.
    // Turning only the figure keeps a camera behind the character's own
    // heading still, so a held key keeps one direction.
    engine::Ref<engine::Object> model;
    float bodyRadius = 0.35f;                  // m, half the width of the body the walls stop
    float bodyBottom = 0.3f;                   // m above its origin: lower obstacles (kerbs) are stepped over
    float bodyTop = 1.8f;                      // m

    static void describe(engine::TypeBuilder<WalkingCharacter>& t) {
        t.field("speed", &WalkingCharacter::speed);
        t.field("cameraObject", &WalkingCharacter::cameraObject);
        t.field("model", &WalkingCharacter::model);
        t.field("bodyRadius", &WalkingCharacter::bodyRadius);
        t.field("bodyBottom", &WalkingCharacter::bodyBottom);
        t.field("bodyTop", &WalkingCharacter::bodyTop);
    }

    void onPhysicsStep() override;
    void onDeactivate() override;
    // The move direction for stick values h and v (not normalised; length up to ~1.4).
    glm::vec3 moveDirection(float h, float v) const;
    // Whether the body standing at `position` reaches into a solid collider not its own.
    bool blocked(const glm::vec3& position) const;

private:
    void setWalking(bool on);
    bool walking_ = false;
};
