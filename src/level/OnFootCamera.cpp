/*
 * Watches the follow camera's target and swaps three framing values when it changes between a
 * walker and anything else, keeping the bus values for the way back.
 */
#include "level/OnFootCamera.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "level/WalkingCharacter.h"
#include "platform/vehicle/FollowCamera.h"

BUSLINE_COMPONENT(OnFootCamera)

namespace {
// Returns the nearest object with a WalkingCharacter, from o upwards; a null target gives null.
engine::Object* walkerOf(engine::Object* o) {
    for (; o; o = o->parent())
        if (o->component<WalkingCharacter>()) return o;
    return nullptr;
}
}  // namespace

void OnFootCamera::onUpdate() {
    auto* camera = object().component<engine::FollowCamera>();
    if (!camera) return;
    engine::Object* walker = walkerOf(camera->target.get());
    bool onFoot = walker != nullptr;
    // Acts on a change only; saving every frame would overwrite the bus values with the walking
    // ones.
    if (onFoot == onFoot_) return;
    onFoot_ = onFoot;
    if (onFoot) {
        driving_[0] = camera->distance;
        driving_[1] = camera->height;
        driving_[2] = camera->lookHeight;
        camera->distance = distance;
        camera->height = height;
        camera->lookHeight = lookHeight;
        glm::vec3 look = transform().forward();
        // A view straight up or down has no heading, so the walker keeps its own. Otherwise a look
        // along +x gives atan2(1, 0), a yaw of 90 degrees.
        if (std::abs(look.x) + std::abs(look.z) > 1e-3f)
            walker->transform().setRotation(
                engine::Transform::eulerToQuat({0, glm::degrees(std::atan2(look.x, look.z)), 0}));
    } else {
        camera->distance = driving_[0];
        camera->height = driving_[1];
        camera->lookHeight = driving_[2];
    }
}
