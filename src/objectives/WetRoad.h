#pragma once
// A wet road while its object is shown (the rain look). The renderers drawn
// with one of `textures` darken to `darken` of their colour (given back when
// hidden), and the `reflections` lit lamps nearest the camera (the point
// lights of the objects tagged `lampTag`) each leave a long soft streak on
// the road beneath them, pointing at the camera, as light on wet asphalt does.
// The streaks are made as children of this object when it starts and share
// one material, so they draw as one batch.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Color.h"
#include "platform/core/Registry.h"

class WetRoad : public engine::Behaviour {
public:
    std::vector<std::string> textures{"builtin:road"};
    float darken = 0.62f;
    std::string lampTag = "Lamp";
    int reflections = 16;
    float width = 1.6f;    // metres across a streak
    float length = 12;     // metres from under the lamp toward the camera
    float opacity = 0.75f;
    float roadHeight = 0.03f;  // the streaks' height: just above the town's road surface (y 0)

    static void describe(engine::TypeBuilder<WetRoad>& t) {
        t.field("textures", &WetRoad::textures);
        t.field("darken", &WetRoad::darken);
        t.field("lampTag", &WetRoad::lampTag);
        t.field("reflections", &WetRoad::reflections);
        t.field("width", &WetRoad::width);
        t.field("length", &WetRoad::length);
        t.field("opacity", &WetRoad::opacity);
        t.field("roadHeight", &WetRoad::roadHeight);
    }
    void onStart() override;
    void onActivate() override;
    void onDeactivate() override;
    void onUpdate() override;

    size_t darkened() const { return wet_.size(); }
    size_t streakCount() const { return streaks_.size(); }
    engine::Object* streak(size_t i) const { return i < streaks_.size() ? streaks_[i].get() : nullptr; }

private:
    void soak();
    void dry();
    void findLamps();

    struct Wet {
        engine::Ref<engine::Object> object;
        engine::Color dry;
    };
    std::vector<Wet> wet_;
    std::vector<engine::Ref<engine::Object>> streaks_;
    std::vector<engine::Ref<engine::Object>> lamps_;
    bool soaked_ = false;
    float lampsAge_ = 0;
};
