#pragma once
// Counts, per other object, the colliders of that object that overlap a
// behaviour's volumes, so that an object with several colliders (a car's
// body and its sensor) enters once, when its first collider begins to
// overlap, and leaves once, when its last one ends.
#include <map>

#include "platform/core/Ref.h"

namespace engine {
class Collider;
class Object;
}  // namespace engine

class ObjectOverlaps {
public:
    // True when this begin is the object's entry.
    bool begin(engine::Collider& other);
    // True when this end is the object's exit.
    bool end(engine::Collider& other);

private:
    std::map<const engine::Object*, int> count_;
};
