#pragma once
// A simple chase camera for tests and demos: follows `target` from behind
// and above (along the target's heading flattened onto the ground) with
// smoothing, looking at a point `lookHeight` above it. The vehicle's own
// follow camera replaces it in the game.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

namespace engine {

class ChaseCamera : public Behaviour {
  public:
    Ref<Object> target;
    float distance = 12;  // metres behind
    float height = 4.5f;  // metres above
    float lookHeight = 1.8f;
    float followRate = 4;  // how fast it catches up, per second (0: rigid)

    static void describe(TypeBuilder<ChaseCamera>& t) {
        t.field("target", &ChaseCamera::target);
        t.field("distance", &ChaseCamera::distance);
        t.field("height", &ChaseCamera::height);
        t.field("lookHeight", &ChaseCamera::lookHeight);
        t.field("followRate", &ChaseCamera::followRate);
    }
    void onStart() override;
    void onAfterUpdate() override;

    // Puts the camera at its place behind the target at once.
    void snap();

  private:
    void place(float blend);
};

}  // namespace engine
