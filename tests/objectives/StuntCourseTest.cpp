// The stunt course on a small fixture course with the shipped bus and stunt
// prefabs: the finish and its delayed completion, the analytics event by
// mode, the fail volumes at half speed, barriers knocked loose by tag.
#include <gtest/gtest.h>

#include <algorithm>

#include "StuntWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Image.h"

namespace {

TEST(StuntFinish, LocksTheBusAndCompletesTwoAndAHalfSecondsLaterOnce) {
    StuntWorld w(4, 3);
    // The StuntWorld constructor sets the flag to true before it loads the scene, so false here
    // can only come from the loaded course.
    EXPECT_FALSE(StuntFinalPosition::isOver);  // cleared when the bus started
    // Switched on first, so that finding it off after the finish proves that the finish did it.
    w.level->check = true;
    w.teleport({0, 0.1f, 103});
    w.gameSeconds(0.04);
    EXPECT_TRUE(StuntFinalPosition::isOver);
    EXPECT_FALSE(w.level->check);
    EXPECT_EQ(w.camera->target.get(), nullptr);
    EXPECT_FALSE(w.find("/HUD/Left")->activeSelf());
    EXPECT_FALSE(w.find("/HUD/Pedal")->activeSelf());
    EXPECT_TRUE(w.find("/HUD/Banner")->activeSelf());
    EXPECT_FLOAT_EQ(w.input->MySteerInput, -1);
    EXPECT_FALSE(w.find("/stuntfailshow")->component<engine::BoxCollider>()->enabled());
    EXPECT_EQ(w.count("Analytics: level_complete_new3_mode_number_4"), 1);

    // Together with the 0.04 s above this is 2.34 s after the entry, still short of the delay.
    w.gameSeconds(2.3);
    EXPECT_FALSE(w.find("/HUD/RateUs")->activeSelf());
    // Out of the finish and back in while the completion is pending. The dialog must appear about
    // 2.64 s after the first entry, which is only 0.2 s after the second, so a delay restarted by
    // the second entry would fail the check.
    w.teleport({0, 0.1f, 60});
    w.gameSeconds(0.1);
    w.teleport({0, 0.1f, 103});  // a second entry does nothing
    w.gameSeconds(0.2);
    EXPECT_TRUE(w.find("/HUD/RateUs")->activeSelf());
    EXPECT_TRUE(GameplayScript::isGameComplete);
    EXPECT_EQ(w.count("Analytics: level_complete_new3_mode_number_4"), 1);
}

TEST(StuntFinish, TheSkidOverridesThePlayer) {
    StuntWorld w(4, 0);
    w.teleport({0, 0.1f, 103});
    w.gameSeconds(0.04);
    // Full steering the other way, given after the finish. The checks read the vehicle and not the
    // input, because that is where the finish has to win.
    w.input->SetSteerInput(1);
    w.gameSeconds(0.1);
    EXPECT_FLOAT_EQ(w.vehicle->steering(), -1);
    EXPECT_FLOAT_EQ(w.vehicle->handbrake(), 1);
}

// One row for each mode. The level is stored before the scene loads, but only if the mode has a
// level key.
struct EventCase {
    int mode;
    int level;
    const char* event;  // empty: none
};
class FinishEventTest : public testing::TestWithParam<EventCase> {};
TEST_P(FinishEventTest, NamesTheModeAndTheStoredLevel) {
    const EventCase& c = GetParam();
    // The name is checked directly first, then through a drive into the finish, so a failure shows
    // whether the naming or the sending is wrong.
    EXPECT_EQ(StuntFinalPosition::finishEvent(c.mode, c.level), c.event);
    StuntWorld w(c.mode, c.level);
    w.teleport({0, 0.1f, 103});
    w.gameSeconds(0.04);
    auto lines = w.world.lines();
    // `rfind` with position 0 matches only at the start of the line, so this counts events of any
    // name and would catch an extra one.
    auto sent = std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("Analytics:", 0) == 0; });
    // The first character of an empty string is the terminating zero, so the row without an event
    // expects none.
    EXPECT_EQ(sent, *c.event ? 1 : 0);
    if (*c.event) EXPECT_EQ(w.count(std::string("Analytics: ") + c.event), 1);
}
// Mode 1 has a fixed name without a level, modes 2 to 4 put both numbers into it, and mode 0 sends
// nothing.
INSTANTIATE_TEST_SUITE_P(Modes, FinishEventTest,
                         testing::Values(EventCase{1, 0, "freemode"}, EventCase{2, 12, "level_complete_new12_mode_number_2"},
                                         EventCase{3, 0, "level_complete_new0_mode_number_3"},
                                         EventCase{4, 20, "level_complete_new20_mode_number_4"}, EventCase{0, 0, ""}));

