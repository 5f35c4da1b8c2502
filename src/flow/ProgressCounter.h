#pragma once
// A loading panel's self-running counter: it does not follow any real load.
// Each activation sets `check` and empties the bar (the count itself is not
// reset); each frame while `check` is set it counts up to 100, shows the
// integer part followed by "%", hides `TextLoading` once at 100, and fills
// the bar to currentAmount / 99. LoadingScreen and Loadingscreenone differ
// only in how much a frame adds.
#include "platform/core/Registry.h"

class ProgressCounter : public engine::Behaviour {
public:
    bool check = false;
    engine::Ref<engine::Object> LoadingBar;
    engine::Ref<engine::Object> TextLoading;
    float currentAmount = 0;  // percent
    engine::Ref<engine::Object> TextIndicator;
    float speed = 0;

    static void describe(engine::TypeBuilder<ProgressCounter>& t) {
        t.field("check", &ProgressCounter::check);
        t.field("LoadingBar", &ProgressCounter::LoadingBar);
        t.field("TextLoading", &ProgressCounter::TextLoading);
        t.field("currentAmount", &ProgressCounter::currentAmount);
        t.field("TextIndicator", &ProgressCounter::TextIndicator);
        t.field("speed", &ProgressCounter::speed);
    }

    void onActivate() override;
    void onUpdate() override;

protected:
    // What one frame adds to currentAmount.
    virtual float step() const = 0;

private:
    void setBar(float fill);
};
