/*
 * Swaps the follow camera's framing between bus and walking values when its target changes kind,
 * and leaves the walker's rotation alone.
 */
#include "level/OnFootCameraDistance.h"

#include "level/WalkingCharacter.h"
#include "platform/vehicle/FollowCamera.h"

BUSLINE_COMPONENT(OnFootCameraDistance)

namespace {
bool walking(engine::Object* o) {
    for (; o; o = o->parent())
        if (o->component<WalkingCharacter>()) return true;
    return false;
}
}  // namespace

void OnFootCameraDistance::onUpdate() {
    auto* camera = object().component<engine::FollowCamera>();
    if (!camera) return;
    bool onFoot = walking(camera->target.get());
    // Since onFoot_ starts false, a first frame on a bus changes nothing, and the restore below
    // never runs before a save.
    if (onFoot == onFoot_) return;
    onFoot_ = onFoot;
    if (onFoot) {
        // Saved before the walking values replace them, including changes made to the camera since
        // the last ride began.
        driving_[0] = camera->distance;
        driving_[1] = camera->height;
        driving_[2] = camera->lookHeight;
        camera->distance = distance;
        camera->height = height;
        camera->lookHeight = lookHeight;
    } else {
        camera->distance = driving_[0];
        camera->height = driving_[1];
        camera->lookHeight = driving_[2];
    }
}
