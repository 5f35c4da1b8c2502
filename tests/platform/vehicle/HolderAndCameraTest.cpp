// The vehicle holder's start, disable and select steps, and the follow
// camera: where it stands with and without the follow-velocity switch, its
// easing, and staying put without a target.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicle/FollowCamera.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleHolder.h"
#include "support/TestWorld.h"

using engine::FollowCamera;
using engine::Object;
using engine::VehicleController;
using engine::VehicleHolder;

namespace {

// Three bare vehicles (bodies without gravity, no wheels), the second with a
// camera pivot; a follow camera and a holder set to drive `defaultVehicle`.
struct Garage {
    std::vector<VehicleController*> vehicles;
    Object* pivot = nullptr;
    FollowCamera* camera = nullptr;
    VehicleHolder* holder = nullptr;

    explicit Garage(int defaultVehicle) {
        for (int i = 0; i < 3; ++i) {
            Object* o = Object::create("Bus" + std::to_string(i + 1));
            o->transform().setPosition({10.f * i, 0, 0});
            o->addComponent<engine::RigidBody>()->useGravity = false;
            vehicles.push_back(o->addComponent<VehicleController>());
        }
        pivot = Object::create("Pivot", &vehicles[1]->object());
        vehicles[1]->cameraTarget = pivot;
        camera = Object::create("Camera")->addComponent<FollowCamera>();
        holder = Object::create("Holder")->addComponent<VehicleHolder>();
        for (auto* v : vehicles) holder->vehicles.push_back(v);
        holder->defaultVehicle = defaultVehicle;
    }
    std::vector<bool> taking() const {
        std::vector<bool> out;
        for (auto* v : vehicles) out.push_back(v->takesInputs);
        return out;
    }
};

struct HolderCase {
    const char* name;
    int defaultVehicle;
    std::function<void(Garage&)> after;  // runs after the first frame (the start step)
    std::vector<bool> taking;
    const char* cameraTarget;  // null: no target
    int driven;
    int errors;
};

void PrintTo(const HolderCase& c, std::ostream* os) { *os << c.name; }

class VehicleHolderTest : public testing::TestWithParam<HolderCase> {};

TEST_P(VehicleHolderTest, StepsSetInputsAndCamera) {
    testsupport::TestWorld world;
    Garage garage(GetParam().defaultVehicle);
    world.frames(1, engine::Time::physicsStep);
    if (GetParam().after) GetParam().after(garage);
    EXPECT_EQ(garage.taking(), GetParam().taking);
    Object* target = garage.camera->target.get();
    if (GetParam().cameraTarget) {
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->name(), GetParam().cameraTarget);
    } else {
        EXPECT_EQ(target, nullptr);
    }
    EXPECT_EQ(garage.holder->drivenIndex(), GetParam().driven);
    EXPECT_EQ(world.errors().size(), static_cast<size_t>(GetParam().errors));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VehicleHolderTest,
    testing::Values(
        HolderCase{"StartSelectsTheDefaultWithItsPivot", 1, nullptr, {false, true, false}, "Pivot", 1, 0},
        HolderCase{"StartWithoutPivotFollowsTheVehicle", 0, nullptr, {true, false, false}, "Bus1", 0, 0},
        HolderCase{"DisableStopsAllAndDropsTheTarget", 1, [](Garage& g) { g.holder->disableVehicles(); },
                   {false, false, false}, nullptr, -1, 0},
        HolderCase{"SelectMovesInputsAndCamera", 1, [](Garage& g) { g.holder->selectVehicle(2); },
                   {false, false, true}, "Bus3", 2, 0},
        HolderCase{"SelectByNameFromABinding", 0, [](Garage& g) { g.holder->invoke("SelectVehicle", 2); },
                   {false, false, true}, "Bus3", 2, 0},
        HolderCase{"SelectOutOfRangeChangesNothing", 1, [](Garage& g) { g.holder->selectVehicle(3); },
                   {false, true, false}, "Pivot", 1, 1},
        HolderCase{"DefaultOutOfRangeLeavesAllDisabled", 7, nullptr, {false, false, false}, nullptr, -1, 1}));

// A target at the origin facing +z, its body moving at `velocity`.
struct CameraStage {
    Object* target;
    engine::RigidBody* body;
    FollowCamera* camera;
    explicit CameraStage(glm::vec3 velocity) {
        target = Object::create("Target");
        body = target->addComponent<engine::RigidBody>();
        body->useGravity = false;
        body->setVelocity(velocity);
        camera = Object::create("Camera")->addComponent<FollowCamera>();
        camera->target = target;
        camera->distance = 10;
        camera->height = 4;
        camera->smoothing = 0;
    }
};

struct CameraCase {
    const char* name;
    bool followVelocity;
    glm::vec3 velocity;
    glm::vec3 behind;  // expected camera offset from the target, horizontally
};

void PrintTo(const CameraCase& c, std::ostream* os) { *os << c.name; }

