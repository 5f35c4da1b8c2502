#pragma once
// A headless engine for behaviour tests: a runtime over a data folder, a
// fresh persistent folder, fixed frame times and a captured log.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/runtime/Runtime.h"
#include "support/TestPaths.h"

namespace testsupport {

class TestWorld {
public:
    explicit TestWorld(const std::filesystem::path& dataDir = sourceData());
    ~TestWorld();

    engine::Engine& engine() { return runtime->engine(); }
    engine::SceneManager& scenes() { return runtime->scenes(); }
    // Runs `count` frames of `seconds` each.
    void frames(int count, double seconds = 0.1) { runtime->runFrames(count, seconds); }
    // Texts of the captured entries at error level / all levels.
    std::vector<std::string> errors() const;
    std::vector<std::string> lines() const;

    TempDir persistent;
    std::unique_ptr<engine::Runtime> runtime;
};

}  // namespace testsupport
