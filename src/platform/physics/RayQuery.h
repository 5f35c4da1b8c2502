#pragma once
// A Bullet ray callback that keeps the nearest hit, can skip trigger
// colliders and the objects of one body, and remembers which child of a
// compound it hit. Hits on boxes are worked out exactly: Bullet's iterative
// ray test drifts by centimetres on large boxes such as a road, which a
// wheel resting on it would feel as a jitter.
#include <btBulletCollisionCommon.h>

namespace engine {

struct BodyEntry;

class RayQuery : public btCollisionWorld::RayResultCallback {
  public:
    RayQuery(const btVector3& from, const btVector3& to, bool hitTriggers,
             const BodyEntry* ignoreBody)
        : from_(from), to_(to), hitTriggers_(hitTriggers), ignoreBody_(ignoreBody) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorldSpace) override;

    btVector3 normal{0, 1, 0};
    int childIndex = -1;

  private:
    // The exact hit of the ray on a box placed at `pose`; false when it misses
    // or starts inside.
    bool hitBox(const btBoxShape& box, const btTransform& pose, btScalar& fraction,
                btVector3& hitNormal) const;

    btVector3 from_, to_;
    bool hitTriggers_;
    const BodyEntry* ignoreBody_;
};

}  // namespace engine
