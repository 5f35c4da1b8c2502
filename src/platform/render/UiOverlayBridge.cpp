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
    if (pass_ >= 0) return;
    if (RenderSystem* renderer = RenderSystem::current())
        pass_ = renderer->addOverlayPass([this](Overlay& overlay) { draw(overlay); });
}

std::shared_ptr<Texture> UiOverlayBridge::texture(const UiTexture& source) {
    Cached& cached = textures_[source.id()];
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

void UiOverlayBridge::draw(Overlay& overlay) {
    UiSystem* ui = UiSystem::current();
    if (!ui) return;
    for (const UiBatch& batch : ui->drawList().batches()) {
        std::shared_ptr<Texture> tex = batch.texture ? texture(*batch.texture) : nullptr;
        if (batch.clip)
            overlay.setClip(glm::ivec4(glm::floor(batch.clip->min), glm::ceil(batch.clip->max - batch.clip->min)));
        else
            overlay.setClip(std::nullopt);
        // The UI's v runs from the texture's top; the renderer's from its bottom.
        auto uv = [](const UiVertex& v) { return glm::vec2(v.uv.x, 1.f - v.uv.y); };
        for (size_t i = 0; i + 2 < batch.vertices.size(); i += 3) {
            const UiVertex& a = batch.vertices[i];
            const UiVertex& b = batch.vertices[i + 1];
            const UiVertex& c = batch.vertices[i + 2];
            Color color{a.color.r, a.color.g, a.color.b, a.color.a};
            // A triangle as a quad whose last two corners meet.
            overlay.addQuad({a.position, b.position, c.position, c.position}, {uv(a), uv(b), uv(c), uv(c)}, color,
                            tex);
        }
    }
    overlay.setClip(std::nullopt);
}

}  // namespace engine
