// The hotel valet: the entrance bay's hold and freeze, the attendant's dialog
// and key hand-over making him the on-foot player, and the final bay's hold,
// camera turn and single completion.
#include <gtest/gtest.h>

#include <algorithm>

#include "CourseFixture.h"
#include "objectives/ExitCarScript.h"
#include "objectives/HotelParkingScript.h"
#include "objectives/Hotelfinallparking.h"
#include "objectives/ParkingboyScript.h"
#include "objectives/PlayerSitInCar.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/vehicle/FollowCamera.h"

namespace {

// Loads the on-foot course with the chosen bus and runs 30 steps before a test touches anything. A
// step is 0.02 s, which is how the step counts below turn into hold times and delays.
struct Hotel : CourseFixture {
    explicit Hotel(int bus = 1) : CourseFixture(bus, "objectives/OnFootCourse.json") { steps(30); }
    engine::Image& fill(const char* name) const { return *at(std::string("/HUD/") + name)->component<engine::Image>(); }
    // Takes the parents into account, so an object under a hidden parent counts as hidden even if
    // its own flag is on.
    bool shown(const std::string& path) const { return at(path)->activeInHierarchy(); }
    bool kinematic(int n) const { return bus(n)->component<engine::RigidBody>()->isKinematic; }
    long logged(const std::string& text) const {
        auto lines = world.lines();
        return std::count(lines.begin(), lines.end(), text);
    }
};

TEST(Hotel, EntranceBayHoldsFreezesAndResets) {
    // One bus from each side of the freeze rule: the entrance freezes buses 1 to 4, and bus 5 goes
    // through the same hold without being frozen.
    for (int busNumber : {1, 5}) {
        SCOPED_TRACE(busNumber);
        Hotel f(busNumber);
        ASSERT_TRUE(f.loaded) << testing::PrintToString(f.world.errors());
        engine::Object* bus = f.bus(busNumber);
        f.place(*bus, -60, 0);
        f.steps(20);  // 0.4 s in the bay
        EXPECT_TRUE(f.fill("EntranceFill").enabled());
        EXPECT_GT(f.fill("EntranceFill").fillAmount(), 0.3f);
        // Leaving early resets the fill; coming back starts from 0.
        f.place(*bus, -20, 0);
        f.steps(2);
        EXPECT_EQ(f.fill("EntranceFill").fillAmount(), 0.f);
        EXPECT_FALSE(f.fill("EntranceFill").enabled());
        f.place(*bus, -60, 0);
        // 45 steps are 0.9 s. Had the earlier 0.4 s been kept, the total of 1.3 s would have
        // passed the hold of about 1 s and opened the dialog; ten more steps complete it.
        f.steps(45);
        EXPECT_FALSE(f.shown("/HUD/HotelDialog"));
        f.steps(10);
        EXPECT_EQ(f.fill("EntranceFill").fillAmount(), 1.f);
        EXPECT_TRUE(f.shown("/HUD/HotelDialog"));
        EXPECT_FALSE(f.fill("EntranceFill").enabled());
        EXPECT_FALSE(f.shown("/Entrance/Marker"));
        EXPECT_FALSE(f.shown("/HotelPath"));
        EXPECT_TRUE(f.shown("/BoyPath"));
        EXPECT_FALSE(f.shown("/HUD/Pedal"));
        EXPECT_EQ(f.kinematic(busNumber), busNumber <= 4) << "bus 5's body is not the entrance's to freeze";
        // Any collider leaving, after the freeze too, brings back the path and the marker.
        engine::Object* visitor = engine::Object::create("Visitor");
        // Kinematic, so it stays where it is put, and a trigger, so it does not push the bus; it
        // only makes the entrance see something come and go.
        visitor->addComponent<engine::RigidBody>()->isKinematic = true;
        visitor->addComponent<engine::BoxCollider>()->setTrigger(true);
        visitor->transform().setPosition({-60, 1, 3});
        // The visitor has to be noticed inside the bay first, since it is its leaving that brings
        // the path and marker back.
        f.steps(2);
        visitor->transform().setPosition({-90, 1, 3});
        f.steps(2);
        EXPECT_TRUE(f.shown("/Entrance/Marker"));
        EXPECT_TRUE(f.shown("/HotelPath"));
        EXPECT_FALSE(f.shown("/BoyPath"));
    }
}

TEST(Hotel, TheAttendantTakesTheKeysAndBecomesTheOnFootPlayer) {
    Hotel f;
    ASSERT_TRUE(f.loaded) << testing::PrintToString(f.world.errors());
    ExitCarScript& exit = *f.at("/OnFoot")->component<ExitCarScript>();
    // Replaces the course's walker with the guest, so that the exit button below brings the guest
    // out of the bus.
    exit.player = f.at("/Guest");
    exit.playerCom = f.at("/Guest/CameraPivot");
    f.place(*f.bus(1), -60, 0);
    f.steps(60);
    ASSERT_TRUE(f.shown("/HUD/HotelDialog"));
    // Before the dialog's OK the attendant's volume reports nothing.
    exit.ExitCarClicked();
    f.at("/Guest")->transform().setPosition({-52, 0, 0});
    f.steps(2);
    EXPECT_FALSE(f.shown("/HUD/BoyDialog"));
    // Steps out of the volume again so that the return to the same spot after OK is a fresh entry.
    // Only the OK differs between the two visits.
    f.at("/Guest")->transform().setPosition({-45, 0, 0});
    f.steps(2);
    f.at("/Entrance")->component<HotelParkingScript>()->OKhotelparkingobjectivedialougeclicked();
    EXPECT_TRUE(f.shown("/Attendant/Arrow"));
    EXPECT_FALSE(f.shown("/HUD/HotelDialog"));
    f.at("/Guest")->transform().setPosition({-52, 0, 0});
    f.steps(2);
    EXPECT_TRUE(f.shown("/HUD/BoyDialog"));
    EXPECT_EQ(f.logged("parking boy is here"), 1);

    f.at("/Attendant")->component<ParkingboyScript>()->parkingboyokbuttonclicked();
    EXPECT_TRUE(f.shown("/Attendant/CutScene"));
    EXPECT_TRUE(f.shown("/Attendant/CutScene/GuestKey"));
    EXPECT_TRUE(f.shown("/Attendant/CutCamera"));
    for (const char* hidden : {"/HUD/BoyDialog", "/Attendant/Fake", "/Guest", "/BoyPath", "/Attendant/Arrow", "/MainCamera"})
        EXPECT_FALSE(f.shown(hidden)) << hidden;
    // Both volumes are switched off with the hand-over, so neither can report a walker or bus
    // again during the cut scene.
    EXPECT_FALSE(f.at("/Attendant")->component<engine::BoxCollider>()->enabled());
    EXPECT_FALSE(f.at("/Entrance")->component<engine::BoxCollider>()->enabled());
    // 59 steps are 1.18 s and two more make 1.22 s, which brackets the key's change of hands at
    // 1.2 s.
    f.steps(59);  // 1.18 s
    EXPECT_TRUE(f.shown("/Attendant/CutScene/GuestKey"));
    f.steps(2);
    EXPECT_FALSE(f.shown("/Attendant/CutScene/GuestKey"));
    EXPECT_TRUE(f.shown("/Attendant/CutScene/ValetKey"));
    // 59 + 2 + 87 = 148 steps, or 2.96 s, and the next three reach 3.02 s, so the cut scene has to
    // end at about 3 s.
    f.steps(87);  // 2.96 s
    EXPECT_FALSE(f.shown("/Valet"));
    f.steps(3);
    EXPECT_TRUE(f.shown("/Valet"));
    EXPECT_TRUE(f.shown("/MainCamera"));
    EXPECT_FALSE(f.shown("/Attendant/CutScene"));
    EXPECT_FALSE(f.shown("/Attendant/CutCamera"));
    EXPECT_TRUE(f.shown("/FinalPath"));
    EXPECT_EQ(f.at("/MainCamera")->component<engine::FollowCamera>()->target.get(), f.at("/Valet/CameraPivot"));
    EXPECT_EQ(exit.player.get(), f.at("/Valet"));
    EXPECT_EQ(exit.playerCom.get(), f.at("/Valet/CameraPivot"));
    // The attendant boards by the HUD's one enter button, which boards the
    // on-foot player of the moment; the next exit takes him out, not the guest.
    f.at("/HUD/EnterButton")->setActive(true);
    f.at("/HUD/EnterButton")->component<engine::Button>()->click();
    EXPECT_FALSE(f.shown("/Valet"));
    EXPECT_FALSE(f.shown("/HUD/Joystick"));
    // Boarding also releases the bus that the entrance had frozen.
    EXPECT_FALSE(f.kinematic(1));
    exit.ExitCarClicked();
    EXPECT_TRUE(f.shown("/Valet"));
    EXPECT_FALSE(f.shown("/Guest"));
}

TEST(Hotel, FinalBayFreezesCirclesAndCompletesOnce) {
    Hotel f;
    ASSERT_TRUE(f.loaded) << testing::PrintToString(f.world.errors());
    engine::Object* pivot = f.at("/Cars/Bus1/CameraTarget");
    f.place(*f.bus(1), -60, 40);
    // 49 steps are 0.98 s, just short of the hold; three more pass 1 s and the bay freezes the
    // bus.
    f.steps(49);
    EXPECT_FALSE(f.kinematic(1));
    f.steps(3);
    EXPECT_EQ(f.fill("FinalFill").fillAmount(), 1.f);
    EXPECT_TRUE(f.kinematic(1));
    EXPECT_FALSE(f.at("/FinalBay/parking path")->activeSelf());
    EXPECT_FALSE(f.at("/MainCamera")->component<engine::FollowCamera>()->followVelocity);
    // Half a degree per frame, also at a time scale of 0 (when the hold and the delayed call stop).
    float yaw = pivot->transform().eulerAngles().y;
    // The turn goes by frames and not by scaled time, so ten frames still give 10 x 0.5 = 5
    // degrees. The scale is global and must go back to 1 for the delayed completion to run.
    engine::Time::setTimeScale(0);
    f.steps(10);
    EXPECT_NEAR(pivot->transform().eulerAngles().y, yaw + 5, 0.05f);
    engine::Time::setTimeScale(1);
    // 290 steps are 5.8 s of running time since the freeze and 305 are 6.1 s, so the completion is
    // due at about 6 s; the ten frames at scale 0 do not count.
    f.steps(290);
    EXPECT_EQ(f.logged("3x"), 0);
    f.steps(15);
    EXPECT_EQ(f.logged("3x"), 1);
    EXPECT_TRUE(GameplayScript::isGameComplete);
    // Eight more seconds with the bus still in the bay outlast the 6 s delay, so a completion
    // scheduled again would be logged by now.
    f.steps(400);
    EXPECT_EQ(f.logged("3x"), 1) << "scheduled once however long the bus stays";
}

}  // namespace
