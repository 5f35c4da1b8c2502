#pragma once
// A junction's signal: on a fixed cycle of game time it puts its object (a
// stop volume with carsstop) into the lane for the red phase and lifts it out
// for the green one, so that halted cars leave the volume and drive on. An
// optional lamp shows the phase.
#include "platform/core/Registry.h"
#include "platform/render/MeshRenderer.h"

class TrafficSignal : public engine::Behaviour {
public:
    float redSeconds = 6;
    float greenSeconds = 6;
    float phase = 0;         // seconds into the cycle at the start of the level
    float liftHeight = 30;   // metres the volume rises for green
    engine::Ref<engine::MeshRenderer> lamp;

    static void describe(engine::TypeBuilder<TrafficSignal>& t) {
        t.field("redSeconds", &TrafficSignal::redSeconds);
        t.field("greenSeconds", &TrafficSignal::greenSeconds);
        t.field("phase", &TrafficSignal::phase);
        t.field("liftHeight", &TrafficSignal::liftHeight);
        t.field("lamp", &TrafficSignal::lamp);
    }

    void onStart() override;
    void onUpdate() override;
    // Whether the signal shows red at `seconds` into the level.
    bool redAt(double seconds) const;

private:
    glm::vec3 base_{0.f};
    double started_ = 0;
    int shown_ = -1;  // the phase last applied: 1 red, 0 green
};
