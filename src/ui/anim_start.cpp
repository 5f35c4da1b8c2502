/*
 * The two halves are independent: a missing object or animator skips just its own half.
 */
#include "ui/anim_start.h"

BUSLINE_COMPONENT(anim_start)

void anim_start::anim_start_() {
    if (object_anim)
        if (auto* animator = object_anim->component<engine::Animator>()) animator->setEnabled(true);
    anim_ = object().component<engine::Animator>();
    if (anim_) anim_->play(anim_name);
}
