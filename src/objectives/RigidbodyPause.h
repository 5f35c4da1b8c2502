#pragma once
// On each bus: the slow-motion show of a stunt jump and the mid-air freeze.
// Flying through a volume tagged "stunt" (each fires once) hides the reset
// button; 0.4 s later the camera stops trailing the bus's travel, the pivot
// `car1com` starts to circle, time slows to a fifth and the camera pulls back
// to `enddistance`; 0.9 s (game time) later it closes in to
// `startingdistance`, and 1.5 s after the slow motion began normal time, the
// trailing camera and the reset button return. While `isstunt` is set the
// body is held still; cleared, it flies on with the motion it had.
#include <string>

#include <glm/glm.hpp>

#include "platform/core/Registry.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/VehicleController.h"

class RigidbodyPause : public engine::Behaviour {
public:
    bool pause = false;
    std::string key = "P";
    engine::Ref<engine::RigidBody> m_rigidbody;
    engine::Ref<engine::VehicleController> m_vehicle;
    bool isstunt = false;
    engine::Ref<engine::Object> car1com;
    bool istimescale = false;
    bool iscommove = false;
    bool isdistance = false;
    bool isdistancefar = false;
    float startingdistance = 10;
    float enddistance = 16;
    bool m_pausedState = false;
    glm::vec3 m_velocity{0.f};
    glm::vec3 m_angularVelocity{0.f};

    static void describe(engine::TypeBuilder<RigidbodyPause>& t);

    void onActivate() override;
    void onOverlapBegin(engine::Collider& other) override;
    void onUpdate() override;
    void onPhysicsStep() override;

    void comMoveStunt();
    void timescalehalf();
    void DistanceHandler();
    void stuntbreak();

private:
    static void showResetButton(bool shown);
};
