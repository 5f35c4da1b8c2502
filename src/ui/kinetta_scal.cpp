/*
 * Starts a scale-from-zero tween at each activation and, with on_complete set, names sound_() as
 * the call for its end.
 */
#include "ui/kinetta_scal.h"

#include "platform/tween/Tween.h"

BUSLINE_COMPONENT(kinetta_scal)

void kinetta_scal::onActivate() {
    if (start_sound && sound_to_play) sound_to_play->play();
    engine::Tween::scaleFrom(&object(), {.x = 0, .y = 0, .time = my_time, .ease = easetype, .local = true,
                                         .realTime = true, .completionCall = on_complete ? "sound_" : ""});
}

void kinetta_scal::sound_() {
    if (sound_to_play) sound_to_play->play();
}
