/*
 * Runs an engine with its log captured rather than printed, and reads test results from that
 * capture.
 */
#include "support/TestWorld.h"

namespace testsupport {

TestWorld::TestWorld(const std::filesystem::path& dataDir) {
    engine::Log::setStderr(false);
    // Starts before the runtime is built, so errors from its startup are captured too.
    engine::Log::startCapture();
    engine::RuntimeOptions options;
    options.dataDir = dataDir;
    options.persistentDir = persistent.path;
    runtime = std::make_unique<engine::Runtime>(options);
}

TestWorld::~TestWorld() {
    // Goes first, while the log is still captured and the persistent folder exists.
    runtime.reset();
    engine::Log::stopCapture();
    engine::Log::setStderr(true);
}

std::vector<std::string> TestWorld::errors() const {
    std::vector<std::string> out;
    for (const auto& e : engine::Log::captured())
        if (e.level == engine::LogLevel::Error) out.push_back(e.text);
    return out;
}

std::vector<std::string> TestWorld::lines() const {
    std::vector<std::string> out;
    for (const auto& e : engine::Log::captured()) out.push_back(e.text);
    return out;
}

}  // namespace testsupport
