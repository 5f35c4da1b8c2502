/*
 * Finds the level's shared objects afresh on each call and returns raw pointers that are null when
 * nothing is found, so callers test them before use. The controller lookup searches the scene only
 * when no live instance is registered.
 */
#include "objectives/StuntCourse.h"

#include "level/GameplayScript.h"
#include "platform/core/Engine.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/vehicle/FollowCamera.h"

GameplayScript* StuntCourse::levelController() {
    if (GameplayScript* live = GameplayScript::instance.get()) return live;
    return engine::findFirst<GameplayScript>();
}

engine::FollowCamera* StuntCourse::followCamera() {
    engine::Camera* main = engine::Camera::main();
    return main ? main->object().component<engine::FollowCamera>() : nullptr;
}

void StuntCourse::holdCamera() {
    if (engine::FollowCamera* camera = followCamera()) camera->setTarget(nullptr);
}

engine::RigidBody* StuntCourse::bodyOf(engine::Object& hit) { return hit.componentInParent<engine::RigidBody>(); }
