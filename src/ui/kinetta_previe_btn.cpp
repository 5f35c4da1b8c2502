/*
 * Runs each preview change as a named routine: the controls switch over first, then one shared
 * wave scales the listed buttons in turn. Separately, a per-frame rule derives select_btn from
 * buy_btn.
 */
#include "ui/kinetta_previe_btn.h"

#include "platform/anim/Animator.h"
#include "platform/tween/Tween.h"

BUSLINE_COMPONENT(kinetta_previe_btn)

void kinetta_previe_btn::onUpdate() {
    if (select_btn && buy_btn) select_btn->setActive(!buy_btn->activeSelf());
}

void kinetta_previe_btn::preview() { startRoutine("for_p"); }

void kinetta_previe_btn::no_preview() { startRoutine("for_Np"); }

void kinetta_previe_btn::showControls(bool previewing) {
    setActive(no_preview_btn, previewing);
    setActive(select_btn, !previewing);
    setActive(touch_, previewing);
    setActive(preview_btn, !previewing);
}

// Not a coroutine itself: the controls switch during the call, and the wave it returns does the
// waiting.
engine::Routine kinetta_previe_btn::for_p() {
    showControls(true);
    return wave(0, false);
}

engine::Routine kinetta_previe_btn::for_Np() {
    showControls(false);
    return wave(1, true);
}

// Tweens last 0.3 s but start 0.1 s apart, so neighbours overlap. An empty entry starts no tween
// yet still takes its 0.1 s and its click.
engine::Routine kinetta_previe_btn::wave(float scale, bool animatorsOn) {
    // a copy: the scene may change the list while the wave runs
    std::vector<engine::Ref<engine::Object>> list = buttons;
    for (auto& button : list) {
        if (button) {
            engine::Tween::scaleTo(button.get(), {.x = scale, .y = scale, .time = 0.3f,
                                                  .ease = scale == 0 ? engine::EaseType::InBack
                                                                     : engine::EaseType::OutBack});
            if (auto* animator = button->component<engine::Animator>()) animator->setEnabled(animatorsOn);
        }
        co_await engine::waitSeconds(0.1);
        if (ui_sound) ui_sound->play();
    }
}
