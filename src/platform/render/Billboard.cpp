/*
 * Keeps a billboard in the render world's list while it is active and finds its texture on first
 * use. Deactivation and destruction both take it out again through its slot.
 */
#include "platform/render/Billboard.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/render/TextureLibrary.h"

namespace engine {

BUSLINE_COMPONENT(Billboard)

Billboard::~Billboard() {
    RenderWorld::current().billboards.remove(slot_);
}

void Billboard::onActivate() {
    RenderWorld& w = RenderWorld::current();
    w.billboards.add(this, slot_, w.nextActivation());
}

void Billboard::onDeactivate() {
    RenderWorld::current().billboards.remove(slot_);
}

const std::shared_ptr<Texture>& Billboard::resolvedTexture() {
    if (!loaded_) {
        // Set before loading, so a failed load is logged once and not tried again.
        loaded_ = true;
        std::string error;
        if (!texture.empty()) resolved_ = TextureLibrary::get(texture, error);
        if (!error.empty()) Log::error(object().path() + ": Billboard: " + error);
        if (!resolved_) resolved_ = TextureLibrary::white();
    }
    return resolved_;
}

void Billboard::setTexture(std::shared_ptr<Texture> t) {
    resolved_ = t ? std::move(t) : TextureLibrary::white();
    // Keeps resolvedTexture from later replacing T with the one named by `texture`.
    loaded_ = true;
}

}  // namespace engine
