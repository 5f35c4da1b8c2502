#pragma once
// Turns the active render components into a RenderFrame: for each camera in
// drawing order it culls mesh renderers, shadows, billboards and flares
// against the view (and, with fog, beyond the fog's end), groups mesh renderers that share a mesh
// and material settings into instanced batches (near to far), sorts blended ones back to front and
// picks the point lights nearest to the camera. No GL here, so the null
// backend and tests can look at what would be drawn.
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/OcclusionGrid.h"
#include "platform/render/RenderFrame.h"

namespace engine {

class MeshRenderer;

class FrameBuilder {
  public:
    FrameBuilder();
    // Fills `frame` for a screen of width × height pixels (the overlay is left to the caller).
    void build(RenderFrame& frame, int width, int height);

  private:
    struct Key {
        const Mesh* mesh;
        const Material* material;  // the first material seen with these settings
        BatchFog fog;
        bool operator==(const Key& o) const;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct BlendedItem {
        float distance;
        const Mesh* mesh;
        const Material* material;
        DrawInstance instance;
        bool pointLit;
    };
    struct Candidate {
        MeshRenderer* renderer;
        glm::mat4 model;
        glm::vec3 center;
        float radius, distance;
    };
    // Boxes smaller than this (bounding radius, metres) hide too little to be worth drawing into the grid.
    static constexpr float minOccluderRadius = 2;
    void buildPass(CameraPass& pass, Camera& camera, int width, int height, FrameStats& stats);

    std::unordered_map<Key, size_t, KeyHash> batchIndex_;
    std::vector<BlendedItem> blended_;
    std::vector<Candidate> candidates_;
    OcclusionGrid occlusion_;
    std::vector<std::vector<float>> opaqueDistances_;  // per opaque batch, per instance
    std::vector<uint32_t> order_;
    std::vector<DrawInstance> sorted_;
    std::vector<std::pair<float, PointLightData>> lamps_;  // distance from the camera, light
    float fogLimit_ = 0;
    float fogStart_ = 0, fogSpan_ = 1;
    std::shared_ptr<Material> shadowMaterial_;
    std::shared_ptr<Texture> glowTexture_;
};

}  // namespace engine
