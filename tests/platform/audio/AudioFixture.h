#pragma once
// A headless world over a data folder of its own with a few simple clips,
// and access to what the null device recorded.
#include <string>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "support/TestWorld.h"

namespace audiotest {

constexpr int rate = 22050;

struct AudioWorld {
    AudioWorld();
    // Writes data/sounds/NAME.wav holding `samples`.
    void writeClip(const std::string& name, const std::vector<float>& samples);
    // Writes data/scenes/NAME.json and returns its path.
    std::filesystem::path writeScene(const std::string& name, const std::string& json);
    engine::AudioSystem& audio();
    // Samples recorded so far, then forgets them.
    std::vector<float> takeRecorded();

    testsupport::TempDir data;
    std::unique_ptr<testsupport::TestWorld> world;
};

// The largest magnitude in a range of samples.
float peak(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX);

}  // namespace audiotest
