// The passenger stops on a small course: the bay hold on scaled time, the
// snap of the first four buses, the door, the walk, the chain of stops and
// the final stop's single completion.
#include <algorithm>

#include "CourseFixture.h"
#include "objectives/FinalPositionScript.h"
#include "objectives/ParkingPositionScript.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Image.h"
#include "platform/waypoint/PathFollower.h"

namespace {

// The three stops of the fixture course. Tests append child paths such as "/StopUI/DoorButton" to
// these, so renaming an object in the scene breaks the lookups rather than the compile. Releasing
// stop1 activates stop2, and releasing stop2 activates the final stop.
constexpr const char* stop1 = "/levels_/Mode2/Level1/Stop1";
constexpr const char* stop2 = "/levels_/Mode2/Level1/Stop2";
// `final` has a special meaning only after a class or virtual function declaration, so it is a
// legal name here.
constexpr const char* final = "/levels_/Mode2/Level1/Final";

// Gives null once the stop has destroyed itself, which a pickup stop does when its passenger has
// boarded. Callers use the result directly, so fetch it while the stop still exists.
ParkingPositionScript* pickup(CourseFixture& f, const char* path) {
    engine::Object* o = f.at(path);
    return o ? o->component<ParkingPositionScript>() : nullptr;
}

// Lookups by path find inactive objects too, so the amount can be read while the fill is hidden.
// The stop itself must still exist.
float fill(CourseFixture& f, const char* stop) { return f.at(std::string(stop) + "/StopUI/ParkingFill")->component<engine::Image>()->fillAmount(); }

// Compares whole lines, so a longer log line that merely contains the text is not counted.
long count(const std::vector<std::string>& lines, const std::string& text) {
    return std::count(lines.begin(), lines.end(), text);
}

TEST(ParkingBay, HoldsForOneSecondOfScaledTimeThenSnapsAndOffersTheDoor) {
    CourseFixture f;
    ASSERT_TRUE(f.loaded) << testing::PrintToString(f.world.errors());
    f.steps(20);
    auto* stop = pickup(f, stop1);
    // Placed 0.6 off the bay's centre in x and 1 in z, so that the snap to (0, 40) further down is
    // a visible move and not a bus that already stood there.
    f.place(*f.bus(1), 0.6f, 39);
    f.steps(5);
    ASSERT_TRUE(stop->isInParkingPosition);
    EXPECT_TRUE(f.at(std::string(stop1) + "/StopUI/ParkingFill")->activeSelf());
    // Stopped time holds the fill where it is.
    engine::Time::setTimeScale(0);
    // The 100 steps are 2 s of real time, twice the hold. A hold counted in real time would finish
    // here and fail both checks.
    float before = fill(f, stop1);
    f.steps(100);
    EXPECT_FLOAT_EQ(fill(f, stop1), before);
    EXPECT_FALSE(stop->isReadyTostartParking);
    engine::Time::setTimeScale(1);
    f.steps(40);  // about 0.9 s in the bay
    EXPECT_FALSE(stop->isReadyTostartParking);
    // 5 + 40 + 12 steps of 0.02 s make 1.14 s of scaled time in the bay, just past the one second
    // that the hold needs.
    f.steps(12);
    ASSERT_TRUE(stop->isReadyTostartParking);
    // Completing the hold empties the fill but leaves its object active, unlike leaving the bay,
    // which hides it as well.
    EXPECT_FLOAT_EQ(fill(f, stop1), 0);
    EXPECT_TRUE(f.at(std::string(stop1) + "/StopUI/ParkingFill")->activeSelf());
    // Snapped to the bay's x and z, frozen; the parking camera shows; the door is offered.
    glm::vec3 p = f.bus(1)->transform().position();
    EXPECT_NEAR(p.x, 0, 1e-3);
    EXPECT_NEAR(p.z, 40, 1e-3);
    EXPECT_TRUE(f.bus(1)->component<engine::RigidBody>()->isKinematic);
    EXPECT_FALSE(f.at("/MainCamera")->activeSelf());
    EXPECT_TRUE(f.at(std::string(stop1) + "/ParkingCamera")->activeSelf());
    EXPECT_TRUE(f.at(std::string(stop1) + "/StopUI/DoorButton")->activeSelf());
    EXPECT_FALSE(f.at(std::string(stop1) + "/Bay")->activeSelf());
    EXPECT_FALSE(f.at(std::string(stop1) + "/arrow")->activeSelf());
    // Without the door nothing moves on.
    f.steps(300);
    EXPECT_FALSE(stop->isPassengerIsInTheBus);
    EXPECT_FALSE(f.at(stop2)->activeSelf());
}

TEST(ParkingBay, LeavingEarlyResetsTheHoldAndOtherTagsDoNothing) {
    CourseFixture f;
    ASSERT_TRUE(f.loaded);
    f.steps(20);
    auto* stop = pickup(f, stop1);
    // A kinematic box without the tag "Player" in the bay.
    engine::Object* box = engine::Object::create("Crate");
    box->setTag("Untagged");
    // Kinematic, so gravity does not pull it out of the bay. That leaves the tag as the reason why
    // the stop ignores it.
    box->addComponent<engine::RigidBody>()->isKinematic = true;
    box->addComponent<engine::BoxCollider>()->setSize({2, 2, 2});
    box->transform().setPosition({0, 1, 40});
    // 1.6 s, longer than the whole hold, so a crate that counted would have been noticed by now.
    f.steps(80);
    EXPECT_FALSE(stop->isInParkingPosition);
    EXPECT_FLOAT_EQ(fill(f, stop1), 0);
    EXPECT_FALSE(f.at(std::string(stop1) + "/StopUI/ParkingFill")->activeSelf());
    f.place(*f.bus(1), 0.6f, 39);
    // 0.6 s in the bay while the crate is still inside as well.
    f.steps(30);
    EXPECT_GT(fill(f, stop1), 0.4f);
    // The crate leaving does not reset the bus's hold.
    box->transform().setPosition({50, 1, 40});
    f.steps(1);
    EXPECT_GT(fill(f, stop1), 0.4f);
    f.place(*f.bus(1), 0.6f, 10);
    f.steps(3);
    EXPECT_FALSE(stop->isInParkingPosition);
    EXPECT_FLOAT_EQ(fill(f, stop1), 0);
    EXPECT_FALSE(f.at(std::string(stop1) + "/StopUI/ParkingFill")->activeSelf());
    f.place(*f.bus(1), 0.6f, 39);
    f.steps(30);  // from 0 again: not yet a second
    // The bus has now spent 0.6 s in the bay twice. Had leaving kept the first part, the total of
    // 1.2 s would have completed the hold.
    EXPECT_FALSE(stop->isReadyTostartParking);
    EXPECT_LT(fill(f, stop1), 0.7f);
}

// Runs the same stop with a driven bus inside the group of four and with one outside it. The
// fixture is built anew for each, because the stop destroys itself at the end of the round.
TEST(ParkingBay, SnapsOnlyTheFirstFourBusesAndHoldsTheDrivenFifth) {
    for (int driven : {1, 5}) {
        CourseFixture f(driven);
        ASSERT_TRUE(f.loaded);
        f.steps(20);
        // Taken before anything parks, as the reference for the round in which bus 5 is not driven
        // and must stay where it is.
        glm::vec3 fifth = f.bus(5)->transform().position();
        f.place(*f.bus(driven), 0.8f, 38.5f);
        f.steps(70);
        ASSERT_TRUE(pickup(f, stop1)->isReadyTostartParking) << driven;
        // All four are moved to the same x and z, whichever of them is driven, so the undriven
        // ones are checked as well.
        for (int n = 1; n <= 4; ++n) {
            glm::vec3 p = f.bus(n)->transform().position();
            EXPECT_NEAR(p.x, 0, 1e-3) << n;
            EXPECT_NEAR(p.z, 40, 1e-3) << n;
            EXPECT_TRUE(f.bus(n)->component<engine::RigidBody>()->isKinematic) << n;
        }
        glm::vec3 p5 = f.bus(5)->transform().position();
        if (driven == 5) {
            // Our own hold keeps the driven fifth bus in the bay too.
            EXPECT_NEAR(p5.x, 0, 1e-3);
            EXPECT_NEAR(p5.z, 40, 1e-3);
            EXPECT_TRUE(f.bus(5)->component<engine::RigidBody>()->isKinematic);
        } else {
            EXPECT_NEAR(p5.x, fifth.x, 1e-3);
            EXPECT_NEAR(p5.z, fifth.z, 1e-3);
        }
        // The door: the passenger walks, boards, and the bus is released.
        pickup(f, stop1)->DoorOpenButtonClicked();
        // Held as a pointer and used only before the next steps: the passenger is a child of the
        // stop, which is gone after them.
        engine::Object* passenger = f.at(std::string(stop1) + "/Characters/Passenger");
        EXPECT_TRUE(passenger->component<engine::PathFollower>()->enabled());
        EXPECT_TRUE(passenger->componentInChildren<engine::Animator>()->getBool("walk"));
        EXPECT_FALSE(f.at(std::string(stop1) + "/StopUI/DoorButton")->activeSelf());
        // 5 s, enough for the walk, the boarding and the release of the bus.
        f.steps(250);
        EXPECT_FALSE(f.at(stop1)) << "the pickup stop destroys itself";
        EXPECT_TRUE(f.at(stop2)->activeSelf());
        EXPECT_FALSE(f.bus(driven)->component<engine::RigidBody>()->isKinematic) << driven;
        EXPECT_TRUE(f.at("/MainCamera")->activeSelf());
    }
}

TEST(ParkingBay, PickupStopsShareOneCounterThatEachResetsWhenItStarts) {
    CourseFixture f;
    ASSERT_TRUE(f.loaded);
    f.steps(5);
    // A leftover value. The second stop has to bring it back to 0 when it starts, or old
    // passengers would count as arrivals.
    ParkingPositionScript::PassengerCount = 3;
    // The second stop shown early: both run at once and share the count.
    f.at(stop2)->setActive(true);
    f.steps(1);
    EXPECT_EQ(ParkingPositionScript::PassengerCount, 0);
    // Stands in for a passenger's arrival. The counter is static, so both running stops see it in
    // the same step.
    ParkingPositionScript::PassengerCount = 1;
    f.steps(1);
    EXPECT_FALSE(f.at(stop1)) << "one arrival releases every pickup stop that runs";
    EXPECT_FALSE(f.at(stop2));
    EXPECT_TRUE(f.at(final)->activeSelf());
    EXPECT_EQ(FinalPositionScript::PassengerCount, 0) << "the final stop counts apart";
}

TEST(FinalStop, OpensItsDoorAfterParkingAndCompletesTheLevelOnce) {
    CourseFixture f;
    ASSERT_TRUE(f.loaded);
    // A known balance, so that the reward can be read from the total: 2100 at the end means 2000
    // was added once. A second completion that paid again would go beyond that.
    engine::Prefs::setInt("UserCash", 100);
    f.steps(20);
    // Skips the pickups: the first stop is switched off and the final one shown directly, without
    // the chain that normally activates it.
    f.at(stop1)->setActive(false);
    f.at(final)->setActive(true);
    f.place(*f.bus(1), 0.4f, 110.5f);
    auto* stop = f.at(final)->component<FinalPositionScript>();
    // Stops at the very step in which the hold completes, so the door's delay below is measured
    // from there. The limit of 100 steps, 2 s, ends the loop if parking never completes.
    for (int i = 0; i < 100 && !stop->isReadyTostartParking; ++i) f.steps(1);
    ASSERT_TRUE(stop->isReadyTostartParking);
    EXPECT_FALSE(f.at(std::string(final) + "/Characters")->activeSelf());
    f.steps(70);  // 1.4 s: the door still shut
    EXPECT_FALSE(f.at(std::string(final) + "/Characters")->activeSelf());
    // 80 steps since parking, 1.6 s. With the check at 1.4 s this brackets the moment when the
    // characters appear.
    f.steps(10);
    EXPECT_TRUE(f.at(std::string(final) + "/Characters")->activeSelf());
    EXPECT_TRUE(f.at(std::string(final) + "/Characters/Passenger")->componentInChildren<engine::Animator>()->getBool("walk"));
    // 12 s for the walk and the boarding, with time left over in which a repeated completion would
    // show up in the counts below.
    f.steps(600);
    EXPECT_TRUE(stop->isPassengerIsInTheBus);
    EXPECT_EQ(count(f.world.lines(), "2x"), 1);
    EXPECT_EQ(engine::Prefs::getInt("UserCash"), 2100);
    EXPECT_TRUE(f.at("/HUD/RateUs")->activeSelf());
    EXPECT_TRUE(f.world.errors().empty()) << testing::PrintToString(f.world.errors());
}

TEST(LevelTimeSetting, GivesTheControllerTheLevelsTimeBeforeItStarts) {
    CourseFixture f;
    ASSERT_TRUE(f.loaded);
    f.steps(2);
    auto* level = f.at("/Level")->component<GameplayScript>();
    // Both values are needed: LevelTime shows that the setting arrived, and currentTime that the
    // controller took it over. An exact 75 also means that nothing has been counted down in the
    // first two steps.
    EXPECT_FLOAT_EQ(level->LevelTime, 75);
    EXPECT_FLOAT_EQ(level->currentTime, 75);
}

}  // namespace
