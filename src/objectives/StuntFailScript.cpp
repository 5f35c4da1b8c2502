/*
 * Turns the first touch of a fail volume into a slowed failure scene, then ends it through a
 * delayed call. The overlap handler sets isgamefail, which blocks further overlaps, and
 * Gameovershow looks the controller up again instead of keeping a pointer across the delay.
 */
#include "objectives/StuntFailScript.h"

#include "level/GameplayScript.h"
#include "objectives/StuntCourse.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"

BUSLINE_COMPONENT(StuntFailScript)

void StuntFailScript::describe(engine::TypeBuilder<StuntFailScript>& t) {
    t.field("isgamefail", &StuntFailScript::isgamefail);
    t.field("failedimage", &StuntFailScript::failedimage);
    t.op("Gameovershow", &StuntFailScript::Gameovershow);
}

void StuntFailScript::onOverlapBegin(engine::Collider& other) {
    if (isgamefail || other.object().tag() != "stuntfail") return;
    engine::Log::info("coming here");
    GameplayScript* level = StuntCourse::levelController();
    if (level) level->check = false;
    if (failedimage) failedimage->setEnabled(true);
    StuntCourse::holdCamera();
    engine::Time::setTimeScale(0.5f);
    // The name matches the operation registered in describe. At half time scale, this 1 s of game
    // time lasts about 2 s of real time.
    callLater("Gameovershow", 1);
    isgamefail = true;
    if (level) level->HideGameButtons();
}

void StuntFailScript::Gameovershow() {
    if (GameplayScript* level = StuntCourse::levelController()) level->ShowAdGamefail();
    if (failedimage) failedimage->setEnabled(false);
}
