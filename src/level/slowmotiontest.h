#pragma once
// A test behaviour that plays its scene at half speed: every frame in which
// the time scale is exactly 1 it becomes 0.5; other values (0 while paused,
// the slow-motion moments) are left alone.
#include "platform/core/Registry.h"

class slowmotiontest : public engine::Behaviour {
  public:
    void onStart() override;
    void onUpdate() override;
};
