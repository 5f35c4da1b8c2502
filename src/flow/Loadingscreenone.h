#pragma once
// A loading counter that adds `speed` percent every frame, whatever its length.
#include "flow/ProgressCounter.h"

class Loadingscreenone : public ProgressCounter {
public:
    static void describe(engine::TypeBuilder<Loadingscreenone>& t) {
        auto base = t.as<ProgressCounter>();
        ProgressCounter::describe(base);
    }

protected:
    float step() const override { return speed; }
};
