// The main camera is the active camera marked main; it draws first and the
// other active cameras follow by depth. Switching cameras is showing and
// hiding their objects.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "support/TestWorld.h"

using engine::Camera;
using engine::Object;

namespace {

// The fields are set after the component is added, so main() and drawOrder() have to go by their
// current values, not those at activation. Each test creates its TestWorld before calling this.
Camera* camera(const char* name, bool isMain, float depth) {
    auto* c = Object::create(name)->addComponent<Camera>();
    c->isMain = isMain;
    c->depth = depth;
    return c;
}

TEST(CameraRuleTest, MainDrawsFirstWhateverItsDepthOthersByDepth) {
    testsupport::TestWorld world;
    Camera* overlay = camera("Overlay", false, 5);
    Camera* mirror = camera("Mirror", false, -2);
    Camera* driving = camera("Driving", true, 10);
    Camera* minimap = camera("Minimap", false, 5);  // same depth as Overlay, activated later
    EXPECT_EQ(Camera::main(), driving);
    // Driving leads despite having the largest depth, 10. Then come -2 and the two at 5, where the
    // tie goes to the camera activated first.
    EXPECT_EQ(Camera::drawOrder(), (std::vector<Camera*>{driving, mirror, overlay, minimap}));

    // The renderer builds its passes in that order.
    const engine::RenderFrame& frame = world.engine().system<engine::RenderSystem>()->buildFrame();
    ASSERT_EQ(frame.passes.size(), 4u);
    // Moving only the driving camera and building again identifies the first pass as its own by
    // position.
    driving->transform().setPosition({1, 2, 3});
    EXPECT_EQ(world.engine().system<engine::RenderSystem>()->buildFrame().passes[0].position,
              glm::vec3(1, 2, 3));
}

TEST(CameraRuleTest, HidingTheDrivingCameraAndShowingTheParkingOneMovesMain) {
    testsupport::TestWorld world;
    Camera* driving = camera("MainCamera", true, 0);
    Camera* parking = camera("ParkingCamera", true, 0);
    // Both cameras are marked main, so hiding one leaves a single candidate.
    parking->object().setActive(false);
    EXPECT_EQ(Camera::main(), driving);

    // Hiding comes before showing, so two marked cameras are never active together during the
    // switch.
    driving->object().setActive(false);
    parking->object().setActive(true);
    EXPECT_EQ(Camera::main(), parking);
    EXPECT_EQ(Camera::drawOrder(), (std::vector<Camera*>{parking}));

    parking->object().setActive(false);
    driving->object().setActive(true);
    EXPECT_EQ(Camera::main(), driving);
}

TEST(CameraRuleTest, NoMainWhenTheMarkedOneIsDisabledOrDestroyed) {
    testsupport::TestWorld world;
    Camera* marked = camera("Marked", true, 0);
    Camera* plain = camera("Plain", false, 1);
    // This disables just the component while its object stays active; that alone must drop the
    // camera from both queries.
    marked->setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::drawOrder(), (std::vector<Camera*>{plain}));
    marked->setEnabled(true);
    EXPECT_EQ(Camera::main(), marked);
    // Destroying the object takes its camera along, so the marked pointer must not be used after
    // this.
    world.engine().destroy(&marked->object());
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::drawOrder(), (std::vector<Camera*>{plain}));
}

TEST(CameraRuleTest, ScreenPointsRoundTripThroughTheCamera) {
    testsupport::TestWorld world;
    Camera* c = camera("Cam", true, 0);
    c->transform().setPosition({0, 2, -10});
    c->transform().setEulerAngles({10, 20, 0});
    glm::vec3 world_(3, 1, 5);
    glm::vec3 screen = c->worldToScreenPoint(world_);
    engine::Ray ray = c->screenPointToRay({screen.x, screen.y});
    // Walks along the ray by the straight distance from its origin to the point. This lands on the
    // point only if the direction has unit length and passes through it, which is what the round
    // trip checks.
    glm::vec3 back = ray.origin + ray.direction * glm::length(world_ - ray.origin);
    EXPECT_NEAR(glm::length(back - world_), 0, 1e-3);
    // The camera's right is the picture's right; straight ahead is the centre.
    glm::vec3 ahead = c->transform().position() + c->transform().forward() * 10.f;
    glm::vec3 centre = c->worldToScreenPoint(ahead);
    // The centre is half of a 1280 x 720 picture, and z carries the distance of 10 that was
    // stepped forward.
    EXPECT_NEAR(centre.x, 640, 1e-2);
    EXPECT_NEAR(centre.y, 360, 1e-2);
    EXPECT_NEAR(centre.z, 10, 1e-3);
    EXPECT_GT(c->worldToScreenPoint(ahead + c->transform().right()).x, 640);
    // A point higher up gets a larger y, so screen y grows upwards from the bottom edge.
    EXPECT_GT(c->worldToScreenPoint(ahead + c->transform().up()).y, 360);
}

}  // namespace
