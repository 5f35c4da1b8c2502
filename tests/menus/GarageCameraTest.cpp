// The garage camera: drags from the pointer turn and tilt it within its
// pitch limits, the distance follows the pitch, and it spins by itself once
// the pointer has rested for half a second.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "menus/HangarCamera.h"
#include "menus/TouchController.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "support/TestWorld.h"

using engine::Object;

namespace {

constexpr double frame = 1.0 / 60;

struct Garage {
    testsupport::TestWorld world;
    Object* target = Object::create("Target");
    TouchController* touch = Object::create("Touch")->addComponent<TouchController>();
    HangarCamera* camera = nullptr;

    Garage() {
        target->transform().setPosition({0, 2, 0});
        Object* o = Object::create("Camera");
        o->setActive(false);
        camera = o->addComponent<HangarCamera>();
        camera->_cameraTarget = target;
        camera->_touchController = touch;
        camera->_distanceMin = 10;
        camera->_distanceMax = 20;
        o->setActive(true);
        world.frames(1, frame);
    }
    engine::ScriptedInput& input() { return world.engine().system<engine::Input>()->scripted(); }
    // Drags the pointer by `by` pixels over `steps` frames, then lets go.
    void drag(glm::vec2 by, int steps = 10) {
        glm::vec2 p{400, 300};
        input().pointerPress(p);
        world.frames(1, frame);
        for (int i = 1; i <= steps; ++i) {
            input().pointerMoveTo(p + by * (float(i) / steps));
            world.frames(1, frame);
        }
        input().pointerRelease();
        world.frames(1, frame);
    }
    float distance() const { return glm::length(camera->transform().position() - target->transform().position()); }
};

}  // namespace

TEST(GarageCamera, StartsAtTheLowestPitchAndNearestDistanceBehindTheTarget) {
    Garage g;
    EXPECT_FLOAT_EQ(g.camera->_camRotationY, 10);  // 5.6 clamped up to the lowest pitch
    EXPECT_NEAR(g.distance(), 10, 1e-3);
    glm::vec3 toTarget = g.target->transform().position() - g.camera->transform().position();
    EXPECT_NEAR(glm::dot(glm::normalize(toTarget), g.camera->transform().forward()), 1, 1e-4);
    EXPECT_LT(g.camera->transform().position().z, 0);  // yaw 0: behind along -z
    EXPECT_GT(g.camera->transform().position().y, 2);  // pitched down onto it
}

TEST(GarageCamera, DragBeyondThePitchLimitStaysAtTheLimitAndReversesAtOnce) {
    Garage g;
    g.drag({0, -400});  // pointer down the screen: pitch up by 40, past the top limit 45
    EXPECT_FLOAT_EQ(g.camera->_camRotationY, 45);
    g.drag({0, 50});  // back up by 5 degrees: from the limit, not from the overshoot
    EXPECT_FLOAT_EQ(g.camera->_camRotationY, 40);
    g.drag({0, 1000});
    EXPECT_FLOAT_EQ(g.camera->_camRotationY, 10);
    EXPECT_FLOAT_EQ(g.camera->_targetRotationX, 10);
}

TEST(GarageCamera, DistanceFollowsThePitchFromNearestToFarthest) {
    Garage g;
    g.drag({0, -400});
    g.world.frames(240, frame);  // let the smoothing arrive
    EXPECT_NEAR(g.camera->_currentRotationX, 45, 0.05);
    EXPECT_NEAR(g.distance(), 20, 0.05);
    g.drag({0, 400});
    g.world.frames(240, frame);
    EXPECT_NEAR(g.distance(), 10, 0.05);
}

TEST(GarageCamera, SmoothingCoversItsShareOfTheRemainingAngleEachFrame) {
    Garage g;
    float before = g.camera->_currentRotationY;
    g.camera->_targetRotationY = 90;
    g.world.frames(1, frame);
    EXPECT_NEAR(g.camera->_currentRotationY - before, (90 - before) * 4 * frame, 0.01);
}

TEST(GarageCamera, HorizontalDragTurnsTwoTenthsOfADegreePerPixelAndYawIsNeverWrapped) {
    Garage g;
    g.drag({100, 0});
    EXPECT_NEAR(g.camera->_camRotationX, 20, 1e-3);
    g.drag({2000, 0});
    EXPECT_NEAR(g.camera->_camRotationX, 420, 1e-2);
}

TEST(GarageCamera, SpinsOneDegreePerSecondOnceIdleForHalfASecondAndHoldingStopsIt) {
    Garage g;
    g.drag({10, 0});
    float yaw = g.camera->_camRotationX;
    g.world.frames(25, frame);  // 0.42 s: still resting
    EXPECT_FLOAT_EQ(g.camera->_camRotationX, yaw);
    g.world.frames(65, frame);  // to 1.5 s
    EXPECT_NEAR(g.camera->_camRotationX - yaw, 1.5 - 0.5, 0.05);
    // a held, unmoving pointer still sends movements: no spin
    g.input().pointerPress({200, 200});
    g.world.frames(2, frame);  // the first movement event comes in the frame after the press
    float held = g.camera->_camRotationX;
    g.world.frames(120, frame);
    EXPECT_NEAR(g.camera->_camRotationX, held, 1e-4);
}

TEST(TouchControllerEvents, StartThenMovesFromTheNextFrameAndOneReleasePerPress) {
    Garage g;
    std::vector<std::string> events;
    g.touch->EventTouchStarted.add([&](glm::vec2 p) { events.push_back("start " + std::to_string(int(p.x))); });
    g.touch->EventTouchMoved.add([&](glm::vec2 d) { events.push_back("move " + std::to_string(d.x)); });
    g.touch->EventTouchReleased.add([&] { events.push_back("release"); });
    g.world.frames(3, frame);  // nothing held: nothing raised
    EXPECT_TRUE(events.empty());
    g.input().pointerPress({100, 100});
    g.world.frames(1, frame);
    EXPECT_EQ(g.touch->_delta, glm::vec2(0.f));
    g.input().pointerMoveTo({150, 100});
    g.world.frames(1, frame);
    g.input().pointerRelease();
    g.world.frames(3, frame);
    EXPECT_EQ(events, (std::vector<std::string>{"start 100", "move 5.000000", "release"}));
}

TEST(GarageCamera, WithoutATargetTheCameraStaysWhereItIs) {
    testsupport::TestWorld world;
    Object* o = Object::create("Camera");
    o->transform().setPosition({3, 4, 5});
    auto* orbit = o->addComponent<Orbitable>();
    world.frames(10, frame);
    EXPECT_EQ(o->transform().position(), glm::vec3(3, 4, 5));
    EXPECT_FALSE(orbit->_target);
}
