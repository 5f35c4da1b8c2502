// The slow-motion show of a stunt volume and the mid-air freeze, on the
// fixture course with the shipped bus (follow distance 13, pulled back to 20).
#include <gtest/gtest.h>

#include "StuntWorld.h"

namespace {

using engine::Time;

// The base constructor loads the course and finds the bus first, so these lookups can rely on it.
// `distance()` reads the camera anew on each call, as the show changes it over time.
struct JumpWorld : StuntWorld {
    RigidbodyPause* pause;
    engine::Object* reset;
    JumpWorld() : StuntWorld(4, 0) {
        pause = bus->component<RigidbodyPause>();
        reset = find("/HUD/resetbutton");
    }
    float distance() const { return camera->distance; }
};

TEST(StuntJump, SlowMotionPullBackCloseInAndReturnInGameTime) {
    JumpWorld w;
    ASSERT_FLOAT_EQ(w.distance(), 13);
    float pivot = w.pause->car1com->transform().localEulerAngles().y;
    w.teleport({0, 0.1f, -100});
    w.gameSeconds(0.02);
    EXPECT_FALSE(w.reset->activeSelf());
    EXPECT_TRUE(w.camera->followVelocity);
    // 0.38 s after the entry, just before the slow motion starts.
    w.gameSeconds(0.36);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(w.camera->followVelocity);
    w.gameSeconds(0.06);  // past 0.4 s: slow motion
    EXPECT_FALSE(w.camera->followVelocity);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
    double slowStart = Time::gameTime();
    double realStart = Time::realTime();
    // 0.3 s at 10 a second takes the camera from 13 to 16. The tolerance covers the few hundredths
    // between the real start and `slowStart`.
    w.gameSeconds(0.3);
    EXPECT_NEAR(w.distance(), 16, 0.3);  // 10 per game second
    // 0.8 s would give 13 + 8 = 21, so the limit of 20 is what is seen here.
    w.gameSeconds(0.5);
    EXPECT_FLOAT_EQ(w.distance(), 20);  // held at the far end
    w.gameSeconds(0.4);                 // past 0.9 s: closing in
    EXPECT_LT(w.distance(), 20);
    // 1.45 s into the slow motion, shortly before its end at 1.5.
    w.gameSeconds(0.25);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
    EXPECT_FALSE(w.reset->activeSelf());
    // Runs to 1.55 s after `slowStart`, whatever the frames above overshot.
    w.gameSeconds(1.5 - (Time::gameTime() - slowStart) + 0.05);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(w.camera->followVelocity);
    EXPECT_TRUE(w.reset->activeSelf());
    // 1.5 game seconds at a scale of 0.2 last 7.5 s of real time.
    EXPECT_NEAR(Time::realTime() - realStart, 7.5, 0.3);
    w.gameSeconds(1);
    EXPECT_FLOAT_EQ(w.distance(), 13);  // held close for the rest of the level
    EXPECT_NE(w.pause->car1com->transform().localEulerAngles().y, pivot);

    w.teleport({0, 0.1f, -90});
    w.gameSeconds(0.2);
    w.teleport({0, 0.1f, -100});  // the volume fired once
    w.gameSeconds(1);
    EXPECT_TRUE(w.reset->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST(StuntJump, APauseDuringSlowMotionKeepsItsTimeScale) {
    JumpWorld w;
    w.teleport({0, 0.1f, -100});
    w.gameSeconds(0.5);
    ASSERT_FLOAT_EQ(Time::timeScale(), 0.2f);
    Time::setTimeScale(0);
    // Counts frames instead of calling `gameSeconds`: at scale 0 game time stands still, and that
    // helper would run on to its guard.
    w.world.frames(30, 0.02);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    Time::setTimeScale(1);  // resumed: slow motion goes on
    // The show sets its own scale again within two frames, which is why it must leave a scale of 0
    // alone, or the pause would end by itself.
    w.world.frames(2, 0.02);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.2f);
}

TEST(StuntJump, AnotherTriggerLeavesCameraTimeAndResetButton) {
    JumpWorld w;
    // Inside a different volume, and watched for 1 s, well past the 0.4 s after which the show
    // would have begun.
    w.teleport({0, 0.1f, -150});
    w.gameSeconds(1);
    EXPECT_TRUE(w.reset->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(w.camera->followVelocity);
    EXPECT_FLOAT_EQ(w.distance(), 13);
}

TEST(StuntJump, FreezeHoldsTheBusInTheAirAndReleaseGivesItsMotionBack) {
    JumpWorld w;
    w.teleport({0, 30, 0});
    // Set after the teleport, which puts both velocities to zero.
    w.body->setVelocity({0, 2, 12});
    w.body->setAngularVelocity({0.3f, 0, 0});
    w.gameSeconds(0.2);
    w.pause->isstunt = true;
    // The freeze acts on the flag in a later frame, so the saved velocities are valid only after
    // this.
    w.gameSeconds(0.02);
    glm::vec3 held = w.bus->transform().position();
    glm::vec3 saved = w.pause->m_velocity;
    EXPECT_NEAR(saved.z, 12, 0.2);
    EXPECT_NEAR(w.pause->m_angularVelocity.x, 0.3f, 0.05);
    w.gameSeconds(1);
    EXPECT_TRUE(w.body->isKinematic);
    EXPECT_LT(glm::length(w.bus->transform().position() - held), 1e-3f);
    w.pause->isstunt = false;
    w.gameSeconds(0.02);
    EXPECT_FALSE(w.body->isKinematic);
    // Compared with the saved velocity and not with the one set above, as gravity had already
    // changed that before the freeze.
    EXPECT_LT(glm::length(w.body->velocity() - saved), 0.3f);  // one step of gravity
    EXPECT_NEAR(w.body->angularVelocity().x, 0.3f, 0.05);
}

}  // namespace
