/*
 * Keeps a flare in the current RenderWorld's list from activation until deactivation or
 * destruction, with slot_ marking its entry.
 */
#include "platform/render/LensFlare.h"

namespace engine {

BUSLINE_COMPONENT(LensFlare)

LensFlare::~LensFlare() {
    RenderWorld::current().flares.remove(slot_);
}

void LensFlare::onActivate() {
    RenderWorld& w = RenderWorld::current();
    w.flares.add(this, slot_, w.nextActivation());
}

void LensFlare::onDeactivate() {
    RenderWorld::current().flares.remove(slot_);
}

}  // namespace engine
