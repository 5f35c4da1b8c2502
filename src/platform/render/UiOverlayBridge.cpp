/*
 * Hands the UI's batches to the renderer's overlay as textured quads. An overlay pass, registered
 * at the first frame start that finds a renderer, calls back into draw, which walks the current UI
 * system's draw list in order, looks up each batch's texture by id, sets the clip and appends the
 * quads. The pass holds a raw pointer to the bridge, so the destructor must take it off the
 * renderer.
 */
#include "platform/render/UiOverlayBridge.h"

#include "platform/render/Overlay.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiSystem.h"

namespace engine {

UiOverlayBridge::~UiOverlayBridge() {
    if (pass_ >= 0)
        if (RenderSystem* renderer = RenderSystem::current()) renderer->removeOverlayPass(pass_);
}

void UiOverlayBridge::frameStart() {
    // A negative pass_ means not registered yet, so a renderer created after the bridge is still
    // picked up on a later frame.
    if (pass_ >= 0) return;
    if (RenderSystem* renderer = RenderSystem::current())
        pass_ = renderer->addOverlayPass([this](Overlay& overlay) { draw(overlay); });
}

std::shared_ptr<Texture> UiOverlayBridge::texture(const UiTexture& source) {
    Cached& cached = textures_[source.id()];
    // Uploads happen only for a new id or a changed version. At an unchanged size the existing
    // texture object is refilled instead of replaced.
    if (!cached.texture || cached.version != source.version()) {
        const auto& pixels = source.pixels();
        if (cached.texture && cached.texture->width() == source.width() && cached.texture->height() == source.height())
            cached.texture->setPixels(source.width(), source.height(), pixels.data(), pixels.size());
        else
            cached.texture = Texture::fromPixels(source.width(), source.height(), pixels.data(), pixels.size());
        cached.version = source.version();
    }
    return cached.texture;
}

namespace {
bool samePlace(const UiVertex& a, const UiVertex& b) { return a.position == b.position && a.uv == b.uv; }
}  // namespace

void UiOverlayBridge::append(const UiBatch& batch, const std::shared_ptr<Texture>& texture, Overlay& overlay) {
    // The UI's v runs from the texture's top; the renderer's from its bottom.
    auto uv = [](const UiVertex& v) { return glm::vec2(v.uv.x, 1.f - v.uv.y); };
    const std::vector<UiVertex>& v = batch.vertices;
    // Written as i + 2 < size because size - 2 would wrap around for an empty batch.
    for (size_t i = 0; i + 2 < v.size();) {
        const UiVertex &a = v[i], &b = v[i + 1], &c = v[i + 2];
        // A triangle takes its first corner's colour; the overlay, one colour a quad.
        Color color{a.color.r, a.color.g, a.color.b, a.color.a};
        // For a b c a c d the fourth vertex repeats a and the fifth c. The fourth's colour must
        // match too, as the quad carries only one.
        bool quad = i + 5 < v.size() && samePlace(v[i + 3], a) && v[i + 3].color == a.color && samePlace(v[i + 4], c);
        // Blended with its own alpha, a clear one changes no pixel.
        if (a.color.a > 0.f) {
            const UiVertex& d = quad ? v[i + 5] : c;
            overlay.addQuad({a.position, b.position, c.position, d.position}, {uv(a), uv(b), uv(c), uv(d)}, color,
                            texture);
        }
        i += quad ? 6 : 3;
    }
}

void UiOverlayBridge::draw(Overlay& overlay) {
    UiSystem* ui = UiSystem::current();
    if (!ui) return;
    for (const UiBatch& batch : ui->drawList().batches()) {
        std::shared_ptr<Texture> tex = batch.texture ? texture(*batch.texture) : nullptr;
        if (batch.clip)
            overlay.setClip(glm::ivec4(glm::floor(batch.clip->min), glm::ceil(batch.clip->max - batch.clip->min)));
        else
            overlay.setClip(std::nullopt);
        append(batch, tex, overlay);
    }
    // The clip would otherwise carry over to whatever the overlay draws next.
    overlay.setClip(std::nullopt);
}

}  // namespace engine
