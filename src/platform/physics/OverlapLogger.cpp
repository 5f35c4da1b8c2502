/*
 * Writes each overlap or contact event as one info line with the label, the event and the other
 * object's name and tag.
 */
#include "platform/physics/OverlapLogger.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"

namespace engine {

BUSLINE_COMPONENT(OverlapLogger)

void OverlapLogger::say(const std::string& what, const Collider& other) const {
    Log::info(label + " " + what + " " + other.object().name() + " tag " + other.object().tag());
}

void OverlapLogger::onOverlapBegin(Collider& other) {
    say("overlap begin", other);
}
void OverlapLogger::onOverlapStay(Collider& other) {
    // A lasting overlap gives a stay at each finished step, so these are logged only on request.
    if (logStay) say("overlap stay", other);
}
void OverlapLogger::onOverlapEnd(Collider& other) {
    say("overlap end", other);
}
void OverlapLogger::onContact(Contact& contact) {
    say("contact", *contact.other);
}

}  // namespace engine
