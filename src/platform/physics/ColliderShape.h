#pragma once
// The Bullet shape built from a collider's fields, with the triangle data a
// mesh shape points into. Built by the collider types, owned by the physics system.
#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>

#include <memory>

namespace engine {

struct ColliderShape {
    // Declared first so that it outlives the shape that reads it.
    std::unique_ptr<btTriangleMesh> triangles;
    std::unique_ptr<btCollisionShape> shape;
};

}  // namespace engine
