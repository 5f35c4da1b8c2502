/*
 * Sets up a throwaway data folder and starts a headless engine on it, so audio tests can play
 * clips and read back the samples that would have reached a sound card. Tests add clips and scenes
 * through the write methods, run frames on the world and then take the recording, whose level
 * peak() measures.
 */
#include "AudioFixture.h"

#include <cmath>
#include <fstream>

#include "platform/audio/WavFile.h"
#include "platform/core/Engine.h"

namespace audiotest {

AudioWorld::AudioWorld() {
    std::filesystem::create_directories(data.path / "scenes");
    std::ofstream(data.path / "scenes" / "build.json") << R"({ "scenes": [] })";
    // "level": 0.15 s of a constant 0.5, so levels read off exactly.
    writeClip("level", std::vector<float>(static_cast<size_t>(0.15 * rate), 0.5f));
    // The folder must be filled before the engine starts on it. The world is declared after data,
    // so it is also destroyed first, while the folder still exists.
    world = std::make_unique<testsupport::TestWorld>(data.path);
}

void AudioWorld::writeClip(const std::string& name, const std::vector<float>& samples) {
    std::filesystem::create_directories(data.path / "sounds");
    engine::WavFile::writeMono16(data.path / "sounds" / (name + ".wav"), samples, rate);
}

std::filesystem::path AudioWorld::writeScene(const std::string& name, const std::string& json) {
    std::filesystem::path file = data.path / "scenes" / (name + ".json");
    std::ofstream(file) << json;
    return file;
}

engine::AudioSystem& AudioWorld::audio() {
    return *world->engine().system<engine::AudioSystem>();
}

std::vector<float> AudioWorld::takeRecorded() {
    engine::NullAudioDevice* device = audio().nullDevice();
    // Copied before the clearing, so each call returns only what was recorded since the one
    // before.
    std::vector<float> out = device->recorded();
    device->clearRecording();
    return out;
}

float peak(const std::vector<float>& s, size_t from, size_t to) {
    float p = 0;
    // The upper bound is cut to the size, so an empty or short recording gives 0.
    for (size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::fabs(s[i]));
    return p;
}

}  // namespace audiotest
