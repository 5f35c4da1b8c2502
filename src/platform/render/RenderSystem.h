#pragma once
// The renderer as an engine system: after the frame's updates it builds a
// RenderFrame from the active cameras, mesh renderers, lights, flares,
// billboards and shadows (FrameBuilder), adds the 2D overlay, and hands it
// to its backend. Headless runs keep the null backend: the same game logic
// runs and nothing is drawn. The window runner puts in the GL backend.
// docs/rendering.md describes the components and the overlay.
#include <functional>
#include <map>
#include <memory>

#include "platform/core/System.h"
#include "platform/render/FrameBuilder.h"
#include "platform/render/Overlay.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderFrame.h"

namespace engine {

class RenderSystem : public System {
  public:
    // A renderer with the null backend.
    RenderSystem();
    ~RenderSystem() override;

    // The renderer of the running engine, or null.
    static RenderSystem* current();

    // Replaces the backend; null puts the null backend back.
    void setBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend& backend() { return *backend_; }

    // The 2D layer of the frame being made; emptied after each frame.
    Overlay& overlay() { return overlay_; }
    // Registers a function that adds quads to the overlay each drawn frame,
    // after the 3D cameras, in registration order. Returns an id for removeOverlayPass.
    int addOverlayPass(std::function<void(Overlay&)> pass);
    void removeOverlayPass(int id);

    // Builds the frame as it would be drawn now, for a screen of Screen's size.
    const RenderFrame& buildFrame();
    // Figures of the last frame drawn (or built).
    const FrameStats& lastStats() const { return frame_.stats; }

    void render() override;

  private:
    std::unique_ptr<RenderBackend> backend_;
    FrameBuilder builder_;
    RenderFrame frame_;
    Overlay overlay_;
    std::map<int, std::function<void(Overlay&)>> overlayPasses_;
    int nextPassId_ = 1;
};

}  // namespace engine
