#pragma once
// The splash scene: switches screen sleep off for the run and opens
// "MainMenu" 3 s after the scene starts.
#include "platform/core/Registry.h"

class SplashController : public engine::Behaviour {
public:
    static void describe(engine::TypeBuilder<SplashController>&) {}
    void onStart() override;

private:
    engine::Routine OpenMainMenu();
};
