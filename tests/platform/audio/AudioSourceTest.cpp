// Audio sources in a running headless engine: play, stop, loop, play when
// switched on, scene files, cues, the global volume and missing clips.
#include <gtest/gtest.h>

#include "AudioFixture.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

using audiotest::AudioWorld;
using audiotest::peak;
using engine::Audio;
using engine::AudioSource;
using engine::Object;

namespace {

// Same length as the mixer's ramp at the fixture's rate, so fade + 1 is a place in a recording
// where a fade is over.
const size_t fade = static_cast<size_t>(engine::AudioMixer::fadeSeconds * audiotest::rate);

// The "level" clip is written by AudioWorld, so a world must exist before this is called. The
// source stays silent until a test plays it or switches it on.
AudioSource* source(const std::string& name, bool loop = false, float volume = 1) {
    auto* s = Object::create(name)->addComponent<AudioSource>();
    s->setClip("level");
    s->setLoop(loop);
    s->setVolume(volume);
    return s;
}

TEST(AudioSource, PlaysToTheEndOfItsClipOrLoopsUntilStopped) {
    AudioWorld w;
    AudioSource* once = source("Once");
    AudioSource* loop = source("Loop", true, 0.5f);
    once->play();
    loop->play();
    w.world->frames(1, 0.1);  // the clip lasts 0.15 s
    EXPECT_TRUE(once->isPlaying());
    std::vector<float> s = w.takeRecorded();
    // 0.1 s at 22050 samples a second.
    ASSERT_EQ(s.size(), 2205u);
    EXPECT_EQ(s[0], 0.f);
    // Both sources are at full gain: 0.5 from the one at volume 1 and 0.5 * 0.5 from the loop.
    EXPECT_NEAR(s.back(), 0.5f + 0.25f, 1e-4);

    // 0.2 s have passed, more than the clip's 0.15 s, so only the loop's 0.25 is left.
    w.world->frames(1, 0.1);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_NEAR(w.takeRecorded().back(), 0.25f, 1e-4);

    // Takes the loop from 0.2 s to 0.7 s, across three seams of the 0.15 s clip.
    w.world->frames(5, 0.1);
    EXPECT_TRUE(loop->isPlaying());
    EXPECT_NEAR(peak(w.takeRecorded()), 0.25f, 1e-4) << "the loop wraps without a gap or a jump";
    // The source reports stopped at once, while the mixer still has the fade to play in the next
    // frame. The voice is gone only after that.
    loop->stop();
    EXPECT_FALSE(loop->isPlaying());
    w.world->frames(1, 0.1);
    s = w.takeRecorded();
    EXPECT_GT(s[0], 0.2f) << "the stop fades out";
    EXPECT_EQ(peak(s, fade + 1), 0.f);
    EXPECT_EQ(w.audio().mixer().voiceCount(), 0u);
}

TEST(AudioSource, PlayingAgainRestartsAndAnInactiveSourceDoesNotPlay) {
    AudioWorld w;
    AudioSource* s = source("Once");
    s->play();
    w.world->frames(1, 0.1);
    s->play();  // from the start again: still going after the first clip would have ended
    // 0.2 s since the first play but 0.1 s since the second, so a source still playing here must
    // have restarted.
    w.world->frames(1, 0.1);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(w.audio().mixer().voiceCount(), 1u) << "the first sound faded out";

    AudioSource* hidden = source("Hidden");
    hidden->object().setActive(false);
    // play() on an inactive object or a disabled source is ignored; it is not kept for the moment
    // the source is switched on.
    hidden->play();
    EXPECT_FALSE(hidden->isPlaying());
    AudioSource* off = source("Off");
    off->setEnabled(false);
    off->play();
    EXPECT_FALSE(off->isPlaying());
}

// One way of switching a source off and on again, and whether that should start it.
struct SwitchCase {
    const char* name;
    bool playOnActivate;
    bool switchComponent;  // the enabled switch, else the object's active flag
    bool plays;
};

void PrintTo(const SwitchCase& c, std::ostream* os) {
    *os << c.name;
}

class SwitchingOn : public testing::TestWithParam<SwitchCase> {};

TEST_P(SwitchingOn, PlaysWhenAskedAndSwitchingOffStops) {
    const SwitchCase& c = GetParam();
    AudioWorld w;
    AudioSource* s = source("Music", true);
    s->setPlayOnActivate(c.playOnActivate);
    // Runs the same steps through either switch, so both have to start and stop the sound alike.
    auto set = [&](bool on) { c.switchComponent ? s->setEnabled(on) : s->object().setActive(on); };
    set(false);
    // The source was created active, before playOnActivate was set. Going off first makes the next
    // set(true) a real change, which is what starts the sound.
    w.world->frames(1, 0.1);
    set(true);
    EXPECT_EQ(s->isPlaying(), c.plays);
    w.world->frames(1, 0.1);
    EXPECT_NEAR(w.takeRecorded().back(), c.plays ? 0.5f : 0.f, 1e-4);
    set(false);
    // Read without a frame in between: the state changes with the switch, and only the fade needs
    // the next frame.
    EXPECT_FALSE(s->isPlaying());
    w.world->frames(1, 0.1);
    EXPECT_EQ(peak(w.takeRecorded(), fade + 1), 0.f);
}

INSTANTIATE_TEST_SUITE_P(Cases, SwitchingOn,
                         testing::Values(SwitchCase{"ObjectShown", true, false, true},
                                         SwitchCase{"ComponentEnabled", true, true, true},
                                         SwitchCase{"WithoutPlayOnActivate", false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AudioSource, SceneFileSourcesCuesAndSceneChanges) {
    AudioWorld w;
    auto file = w.writeScene("Level", R"({ "name": "Level", "objects": [
        { "name": "GPSound", "components": [ { "type": "AudioSource", "clip": "level",
          "loop": true, "volume": 0.5, "playOnActivate": true } ] },
        { "name": "buttonclick", "components": [ { "type": "AudioSource", "clip": "level" } ] },
        { "name": "Silent" } ] })");
    ASSERT_TRUE(w.world->scenes().loadSceneFile(file));
    auto* music = engine::find("GPSound")->component<AudioSource>();
    // Loading alone starts the source that has playOnActivate; no frame has run.
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(music->loop());
    EXPECT_FLOAT_EQ(music->volume(), 0.5f);

    // A cue is the name of an object in the scene, and playing it plays the AudioSource found
    // there.
    EXPECT_TRUE(Audio::playCue("buttonclick"));
    EXPECT_TRUE(engine::find("buttonclick")->component<AudioSource>()->isPlaying());
    EXPECT_TRUE(Audio::stopCue("GPSound"));
    EXPECT_FALSE(music->isPlaying());
    // Nothing has been reported so far, so the two errors below belong to the two failing cues:
    // one names no object, the other an object without a source.
    EXPECT_TRUE(w.world->errors().empty());
    EXPECT_FALSE(Audio::playCue("LevelFailsound"));
    EXPECT_FALSE(Audio::playCue("Silent"));
    ASSERT_EQ(w.world->errors().size(), 2u);
    EXPECT_EQ(w.world->errors()[0], "audio cue \"LevelFailsound\": no active object of that name");
    EXPECT_EQ(w.world->errors()[1], "audio cue \"Silent\": the object has no AudioSource");

    // A new scene takes the old scene's sounds with it.
    music->play();
    // The music was started again just before, so there is a voice to lose. Its pointer is not
    // used after this load, which removes the old scene's objects. The frame that follows gives
    // the sound time to fade out.
    ASSERT_TRUE(w.world->scenes().loadSceneFile(
        w.writeScene("Next", R"({ "name": "Next", "objects": [] })")));
    w.world->frames(1, 0.1);
    EXPECT_EQ(w.audio().mixer().voiceCount(), 0u);
}

TEST(AudioSource, GlobalVolumeMutesEverySoundWithoutAClick) {
    {
        AudioWorld w;
        EXPECT_EQ(Audio::globalVolume(), 1.f);
        source("A", true, 0.5f)->play();
        source("B", true, 0.5f)->play();
        w.world->frames(1, 0.1);
        // Drops the fade-in, so the next recording begins exactly where the volume changes.
        w.takeRecorded();
        Audio::setGlobalVolume(0);
        EXPECT_EQ(Audio::globalVolume(), 0.f);
        w.world->frames(1, 0.1);
        std::vector<float> s = w.takeRecorded();
        EXPECT_GT(s[0], 0.45f);
        EXPECT_EQ(peak(s, fade + 1), 0.f);
        // Two voices of 0.25 fall together, so the drop from one sample to the next is at most 0.5
        // / fade.
        for (size_t i = 1; i < s.size(); ++i) ASSERT_LE(s[i - 1] - s[i], 0.5f / fade + 1e-4) << i;

        // The level comes back without another play(), so the sources went on while muted.
        Audio::setGlobalVolume(1);
        w.world->frames(1, 0.1);
        EXPECT_NEAR(w.takeRecorded().back(), 0.5f, 1e-4);
        // Left at zero on purpose: the first engine ends with this block, and the next one must
        // still start at 1.
        Audio::setGlobalVolume(0);
    }
    AudioWorld fresh;  // the volume lives as long as its engine
    EXPECT_EQ(Audio::globalVolume(), 1.f);
}

TEST(AudioSource, AMissingClipIsOneErrorLine) {
    AudioWorld w;
    AudioSource* s = source("S");
    s->setClip("nope");
    s->play();
    // The second play() with the same unknown clip adds no error, so a sound asked for over and
    // over does not flood the log. A new name is reported again.
    s->play();
    EXPECT_FALSE(s->isPlaying());
    // This path would lead to the existing level.wav, so it is refused for its form and not for
    // want of a file.
    s->setClip("../sounds/level");
    s->play();
    std::vector<std::string> errors = w.world->errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].rfind("audio clip \"nope\" not loaded: ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find("nope.wav"), std::string::npos);
    EXPECT_EQ(errors[1], "audio clip \"../sounds/level\" not loaded: not a plain file name");
}

TEST(AudioSource, TheNullDeviceFollowsRealTime) {
    AudioWorld w;
    engine::Time::setTimeScale(0);  // sound does not stop with the game
    source("Loop", true)->play();
    // One second in 60 frames is 367.5 samples a frame. Dropping the half each time would give
    // 22020, so the device has to carry the remainder over to reach 22050 within one sample.
    w.world->frames(60, 1.0 / 60);
    EXPECT_NEAR(static_cast<double>(w.audio().nullDevice()->samplesPulled()), 22050.0, 1.0);
    EXPECT_NEAR(w.takeRecorded().back(), 0.5f, 1e-4);
}

}  // namespace
