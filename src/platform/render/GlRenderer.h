#pragma once
// The OpenGL ES 3.0 backend: draws a RenderFrame into the current GL
// context's default framebuffer. Meshes and textures are uploaded on first
// use (textures again when their version changes) and deleted when they are
// released. Each batch is one instanced draw call; the overlay is drawn in
// runs of quads sharing a texture and clip. Needs a current context for its
// whole life (the window runner makes one).
#include <GLES3/gl3.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/GlProgram.h"
#include "platform/render/GlShaders.h"
#include "platform/render/RenderBackend.h"

namespace engine {

class GlRenderer : public RenderBackend {
  public:
    GlRenderer();
    ~GlRenderer() override;

    // Compiles the programs and makes the buffers; false with a message when the context cannot.
    bool init(std::string& error);
    bool drawsFrames() const override { return true; }
    void draw(RenderFrame& frame) override;
    std::vector<uint8_t> readPixels(int& width, int& height) override;

  private:
    struct GpuMesh {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
    };
    struct GpuTexture {
        GLuint name = 0;
        uint64_t version = 0;
    };
    GpuMesh& meshFor(const Mesh& mesh);
    GLuint textureFor(const Texture* texture);
    // Uploads mip levels 1.. of the bound texture, made from level 0's pixels.
    void uploadMipLevels(int width, int height, std::vector<uint8_t> pixels);
    void releaseDropped();
    void drawPass(const CameraPass& pass, const SceneLighting& lighting, FrameStats& stats);
    void drawSky(const CameraPass& pass, const SceneLighting& lighting, FrameStats& stats);
    void drawBatches(const std::vector<DrawBatch>& batches, FrameStats& stats);
    void drawSprites(const CameraPass& pass, const std::vector<SpriteBatch>& batches, bool additive,
                     const SceneLighting& lighting, FrameStats& stats);
    void drawOverlay(const RenderFrame& frame, FrameStats& stats);
    // The mesh program variant (glsl::MeshVariant bits) in use, built on first
    // use and given the pass's uniforms the first time a pass uses it.
    GlProgram& useMeshVariant(unsigned variant);
    void setMeshLighting(GlProgram& program);
    // Binds the offscreen target a scaled-down scene is drawn into, at `size` pixels.
    void bindSceneTarget(glm::ivec2 size);
    // Draws the scaled-down scene over the whole window, filtered.
    void upscaleScene(int width, int height);

    std::array<std::unique_ptr<GlProgram>, glsl::MeshVariantCount> meshVariants_;
    std::array<uint64_t, glsl::MeshVariantCount> variantPass_{};  // the pass whose uniforms each variant holds
    uint64_t passSerial_ = 0;
    GlProgram* currentMesh_ = nullptr;
    const CameraPass* pass_ = nullptr;
    const SceneLighting* lighting_ = nullptr;
    GlProgram skyProgram_, spriteProgram_, overlayProgram_, overlayPlainProgram_, upscaleProgram_;
    GLuint instanceBuffer_ = 0, spriteVao_ = 0, spriteCorners_ = 0, spriteInstances_ = 0;
    GLuint overlayVao_ = 0, overlayVertices_ = 0, overlayIndices_ = 0, emptyVao_ = 0;
    std::unordered_map<uint64_t, GpuMesh> meshes_;
    std::unordered_map<uint64_t, GpuTexture> textures_;
    std::vector<DrawInstance> staging_;
    struct OverlayVertex {
        glm::vec2 position, uv;
        glm::vec4 color;
    };
    std::vector<OverlayVertex> overlayStaging_;
    std::vector<uint32_t> overlayIndexStaging_;
    float maxAnisotropy_ = 0;
    int lastWidth_ = 0, lastHeight_ = 0;
    GLuint sceneFbo_ = 0, sceneColor_ = 0, sceneDepth_ = 0;  // colour: a texture, depth: a renderbuffer
    glm::ivec2 sceneSize_{0, 0};
    float viewportScale_ = 1;  // cameras' viewports, from window pixels to the target's
    bool ready_ = false;
    bool fogEnabled_ = false;
    glm::vec4 fogRay_{0.f};  // the pass's viewport centre in pixels and the ray's slope per pixel
    glm::vec2 fogRamp_{0.f};  // fog factor = x - y * distance
    std::string lastError_;  // a variant that failed to build, logged once
};

}  // namespace engine
