/*
 * Keeps an object on a sphere around a target, aimed at it, and eases it towards wanted angles.
 * SetTarget goes through Init, which places the object at once, while the two-argument SetRotation
 * only stores the wanted angles. onAfterUpdate then moves the current angles towards them, works
 * out the distance and writes the pose. onCreate copies the distance limits that Init and the
 * later steps read, so it has to run before SetTarget for the scene's values to count.
 */
#include "menus/Orbitable.h"

#include <algorithm>
#include <glm/glm.hpp>

#include "platform/core/Time.h"

BUSLINE_COMPONENT(Orbitable)

void Orbitable::describe(engine::TypeBuilder<Orbitable>& t) {
    t.field("_distanceMin", &Orbitable::_distanceMin);
    t.field("_distanceMax", &Orbitable::_distanceMax);
    t.field("_yMinLimit", &Orbitable::_yMinLimit);
    t.field("_yMaxLimit", &Orbitable::_yMaxLimit);
    t.field("_speed", &Orbitable::_speed);
    t.field("_zoom", &Orbitable::_zoom);
    t.field("_target", &Orbitable::_target);
    t.field("_rotationOffset", &Orbitable::_rotationOffset);
    t.op("EnableOrbit", &Orbitable::EnableOrbit);
    t.op("DisableOrbit", &Orbitable::DisableOrbit);
}

// Takes off or adds one turn at most before clamping: with limits 10 and 45, 380 becomes 20 and
// stays 20, while 200 is cut to 45. min must not exceed max, or std::clamp is undefined.
float Orbitable::ClampAngle(float angle, float min, float max) {
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return std::clamp(angle, min, max);
}

void Orbitable::onCreate() {
    instance = this;
    DistanceMin = _distanceMin;
    DistanceMax = _distanceMax;
}

void Orbitable::SetTarget(engine::Object* target) { SetTarget(target, glm::vec3(0.f)); }

void Orbitable::SetTarget(engine::Object* target, glm::vec3 offset) {
    _target = target;
    _rotationOffset = offset;
    Init();
}

// Current and target angles are set alike, so a new target starts without easing from the old
// view; the lowest pitch goes with DistanceMin.
void Orbitable::Init() {
    _distance = DistanceMin;
    float pitch = ClampAngle(_yMinLimit, _yMinLimit, _yMaxLimit);
    _targetRotationX = _currentRotationX = pitch;
    _targetRotationY = _currentRotationY = 0;
    SetRotation(pitch, 0.f, _distance);
}

// The arguments cross over here: y goes to the RotationX field and x to RotationY. The yaw is
// stored unclamped.
void Orbitable::SetRotation(float& x, float& y) {
    y = ClampAngle(y, _yMinLimit, _yMaxLimit);
    _targetRotationX = y;
    _targetRotationY = x;
}

void Orbitable::SetRotation(float x, float y, float distance) {
    if (!_target) return;
    glm::quat r = engine::Transform::eulerToQuat({x, y, 0.f});
    // Stepping back along the rotated z axis leaves the object's forward axis pointing at the
    // target.
    transform().setPose(_target->transform().position() + r * glm::vec3(0, 0, -distance), r);
    // Applied after placing, so the offset turns the view without moving the object.
    if (_rotationOffset != glm::vec3(0.f)) transform().rotate(_rotationOffset, engine::Space::Self);
}

// Holds only while _zoom is off or the pitch limits are equal; otherwise the next onAfterUpdate
// derives the distance from the pitch again.
void Orbitable::SetDistance(float distanceFactor) {
    _distance = glm::mix(DistanceMin, DistanceMax, std::clamp(distanceFactor, 0.f, 1.f));
}

void Orbitable::onAfterUpdate() {
    if (!_target) return;
    // At _speed 4 a 0.02 s frame covers 0.08 of the remaining way; the cap at 1 keeps a frame
    // longer than 0.25 s from overshooting.
    float k = std::clamp(engine::Time::frameTime() * _speed, 0.f, 1.f);
    _currentRotationX = glm::mix(_currentRotationX, _targetRotationX, k);
    _currentRotationY = glm::mix(_currentRotationY, _targetRotationY, k);
    // Equal limits would divide by zero. With limits 10 and 45, a pitch of 27.5 gives 0.5, so
    // distances 1 to 5 yield 3.
    if (_zoom && _yMaxLimit != _yMinLimit)
        _distance = glm::mix(DistanceMin, DistanceMax,
                             std::clamp((_currentRotationX - _yMinLimit) / (_yMaxLimit - _yMinLimit), 0.f, 1.f));
    _distance = std::clamp(_distance, DistanceMin, DistanceMax);
    SetRotation(_currentRotationX, _currentRotationY, _distance);
}
