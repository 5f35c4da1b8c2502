#include "level/WalkingCharacter.h"

#include "platform/core/Time.h"
#include "platform/physics/RigidBody.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "state/PrefKeys.h"

BUSLINE_COMPONENT(WalkingCharacter)

glm::vec3 WalkingCharacter::moveDirection(float h, float v) const {
    engine::Object* camera = cameraObject.get();
    if (!camera)
        if (engine::Camera* main = engine::Camera::main()) camera = &main->object();
    glm::vec3 forward(0, 0, 1), right(1, 0, 0);
    if (camera) {
        glm::vec3 f = camera->transform().forward();
        f.y = 0;
        if (glm::length(f) > 1e-5f) forward = glm::normalize(f);
        right = camera->transform().right();
    }
    return v * forward + h * right;
}

void WalkingCharacter::onPhysicsStep() {
    float h = engine::Prefs::getFloat(PrefKeys::JoyStickValX);
    float v = engine::Prefs::getFloat(PrefKeys::JoyStickValY);
    glm::vec3 move = moveDirection(h, v);
    if (glm::length(move) < 1e-4f) return;
    engine::Transform& t = transform();
    t.setPosition(t.position() + move * speed * engine::Time::physicsStep);
    glm::vec3 flat(move.x, 0, move.z);
    if (glm::length(flat) > 1e-4f) t.setRotation(glm::quatLookAtLH(glm::normalize(flat), glm::vec3(0, 1, 0)));
}
