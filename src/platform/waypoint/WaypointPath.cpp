/*
 * Reads the children of an object as world-space waypoints, through static functions that work
 * whether or not the object carries the component.
 */
#include "platform/waypoint/WaypointPath.h"

#include "platform/core/Object.h"

namespace engine {

BUSLINE_COMPONENT(WaypointPath)

size_t WaypointPath::waypointCount(const Object& path) {
    return path.childCount();
}

glm::vec3 WaypointPath::waypoint(const Object& path, size_t index) {
    const Object* point = path.child(index);
    return point ? point->transform().position() : path.transform().position();
}

// A path object without the component counts as open.
bool WaypointPath::isClosed(const Object& path) {
    const auto* settings = path.component<WaypointPath>();
    return settings && settings->closed;
}

}  // namespace engine