class FollowCameraPlaceTest : public testing::TestWithParam<CameraCase> {};

TEST_P(FollowCameraPlaceTest, StandsBehindAndLooksAtTheTarget) {
    testsupport::TestWorld world;
    CameraStage stage(GetParam().velocity);
    stage.camera->followVelocity = GetParam().followVelocity;
    world.frames(1, engine::Time::physicsStep);
    glm::vec3 offset = stage.camera->transform().position() - stage.target->transform().position();
    EXPECT_NEAR(offset.x, GetParam().behind.x, 1e-3f);
    EXPECT_NEAR(offset.z, GetParam().behind.z, 1e-3f);
    EXPECT_NEAR(offset.y, 4.f, 1e-3f);
    glm::vec3 look = glm::normalize(stage.target->transform().position() + glm::vec3(0, stage.camera->lookHeight, 0) -
                                    stage.camera->transform().position());
    EXPECT_NEAR(glm::dot(stage.camera->transform().forward(), look), 1.f, 1e-4f);
    EXPECT_NEAR(stage.camera->transform().right().y, 0.f, 1e-4f);  // level horizon
}

INSTANTIATE_TEST_SUITE_P(Cases, FollowCameraPlaceTest,
                         testing::Values(CameraCase{"VelocityOnTrailsTheTravel", true, {5, 0, 0}, {-10, 0, 0}},
                                         CameraCase{"VelocityOffStaysBehindTheHeading", false, {5, 0, 0}, {0, 0, -10}},
                                         CameraCase{"TooSlowToTrustUsesTheHeading", true, {0.5f, 0, 0}, {0, 0, -10}},
                                         CameraCase{"ReversingStaysBehindTheHeading", true, {0, 0, -5}, {0, 0, -10}},
                                         CameraCase{"ReversingAtAnAngleStaysBehind", true, {-3, 0, -4}, {-6, 0, -8}}));

// A lamp post between the target and the camera's place pulls the camera in
// to just before it; the target's own collider does not.
TEST(FollowCameraTest, AColliderInTheWayPullsItInAndTheTargetsOwnDoesNot) {
    testsupport::TestWorld world;
    CameraStage stage({0, 0, 0});
    stage.target->addComponent<engine::BoxCollider>()->setSize({2.5f, 4, 6});
    // A part of the target that the ray to the camera crosses from outside (a ladder at the back).
    Object* ladder = Object::create("Ladder", stage.target);
    ladder->transform().setLocalPosition({0, 2.3f, -3.4f});
    ladder->addComponent<engine::BoxCollider>()->setSize({1, 1, 0.4f});
    Object* post = Object::create("LampPost");
    post->transform().setPosition({0, 2, -5});
    post->addComponent<engine::BoxCollider>()->setSize({1, 6, 1});
    world.frames(1, engine::Time::physicsStep);
    glm::vec3 pivot(0, stage.camera->lookHeight, 0);
    glm::vec3 camera = stage.camera->transform().position();
    // The ray to the camera's place (0, 4, -10) meets the post's near face at z = -4.5.
    float toFace = glm::length(glm::vec3(0, 4, -10) - pivot) * 0.45f;
    EXPECT_NEAR(glm::distance(camera, pivot), toFace - stage.camera->clearance, 0.02f);
    EXPECT_NEAR(camera.x, 0, 1e-3f);
    EXPECT_GT(camera.z, -4.5f);
    post->setActive(false);
    world.frames(1, engine::Time::physicsStep);
    EXPECT_NEAR(stage.camera->transform().position().z, -10, 1e-3f);  // out again, no lag with smoothing 0
}

TEST(FollowCameraTest, WithoutATargetItStaysWhereItIs) {
    testsupport::TestWorld world;
    CameraStage stage({5, 0, 0});
    world.frames(3, engine::Time::physicsStep);
    stage.camera->setTarget(nullptr);
    glm::vec3 position = stage.camera->transform().position();
    glm::quat rotation = stage.camera->transform().rotation();
    world.frames(10, engine::Time::physicsStep);
    EXPECT_EQ(stage.camera->transform().position(), position);
    EXPECT_EQ(stage.camera->transform().rotation(), rotation);
    EXPECT_GT(stage.target->transform().position().x, position.x + 10);  // the target went on
}

TEST(FollowCameraTest, SmoothingEasesTowardsItsPlace) {
    testsupport::TestWorld world;
    CameraStage stage({0, 0, 0});
    stage.camera->smoothing = 2;
    world.frames(1, 0.1);  // the first frame places it at once
    glm::vec3 before = stage.camera->transform().position();
    stage.target->transform().setPosition({0, 0, 20});
    world.frames(1, 0.1);
    float share = (stage.camera->transform().position().z - before.z) / 20.f;
    EXPECT_NEAR(share, 1.f - std::exp(-2.f * 0.1f), 1e-3f);
}

}  // namespace
