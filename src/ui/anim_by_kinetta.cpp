/*
 * Starts one looping tween on its own object and needs no per-frame code after that.
 */
#include "ui/anim_by_kinetta.h"

#include "platform/tween/Tween.h"

BUSLINE_COMPONENT(anim_by_kinetta)

void anim_by_kinetta::onStart() {
    engine::Tween::scaleTo(&object(), {.x = 1.2f, .y = 1.2f, .time = 0.5f, .ease = engine::EaseType::InBack,
                                       .loop = engine::TweenLoop::PingPong});
}
