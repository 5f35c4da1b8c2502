#pragma once
// Slows its own animator to 0.15 of its speed when it starts.
#include "platform/core/Registry.h"

class testanimator : public engine::Behaviour {
public:
    static constexpr float playbackSpeed = 0.15f;
    static void describe(engine::TypeBuilder<testanimator>&) {}
    void onStart() override;
};
