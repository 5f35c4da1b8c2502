#pragma once
// A Bullet ray callback that keeps the nearest hit, can skip trigger
// colliders and the objects of one body, and remembers which child of a
// compound it hit. Run it with ExactRayTest, which works out hits on boxes
// exactly (Bullet's iterative ray test drifts by centimetres on large boxes
// such as a road, which a wheel resting on it would feel as a jitter).
#include <btBulletCollisionCommon.h>

namespace engine {

struct BodyEntry;

class RayQuery : public btCollisionWorld::RayResultCallback {
  public:
    RayQuery(bool hitTriggers, const BodyEntry* ignoreBody)
        : hitTriggers_(hitTriggers), ignoreBody_(ignoreBody) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result,
                             bool normalInWorldSpace) override;

    btVector3 normal{0, 1, 0};
    int childIndex = -1;

  private:
    bool hitTriggers_;
    const BodyEntry* ignoreBody_;
};

}  // namespace engine
