#pragma once
// The bus's input: turns the on-screen pedals, buttons and wheel (and, on
// the desktop, the keyboard and gamepad axes) into the vehicle controller's
// steering, throttle, brake and handbrake at every physics step, and writes
// the bus's signed forward speed under "BusSpeed".
#include <string>

#include "platform/core/Registry.h"
#include "platform/vehicle/VehicleController.h"

class VehicleStandardInput : public engine::Behaviour {
public:
    engine::Ref<engine::VehicleController> target;
    bool continuousForwardAndReverse = true;
    std::string steerAxis = "Horizontal";
    std::string throttleAndBrakeAxis = "Vertical";
    std::string handbrakeAxis = "Jump";
    std::string resetVehicleKey = "Return";
    float MyRaceInput = 0;   // +1 accelerate, -1 brake and reverse
    float MySteerInput = 0;  // -1 full left, +1 full right
    float myhandbrakeinput = 0;
    bool m_doReset = false;

    static void describe(engine::TypeBuilder<VehicleStandardInput>& t);

    void onActivate() override;
    void onStart() override;
    void onUpdate() override;
    void onPhysicsStep() override;

    void SetRaceInput(float race);
    void SetSteerInput(float steer);
    void ResetCar();

    struct Pedals {
        float throttle, brake;
    };
    // Throttle and brake from the forward and reverse pedals at signed speed v (m/s).
    static Pedals pedals(float forward, float reverse, float speed, bool continuous, bool controlHeld);
};
