#pragma once
// A folding menu: up_() grows the background and then pops the two buttons
// in one after the other, down_() does the reverse (real time, so it works
// while paused); up_func() and down_func() do the same with new_slider's
// animator instead of tweens.
#include "platform/core/Registry.h"

class kinetta_slider : public engine::Behaviour {
public:
    engine::Ref<engine::Object> up_btn;
    engine::Ref<engine::Object> down_btn;
    engine::Ref<engine::Object> slider;
    engine::Ref<engine::Object> rateus;
    engine::Ref<engine::Object> privacy;
    engine::Ref<engine::Object> new_slider;

    static void describe(engine::TypeBuilder<kinetta_slider>& t) {
        t.field("up_btn", &kinetta_slider::up_btn);
        t.field("down_btn", &kinetta_slider::down_btn);
        t.field("slider", &kinetta_slider::slider);
        t.field("rateus", &kinetta_slider::rateus);
        t.field("privacy", &kinetta_slider::privacy);
        t.field("new_slider", &kinetta_slider::new_slider);
        t.op("up_", &kinetta_slider::up_);
        t.op("down_", &kinetta_slider::down_);
        t.op("up_func", &kinetta_slider::up_func);
        t.op("down_func", &kinetta_slider::down_func);
    }
    void up_();
    void down_();
    void up_func();
    void down_func();

private:
    void showButtons(bool up, bool down);
};
