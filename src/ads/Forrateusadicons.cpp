/*
 * Swaps two groups of objects as its own object is activated and deactivated, passing over empty
 * references.
 */
#include "ads/Forrateusadicons.h"

#include "platform/core/Object.h"

BUSLINE_COMPONENT(Forrateusadicons)

namespace {
void setAll(const std::vector<engine::Ref<engine::Object>>& objects, bool active) {
    for (const auto& object : objects)
        if (object) object->setActive(active);
}
}  // namespace

void Forrateusadicons::onActivate() {
    setAll(dsray, false);
    setAll(adiconsown, true);
}

void Forrateusadicons::onDeactivate() {
    setAll(adiconsown, false);
    // Without a parentpanel, or with it switched off, the dsray objects stay hidden.
    if (parentpanel && parentpanel->activeSelf()) setAll(dsray, true);
}
