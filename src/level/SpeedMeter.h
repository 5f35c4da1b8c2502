#pragma once
// The speedometer: reads "BusSpeed" (written by the driven bus at every
// physics step) each frame and shows three times it, never negative, as a
// whole number and as the angle of the needle.
#include "platform/core/Registry.h"
#include "platform/ui/Text.h"

class SpeedMeter : public engine::Behaviour {
  public:
    float BusSpeed = 0;     // the shown speed
    float minSpeed = 0;     // not used
    float maxSpeed = 100;   // shown speed at which the needle reaches half of maxAngle
    float minangle = 75;    // not used
    float maxAngle = -160;  // degrees
    float finalAngle = 0;
    engine::Ref<engine::Text> busSpeedText;
    engine::Ref<engine::Object> needle;

    static void describe(engine::TypeBuilder<SpeedMeter>& t);

    void onUpdate() override;

    // The needle's angle in degrees for a shown speed (not limited: it turns on past maxAngle).
    float needleAngle(float shownSpeed) const { return shownSpeed / maxSpeed * maxAngle * 0.5f; }
};
