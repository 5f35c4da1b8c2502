/*
 * Turns a struck barrier into a loose body on contact, filtering by tag and then changing the tag
 * so that later contacts with it are ignored.
 */
#include "objectives/BreakBarriersScript.h"

#include "objectives/StuntCourse.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/RigidBody.h"

BUSLINE_COMPONENT(BreakBarriersScript)

void BreakBarriersScript::onContact(engine::Contact& contact) {
    if (!contact.other) return;
    engine::Object& hit = contact.other->object();
    if (hit.tag() != "barrier") return;
    engine::RigidBody* body = StuntCourse::bodyOf(hit);
    // Must come before addForce, since a kinematic body does not respond to forces.
    if (body) body->setKinematic(false);
    // Replaces the whole local rotation, so the barrier's own y and z angles become 0.
    hit.transform().setLocalEulerAngles({330, 0, 0});
    if (body) body->addForce(transform().forward() * 0.0001f, engine::ForceMode::Force);
    hit.setTag("Untagged");
    engine::Log::info("breeeeaaaaaak");
}
