#pragma once
// The autopilot as a demo in the running game: a behaviour kept across
// scenes that plays every level it finds, through the UI's scripted pointer
// (the mouse no longer reaches the UI while it plays).
#include "autopilot/Autopilot.h"
#include "platform/core/Registry.h"

class AutopilotDriver : public engine::Behaviour {
public:
    // Creates the driver object (once) and hands the UI's pointer to it.
    static void start();

    void onUpdate() override;

private:
    Autopilot pilot_;
    long long frame_ = 0;
};
