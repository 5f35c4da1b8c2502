/*
 * Runs the end of a frame: the builder fills the one reused frame, overlay passes add their quads,
 * and the backend draws the result. A backend that draws no frames skips all of that.
 */
#include "platform/render/RenderSystem.h"

#include "platform/render/GpuReleaseQueue.h"
#include "platform/core/Screen.h"

namespace engine {
namespace {
RenderSystem* g_current = nullptr;
}

RenderSystem::RenderSystem() : backend_(std::make_unique<NullRenderBackend>()) {
    g_current = this;
}

RenderSystem::~RenderSystem() {
    // A renderer made later may have taken over the pointer, which must then stay.
    if (g_current == this) g_current = nullptr;
}

RenderSystem* RenderSystem::current() {
    return g_current;
}

void RenderSystem::setBackend(std::unique_ptr<RenderBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
}

int RenderSystem::addOverlayPass(std::function<void(Overlay&)> pass) {
    int id = nextPassId_++;
    overlayPasses_.emplace(id, std::move(pass));
    return id;
}

void RenderSystem::removeOverlayPass(int id) {
    overlayPasses_.erase(id);
}

const RenderFrame& RenderSystem::buildFrame() {
    builder_.build(frame_, Screen::width(), Screen::height());
    frame_.overlay = &overlay_;
    return frame_;
}

void RenderSystem::render() {
    if (backend_->drawsFrames()) {
        buildFrame();
        // Ids only grow and the map is sorted by id, so passes run in registration order.
        for (auto& [id, pass] : overlayPasses_) pass(overlay_);
        backend_->draw(frame_);
    } else {
        // Nothing holds GPU copies; forget released ids.
        GpuReleaseQueue::take();
    }
    // Cleared on both paths, or quads would pile up in headless runs.
    overlay_.clear();
}

}  // namespace engine
