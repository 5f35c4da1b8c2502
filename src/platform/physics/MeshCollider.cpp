/*
 * Produces the triangles of a custom mesh, plane or ramp and builds a static Bullet mesh shape
 * from them. buildShape gets its corners from triangles(), checks the indices, and returns null
 * after logging an error if they are bad.
 */
#include "platform/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/physics/BulletMath.h"
#include "platform/physics/ColliderShape.h"

namespace engine {

BUSLINE_COMPONENT(MeshCollider)

void MeshCollider::shapeParams(ShapeParams& out) const {
    out = {static_cast<float>(shape_),
           size_.x,
           size_.y,
           size_.z,
           static_cast<float>(vertices_.size()),
           static_cast<float>(indices_.size())};
}

void MeshCollider::triangles(std::vector<glm::vec3>& v, std::vector<int>& i) const {
    // Plane and ramp are centred in x and z but start at y = 0: size (4, 1, 6) spans x -2 to 2 and
    // z -3 to 3, with the ramp's top at 1.
    float hx = size_.x * 0.5f, hz = size_.z * 0.5f, h = size_.y;
    switch (shape_) {
        case MeshShape::Custom:
            v = vertices_;
            i = indices_;
            return;
        case MeshShape::Plane:
            v = {{-hx, 0, -hz}, {hx, 0, -hz}, {hx, 0, hz}, {-hx, 0, hz}};
            i = {0, 2, 1, 0, 3, 2};
            return;
        case MeshShape::Ramp:
            // 0-3 the foot and the bottom of the high end, 4-5 the top edge.
            v = {{-hx, 0, -hz}, {hx, 0, -hz}, {hx, 0, hz}, {-hx, 0, hz}, {-hx, h, hz}, {hx, h, hz}};
            // Each triangle is wound so that its normal points out of the wedge; keep the corner
            // order when changing one.
            i = {0, 4, 5, 0, 5, 1,   // slope
                 3, 2, 5, 3, 5, 4,   // the drop at the high end
                 0, 3, 4, 1, 5, 2,   // sides
                 0, 1, 2, 0, 2, 3};  // bottom
            return;
    }
}

std::unique_ptr<ColliderShape> MeshCollider::buildShape(const glm::vec3& scale) const {
    std::vector<glm::vec3> v;
    std::vector<int> idx;
    triangles(v, idx);
    auto fail = [&](const std::string& why) -> std::unique_ptr<ColliderShape> {
        Log::error(object().path() + ": MeshCollider: " + why);
        return nullptr;
    };
    // An empty list fails here too, as with a Custom collider whose arrays were not set.
    if (idx.empty() || idx.size() % 3 != 0) return fail("indices must come in threes");
    auto mesh = std::make_unique<btTriangleMesh>();
    for (size_t t = 0; t < idx.size(); t += 3) {
        btVector3 corner[3];
        for (int k = 0; k < 3; ++k) {
            int n = idx[t + static_cast<size_t>(k)];
            if (n < 0 || static_cast<size_t>(n) >= v.size())
                return fail("index " + std::to_string(n) + " names no vertex");
            corner[k] = toBullet(v[static_cast<size_t>(n)] * scale);
        }
        mesh->addTriangle(corner[0], corner[1], corner[2]);
    }
    auto out = std::make_unique<ColliderShape>();
    // Bullet's shape points into the triangle mesh instead of copying it, so both go into one
    // ColliderShape. Moving the owner leaves the mesh's address as it was.
    out->shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
    out->triangles = std::move(mesh);
    return out;
}

}  // namespace engine
