// The SDL output: no device means the null device and one info line; with
// SDL's disk driver (a file standing in for the sound card) the mixer's
// output arrives through the callback.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/SdlAudioDevice.h"
#include "platform/core/Log.h"
#include "support/TestPaths.h"

using engine::AudioOutput;
using engine::AudioSystem;

namespace {

// Sets environment variables for one test and restores them.
struct Environment {
    // A null second value records that the variable was unset, which is different from set but
    // empty, so the destructor knows whether to put a value back or to unset the name.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
    void set(const std::string& name, const std::string& value) {
        // getenv points into the environment itself, so the old value is copied into `saved`
        // before setenv can overwrite it.
        const char* old = std::getenv(name.c_str());
        saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        setenv(name.c_str(), value.c_str(), 1);
    }
    ~Environment() {
        for (auto& [name, value] : saved)
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    }
};

TEST(SdlAudioDevice, NoDeviceFallsBackToTheNullDeviceWithOneInfoLine) {
    // Declared before the AudioSystem, so the driver name stays in place for the system's whole
    // life and is restored only after it is gone.
    Environment env;
    env.set("SDL_AUDIODRIVER", "no-such-driver");
    engine::Log::setStderr(false);
    engine::Log::startCapture();
    {
        AudioSystem audio(testsupport::sourceData(), AudioOutput::System);
        EXPECT_NE(audio.nullDevice(), nullptr);
        audio.quit();
    }
    // The entries are fetched before the capture stops, and stderr is switched back on before the
    // first ASSERT, which would leave the test early.
    auto lines = engine::Log::captured();
    engine::Log::stopCapture();
    engine::Log::setStderr(true);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, engine::LogLevel::Info);
    // rfind with position 0 can match only at the start, so this is a prefix test; the reason
    // between the brackets is left open because it varies with the SDL build.
    EXPECT_EQ(lines[0].text.rfind("no sound device (", 0), 0u) << lines[0].text;
    EXPECT_NE(lines[0].text.find("); sound is off"), std::string::npos);
}

TEST(SdlAudioDevice, WithoutAnAlsaDeviceOnlyTheSoundServersAreTried) {
    struct Case {
        bool alsaDevices;
        const char* userChoice;
        std::string expected;
    };
    // An empty user choice counts as none, as the first two cases show. The list is non-empty only
    // when there is neither an ALSA device nor a choice: a named driver wins even without ALSA
    // devices.
    for (const Case& c : {Case{false, nullptr, "pipewire,pulseaudio"}, Case{false, "", "pipewire,pulseaudio"},
                          Case{true, nullptr, ""}, Case{false, "disk", ""}, Case{true, "alsa", ""}})
        EXPECT_EQ(engine::SdlAudioDevice::driversToTry(c.alsaDevices, c.userChoice), c.expected)
            << c.alsaDevices << " " << (c.userChoice ? c.userChoice : "(unset)");
}

TEST(SdlAudioDevice, TheCallbackPlaysTheMix) {
    testsupport::TempDir dir;
    std::filesystem::path out = dir.path / "device.raw";
    Environment env;
    env.set("SDL_AUDIODRIVER", "disk");
    env.set("SDL_DISKAUDIOFILE", out.string());
    {
        AudioSystem audio(dir.path, AudioOutput::System);
        if (audio.nullDevice()) GTEST_SKIP() << "SDL has no disk audio driver here";
        EXPECT_EQ(audio.device().name(), "SDL disk");
        // One second of constant 0.5 (22050 samples at 22050 Hz), played as a loop, so full-volume
        // output is easy to recognise wherever the callback starts or stops.
        auto level =
            std::make_shared<engine::AudioClip>("level", std::vector<float>(22050, 0.5f), 22050);
        audio.mixer().play(level, 1, true);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // The device is shut down before the file is read, so nothing is still being written to it
        // and its last samples belong to the fade-out.
        audio.quit();
    }
    std::ifstream in(out, std::ios::binary);
    std::vector<float> samples;
    // The raw file is read as plain floats with no header; a partial value at the end makes the
    // read fail and is dropped.
    float v;
    while (in.read(reinterpret_cast<char*>(&v), sizeof v)) samples.push_back(v);
    ASSERT_GT(samples.size(), 2000u) << "the device pulled samples on its own thread";
    size_t atLevel = 0;
    for (float s : samples) atLevel += std::fabs(s - 0.5f) < 1e-6;
    EXPECT_GT(atLevel, 1000u);
    EXPECT_LT(std::fabs(samples.back()), 0.01f) << "the sound faded out before the device closed";
}

}  // namespace
