/*
 * Moves a character from two stored stick values. Each physics step turns them into a direction
 * relative to the camera, tests the target position with an overlap box, and then moves, slides or
 * stays. The position is set directly, so blocked() is what keeps the body out of walls.
 */
#include "level/WalkingCharacter.h"

#include "platform/anim/Animator.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "state/PrefKeys.h"

BUSLINE_COMPONENT(WalkingCharacter)

namespace {
bool ownCollider(const engine::Collider& c, const engine::Object& self) {
    // Climbs the parents so that colliders on the character's own children do not block it.
    for (const engine::Object* o = &c.object(); o; o = o->parent())
        if (o == &self) return true;
    return false;
}
}  // namespace

glm::vec3 WalkingCharacter::moveDirection(float h, float v) const {
    engine::Object* camera = cameraObject.get();
    if (!camera)
        if (engine::Camera* main = engine::Camera::main()) camera = &main->object();
    glm::vec3 forward(0, 0, 1), right(1, 0, 0);
    if (camera) {
        glm::vec3 f = camera->transform().forward();
        f.y = 0;
        // A camera looking straight up or down has no direction on the ground; the world's Z axis
        // then stays as forward.
        if (glm::length(f) > 1e-5f) forward = glm::normalize(f);
        right = camera->transform().right();
    }
    return v * forward + h * right;
}

bool WalkingCharacter::blocked(const glm::vec3& position) const {
    // overlapBox takes a centre and half sizes. With bottom 0.3 and top 1.8 the half height is
    // 0.75 and the centre lies 1.05 above the origin.
    float half = (bodyTop - bodyBottom) / 2;
    glm::vec3 centre = position + glm::vec3(0, bodyBottom + half, 0);
    for (engine::Collider* c : engine::Physics::overlapBox(centre, {bodyRadius, half, bodyRadius}, glm::quat(1, 0, 0, 0)))
        if (!ownCollider(*c, object())) return true;
    return false;
}

void WalkingCharacter::onPhysicsStep() {
    float h = engine::Prefs::getFloat(PrefKeys::JoyStickValX);
    float v = engine::Prefs::getFloat(PrefKeys::JoyStickValY);
    glm::vec3 move = moveDirection(h, v);
    move.y = 0;
    // Also keeps the normalize at the end away from a zero vector.
    if (glm::length(move) < 1e-4f) {
        setWalking(false);
        return;
    }
    engine::Transform& t = transform();
    glm::vec3 from = t.position();
    glm::vec3 step = move * speed * engine::Time::physicsStep;
    glm::vec3 to = from + step;
    // A body that starts inside something (set down beside a car) may walk out of it.
    if (!blocked(from) && blocked(to)) {
        // Slide along whichever axis is free.
        if (glm::vec3 x = from + glm::vec3(step.x, 0, 0); !blocked(x))
            to = x;
        else if (glm::vec3 z = from + glm::vec3(0, 0, step.z); !blocked(z))
            to = z;
        else
            to = from;
    }
    t.setPosition(to);
    // Compares positions rather than input, so pushing against a wall stops the walk animation,
    // though the figure still turns to face the wall.
    setWalking(to != from);
    engine::Transform& facing = model ? model->transform() : t;
    facing.setRotation(glm::quatLookAtLH(glm::normalize(move), glm::vec3(0, 1, 0)));
}

void WalkingCharacter::onDeactivate() { setWalking(false); }

void WalkingCharacter::setWalking(bool on) {
    // The animator is looked up and set only when the state changes, not at each step.
    if (on == walking_) return;
    walking_ = on;
    if (auto* animator = object().componentInChildren<engine::Animator>()) animator->setBool("walk", on);
}
