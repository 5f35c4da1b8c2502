#pragma once
// A small passenger-stop course loaded from ParkingCourse.json: five buses
// in "Cars", two pickup stops in a chain and a final stop on a straight road,
// the level controller, its dialogs and a route for the autopilot.
#include <gtest/gtest.h>

#include <string>

#include "level/GameplayScript.h"
#include "level/PauseMenuScript.h"
#include "platform/core/Engine.h"
#include "platform/physics/RigidBody.h"
#include "platform/prefs/Prefs.h"
#include "support/TestWorld.h"

struct CourseFixture {
    testsupport::TestWorld world;

    explicit CourseFixture(int bus = 1, const std::string& scene = "objectives/ParkingCourse.json") {
        engine::Time::setTimeScale(1);
        PauseMenuScript::isGamePaused = false;
        engine::Prefs::setInt("SelectedMode", 2);
        engine::Prefs::setInt("CurrentLevel", 0);
        engine::Prefs::setInt("SelectedBus", bus);
        loaded = world.scenes().loadSceneFile(testsupport::testDir() / scene);
    }

    engine::Object* at(const std::string& path) const {
        engine::Scene& scene = engine::Engine::current().activeScene();
        size_t slash = path.find('/', 1);
        engine::Object* root = scene.rootNamed(path.substr(1, slash == std::string::npos ? std::string::npos : slash - 1));
        if (!root || slash == std::string::npos) return root;
        return root->descendant(path.substr(slash + 1));
    }
    engine::Object* bus(int number) const { return at("/Cars/Bus" + std::to_string(number)); }
    // Frames of 0.02 s (one physics step each).
    void steps(int count) { world.frames(count, 0.02); }
    // Puts the bus on the ground at (x, z), heading +z, at rest.
    void place(engine::Object& o, float x, float z) {
        o.transform().setPose({x, 0.3f, z}, glm::quat(1, 0, 0, 0));
        if (auto* body = o.component<engine::RigidBody>()) body->setVelocity({0, 0, 0});
    }
    bool loaded = false;
};
