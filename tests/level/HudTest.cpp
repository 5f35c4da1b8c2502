// The HUD around the driven bus: the speedometer's number and needle, the
// nitro boost (push, gauge drain and refill, the camera's view, pickups,
// barriers, the button rules of modes 1 and 2) and the flame pictures.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "LevelFixture.h"
#include "level/FlameAnimation.h"
#include "level/SpeedMeter.h"
#include "level/VehicleNitro.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"

using engine::Object;
using engine::Prefs;

namespace {

// Checks the HUD parts that follow the bus, each in a small world built by hand. The speedometer
// tests store a bus speed, run one frame and read the number and the needle. The nitro tests put a
// floating bus on top of the level fixture, press the nitro button mostly through the level
// controller, and then read the body's speed, the gauge, the camera's view and the burners. The
// flame test records the picture shown after each frame. Nitro frames last 0.02 s, so 50 of them
// make one second, and the expected values are rates multiplied by that time.
struct NeedleCase {
    float busSpeed;  // "BusSpeed", m/s
    const char* text;
    float angle;  // degrees, with the default scale
};
void PrintTo(const NeedleCase& c, std::ostream* os) {
    *os << c.busSpeed << " m/s";
}
class SpeedMeterTest : public testing::TestWithParam<NeedleCase> {};
TEST_P(SpeedMeterTest, ShowsThreeTimesTheBusSpeedOnTheNumberAndTheNeedle) {
    testsupport::TestWorld world;
    auto* meter = Object::create("SpeedMeter")->addComponent<SpeedMeter>();
    meter->busSpeedText = Object::create("Number")->addComponent<engine::Text>();
    meter->needle = Object::create("Needle");
    Prefs::setFloat("BusSpeed", GetParam().busSpeed);
    world.frames(1);
    EXPECT_EQ(meter->busSpeedText->text, GetParam().text);
    EXPECT_NEAR(meter->finalAngle, GetParam().angle, 1e-3);
    // Turning the x axis and comparing both cosine and sine checks the direction of the turn as
    // well as its size.
    glm::vec3 turned = meter->needle->transform().localRotation() * glm::vec3(1, 0, 0);
    float radians = glm::radians(GetParam().angle);
    EXPECT_NEAR(turned.x, std::cos(radians), 1e-4);
    EXPECT_NEAR(turned.y, std::sin(radians), 1e-4);
}
INSTANTIATE_TEST_SUITE_P(Angles, SpeedMeterTest,
                         testing::Values(NeedleCase{0, "0", 0}, NeedleCase{12.9f, "38", -30.96f},
                                         NeedleCase{-4.5f, "13", -10.8f},
                                         NeedleCase{100.f / 3, "100", -80},
                                         NeedleCase{200.f / 3, "200", -160},
                                         NeedleCase{-2, "6", -4.8f}));

// A bus without wheels floating in the air (no ground, no gravity): only the nitro moves it.
struct NitroFixture : LevelFixture {
    VehicleNitro* boost = nullptr;
    engine::RigidBody* body = nullptr;
    engine::Camera* camera = nullptr;
    engine::Image* gauge = nullptr;
    Object *burner1 = nullptr, *burner2 = nullptr;

