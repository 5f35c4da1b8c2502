/*
 * Registers a renderer with the render world while it is active and works out, on first request,
 * which mesh and material it draws. The public fields are only a starting point: sharedMesh and
 * resolveMaterial read them once and cache the result in mesh_ and material_, so later writes to
 * the fields do not reach a result already cached. The bounds methods go through sharedMesh, so
 * asking for them can also trigger the load.
 */
#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/render/TextureLibrary.h"

namespace engine {

BUSLINE_COMPONENT(MeshRenderer)

void MeshRenderer::describe(TypeBuilder<MeshRenderer>& t) {
    t.field("mesh", &MeshRenderer::mesh, MeshLibrary::names());
    t.field("meshFile", &MeshRenderer::meshFile);
    t.field("shader", &MeshRenderer::shader, Material::shaderKeys());
    t.field("color", &MeshRenderer::color);
    t.field("texture", &MeshRenderer::texture);
    t.field("textureScale", &MeshRenderer::textureScale);
    t.field("textureOffset", &MeshRenderer::textureOffset);
    t.field("uvMode", &MeshRenderer::uvMode, {{"Mesh", UvMode::Mesh}, {"Box", UvMode::Box}});
}

// The list holds a plain `this`, so the entry has to go before the object does.
MeshRenderer::~MeshRenderer() {
    RenderWorld::current().renderers.removeUnordered(slot_);
}

void MeshRenderer::onActivate() {
    RenderWorld& w = RenderWorld::current();
    w.renderers.add(this, slot_, w.nextActivation());
}

void MeshRenderer::onDeactivate() {
    RenderWorld::current().renderers.removeUnordered(slot_);
}

const std::shared_ptr<const Mesh>& MeshRenderer::sharedMesh() {
    if (!mesh_) {
        if (!meshFile.empty()) {
            std::string error;
            mesh_ = MeshLibrary::load((TextureLibrary::dataDir() / meshFile).string(), error);
            if (!mesh_) Log::error(object().path() + ": MeshRenderer: " + error);
        }
        // The fallback is cached like a real mesh, so an unreadable file is logged once and not
        // tried again until setMesh clears mesh_.
        if (!mesh_) mesh_ = MeshLibrary::builtin(meshFile.empty() ? mesh : BuiltinMesh::Box);
    }
    return mesh_;
}

void MeshRenderer::setMesh(std::shared_ptr<const Mesh> m) {
    mesh_ = std::move(m);
}

void MeshRenderer::resolveMaterial() {
    // Keeps a material that was handed over or changed in code from being overwritten by the
    // fields.
    if (material_) return;
    material_ = std::make_shared<Material>();
    material_->setShader(shader);
    material_->setColor(color);
    material_->setMainTextureScale(textureScale);
    material_->setMainTextureOffset(textureOffset);
    material_->setUvMode(uvMode);
    if (!texture.empty()) {
        std::string error;
        material_->setMainTexture(TextureLibrary::get(texture, error));
        if (!error.empty()) Log::error(object().path() + ": MeshRenderer: " + error);
    }
}

Material& MeshRenderer::material() {
    resolveMaterial();
    // A material handed over by setSharedMaterial is copied before this renderer changes it.
    if (material_.use_count() > 1) material_ = std::make_shared<Material>(*material_);
    return *material_;
}

const std::shared_ptr<Material>& MeshRenderer::sharedMaterial() {
    resolveMaterial();
    return material_;
}

void MeshRenderer::setSharedMaterial(std::shared_ptr<Material> m) {
    if (m) material_ = std::move(m);
}

glm::vec3 MeshRenderer::worldBoundsCenter() {
    return transform().transformPoint(sharedMesh()->boundsCenter());
}

float MeshRenderer::worldBoundsRadius() {
    const glm::mat4& m = transform().localToWorld();
    // The column lengths are the scale on each axis. Taking the largest keeps a stretched mesh
    // inside the sphere: scale (1, 2, 3) with radius 0.5 gives 1.5.
    float scale = std::max(
        {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))});
    return sharedMesh()->boundsRadius() * scale;
}

}  // namespace engine
