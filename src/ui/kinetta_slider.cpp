/*
 * Starts all the tweens of a fold in one call and lets their delays put them in sequence, so no
 * routine is needed. The up and down buttons swap at once, without waiting for the tweens.
 */
#include "ui/kinetta_slider.h"

#include "platform/anim/Animator.h"
#include "platform/tween/Tween.h"

BUSLINE_COMPONENT(kinetta_slider)

using engine::EaseType;
using engine::Tween;

namespace {
// One step of the fold: real time and local, as every step of this menu.
void scale(const engine::Ref<engine::Object>& object, std::optional<float> x, float y, float delay, EaseType ease) {
    // A missing object drops its own step; the others keep their delays.
    if (!object) return;
    Tween::scaleTo(object.get(), {.x = x, .y = y, .time = 0.3f, .delay = delay, .ease = ease, .local = true,
                                  .realTime = true});
}
}  // namespace

void kinetta_slider::showButtons(bool up, bool down) {
    if (down_btn) down_btn->setActive(down);
    if (up_btn) up_btn->setActive(up);
}

void kinetta_slider::up_() {
    // Each delay is 0.3 s, one tween's length, after the last, so the unfolding takes 0.9 s. The
    // background passes no x and grows in height alone.
    scale(slider, std::nullopt, 1, 0, EaseType::Linear);
    scale(privacy, 1, 1, 0.3f, EaseType::OutBounce);
    scale(rateus, 1, 1, 0.6f, EaseType::OutBounce);
    showButtons(false, true);
}

void kinetta_slider::down_() {
    // The buttons shrink before the background folds away from behind them.
    scale(rateus, 0, 0, 0, EaseType::OutBounce);
    scale(privacy, 0, 0, 0.3f, EaseType::OutBounce);
    scale(slider, std::nullopt, 0, 0.6f, EaseType::Linear);
    showButtons(true, false);
}

void kinetta_slider::up_func() {
    showButtons(false, true);
    if (new_slider)
        if (auto* animator = new_slider->component<engine::Animator>()) animator->setEnabled(true);
}

void kinetta_slider::down_func() {
    showButtons(true, false);
    if (new_slider)
        if (auto* animator = new_slider->component<engine::Animator>()) animator->setBool("reverse", true);
}
