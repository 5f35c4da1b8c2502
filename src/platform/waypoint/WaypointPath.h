#pragma once
// A path for path followers: any object whose children, in order, are its
// waypoints (active or not; each child's world position is read when it is
// needed, so a path may move). The component is optional and only says
// whether the path is closed (docs/paths.md).
#include <cstddef>
#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace engine {

class WaypointPath : public Behaviour {
  public:
    // The last waypoint leads back to the first: a follower that runs the
    // path once ends on the first waypoint instead of the last.
    bool closed = false;

    static void describe(TypeBuilder<WaypointPath>& t) { t.field("closed", &WaypointPath::closed); }

    // Waypoints of the path object (its children).
    static size_t waypointCount(const Object& path);
    // World position of waypoint `index`; the path's own position when out of range.
    static glm::vec3 waypoint(const Object& path, size_t index);
    // Whether the path object carries a WaypointPath marked closed.
    static bool isClosed(const Object& path);
};

}  // namespace engine
