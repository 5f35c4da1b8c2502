#pragma once
// A button that keeps pulsing: from when it starts it scales to 1.2 and back
// for ever (0.5 s each way, in-back, game time).
#include "platform/core/Registry.h"

class anim_by_kinetta : public engine::Behaviour {
public:
    static void describe(engine::TypeBuilder<anim_by_kinetta>&) {}
    void onStart() override;
};
