/*
 * Scrolls a texture by an offset computed afresh from total game time, so no error builds up: at
 * -0.5, 3 s gives -1.5.
 */
#include "objectives/Arrow.h"

#include "platform/core/Time.h"

BUSLINE_COMPONENT(Arrow)

void Arrow::onStart() {
    engine::Object& target = quad ? *quad : object();
    quadRenderer = target.component<engine::MeshRenderer>();
}

void Arrow::onUpdate() {
    if (!quadRenderer) return;
    float u = static_cast<float>(engine::Time::gameTime() * scrollSpeed);
    quadRenderer->material().setMainTextureOffset({u, 0.f});
}
