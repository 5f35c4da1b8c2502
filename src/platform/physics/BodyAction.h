#pragma once
// Something that rides on a rigid body's Bullet side and is stepped with it:
// the raycast vehicle. The physics system attaches it whenever the body
// enters a Bullet world (or is rebuilt) and detaches it before the body leaves.
class btDiscreteDynamicsWorld;
class btRigidBody;

namespace engine {

class BodyAction {
  public:
    virtual ~BodyAction() = default;
    // The body is in `world`; add the Bullet parts.
    virtual void attachToBody(btDiscreteDynamicsWorld& world, btRigidBody& body) = 0;
    // The body is about to leave `world` (or be rebuilt); remove them.
    virtual void detachFromBody(btDiscreteDynamicsWorld& world) = 0;
    // Each physics step after the behaviours' physics-step hooks, before the simulation.
    virtual void beforeSimulation(float seconds) {}
    // Each physics step after the simulation and the body's pose write-back.
    virtual void afterSimulation(float seconds) {}
};

}  // namespace engine
