#pragma once
// The follow camera: moves its own object behind and above a target after
// every frame's updates, looking at it. With followVelocity on it trails the
// direction the target's rigid body travels (its heading while it moves
// slower than minFollowSpeed); off, it stays behind the target's heading.
// When reversing it stays behind the heading. Smoothing eases it towards that
// place; a collider between the target and that place (a lamp post, a wall)
// pulls it in to `clearance` in front of it. A null target leaves it where it is.
// The field of view belongs to the renderer's camera, not to this.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

namespace engine {

class FollowCamera : public Behaviour {
  public:
    Ref<Object> target;
    float distance = 10.f;    // m behind the target
    float height = 4.f;       // m above it
    float lookHeight = 1.5f;  // m above the target's origin that the camera looks at
    bool followVelocity = true;
    float smoothing = 4.f;       // 1/s: how fast it closes on its place; 0 or less: no lag
    float minFollowSpeed = 1.f;  // m/s
    float clearance = 0.3f;      // m kept from a collider in the way; 0 or less: no pulling in

    static void describe(TypeBuilder<FollowCamera>& t) {
        t.field("target", &FollowCamera::target);
        t.field("distance", &FollowCamera::distance);
        t.field("height", &FollowCamera::height);
        t.field("lookHeight", &FollowCamera::lookHeight);
        t.field("followVelocity", &FollowCamera::followVelocity);
        t.field("smoothing", &FollowCamera::smoothing);
        t.field("minFollowSpeed", &FollowCamera::minFollowSpeed);
        t.field("clearance", &FollowCamera::clearance);
    }

    void onAfterUpdate() override;
    // Sets the target (null: stay put).
    void setTarget(Object* newTarget) { target = newTarget; }
    // Puts the camera at its place behind the target now, without easing.
    void snap();
    // The horizontal unit direction the camera looks along from behind the target.
    glm::vec3 followDirection();

  private:
    void place(float blend);
    // `position`, or nearer the pivot when a collider stands between them.
    glm::vec3 clearOfObstacles(const glm::vec3& pivot, const glm::vec3& position);

    bool placed_ = false;
    glm::vec3 lastDirection_{0.f, 0.f, 1.f};
};

}  // namespace engine
