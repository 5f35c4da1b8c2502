/*
 * Keeps a light in the current RenderWorld's list from activation until deactivation or
 * destruction; sun() scans that list, so a deactivated light is not found.
 */
#include "platform/render/Light.h"

namespace engine {

BUSLINE_COMPONENT(Light)

Light::~Light() {
    RenderWorld::current().lights.remove(slot_);
}

void Light::onActivate() {
    RenderWorld& w = RenderWorld::current();
    w.lights.add(this, slot_, w.nextActivation());
}

void Light::onDeactivate() {
    RenderWorld::current().lights.remove(slot_);
}

Light* Light::sun() {
    for (Light* l : RenderWorld::current().lights.items())
        if (l->type == LightType::Directional) return l;
    return nullptr;
}

}  // namespace engine
