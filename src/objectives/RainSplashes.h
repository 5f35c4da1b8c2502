#pragma once
// Raindrops splashing on the ground around the main camera: `splashes` soft
// spots (made as children of this object when it starts) each grow from
// nothing to `size` metres and fade out over `life` seconds, then start again
// somewhere else within `radius` metres, more of them near the camera. All
// share one material, so they draw as one batch. Game time: paused, they hold.
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Registry.h"

class RainSplashes : public engine::Behaviour {
public:
    int splashes = 48;
    float radius = 14;
    float life = 0.35f;
    float size = 0.7f;
    float groundHeight = 0.03f;
    engine::Color color{0.85f, 0.9f, 1, 0.8f};

    static void describe(engine::TypeBuilder<RainSplashes>& t) {
        t.field("splashes", &RainSplashes::splashes);
        t.field("radius", &RainSplashes::radius);
        t.field("life", &RainSplashes::life);
        t.field("size", &RainSplashes::size);
        t.field("groundHeight", &RainSplashes::groundHeight);
        t.field("color", &RainSplashes::color);
    }
    void onStart() override;
    void onUpdate() override;

    size_t splashCount() const { return splashes_.size(); }
    engine::Object* splash(size_t i) const { return i < splashes_.size() ? splashes_[i].get() : nullptr; }
    float age(size_t i) const { return i < ages_.size() ? ages_[i] : 0; }

private:
    void place(size_t i);

    std::vector<engine::Ref<engine::Object>> splashes_;
    std::vector<float> ages_;
};
