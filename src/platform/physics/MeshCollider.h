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
// Fields are set through the setters (setTriangles for the arrays).
#include <vector>

#include "platform/physics/Collider.h"

namespace engine {

enum class MeshShape { Custom, Ramp, Plane };

class MeshCollider : public Collider {
  public:
    static void describe(TypeBuilder<MeshCollider>& t) {
        auto base = t.as<Collider>();
        Collider::describe(base);
        t.field("shape", &MeshCollider::shape_,
                {{"Custom", MeshShape::Custom},
                 {"Ramp", MeshShape::Ramp},
                 {"Plane", MeshShape::Plane}});
        t.field("size", &MeshCollider::size_);
        t.field("vertices", &MeshCollider::vertices_);
        t.field("indices", &MeshCollider::indices_);
    }

    MeshShape shape() const { return shape_; }
    void setShape(MeshShape v) {
        shape_ = v;
        markShapeChanged();
    }
    const glm::vec3& size() const { return size_; }
    void setSize(const glm::vec3& v) {
        size_ = v;
        markShapeChanged();
    }
    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    // Custom triangles: vertices in metres, object space, three indices each.
    void setTriangles(std::vector<glm::vec3> vertices, std::vector<int> indices) {
        vertices_ = std::move(vertices);
        indices_ = std::move(indices);
        markShapeChanged();
    }

    void shapeParams(ShapeParams& out) const override;
    std::unique_ptr<ColliderShape> buildShape(const glm::vec3& scale) const override;

    // The triangles of the built-in shape, or of the arrays for Custom.
    void triangles(std::vector<glm::vec3>& outVertices, std::vector<int>& outIndices) const;

  private:
    std::vector<glm::vec3> vertices_;
    std::vector<int> indices_;
    MeshShape shape_ = MeshShape::Custom;
    glm::vec3 size_{1.f};
};

}  // namespace engine
