#pragma once
// One frame as the renderer hands it to a backend: for each camera, in
// drawing order, its matrices, screen rectangle and clear, and what it sees
// already culled and batched (instanced mesh draws, blob shadows, blended
// meshes back to front, billboards, glows); the scene's light, fog and sky;
// then the 2D overlay. Pointers in it are valid until the frame is drawn.
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "platform/render/Camera.h"

namespace engine {

class Mesh;
class Material;
class Texture;
class Overlay;

struct DrawInstance {
    glm::mat4 model{1.f};
    glm::vec4 color{1.f};
    // Up to four of the pass's point lights that reach this object, by index
    // into CameraPass::pointLights, nearest to the camera first; -1 ends the list.
    glm::vec4 lights{-1.f};
};

// Where a batch's fog is worked out: nowhere (all of it nearer than the fog's
// start), per vertex (small enough for its distance that the interpolated
// distance is off by under a level of 255 of fog), or per pixel.
enum class BatchFog : uint8_t { None, Vertex, Pixel };

// Instances of one mesh drawn with one material's settings (its colour comes per instance).
struct DrawBatch {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    std::vector<DrawInstance> instances;
    bool shadow = false;  // a blob shadow: drawn with a depth offset over the ground
    bool pointLit = false;  // some instance has point lights (the others skip them at no cost)
    BatchFog fog = BatchFog::Pixel;
    // Every instance's colour is white: an opaque texture then needs no tint
    // mask, the lit texture is the same picture (one light varying less a pixel).
    bool white = false;
};

// A camera-facing picture: a billboard or a glow.
struct SpriteInstance {
    glm::vec3 center{0.f};
    glm::vec2 size{1.f};
    glm::vec4 color{1.f};
    float upright = 0;  // 1: turns only about the vertical axis
};

struct SpriteBatch {
    const Texture* texture = nullptr;
    std::vector<SpriteInstance> sprites;
};

struct PointLightData {
    glm::vec3 position{0.f};
    float range = 10;
    glm::vec3 color{1.f};
};

struct SceneLighting {
    glm::vec3 ambient{0.4f};
    glm::vec3 sunDirection{0, 1, 0};  // toward the sun, unit length
    glm::vec3 sunColor{0.f};          // colour × intensity; 0 without a sun
    bool fog = false;
    glm::vec3 fogColor{0.7f};
    float fogStart = 50, fogEnd = 300;
    glm::vec3 skyTop{0.2f, 0.4f, 0.8f}, skyHorizon{0.7f, 0.8f, 0.9f}, skyGround{0.5f};
};

struct CameraPass {
    glm::mat4 view{1.f}, projection{1.f};
    glm::vec3 position{0.f};
    glm::vec3 forward{0.f, 0.f, 1.f};  // the view direction
    glm::ivec4 viewport{0, 0, 1, 1};  // pixels: x, y from the bottom-left, width, height
    CameraClear clear = CameraClear::Sky;
    glm::vec4 background{0.f, 0.f, 0.f, 1.f};
    // Lights in view, nearest to the camera first, at most maxPointLights;
    // each instance names the few that reach it.
    std::vector<PointLightData> pointLights;
    std::vector<DrawBatch> opaque;
    std::vector<DrawBatch> shadows;
    std::vector<DrawBatch> blended;  // back to front
    std::vector<SpriteBatch> billboards;
    std::vector<SpriteBatch> glows;

    static constexpr size_t maxPointLights = 16;
    static constexpr int maxLightsPerObject = 4;  // the most RenderQuality allows
};

struct FrameStats {
    int visibleObjects = 0;  // mesh renderers, shadows, billboards and glows inside a camera's view
    int occludedObjects = 0;  // mesh renderers in view but wholly behind big boxes, not drawn
    int batches = 0;         // instanced draws the frame asks for (all cameras)
    int drawCalls = 0;       // draw calls the backend made (0 for the null backend)
    long long triangles = 0;
};

struct RenderFrame {
    int width = 1, height = 1;
    float renderScale = 1;  // of width and height the cameras draw at; the overlay is full size
    SceneLighting lighting;
    std::vector<CameraPass> passes;
    const Overlay* overlay = nullptr;
    FrameStats stats;
};

}  // namespace engine
