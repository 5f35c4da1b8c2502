/*
 * Counts and logs each icon hand-off without loading an icon.
 */
#include "ads/IconCacheStandIn.h"

#include "platform/core/Log.h"

BUSLINE_COMPONENT(IconCacheStandIn)

void IconCacheStandIn::loadAddsicon() {
    ++handOffs;
    engine::Log::info("LoadAdIcon: icon hand-off received; no icon cache yet");
}
