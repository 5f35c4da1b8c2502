#pragma once
// Falling rain around the main camera: `drops` thin streaks (made as children
// of this object when it starts) fall at `fallSpeed` and come back at the
// top of a box `radius` metres around the camera, `height` high. All drops
// share one material, so they draw as one batch. Runs in game time: paused,
// the rain hangs in the air.
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Registry.h"

class RainCurtain : public engine::Behaviour {
public:
    int drops = 400;
    float radius = 18;
    float height = 14;
    float fallSpeed = 16;   // m/s
    float dropLength = 0.7f;
    engine::Color color{0.72f, 0.78f, 0.86f, 1};

    static void describe(engine::TypeBuilder<RainCurtain>& t) {
        t.field("drops", &RainCurtain::drops);
        t.field("radius", &RainCurtain::radius);
        t.field("height", &RainCurtain::height);
        t.field("fallSpeed", &RainCurtain::fallSpeed);
        t.field("dropLength", &RainCurtain::dropLength);
        t.field("color", &RainCurtain::color);
    }
    void onStart() override;
    void onUpdate() override;

    size_t dropCount() const { return drops_.size(); }
    engine::Object* drop(size_t i) const { return i < drops_.size() ? drops_[i].get() : nullptr; }

private:
    std::vector<engine::Ref<engine::Object>> drops_;
    std::vector<glm::vec3> places_;  // world x and z; y above the floor of the box
    bool anchored_ = false;
};
