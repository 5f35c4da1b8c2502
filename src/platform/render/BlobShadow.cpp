/*
 * Lists the shadow for drawing while it is active and works out its darkness from its height.
 */
#include "platform/render/BlobShadow.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace engine {

BUSLINE_COMPONENT(BlobShadow)

BlobShadow::~BlobShadow() {
    RenderWorld::current().shadows.remove(slot_);
}

void BlobShadow::onActivate() {
    RenderWorld& w = RenderWorld::current();
    w.shadows.add(this, slot_, w.nextActivation());
}

void BlobShadow::onDeactivate() {
    RenderWorld::current().shadows.remove(slot_);
}

float BlobShadow::currentOpacity() const {
    float height = transform().position().y - groundHeight;
    if (fadeHeight <= 0) return height < 0 ? 0 : opacity;
    // With opacity 0.55 and fadeHeight 4, a height of 1 gives 0.55 * 0.75 = 0.4125; from 4 up it
    // is 0.
    return opacity * std::clamp(1 - height / fadeHeight, 0.f, 1.f);
}

}  // namespace engine
