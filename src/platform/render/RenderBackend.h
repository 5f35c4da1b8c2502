#pragma once
// What draws a RenderFrame: the GL renderer in a window, or the null backend
// of headless runs and tests, which draws nothing.
#include <cstdint>
#include <vector>

#include "platform/render/RenderFrame.h"

namespace engine {

class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    // Whether the renderer should build frames for it at all.
    virtual bool drawsFrames() const = 0;
    // Draws the frame and fills frame.stats.drawCalls.
    virtual void draw(RenderFrame& frame) = 0;
    // The last drawn picture as RGBA rows from the top, with its size; empty when
    // the backend keeps no picture.
    virtual std::vector<uint8_t> readPixels(int& width, int& height) {
        width = height = 0;
        return {};
    }
};

class NullRenderBackend : public RenderBackend {
  public:
    bool drawsFrames() const override { return false; }
    void draw(RenderFrame&) override {}
};

}  // namespace engine
