#pragma once
// An orbit camera: keeps its object at a distance from a target, looking at
// it, approaching the wanted pitch and yaw with smoothing late in each frame.
// Pitch stays within [_yMinLimit, _yMaxLimit]; with _zoom the distance goes
// from DistanceMin at the lowest pitch to DistanceMax at the highest. Degrees;
// the fields ending in RotationX hold the pitch, those in RotationY the yaw.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/core/Registry.h"

class Orbitable : public engine::Behaviour {
  public:
    float _distanceMin = 1;
    float _distanceMax = 5;
    float _yMinLimit = 10;
    float _yMaxLimit = 45;
    float _speed = 4;  // smoothing rate per second
    bool _zoom = true;
    engine::Ref<engine::Object> _target;
    float _distance = 0;
    float _targetRotationX = 0, _targetRotationY = 0;
    float _currentRotationX = 0, _currentRotationY = 0;
    glm::vec3 _rotationOffset{0.f};
    float DistanceMin = 1, DistanceMax = 5;

    static inline engine::Ref<Orbitable> instance;

    static void describe(engine::TypeBuilder<Orbitable>& t);

    glm::vec2 InitialRotation() const { return {0.f, _yMinLimit}; }

    void onCreate() override;
    void onAfterUpdate() override;

    void SetTarget(engine::Object* target);
    void SetTarget(engine::Object* target, glm::vec3 offset);
    // x is the yaw, y the pitch; the pitch is clamped and written back.
    void SetRotation(float& x, float& y);
    // Places the camera at once: x the pitch, y the yaw.
    void SetRotation(float x, float y, float distance);
    void SetDistance(float distanceFactor);
    void EnableOrbit() { setEnabled(true); }
    void DisableOrbit() { setEnabled(false); }

    static float ClampAngle(float angle, float min, float max);

  private:
    void Init();
};
