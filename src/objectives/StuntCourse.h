#pragma once
// What the stunt behaviours on the bus reach in the level scene: the level
// controller, the follow camera on the main camera, a barrier's body.
#include "platform/core/Object.h"

class GameplayScript;
namespace engine {
class FollowCamera;
class RigidBody;
}  // namespace engine

class StuntCourse {
public:
    // The live controller, or the first one in the scene.
    static GameplayScript* levelController();
    // The follow camera on the main camera (null when there is none).
    static engine::FollowCamera* followCamera();
    // Clears the follow camera's target, so it holds its place.
    static void holdCamera();
    // The rigid body of a hit object: its own or its nearest ancestor's.
    static engine::RigidBody* bodyOf(engine::Object& hit);
};
