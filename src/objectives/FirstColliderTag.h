#pragma once
// The tag test the on-foot and hotel volumes share: the first collider found
// on the entering collider's object (itself, else its descendants) carries
// the tag.
#include <string>

#include "platform/physics/Collider.h"

inline bool firstColliderTagged(engine::Collider& entering, const std::string& tag) {
    engine::Collider* first = entering.object().componentInChildren<engine::Collider>();
    return first && first->object().tag() == tag;
}
