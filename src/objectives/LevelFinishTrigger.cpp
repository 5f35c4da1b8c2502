/*
 * Searches upwards from the entering collider for the tagged object and reports the win at most
 * once per activation.
 */
#include "objectives/LevelFinishTrigger.h"

#include "level/GameplayScript.h"
#include "platform/physics/Collider.h"

BUSLINE_COMPONENT(LevelFinishTrigger)

void LevelFinishTrigger::onOverlapBegin(engine::Collider& other) {
    // The second test covers a level already completed by other means.
    if (reached_ || GameplayScript::isGameComplete) return;
    engine::Object* hit = &other.object();
    // A collider may sit on a child of the bus.
    while (hit && hit->tag() != playerTag) hit = hit->parent();
    if (!hit) return;
    reached_ = true;
    if (GameplayScript* level = GameplayScript::instance.get()) level->ShowGameComplete();
}
