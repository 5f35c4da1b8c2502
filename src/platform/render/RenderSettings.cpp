/*
 * Keeps active components in the world's settings list in activation order; the front one supplies
 * the scene's look.
 */
#include "platform/render/RenderSettings.h"

namespace engine {

BUSLINE_COMPONENT(RenderSettings)

RenderSettings::~RenderSettings() {
    // Does nothing after a deactivation, which already set the slot's index to -1.
    RenderWorld::current().settings.remove(slot_);
}

void RenderSettings::onActivate() {
    RenderWorld& w = RenderWorld::current();
    w.settings.add(this, slot_, w.nextActivation());
}

void RenderSettings::onDeactivate() {
    RenderWorld::current().settings.remove(slot_);
}

const RenderSettings& RenderSettings::active() {
    const auto& items = RenderWorld::current().settings.items();
    if (!items.empty()) return *items.front();
    static const RenderSettings defaults;
    return defaults;
}

}  // namespace engine
