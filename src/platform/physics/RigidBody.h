#pragma once
// A rigid body: makes its object, with the colliders on it and below it, move
// under physics. Dynamic bodies are moved by the simulation, which writes
// their pose back to the transform after every step; kinematic bodies are
// moved only by code setting the transform (still pushing dynamic bodies and
// still producing trigger events). Setting the transform of either kind
// moves the body there (a dynamic body keeps its velocity).
//
// Units: kg, metres, seconds, radians per second for angular velocity.
// The fields may be set from scene files or changed at any time; a change
// takes effect at the next step or at the next call below.
#include <glm/glm.hpp>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace engine {

class BodyAction;

// How addForce and addTorque apply their value: Force (N, over the next step,
// scaled by 1/mass), Acceleration (m/s², over the next step, any mass),
// Impulse (N·s, at once, scaled by 1/mass), VelocityChange (m/s, at once, any mass).
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class RigidBody : public Behaviour {
  public:
    float mass = 1.f;          // kg; values at or below 0 act as 1 (with an error line)
    bool isKinematic = false;  // moved by code only
    bool useGravity = true;
    float drag = 0.f;             // linear drag, 1/s: velocity shrinks by drag × step each step
    float angularDrag = 0.05f;    // the same for the angular velocity
    glm::vec3 centerOfMass{0.f};  // in the object's own space, metres

    static void describe(TypeBuilder<RigidBody>& t) {
        t.field("mass", &RigidBody::mass);
        t.field("isKinematic", &RigidBody::isKinematic);
        t.field("useGravity", &RigidBody::useGravity);
        t.field("drag", &RigidBody::drag);
        t.field("angularDrag", &RigidBody::angularDrag);
        t.field("centerOfMass", &RigidBody::centerOfMass);
    }

    void onActivate() override;
    void onDeactivate() override;

    // World velocity in m/s (of the centre of mass). Before the body is in a
    // world, the value it will start with.
    glm::vec3 velocity() const;
    void setVelocity(const glm::vec3& v);
    // World angular velocity in rad/s.
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(const glm::vec3& w);

    // Pushes the body through its centre of mass (see ForceMode). Ignored on
    // kinematic bodies. Force and Acceleration last for the next step only.
    void addForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
    // Turns the body (world axes): N·m, rad/s², N·m·s or rad/s by mode.
    void addTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

    // Switches between kinematic and dynamic at once, keeping the pose. A body
    // that becomes kinematic or dynamic starts with no velocity.
    void setKinematic(bool kinematic);
    // Sets the linear drag (1/s; negative values act as 0).
    void setDrag(float linearDrag) { drag = linearDrag; }

    // Holds the body still (kinematic) and keeps its velocities; unfreeze()
    // makes it dynamic again and gives the kept motion back as velocity changes.
    // A frozen body stays frozen until unfreeze(); freezing twice changes nothing.
    void freeze();
    void unfreeze();
    bool frozen() const { return frozen_; }

    // World position of the centre of mass.
    glm::vec3 worldCenterOfMass() const;

    // --- used by the physics system and by actions such as the vehicle ------
    void addAction(BodyAction& action);
    void removeAction(BodyAction& action);
    const std::vector<BodyAction*>& actions() const { return actions_; }
    // Motion kept while the body is not in a world.
    glm::vec3 pendingVelocity{0.f}, pendingAngularVelocity{0.f};

  private:
    std::vector<BodyAction*> actions_;
    bool frozen_ = false;
    glm::vec3 frozenVelocity_{0.f}, frozenAngularVelocity_{0.f};
};

}  // namespace engine
