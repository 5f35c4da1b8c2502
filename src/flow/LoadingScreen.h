#pragma once
// A loading counter that adds `speed` percent per second of frame time.
#include "flow/ProgressCounter.h"

class LoadingScreen : public ProgressCounter {
public:
    static void describe(engine::TypeBuilder<LoadingScreen>& t) {
        auto base = t.as<ProgressCounter>();
        ProgressCounter::describe(base);
    }

protected:
    float step() const override;
};
