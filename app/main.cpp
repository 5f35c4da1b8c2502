// busline: the game, its headless runner and the preference-store commands.
#include <algorithm>
#include <cstdio>
#include <iostream>
#include <variant>

#include "CommandLine.h"
#include "autopilot/AutopilotDriver.h"
#include "autopilot/AutopilotRun.h"
#include "platform/core/Log.h"
#include "platform/files/Paths.h"
#include "platform/files/Platform.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/net/Reachability.h"
#include "platform/prefs/PrefsCommand.h"
#include "platform/render/WindowedRunner.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/Prefs.h"
#include "platform/runtime/DriveRunner.h"
#include "platform/runtime/DriveScript.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/DesktopAds.h"
#include "platform/ui/InputPointerSource.h"
#include "platform/ui/UiSystem.h"

namespace {

enum Exit { Ok = 0, BadArguments = 2, SceneFailed = 3, BehaviourThrew = 4, WindowFailed = 5 };

bool isSceneFile(const std::string& scene) {
    return scene.find('/') != std::string::npos ||
           (scene.size() > 5 && scene.compare(scene.size() - 5, 5, ".json") == 0);
}

// The UI takes its pointers from the engine's input (mouse, touches, an input script).
void pointersFromInput() {
    if (auto* ui = engine::UiSystem::current()) ui->setPointerSource(std::make_shared<engine::InputPointerSource>());
}

bool loadInputScript(engine::Runtime& runtime, const CommandLine& cl) {
    if (cl.inputScript.empty()) return true;
    pointersFromInput();
    std::string error;
    if (runtime.engine().system<engine::Input>()->scripted().loadFile(cl.inputScript, error)) return true;
    engine::Log::error("input script not loaded: " + error);
    return false;
}

int runHeadless(const CommandLine& cl) {
    engine::RuntimeOptions options;
    if (!cl.dataDir.empty()) options.persistentDir = cl.dataDir;
    engine::Runtime runtime(options);
    if (!loadInputScript(runtime, cl)) return BadArguments;
    if (!cl.scene.empty()) {
        bool loaded = isSceneFile(cl.scene) ? runtime.scenes().loadSceneFile(cl.scene)
                                            : runtime.scenes().loadScene(cl.scene);
        if (!loaded) return SceneFailed;
    }
    runtime.runFrames(cl.frames, cl.dt);
    runtime.quit();
    return runtime.engine().behaviourThrew() ? BehaviourThrew : Ok;
}

// Until the menus exist the game opens on the level scene with mode 2, its
// first level and bus 1, storing those choices only where none was made yet.
bool startFirstLevel(engine::Runtime& runtime) {
    engine::PrefStore& store = engine::Prefs::store();
    for (auto [key, value] : {std::pair{"SelectedMode", 2}, std::pair{"CurrentLevel", 0}, std::pair{"SelectedBus", 1}})
        if (!store.entry(key)) store.setInt(key, value);
    return runtime.scenes().loadScene("MYgameplay");
}

// A drive script (docs/automation.md): 0 passed, 1 an expectation failed, 2 a
// malformed script, 4 a behaviour threw. The verdict goes to stdout.
int runDrive(const CommandLine& cl) {
    auto parsed = engine::DriveScript::load(cl.driveScript);
    if (auto* error = std::get_if<engine::DriveScriptError>(&parsed)) {
        std::printf("%s line %d: %s\n", cl.driveScript.c_str(), error->line, error->message.c_str());
        return BadArguments;
    }
    engine::RuntimeOptions options;
    if (!cl.dataDir.empty()) options.persistentDir = cl.dataDir;
    engine::Runtime runtime(options);
    if (!loadInputScript(runtime, cl)) return BadArguments;
    engine::DriveRunner runner(runtime, std::filesystem::path(cl.driveScript).parent_path());
    runner.setAutopilot([](engine::Runtime& rt, long long seconds, const std::string& record) {
        AutopilotResult r = AutopilotRun::run(rt, static_cast<double>(seconds), record);
        return r.won ? std::string() : "autopilot: " + r.message;
    });
    engine::DriveResult result = runner.run(std::get<engine::DriveScript>(parsed));
    runtime.quit();
    if (result.outcome == engine::DriveResult::Outcome::Passed && runtime.engine().behaviourThrew())
        result = {engine::DriveResult::Outcome::Threw, 0, "a behaviour threw while the game quit"};
    if (!result.report().empty()) std::printf("%s\n", result.report().c_str());
    std::fflush(stdout);
    return result.exitCode();
}

// The game in a window; without --scene it opens the first level.
int runWindowed(const CommandLine& cl) {
    engine::RuntimeOptions options;
    options.headless = false;  // a sound device, and links open in the browser
    if (!cl.dataDir.empty()) options.persistentDir = cl.dataDir;
    engine::Runtime runtime(options);
    pointersFromInput();
    if (!loadInputScript(runtime, cl)) return BadArguments;
    engine::WindowedRunOptions run;
    run.window.width = cl.width;
    run.window.height = cl.height;
    run.window.fullscreen = cl.fullscreen;
    run.screenshotFile = cl.screenshot;
    run.frameTime = cl.dt;
    if (cl.framesSet || !cl.screenshot.empty()) run.frames = std::max(1, cl.frames);
    engine::WindowedRunner runner(runtime);
    if (!runner.open(run)) return WindowFailed;
    bool loaded = true;
    if (!cl.scene.empty())
        loaded = isSceneFile(cl.scene) ? runtime.scenes().loadSceneFile(cl.scene) : runtime.scenes().loadScene(cl.scene);
    else
        loaded = startFirstLevel(runtime);
    if (!loaded) return SceneFailed;
    if (cl.autopilot) AutopilotDriver::start();
    if (!runner.run()) return WindowFailed;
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
    engine::DesktopAds::setNoAds(cl.noAds);
    engine::DesktopAds::setRewardedAutomation(*engine::DesktopAds::parseRewardedAutomation(cl.rewarded));
    if (cl.prefsCommand) return engine::runPrefsCommand(engine::Paths::persistentDir(), cl.prefs, std::cout, std::cerr);
    if (!cl.driveScript.empty()) return runDrive(cl);
    return cl.headless ? runHeadless(cl) : runWindowed(cl);
}
