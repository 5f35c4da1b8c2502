#include "platform/render/FrameBuilder.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>

#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/render/Billboard.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Frustum.h"
#include "platform/render/LensFlare.h"
#include "platform/render/Light.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OcclusionGrid.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/TextureLibrary.h"

namespace engine {
namespace {

glm::vec3 rgb(const Color& c) {
    return {c.r, c.g, c.b};
}
glm::vec4 rgba(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

float maxScale(const glm::mat4& m) {
    return std::max(
        {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
}

// The mesh to draw for an object at `distance` metres: coarser versions while
// its curved extent covers fewer pixels than each asks for.
const Mesh* detailLevel(const Mesh* mesh, const glm::mat4& model, float distance, float pixelsPerMetre) {
    while (const Mesh* coarser = mesh->coarser()) {
        glm::vec3 size = mesh->boundsMax() - mesh->boundsMin(), axes = mesh->detailAxes();
        float extent = 0;
        for (int i = 0; i < 3; ++i)
            if (axes[i] > 0) extent = std::max(extent, size[i] * glm::length(glm::vec3(model[i])));
        if (extent * pixelsPerMetre >= mesh->coarserBelowPixels() * std::max(distance, 1e-3f)) break;
        mesh = coarser;
    }
    return mesh;
}

SceneLighting lighting() {
    SceneLighting l;
    const RenderSettings& s = RenderSettings::active();
    l.ambient = rgb(s.ambient);
    l.skyTop = rgb(s.skyTop);
    l.skyHorizon = rgb(s.skyHorizon);
    l.skyGround = rgb(s.skyGround);
    l.fog = s.fog && s.fogEnd > s.fogStart;
    l.fogColor = rgb(s.fogColor);
    l.fogStart = s.fogStart * RenderQuality::active().fogDistance;
    l.fogEnd = s.fogEnd * RenderQuality::active().fogDistance;
    if (Light* sun = Light::sun()) {
        l.sunDirection = -sun->transform().forward();
        l.sunColor = rgb(sun->color) * std::max(0.f, sun->intensity);
    }
    return l;
}

}  // namespace

bool FrameBuilder::Key::operator==(const Key& o) const {
    return mesh == o.mesh && fog == o.fog && material->sameBatch(*o.material);
}

size_t FrameBuilder::KeyHash::operator()(const Key& k) const {
    const Material& m = *k.material;
    size_t h = std::hash<const void*>()(k.mesh) + static_cast<size_t>(k.fog);
    auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix(std::hash<const void*>()(m.mainTexture().get()));
    mix(static_cast<size_t>(m.shader()) * 31 + static_cast<size_t>(m.uvMode()));
    for (float f : {m.mainTextureOffset().x, m.mainTextureOffset().y, m.mainTextureScale().x,
                    m.mainTextureScale().y})
        mix(std::hash<float>()(f + 0.0f));  // -0 and +0 hash alike
    return h;
}

FrameBuilder::FrameBuilder() {
    shadowMaterial_ = std::make_shared<Material>();
    shadowMaterial_->setShader(Shader::Sprite);
    std::string error;
    shadowMaterial_->setMainTexture(TextureLibrary::get("builtin:blob", error));
    glowTexture_ = TextureLibrary::get("builtin:glow", error);
}

void FrameBuilder::build(RenderFrame& frame, int width, int height) {
    frame.width = std::max(1, width);
    frame.renderScale = RenderQuality::active().renderScale;
    frame.height = std::max(1, height);
    frame.lighting = lighting();
    frame.stats = {};
    std::vector<Camera*> cameras = Camera::drawOrder();
    frame.passes.resize(cameras.size());
    // Past the end of the fog everything is fog-coloured: no need to draw it.
    fogLimit_ = frame.lighting.fog ? frame.lighting.fogEnd : std::numeric_limits<float>::infinity();
    fogLimit_ = std::min(fogLimit_, RenderQuality::active().drawDistance);
    // Without fog every object is "nearer than its start": one batch each, as without the split.
    fogStart_ = frame.lighting.fog ? frame.lighting.fogStart : std::numeric_limits<float>::infinity();
    fogSpan_ = std::max(frame.lighting.fogEnd - frame.lighting.fogStart, 1e-3f);
    for (size_t i = 0; i < cameras.size(); ++i)
        buildPass(frame.passes[i], *cameras[i], frame.width, frame.height, frame.stats);
}

void FrameBuilder::buildPass(CameraPass& pass, Camera& camera, int width, int height,
                             FrameStats& stats) {
    RenderWorld& world = RenderWorld::current();
    glm::vec4 v = glm::clamp(camera.viewport, glm::vec4(0.f), glm::vec4(1.f));
    pass.viewport = {static_cast<int>(std::lround(v.x * width)),
                     static_cast<int>(std::lround(v.y * height)),
                     std::max(1, static_cast<int>(std::lround(v.z * width))),
                     std::max(1, static_cast<int>(std::lround(v.w * height)))};
    pass.view = camera.viewMatrix();
    pass.projection = camera.projectionMatrix(static_cast<float>(pass.viewport.z) /
                                              static_cast<float>(pass.viewport.w));
    pass.position = camera.transform().position();
    // GL's eye space looks along -z: the view's third row, negated, is the way the camera looks.
    pass.forward = -glm::vec3(pass.view[0][2], pass.view[1][2], pass.view[2][2]);
    pass.clear = camera.clear;
    pass.background = rgba(camera.background);
    pass.opaque.clear();
    pass.shadows.clear();
    pass.blended.clear();
    pass.billboards.clear();
    pass.glows.clear();
    pass.pointLights.clear();
    const Frustum frustum(pass.projection * pass.view);
    const glm::vec3 eye = pass.position;
    // What lies wholly past the fog's end is not drawn.
    auto pastFog = [eye, this](glm::vec3 center, float radius) {
        return glm::length(center - eye) - radius > fogLimit_;
    };
    // Pixels one metre covers one metre from the camera, in the picture actually drawn.
    const float pixelsPerMetre = 0.5f * static_cast<float>(pass.viewport.w) * pass.projection[1][1] *
                                 RenderQuality::active().renderScale;

    // Point lights whose reach is in view, nearest to the camera first; each
    // object then takes the few of them that reach it, so most pixels shade
    // with no point light at all.
    lamps_.clear();
    for (const Light* l : world.lights.items()) {
        if (l->type != LightType::Point || l->intensity <= 0 || l->range <= 0) continue;
        glm::vec3 at = l->transform().renderPosition();
        if (!frustum.intersectsSphere(at, l->range) || pastFog(at, l->range)) continue;
        lamps_.push_back({glm::length(at - eye), {at, l->range, rgb(l->color) * l->intensity}});
    }
    size_t lampCount = std::min(lamps_.size(), CameraPass::maxPointLights);
    std::partial_sort(lamps_.begin(), lamps_.begin() + static_cast<long>(lampCount), lamps_.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < lampCount; ++i) pass.pointLights.push_back(lamps_[i].second);
    const RenderQuality& quality = RenderQuality::active();
    auto lightsReaching = [&pass, &quality](glm::vec3 center, float radius, DrawInstance& instance) {
        int found = 0;
        for (size_t i = 0; i < pass.pointLights.size() && found < quality.lightsPerObject; ++i) {
            const PointLightData& l = pass.pointLights[i];
            if (glm::length(l.position - center) < radius + l.range) instance.lights[found++] = static_cast<float>(i);
        }
        return found > 0;
    };

    // The fog a pixel of an object gets is a ramp of its distance from the eye.
    // Within the fog's start there is none; an object small for its distance
    // may take the distance per vertex: across a triangle within its bounding
    // sphere the interpolated distance is off by at most r² / 2(d − r) (the
    // distance curves by at most 1 / (d − r) there), kept under a 255th of the ramp.
    auto fogFor = [this](float distance, float radius) {
        if (distance + radius <= fogStart_) return BatchFog::None;
        if (distance > radius && radius * radius <= 2 * (distance - radius) * fogSpan_ / 255) return BatchFog::Vertex;
        return BatchFog::Pixel;
    };

    // Opaque renderers group by mesh, material settings and fog; blended ones are sorted later.
    batchIndex_.clear();
    blended_.clear();
    // What is in view, and the big opaque boxes among it (buildings) that may hide the rest.
    candidates_.clear();
    occlusion_.begin(pass.projection * pass.view, pass.viewport.z, pass.viewport.w);
    const Mesh* box = MeshLibrary::builtin(BuiltinMesh::Box).get();
    for (MeshRenderer* r : world.renderers.items()) {
        const Mesh* mesh = r->sharedMesh().get();
        const glm::mat4 model = r->transform().renderLocalToWorld();
        glm::vec3 center = glm::vec3(model * glm::vec4(mesh->boundsCenter(), 1));
        float radius = mesh->boundsRadius() * maxScale(model);
        if (!frustum.intersectsSphere(center, radius) || pastFog(center, radius)) continue;
        const float distance = glm::length(center - eye);
        if (2 * radius * pixelsPerMetre < quality.smallestPixels * distance) continue;
        candidates_.push_back({r, model, center, radius, distance});
        if (mesh == box && !r->sharedMaterial()->blended() && radius >= minOccluderRadius)
            occlusion_.addBox(model);
    }
    for (const Candidate& c : candidates_) {
        if (occlusion_.hidden(c.center, c.radius)) {
            ++stats.occludedObjects;
            continue;
        }
        const Mesh* mesh = c.renderer->sharedMesh().get();
        const Material* material = c.renderer->sharedMaterial().get();
        const glm::mat4& model = c.model;
        const glm::vec3 center = c.center;
        const float radius = c.radius, distance = c.distance;
        ++stats.visibleObjects;
        // By its nearest point: a tall post seen from its foot keeps its detail.
        mesh = detailLevel(mesh, model, distance - radius, pixelsPerMetre);
        stats.triangles += static_cast<long long>(mesh->triangleCount());
        DrawInstance instance{model, rgba(material->color())};
        bool pointLit = material->lit() && lightsReaching(center, radius, instance);
        if (material->blended()) {
            blended_.push_back({distance, mesh, material, instance, pointLit});
            continue;
        }
        const BatchFog fog = fogFor(distance, radius);
        auto [it, added] = batchIndex_.try_emplace(Key{mesh, material, fog}, pass.opaque.size());
        if (added) {
            pass.opaque.push_back(DrawBatch{mesh, material, {}, false, false, fog, true});
            opaqueDistances_.resize(pass.opaque.size());
            opaqueDistances_.back().clear();
        }
        pass.opaque[it->second].instances.push_back(instance);
        pass.opaque[it->second].pointLit |= pointLit;
        pass.opaque[it->second].white &= instance.color.r == 1 && instance.color.g == 1 && instance.color.b == 1;
        opaqueDistances_[it->second].push_back(distance);
    }
    // Near to far, inside each batch and between batches (by their nearest
    // instance): hidden fragments then fail the depth test before shading.
    std::vector<float> nearest(pass.opaque.size());
    for (size_t b = 0; b < pass.opaque.size(); ++b) {
        std::vector<DrawInstance>& instances = pass.opaque[b].instances;
        const std::vector<float>& distance = opaqueDistances_[b];
        order_.resize(instances.size());
        for (size_t i = 0; i < order_.size(); ++i) order_[i] = static_cast<uint32_t>(i);
        std::sort(order_.begin(), order_.end(),
                  [&](uint32_t x, uint32_t y) { return distance[x] < distance[y]; });
        sorted_.clear();
        for (uint32_t i : order_) sorted_.push_back(instances[i]);
        instances.swap(sorted_);
        nearest[b] = distance[order_.front()];
    }
    order_.resize(pass.opaque.size());
    for (size_t i = 0; i < order_.size(); ++i) order_[i] = static_cast<uint32_t>(i);
    std::sort(order_.begin(), order_.end(),
              [&](uint32_t x, uint32_t y) { return nearest[x] < nearest[y]; });
    std::vector<DrawBatch> byDistance;
    byDistance.reserve(pass.opaque.size());
    for (uint32_t i : order_) byDistance.push_back(std::move(pass.opaque[i]));
    pass.opaque.swap(byDistance);

    std::stable_sort(
        blended_.begin(), blended_.end(),
        [](const BlendedItem& a, const BlendedItem& b) { return a.distance > b.distance; });
    for (const BlendedItem& item : blended_) {
        // Neighbours in the sorted order that draw alike share one draw call.
        if (!pass.blended.empty() && pass.blended.back().mesh == item.mesh &&
            pass.blended.back().material->sameBatch(*item.material))
            pass.blended.back().instances.push_back(item.instance);
        else
            pass.blended.push_back(DrawBatch{item.mesh, item.material, {item.instance}, false});
        pass.blended.back().pointLit |= item.pointLit;
    }

    // Blob shadows: one batch of flat patches on the ground.
    const Mesh* plane = MeshLibrary::builtin(BuiltinMesh::Plane).get();
    for (BlobShadow* s : world.shadows.items()) {
        if (!quality.shadows) break;
        float opacity = s->currentOpacity();
        if (opacity <= 0) continue;
        const glm::mat4 drawn = s->transform().renderLocalToWorld();
        glm::vec3 forward = glm::normalize(glm::vec3(drawn[2]));
        glm::vec3 right = glm::normalize(glm::vec3(drawn[0]));
        float yaw = std::atan2(forward.x, forward.z);
        glm::vec3 p = glm::vec3(drawn[3]) + right * s->offset.x + forward * s->offset.y;
        glm::mat4 model = glm::translate(glm::mat4(1.f), glm::vec3(p.x, s->groundHeight, p.z)) *
                          glm::rotate(glm::mat4(1.f), yaw, glm::vec3(0, 1, 0)) *
                          glm::scale(glm::mat4(1.f), glm::vec3(s->size.x, 1, s->size.y));
        float radius = 0.5f * std::max(s->size.x, s->size.y) * 1.42f;
        if (!frustum.intersectsSphere(glm::vec3(p.x, s->groundHeight, p.z), radius)) continue;
        ++stats.visibleObjects;
        if (pass.shadows.empty())
            pass.shadows.push_back(DrawBatch{plane, shadowMaterial_.get(), {}, true});
        pass.shadows.back().instances.push_back({model, glm::vec4(0, 0, 0, opacity)});
    }

    // Billboards by texture, then the glows of the lens flares.
    for (Billboard* b : world.billboards.items()) {
        const Transform& t = b->transform();
        glm::vec3 scale = t.lossyScale();
        glm::vec2 size = b->size * glm::vec2(std::abs(scale.x), std::abs(scale.y));
        glm::vec3 at = t.renderPosition();
        if (!frustum.intersectsSphere(at, 0.5f * std::max(size.x, size.y))) continue;
        ++stats.visibleObjects;
        const Texture* texture = b->resolvedTexture().get();
        auto it = std::find_if(pass.billboards.begin(), pass.billboards.end(),
                               [texture](const SpriteBatch& s) { return s.texture == texture; });
        if (it == pass.billboards.end())
            it = pass.billboards.insert(pass.billboards.end(), SpriteBatch{texture, {}});
        it->sprites.push_back({at, size, rgba(b->color), b->upright ? 1.f : 0.f});
    }
    for (LensFlare* f : world.flares.items()) {
        if (f->brightness <= 0 || f->size <= 0) continue;
        glm::vec3 p = f->transform().renderPosition();
        float size = f->size * f->brightness;
        if (!frustum.intersectsSphere(p, size)) continue;
        ++stats.visibleObjects;
        if (pass.glows.empty()) pass.glows.push_back(SpriteBatch{glowTexture_.get(), {}});
        float strength = std::min(f->brightness, 1.f);
        pass.glows.back().sprites.push_back(
            {p, glm::vec2(size), glm::vec4(rgb(f->color) * strength, f->color.a), 0.f});
    }

    stats.batches +=
        static_cast<int>(pass.opaque.size() + pass.shadows.size() + pass.blended.size() +
                         pass.billboards.size() + pass.glows.size());
}

}  // namespace engine
