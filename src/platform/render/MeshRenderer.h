#pragma once
// Draws a mesh at its object's pose with a material. The mesh is a built-in
// shape (`mesh`) or an OBJ file relative to the data folder (`meshFile`);
// the material starts from the fields below when the renderer is first drawn
// or asked for it, and code changes it from then on through material().
// Renderers with the same mesh and the same material settings apart from
// colour are drawn together in one instanced draw call.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Registry.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/RenderWorld.h"

namespace engine {

class MeshRenderer : public Component {
  public:
    BuiltinMesh mesh = BuiltinMesh::Box;
    std::string meshFile;  // an OBJ file relative to the data folder; replaces `mesh`
    Shader shader = Shader::Standard;
    Color color;
    std::string texture;  // a TextureLibrary name ("builtin:road", "textures/arrow.png")
    glm::vec2 textureScale{1.f, 1.f};
    glm::vec2 textureOffset{0.f, 0.f};
    UvMode uvMode = UvMode::Mesh;

    static void describe(TypeBuilder<MeshRenderer>& t);
    ~MeshRenderer() override;
    void onActivate() override;
    void onDeactivate() override;

    // The mesh drawn (the built-in box when a mesh file cannot be read).
    const std::shared_ptr<const Mesh>& sharedMesh();
    // Draws another mesh from now on; null goes back to `mesh` / `meshFile`.
    void setMesh(std::shared_ptr<const Mesh> mesh);
    // This renderer's own material; changing it changes only this renderer
    // (unless the material was given to others with setSharedMaterial).
    Material& material();
    // The material drawn; may be shared with other renderers.
    const std::shared_ptr<Material>& sharedMaterial();
    // Draws with `m` from now on (shared with whoever else holds it); null is ignored.
    void setSharedMaterial(std::shared_ptr<Material> m);

    // The sphere around the drawn mesh in world space: centre and radius in metres.
    glm::vec3 worldBoundsCenter();
    float worldBoundsRadius();

  private:
    void resolveMaterial();
    RenderSlot slot_;
    std::shared_ptr<const Mesh> mesh_;
    std::shared_ptr<Material> material_;
};

}  // namespace engine
