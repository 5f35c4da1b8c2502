#pragma once
// A static triangle mesh: roads, ramps, kerbs. Either the triangles given in
// `vertices` (metres, object space) and `indices` (three per triangle), or a
// built-in shape sized by `size`:
//   Ramp  — a wedge `size.x` wide and `size.z` long, rising along +z from the
//           ground at z = -size.z/2 to `size.y` high at z = +size.z/2, where it
//           drops straight down;
//   Plane — a flat `size.x` by `size.z` rectangle at y = 0.
// Meant for static colliders and kinematic bodies; on a dynamic body it only
// meets convex shapes. A mesh with bad indices is one error line and no shape.
// After editing the arrays in place, call markShapeChanged().
#include <vector>

#include "platform/physics/Collider.h"

namespace engine {

enum class MeshShape { Custom, Ramp, Plane };

class MeshCollider : public Collider {
  public:
    MeshShape shape = MeshShape::Custom;
    glm::vec3 size{1.f};
    std::vector<glm::vec3> vertices;
    std::vector<int> indices;

    static void describe(TypeBuilder<MeshCollider>& t) {
        auto base = t.as<Collider>();
        Collider::describe(base);
        t.field("shape", &MeshCollider::shape,
                {{"Custom", MeshShape::Custom},
                 {"Ramp", MeshShape::Ramp},
                 {"Plane", MeshShape::Plane}});
        t.field("size", &MeshCollider::size);
        t.field("vertices", &MeshCollider::vertices);
        t.field("indices", &MeshCollider::indices);
    }

    void shapeParams(ShapeParams& out) const override;
    std::unique_ptr<ColliderShape> buildShape(const glm::vec3& scale) const override;

    // The triangles of the built-in shape, or of the arrays for Custom.
    void triangles(std::vector<glm::vec3>& outVertices, std::vector<int>& outIndices) const;
};

}  // namespace engine
