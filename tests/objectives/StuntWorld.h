#pragma once
// The stunt fixture course (StuntScene.json) loaded with a mode and a stored
// level, the bus settled at the start; helpers to move it and run game time.
#include <stdexcept>
#include <string>

#include "level/GameplayScript.h"
#include "level/PauseMenuScript.h"
#include "level/VehicleStandardInput.h"
#include "objectives/BreakBarriersScript.h"
#include "objectives/CollisionDetection.h"
#include "objectives/RigidbodyPause.h"
#include "objectives/StuntFailScript.h"
#include "objectives/StuntFinalPosition.h"
#include "platform/core/Engine.h"
#include "platform/prefs/Prefs.h"
#include "platform/vehicle/FollowCamera.h"
#include "state/PrefKeys.h"
#include "support/TestWorld.h"

struct StuntWorld {
    testsupport::TestWorld world;
    engine::Object* bus = nullptr;
    engine::RigidBody* body = nullptr;
    engine::VehicleController* vehicle = nullptr;
    VehicleStandardInput* input = nullptr;
    engine::FollowCamera* camera = nullptr;
    GameplayScript* level = nullptr;

    StuntWorld(int mode, int storedLevel) {
        StuntFinalPosition::isOver = true;  // left over from an earlier level: the bus clears it
        PauseMenuScript::isGamePaused = false;
        engine::Time::setTimeScale(1);
        engine::Prefs::setInt(PrefKeys::SelectedMode, mode);
        if (auto key = PrefKeys::levelKeyForMode(mode)) engine::Prefs::setInt(*key, storedLevel);
        if (!world.scenes().loadSceneFile(testsupport::testDir() / "objectives/StuntScene.json"))
            throw std::runtime_error("the fixture course StuntScene.json did not load");
        bus = find("/Bus");
        body = bus->component<engine::RigidBody>();
        vehicle = bus->component<engine::VehicleController>();
        input = bus->component<VehicleStandardInput>();
        camera = find("/MainCamera")->component<engine::FollowCamera>();
        level = find("/Level")->component<GameplayScript>();
        gameSeconds(0.5);  // settle on the suspension
    }

    // An object by its path from the scene root ("/HUD/Banner"), inactive ones too.
    engine::Object* find(const std::string& path) {
        size_t slash = path.find('/', 1);
        engine::Object* root = world.engine().activeScene().rootNamed(path.substr(1, slash == std::string::npos ? std::string::npos : slash - 1));
        return root && slash != std::string::npos ? root->descendant(path.substr(slash + 1)) : root;
    }
    // Puts the bus there at rest, heading +z.
    void teleport(glm::vec3 position) {
        bus->transform().setPose(position, glm::quat(1, 0, 0, 0));
        body->setVelocity({0, 0, 0});
        body->setAngularVelocity({0, 0, 0});
    }
    // Runs frames of 0.02 s of real time until `seconds` of game time have passed.
    void gameSeconds(double seconds) {
        double end = engine::Time::gameTime() + seconds - 1e-6;
        for (int guard = 0; engine::Time::gameTime() < end && guard < 100000; ++guard) world.frames(1, 0.02);
    }
    int count(const std::string& line) const {
        int n = 0;
        for (const auto& l : world.lines()) n += l == line;
        return n;
    }
};
