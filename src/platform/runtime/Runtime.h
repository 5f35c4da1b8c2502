#pragma once
// Puts the engine together with its systems (scene manager, preference
// store, ...) for the game binary, the tools and the tests.
#include <filesystem>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"

namespace engine {

struct RuntimeOptions {
    // The game's data (scenes, prefabs); empty: Paths::dataDir().
    std::filesystem::path dataDir;
    // Folder of the preference store and caches; empty: Paths::persistentDir().
    std::filesystem::path persistentDir;
    // No window and no sound device (tests, tools, --headless): sound goes to
    // the null device, URLs are only logged and background scene loads take a
    // fixed number of frames. The game sets it false when it opens its window.
    bool headless = true;
};

class Runtime {
public:
    explicit Runtime(const RuntimeOptions& options = {});
    ~Runtime();

    Engine& engine() { return *engine_; }
    SceneManager& scenes() { return *scenes_; }
    // Runs `count` frames of `seconds` each; stops early, and quits, once a
    // quit was requested (Application::quit).
    void runFrames(int count, double seconds = 1.0 / 60);
    // Ends the run cleanly: quit hooks, the store committed.
    void quit();

private:
    std::unique_ptr<Engine> engine_;
    SceneManager* scenes_ = nullptr;
};

}  // namespace engine
