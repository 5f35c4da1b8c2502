/*
 * Keeps one counter per object; its steps from 0 to 1 and back mark entry and exit.
 */
#include "objectives/ObjectOverlaps.h"

#include "platform/core/Object.h"
#include "platform/physics/Collider.h"

bool ObjectOverlaps::begin(engine::Collider& other) { return ++count_[&other.object()] == 1; }

bool ObjectOverlaps::end(engine::Collider& other) {
    auto it = count_.find(&other.object());
    // An end without a counted begin is ignored.
    if (it == count_.end()) return false;
    if (--it->second > 0) return false;
    count_.erase(it);
    return true;
}