    // `fill` is the gauge's starting level, from 0 for empty to 1 for full.
    explicit NitroFixture(int mode, float fill = 1) : LevelFixture(mode, 90, false) {
        Object* cam = Object::create("MainCamera");
        camera = cam->addComponent<engine::Camera>();
        camera->isMain = true;
        camera->fieldOfView = 60;
        gauge = Object::create("Gauge")->addComponent<engine::Image>();
        gauge->fill = engine::ImageFill::Horizontal;
        gauge->setFillAmount(fill);
        // The gauge starts hidden, so the pickup test can see it being shown.
        gauge->setEnabled(false);
        Object* bus = Object::create("Bus");
        // The bus stays inactive while it is put together, so VehicleNitro first runs with its
        // gauge, burners and view limits already set.
        bus->setActive(false);
        body = bus->addComponent<engine::RigidBody>();
        body->mass = 1000;
        body->useGravity = false;
        bus->addComponent<engine::BoxCollider>()->setSize({2.5f, 3, 10});
        burner1 = Object::create("Flame1", bus);
        burner2 = Object::create("Flame2", bus);
        burner1->setActive(false);
        burner2->setActive(false);
        boost = bus->addComponent<VehicleNitro>();
        // This equals the camera's starting view, so a boost that ends brings the view back to
        // where it began.
        boost->startLook = 60;
        boost->EndLook = 75;
        boost->nitrobar = gauge;
        boost->Car1AfterBurner1 = burner1;
        boost->Car1AfterBurner2 = burner2;
        bus->setActive(true);
        // One frame lets the new components start before a test presses anything.
        world.frames(1, 0.02);
    }
    float speed() const { return glm::length(body->velocity()); }
    Object* button() const { return nitro; }  // the level controller's nitro button
};

TEST(Nitro, HeldItPushesDrainsAndWidensTheViewThenNarrowsBack) {
    NitroFixture f(3);
    // The press goes through the level controller, yet the burners on the bus light within the
    // call, before a frame has run.
    f.level->NitroButtonClickedDown();
    EXPECT_TRUE(f.burner1->activeSelf());
    EXPECT_TRUE(f.burner2->activeSelf());
    f.world.frames(50, 0.02);  // 1 s of boosting
    // One second of boost adds about 10 m/s and drains 0.2 of the gauge. The view needs only 15 /
    // 40 = 0.375 s to reach its limit.
    EXPECT_NEAR(f.speed(), 10, 0.3);
    EXPECT_NEAR(f.gauge->fillAmount(), 0.8f, 0.01);
    EXPECT_TRUE(f.boost->isNitro);
    EXPECT_FLOAT_EQ(f.camera->fieldOfView, 75);  // widened at 40 degrees a second, held at EndLook
    f.level->NitroButtonClickedUp();
    EXPECT_FALSE(f.burner1->activeSelf());
    f.world.frames(5, 0.02);
    // Five frames are 0.1 s, so 6 of the 75 degrees are gone. The 25 frames below are more than
    // the remaining 9 degrees need, and the view must stop at 60.
    EXPECT_NEAR(f.camera->fieldOfView, 69, 0.01);  // 60 degrees a second back
    // Letting go only ends the push; without gravity or ground the bus keeps its speed.
    float coasting = f.speed();
    f.world.frames(25, 0.02);
    EXPECT_NEAR(f.speed(), coasting, 0.05);
    EXPECT_FLOAT_EQ(f.camera->fieldOfView, 60);
}

TEST(Nitro, AtMaxVelocityItNeitherPushesNorDrainsAndTheViewStays) {
    NitroFixture f(3);
    f.level->NitroButtonClickedDown();
    f.world.frames(10, 0.02);
    // After 0.2 s the view is near 68, still short of EndLook, so it could go on widening if the
    // boost did not hold it.
    float view = f.camera->fieldOfView;
    EXPECT_GT(view, 60);
    // At this speed the boost counts as being at its maximum. It stays switched on, but push,
    // drain and view all stand still.
    f.body->setVelocity({0, 0, 50});
    float fill = f.gauge->fillAmount();
    f.world.frames(20, 0.02);
    EXPECT_NEAR(f.speed(), 50, 0.05);
    EXPECT_FLOAT_EQ(f.gauge->fillAmount(), fill);
    EXPECT_FLOAT_EQ(f.camera->fieldOfView, view);
    EXPECT_TRUE(f.boost->isNitro);
}

TEST(Nitro, ImpulseModeChangesTheVelocityEachFrameWithoutDrainOrView) {
    NitroFixture f(3);
    f.boost->mode = VehicleNitro::Mode::Impulse;
    // In this mode `value` is a speed change per frame, whatever the mass: five frames of 2 give
    // 10 m/s to a bus of 1000 kg.
    f.boost->value = 2;
    f.boost->NitroButtonClickedDown1();
    f.world.frames(5, 0.02);
    EXPECT_NEAR(f.speed(), 10, 0.01);
    EXPECT_FLOAT_EQ(f.gauge->fillAmount(), 1);
    EXPECT_FLOAT_EQ(f.camera->fieldOfView, 60);
}

TEST(Nitro, AnEmptyGaugeEndsTheBoostInModeTwoAndShowsTheButtonInModeOne) {
    {
        NitroFixture f(2, 0.05f);
        // Shown first, so that the check below proves the empty gauge hid it.
        f.button()->setActive(true);
        f.level->NitroButtonClickedDown();
        // At 0.2 a second, 0.05 lasts 12.5 frames; 20 frames go well past that.
        f.world.frames(20, 0.02);  // 0.25 s drains 0.05
        EXPECT_FALSE(f.boost->NitroClicked);
        EXPECT_FALSE(f.burner1->activeSelf());
        EXPECT_FALSE(f.button()->activeSelf());
    }
    // Mode 1 does the opposite: with the gauge empty and nothing pressed, one frame is enough to
    // bring the hidden button back.
    NitroFixture f(1, 0);
    f.button()->setActive(false);
    f.world.frames(1, 0.02);
    EXPECT_TRUE(f.button()->activeSelf());
}

TEST(Nitro, APickupFillsTheGaugeOnceAndGoes) {
    NitroFixture f(2, 0);
    Object* pickup = Object::create("Pickup");
    pickup->setTag("nitro");
    pickup->transform().setPosition({0, 0, 20});
    auto* trigger = pickup->addComponent<engine::BoxCollider>();
    // As a trigger the box reports the bus without stopping it, so the bus drives on through.
    trigger->setTrigger(true);
    trigger->setSize({4, 4, 2});
    auto* mesh = pickup->addComponent<engine::MeshRenderer>();
    Object* fire = Object::create("FireMobile", pickup);
    f.button()->setActive(false);
    f.body->setVelocity({0, 0, 10});
    // The trigger's near face is at 19 and the bus's front at 5, so they touch after 14 m, or 1.4
    // s. The last frames are there for the gauge to fill.
    f.world.frames(75, 0.02);  // the front reaches the pickup after 1.5 s
    EXPECT_TRUE(f.boost->nitrobarimage);
    EXPECT_TRUE(f.gauge->enabled());
    EXPECT_TRUE(f.button()->activeSelf());
    // The pickup vanishes in two steps: its mesh and fire go at once, and by 1.2 s later the
    // object itself is inactive and the boost's flag has dropped.
    EXPECT_FALSE(mesh->enabled());
    EXPECT_FALSE(fire->activeSelf());
    EXPECT_FLOAT_EQ(f.gauge->fillAmount(), 1);  // refilled within a few frames
    f.world.frames(60, 0.02);
    EXPECT_FALSE(f.boost->nitrobarimage);
    EXPECT_FALSE(pickup->activeSelf());
    // The same spot again gives nothing.
    f.gauge->setFillAmount(0.5f);
    f.body->setVelocity({0, 0, 0});
    // The bus is set down right on the used pickup. A half-full gauge would show a second refill,
    // which a full one could not.
    f.body->object().transform().setPosition({0, 0, 20});
    f.world.frames(10, 0.02);
    EXPECT_FALSE(f.boost->nitrobarimage);
    EXPECT_FLOAT_EQ(f.gauge->fillAmount(), 0.5f);
}

TEST(Nitro, ABarrierTheBusEntersComesLoose) {
    NitroFixture f(3);
    Object* barrier = Object::create("Barrier");
    barrier->setTag("barriers");
    barrier->transform().setPosition({0, 0, 8});
    auto* body = barrier->addComponent<engine::RigidBody>();
    // Kinematic holds the barrier in place until the bus enters its trigger; the boost then clears
    // the flag so that physics can move it.
    body->isKinematic = true;
    body->useGravity = false;
    auto* trigger = barrier->addComponent<engine::BoxCollider>();
    trigger->setTrigger(true);
    f.body->setVelocity({0, 0, 5});
    // In 0.8 s the bus's front moves from 5 to 9, past the barrier's centre at 8.
    f.world.frames(40, 0.02);
    EXPECT_THAT(f.world.lines(), testing::Contains("barrier"));
    EXPECT_FALSE(body->isKinematic);
}

TEST(Flames, FourPicturesThenAHiddenStepEveryThreeHundredthsOfASecond) {
    testsupport::TestWorld world;
    Object* o = Object::create("Flames");
    o->setActive(false);
    auto* flames = o->addComponent<FlameAnimation>();
    flames->Flame = Object::create("Image", o)->addComponent<engine::Image>();
    auto texture = std::make_shared<engine::UiTexture>(2, 2);
    for (engine::SpriteRef* s :
         {&flames->flame1, &flames->flame2, &flames->flame3, &flames->flame4})
        *s = engine::Sprite::wholeTexture(texture);
    // Were this 1 s step kept, the ten frames below, 0.3 s in all, would never change the picture.
    flames->time = 1;  // the scene's value gives way to 0.03
    o->setActive(true);
    std::vector<const engine::Sprite*> shown;
    for (int i = 0; i < 10; ++i) {
        world.frames(1, 0.03);
        // A null entry stands for the hidden step, when the image is disabled. Four pictures and
        // that step make a cycle of 0.15 s, so ten frames show it twice.
        shown.push_back(flames->Flame->enabled() ? flames->Flame->sprite().get() : nullptr);
    }
    const engine::Sprite* f1 = flames->flame1.get();
    const engine::Sprite* f2 = flames->flame2.get();
    const engine::Sprite* f3 = flames->flame3.get();
    const engine::Sprite* f4 = flames->flame4.get();
    EXPECT_EQ(shown, (std::vector<const engine::Sprite*>{f1, f2, f3, f4, nullptr, f1, f2, f3, f4,
                                                         nullptr}));
    engine::Time::setTimeScale(0);
    world.frames(5, 0.03);
    // The hidden step only disables the image and leaves the fourth picture set in it.
    EXPECT_EQ(flames->Flame->sprite().get(), f4);
    EXPECT_FALSE(flames->Flame->enabled());
    // The time scale is global, so it is put back for the tests that follow.
    engine::Time::setTimeScale(1);
}

}  // namespace
