/*
 * Places the camera once per frame from the target's drawn pose. onAfterUpdate() works out how
 * much of the remaining way to cover and place() does the move: it asks followDirection() for the
 * side to stand on, eases towards that place, lets clearOfObstacles() shorten the result and turns
 * the camera to the target. snap() takes the same path with the full step.
 */
#include "platform/vehicle/FollowCamera.h"

#include <cmath>

#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"

namespace engine {

BUSLINE_COMPONENT(FollowCamera)

namespace {

glm::vec3 flat(glm::vec3 v) {
    v.y = 0;
    float length = glm::length(v);
    // Too short to have a direction: the zero vector tells followDirection() to keep its last one.
    return length > 1e-4f ? v / length : glm::vec3(0.f);
}

// A rotation whose +z looks along `direction` with +y as near to up as it gets.
glm::quat lookRotation(const glm::vec3& direction) {
    glm::vec3 f = glm::normalize(direction);
    glm::vec3 up(0, 1, 0);
    // Within about 2.6 degrees of vertical the cross product with +y nearly vanishes, so +z stands
    // in as up.
    if (std::abs(glm::dot(f, up)) > 0.999f) up = glm::vec3(0, 0, 1);
    glm::vec3 r = glm::normalize(glm::cross(up, f));
    glm::vec3 u = glm::cross(f, r);
    return glm::quat_cast(glm::mat3(r, u, f));
}

}  // namespace

glm::vec3 FollowCamera::followDirection() {
    Object* t = target.get();
    if (!t) return lastDirection_;
    // The pose the target is drawn at, so that the camera moves as smoothly as it does.
    glm::vec3 direction = flat(glm::vec3(t->transform().renderLocalToWorld()[2]));
    if (followVelocity) {
        if (RigidBody* body = t->componentInParent<RigidBody>()) {
            glm::vec3 travel = body->velocity();
            travel.y = 0;
            if (glm::length(travel) >= minFollowSpeed) {
                // Reversing, it stays behind the bus rather than swinging round to its front.
                glm::vec3 along = flat(travel);
                // With the heading at +z and travel towards -z the dot product is negative, and
                // the flipped travel gives +z again.
                direction = glm::dot(along, direction) < 0 ? -along : along;
            }
        }
    }
    if (glm::length(direction) > 0) lastDirection_ = direction;
    return lastDirection_;
}

void FollowCamera::place(float blend) {
    Object* t = target.get();
    glm::vec3 focus = t->transform().renderPosition();
    glm::vec3 wanted = focus - followDirection() * distance + glm::vec3(0, height, 0);
    Transform& own = transform();
    glm::vec3 position = own.position() + (wanted - own.position()) * blend;
    // Done after the easing, so the position actually used is the one kept clear; easing the
    // pulled-in place could leave the camera behind the wall for some frames.
    position = clearOfObstacles(focus + glm::vec3(0, lookHeight, 0), position);
    glm::vec3 look = focus + glm::vec3(0, lookHeight, 0) - position;
    own.setPose(position, glm::length(look) > 1e-4f ? lookRotation(look) : own.rotation());
    placed_ = true;
}

glm::vec3 FollowCamera::clearOfObstacles(const glm::vec3& pivot, const glm::vec3& position) {
    glm::vec3 toCamera = position - pivot;
    float length = glm::length(toCamera);
    if (clearance <= 0 || length < 1e-3f) return position;
    const RigidBody* own = target ? target->componentInParent<RigidBody>() : nullptr;
    auto hit = Physics::raycast(pivot, toCamera, length + clearance, false, own);
    if (!hit) return position;
    // With a clearance of 0.3, a hit at 6 m puts the camera at 5.7 m. The ray runs on past the
    // camera by the clearance, so a wall just behind it counts too.
    return pivot + toCamera / length * std::max(0.f, hit->distance - clearance);
}

void FollowCamera::snap() {
    if (target) place(1.f);
}

void FollowCamera::onAfterUpdate() {
    if (!target) return;
    float dt = Time::frameTime();
    // The exponential makes the easing independent of the frame rate: with smoothing 4, two frames
    // of 0.05 s cover the same 33 % as one of 0.1 s. The first placement jumps straight there.
    float blend = !placed_ || smoothing <= 0 ? 1.f : 1.f - std::exp(-smoothing * dt);
    place(blend);
}

}  // namespace engine
