// Physics steps every 0.02 s while frames come every 1/60 s: a body moving at
// a constant speed is drawn at the blend of its last two step poses, so every
// rendered frame moves it on (the true pose stands still in one frame of
// six). Game code keeps seeing the true pose, the follow camera follows the
// drawn one, and a pose set by code is drawn at once, not blended into.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/vehicle/FollowCamera.h"
#include "support/TestWorld.h"

using engine::Object;

namespace {

constexpr float speed = 12;  // m/s along +z
constexpr double frame = 1.0 / 60;

struct Scene {
    testsupport::TestWorld world;
    engine::RenderSystem& renderer = *world.engine().system<engine::RenderSystem>();
    Object* bus = Object::create("Bus");
    engine::RigidBody* body = bus->addComponent<engine::RigidBody>();
    engine::FollowCamera* follow = nullptr;

    Scene() {
        bus->addComponent<engine::BoxCollider>();
        body->useGravity = false;
        body->drag = 0;
        // The body's look is a child, as the bus's visual is.
        Object* look = Object::create("Look", bus);
        look->transform().setLocalPosition({0, 1, 0});
        look->addComponent<engine::MeshRenderer>();
        Object* cam = Object::create("Camera");
        auto* camera = cam->addComponent<engine::Camera>();
        camera->isMain = true;
        camera->farClip = 1000;
        follow = cam->addComponent<engine::FollowCamera>();
        follow->target = bus;
        follow->smoothing = 0;
        follow->followVelocity = false;
        world.frames(1, frame);
        body->setVelocity({0, 0, speed});
    }
    // Where the frame draws the child's mesh.
    glm::vec3 drawn() {
        const engine::RenderFrame& f = renderer.buildFrame();
        EXPECT_EQ(f.passes.size(), 1u);
        EXPECT_EQ(f.passes[0].opaque.size(), 1u);
        return glm::vec3(f.passes[0].opaque.at(0).instances.at(0).model[3]);
    }
};

TEST(SmoothMotion, EveryRenderedFrameAdvancesABodyAtConstantSpeed) {
    Scene s;
    s.world.frames(3, frame);
    float lastDrawn = s.drawn().z, lastTrue = s.bus->transform().position().z;
    float lastCamera = s.follow->transform().position().z;
    int trueStandsStill = 0;
    for (int i = 0; i < 60; ++i) {
        s.world.frames(1, frame);
        float drawn = s.drawn().z, truePose = s.bus->transform().position().z;
        float camera = s.follow->transform().position().z;
        // A frame's worth of travel, give or take float rounding of the step count.
        EXPECT_NEAR(drawn - lastDrawn, speed * frame, 0.02) << "frame " << i;
        EXPECT_NEAR(camera - lastCamera, speed * frame, 0.02) << "frame " << i;
        // Drawn between the last two step poses: never ahead of the true pose.
        EXPECT_LE(drawn, truePose + 1e-4f);
        EXPECT_GE(drawn, truePose - speed * 0.02f - 1e-4f);
        if (truePose == lastTrue) ++trueStandsStill;
        lastDrawn = drawn;
        lastTrue = truePose;
        lastCamera = camera;
    }
    EXPECT_GE(trueStandsStill, 8);  // the judder the blend hides
}

TEST(SmoothMotion, APoseSetByCodeIsDrawnAtOnceAndTheBlendRestarts) {
    Scene s;
    s.world.frames(4, frame);
    // Set in an update, as a snap into a bay or a reset is.
    s.bus->transform().setPose({50, 0, 50}, glm::quat(1, 0, 0, 0));
    EXPECT_NEAR(glm::distance(s.drawn(), glm::vec3(50, 1, 50)), 0, 1e-4);
    s.world.frames(1, frame);
    // The next frames blend from the new place only, never from the old one.
    glm::vec3 drawn = s.drawn();
    EXPECT_NEAR(drawn.x, 50, 1e-3);
    EXPECT_GE(drawn.z, 50 - 1e-3);
    EXPECT_LE(drawn.z, s.bus->transform().position().z + 1e-4);
}

}  // namespace
