#pragma once
// A ray test over a Bullet world like btCollisionWorld::rayTest, with the
// same broadphase walk and callbacks, that works out hits on boxes (on their
// own or as children of a compound) exactly with a slab test instead of
// Bullet's iterative convex cast: quicker, and without the centimetres of
// drift that cast has on large boxes such as a road. A box is hit on its
// outer faces (its margin included, as Bullet's cast does). Rays that start
// inside a box, and every other shape, take Bullet's own path.
#include <btBulletCollisionCommon.h>

#include <vector>

namespace engine {

class ExactRayTest {
  public:
    static void run(const btCollisionWorld& world, const btVector3& from, const btVector3& to,
                    btCollisionWorld::RayResultCallback& callback);
    // The objects whose broadphase boxes meet the box from `min` to `max`, in
    // the order a ray walk of the broadphase meets them.
    static void gather(const btCollisionWorld& world, const btVector3& min, const btVector3& max,
                       std::vector<btCollisionObject*>& out);
    // The ray against `objects` alone: with the objects gathered over a box
    // that holds the whole ray, the same hits as a walk of the broadphase.
    static void run(const std::vector<btCollisionObject*>& objects, const btVector3& from,
                    const btVector3& to, btCollisionWorld::RayResultCallback& callback);

    enum class BoxHit { Miss, Hit, StartsInside };
    // The ray from `from` to `to` against a box placed at `pose`: the fraction
    // along the ray and the world normal of the face it enters by.
    static BoxHit hitBox(const btBoxShape& box, const btTransform& pose, const btVector3& from,
                         const btVector3& to, btScalar& fraction, btVector3& normal);
};

}  // namespace engine
