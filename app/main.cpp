// busline: the game, its headless runner and the preference-store commands.
#include <cstdio>
#include <iostream>
#include <variant>

#include "CommandLine.h"
#include "platform/core/Log.h"
#include "platform/files/Paths.h"
#include "platform/files/Platform.h"
#include "platform/net/Reachability.h"
#include "platform/prefs/PrefsCommand.h"
#include "platform/runtime/Runtime.h"

namespace {

enum Exit { Ok = 0, BadArguments = 2, SceneFailed = 3, BehaviourThrew = 4 };

bool isSceneFile(const std::string& scene) {
    return scene.find('/') != std::string::npos ||
           (scene.size() > 5 && scene.compare(scene.size() - 5, 5, ".json") == 0);
}

int runHeadless(const CommandLine& cl) {
    engine::RuntimeOptions options;
    if (!cl.dataDir.empty()) options.persistentDir = cl.dataDir;
    engine::Runtime runtime(options);
    if (!cl.scene.empty()) {
        bool loaded = isSceneFile(cl.scene) ? runtime.scenes().loadSceneFile(cl.scene)
                                            : runtime.scenes().loadScene(cl.scene);
        if (!loaded) return SceneFailed;
    }
    runtime.runFrames(cl.frames, cl.dt);
    runtime.quit();
    return runtime.engine().behaviourThrew() ? BehaviourThrew : Ok;
}

}  // namespace

int main(int argc, char** argv) {
    auto parsed = CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc));
    if (auto* error = std::get_if<std::string>(&parsed)) {
        std::fprintf(stderr, "busline: %s\n%s", error->c_str(), CommandLine::usage());
        return BadArguments;
    }
    const CommandLine& cl = std::get<CommandLine>(parsed);
    if (cl.help) {
        std::fputs(CommandLine::usage(), stdout);
        return Ok;
    }
    if (cl.version) {
        std::puts("busline " BUSLINE_VERSION);
        return Ok;
    }
    if (!cl.logFile.empty() && !engine::Log::setFile(cl.logFile)) {
        std::fprintf(stderr, "busline: cannot write the log to %s\n", cl.logFile.c_str());
        return BadArguments;
    }
    if (cl.logFile == "-") engine::Log::setStderr(false);
    engine::Platform::setKind(*engine::Platform::parseKind(cl.platform));
    engine::Reachability::setMode(*engine::Reachability::parseMode(cl.reachability));
    if (!cl.streamingDir.empty()) engine::Paths::setStreamingDir(cl.streamingDir);
    if (!cl.dataDir.empty()) engine::Paths::setPersistentDir(cl.dataDir);
    if (cl.prefsCommand) return engine::runPrefsCommand(engine::Paths::persistentDir(), cl.prefs, std::cout, std::cerr);
    if (!cl.headless) engine::Log::info("the window and renderer are not built yet; running headless");
    return runHeadless(cl);
}
