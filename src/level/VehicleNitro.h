#pragma once
// The nitro boost on a bus: while the nitro button is held it pushes the bus
// forward (an acceleration in the physics step, or a velocity change each
// frame) below maxVelocity and widens the camera's view; the gauge drains
// while it pushes and refills inside pickups tagged "nitro". Barriers
// (tag "barriers") that the bus touches become loose.
#include "platform/core/Registry.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Image.h"

class VehicleNitro : public engine::Behaviour {
  public:
    enum class Mode { Acceleration = 0, Impulse = 1 };

    Mode mode = Mode::Acceleration;
    float value = 10;        // m/s² (Acceleration) or m/s per frame (Impulse)
    float maxVelocity = 50;  // m/s: no push at or above it
    float startLook = 60;    // degrees: the camera's normal view
    float EndLook = 75;      // degrees: its widest view during a boost
    bool NitroClicked = false;
    engine::Ref<engine::Image> nitrobar;  // the gauge; its fill is the nitro left
    bool nitrobarimage = false;           // inside a pickup
    engine::Ref<engine::Object> Car1AfterBurner1, Car1AfterBurner2;
    engine::Ref<engine::RigidBody> m_rigidbody;
    bool isNitro = false;
    int Selectedmode = 0;

    static void describe(engine::TypeBuilder<VehicleNitro>& t);

    void onActivate() override;
    void onStart() override;
    void onUpdate() override;
    void onPhysicsStep() override;
    void onOverlapBegin(engine::Collider& other) override;
    void onOverlapEnd(engine::Collider& other) override;

    void NitroButtonClickedDown1();
    void NitroButtonClickedUp1();

  private:
    float gauge() const;
    void setGauge(float fill);
    float speed() const;
    void setNitroButton(bool shown);
};
