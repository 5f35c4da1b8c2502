/*
 * Writes one fixed log line per contact and ignores its details.
 */
#include "objectives/CollisionDetection.h"

#include "platform/core/Log.h"

BUSLINE_COMPONENT(CollisionDetection)

void CollisionDetection::onContact(engine::Contact&) { engine::Log::info("Colliding"); }