TEST(StuntFail, HalvesTimeAndShowsTheFailedDialogTwoAndAHalfGameSecondsLater) {
    StuntWorld w(4, 0);
    w.level->check = true;
    auto* image = w.find("/HUD/FailImage")->component<engine::Image>();
    w.teleport({-100, 0.1f, 0});
    w.gameSeconds(0.02);
    EXPECT_EQ(w.count("coming here"), 1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    EXPECT_TRUE(image->enabled());
    EXPECT_FALSE(w.level->check);
    EXPECT_EQ(w.camera->target.get(), nullptr);
    EXPECT_FALSE(w.find("/HUD/Left")->activeSelf());
    // From here 1.02 + 1.3 + 0.2 = 2.52 game seconds pass. At half speed that takes about 5.04 s
    // of real time, within the 0.1 allowed below.
    double start = engine::Time::realTime();
    w.gameSeconds(1.02);
    EXPECT_FALSE(image->enabled());
    w.teleport({100, 0.1f, 0});  // another fail volume after the failure: nothing
    w.gameSeconds(1.3);
    // About 2.34 game seconds after the entry, so the dialog is still hidden. The next 0.2 s carry
    // it past 2.5.
    EXPECT_FALSE(w.find("/HUD/GameFail")->activeSelf());
    w.gameSeconds(0.2);
    EXPECT_TRUE(w.find("/HUD/GameFail")->activeSelf());
    EXPECT_NEAR(engine::Time::realTime() - start, 5.0, 0.1);
    EXPECT_EQ(w.count("coming here"), 1);
}

// `name` is the volume's label and also becomes the test's suffix, so it has to be unique and made
// of letters and digits.
struct AfterFinishCase {
    const char* name;
    glm::vec3 volume;
    bool fails;
};
class FailAfterFinishTest : public testing::TestWithParam<AfterFinishCase> {};
// The log line of the fail script is the evidence: the finish disables the collider of one volume,
// while the other still reports the bus.
TEST_P(FailAfterFinishTest, OnlyTheMainFailVolumeIsSwitchedOff) {
    StuntWorld w(4, 0);
    w.teleport({0, 0.1f, 103});
    w.gameSeconds(0.04);
    w.teleport(GetParam().volume);
    w.gameSeconds(0.06);
    EXPECT_EQ(w.count("coming here"), GetParam().fails ? 1 : 0);
}
INSTANTIATE_TEST_SUITE_P(Volumes, FailAfterFinishTest,
                         testing::Values(AfterFinishCase{"stuntfailshow", {100, 0.1f, 0}, false},
                                         AfterFinishCase{"FailZone", {-100, 0.1f, 0}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Loosened means that the body is no longer kinematic and the tag is gone; tipped means that the
// board was also turned by the hit. The finish script alone does the first without the second.
struct BarrierCase {
    const char* tag;
    bool breakScript, finishScript;  // which of the two behaviours the bus has on
    const char* standTag;             // "barriers": the nitro's rule loosens it as the bus comes near
    bool loosened, tipped;
};
class BarrierTest : public testing::TestWithParam<BarrierCase> {};
TEST_P(BarrierTest, ABarrierHitComesLooseOnceByTag) {
    const BarrierCase& c = GetParam();
    StuntWorld w(4, 0);
    engine::Object* barrier = w.find("/Barrier/Board");
    barrier->setTag(c.tag);
    barrier->parent()->setTag(c.standTag);
    w.bus->component<BreakBarriersScript>()->setEnabled(c.breakScript);
    w.bus->component<StuntFinalPosition>()->setEnabled(c.finishScript);
    w.body->setVelocity({0, 0, 8});
    // Up to the step of the hit, when the loosened barrier is untagged and (tipped) knocked over.
    for (int i = 0; i < 150 && barrier->tag() == c.tag; ++i) w.gameSeconds(0.02);
    // Read at once, before the loosened body can tumble and change the angle.
    float lean = barrier->transform().localEulerAngles().x;
    // 330 degrees is a lean of -30. An upright board may read just under 360, so the other branch
    // takes the shorter way round: 359.5 becomes 0.5.
    if (c.tipped) EXPECT_NEAR(lean, 330, 1);
    else EXPECT_NEAR(std::min(lean, 360 - lean), 0, 1);
    w.gameSeconds(0.5);
    auto* body = barrier->componentInParent<engine::RigidBody>();
    EXPECT_EQ(!body->isKinematic, c.loosened);
    EXPECT_EQ(barrier->tag(), c.loosened ? "Untagged" : c.tag);
    // The bus goes on for half a second after the hit, yet the line appears once, since the board
    // has lost the tag that triggers it.
    EXPECT_EQ(w.count("breeeeaaaaaak"), c.tipped ? 1 : 0);
}
// The "barriers" tag matters on the stand and not on the board: with it on the board, nothing
// comes loose.
INSTANTIATE_TEST_SUITE_P(Tags, BarrierTest,
                         testing::Values(BarrierCase{"barrier", true, true, "Untagged", true, true},
                                         BarrierCase{"barrier", true, false, "Untagged", true, true},
                                         BarrierCase{"barrier", false, true, "Untagged", true, false},
                                         BarrierCase{"barrier", true, true, "barriers", true, true},
                                         BarrierCase{"barriers", true, true, "Untagged", false, false},
                                         BarrierCase{"Untagged", true, true, "Untagged", false, false}));

TEST(CollisionDetection, LogsEveryCollision) {
    StuntWorld w(4, 0);
    // Without their tags the barrier rules leave both objects alone, so the bus meets a solid
    // barrier and only the added script reacts.
    w.find("/Barrier/Board")->setTag("Untagged");
    w.find("/Barrier")->setTag("Untagged");
    w.find("/Barrier/Board")->addComponent<CollisionDetection>();
    w.body->setVelocity({0, 0, 8});
    w.gameSeconds(2.5);
    // At least one, as the number of contacts depends on how the bus bounces.
    EXPECT_GE(w.count("Colliding"), 1);
}

}  // namespace
