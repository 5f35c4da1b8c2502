/*
 * Looks its animator up once at start; without one, stop_anim() does nothing.
 */
#include "ui/free_anim_active.h"

BUSLINE_COMPONENT(free_anim_active)

void free_anim_active::onStart() { my_anim = object().component<engine::Animator>(); }

void free_anim_active::stop_anim() {
    if (my_anim) my_anim->play(afterState);
}
