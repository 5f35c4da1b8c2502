// busline: the game, its headless runner and the preference-store commands.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <variant>

#include "CommandLine.h"
#include "autopilot/AutopilotDriver.h"
#include "autopilot/AutopilotRun.h"
#include "platform/core/Log.h"
#include "platform/core/MallocPolicy.h"
#include "platform/files/Paths.h"
#include "platform/files/Platform.h"
#include "platform/files/Settings.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/net/Reachability.h"
#include "platform/prefs/PrefFolderError.h"
#include "platform/prefs/PrefsCommand.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/Prefs.h"
#include "platform/files/Settings.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/Window.h"
#include "platform/runtime/DriveRunner.h"
#include "platform/runtime/DriveScript.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/WindowedRunner.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/DesktopAds.h"
#include "platform/ui/InputPointerSource.h"
#include "platform/ui/UiSystem.h"

namespace {

enum Exit { Ok = 0, BadArguments = 2, SceneFailed = 3, StoreFailed = 3, BehaviourThrew = 4, WindowFailed = 5 };

bool isSceneFile(const std::string& scene) {
    return scene.find('/') != std::string::npos ||
           (scene.size() > 5 && scene.compare(scene.size() - 5, 5, ".json") == 0);
}

// A scene file given on the command line: as given when it exists (relative to
// the working folder), else inside the data folder, so that "scenes/X.json"
// works from any folder and for an installed game.
std::filesystem::path sceneFile(const std::string& scene) {
    std::filesystem::path path(scene);
    std::error_code error;
    if (path.is_absolute() || std::filesystem::exists(path, error)) return path;
    std::filesystem::path inData = std::filesystem::path(engine::Paths::dataDir()) / path;
    return std::filesystem::exists(inData, error) ? inData : path;
}

bool loadScene(engine::Runtime& runtime, const std::string& scene) {
    return isSceneFile(scene) ? runtime.scenes().loadSceneFile(sceneFile(scene)) : runtime.scenes().loadScene(scene);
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

// The render quality a run starts at: --quality for this run, else the level
// the player picked last in the main menu ("QualityLevel"), else the setting
// render.quality (medium unless set).
void applyQuality(const CommandLine& cl) {
    int stored = engine::Prefs::getInt("QualityLevel", -1);
    if (!cl.quality.empty())
        engine::RenderQuality::setLevel(*engine::RenderQuality::parse(cl.quality));
    else if (stored >= 0)
        engine::RenderQuality::setLevel(engine::RenderQuality::fromIndex(stored));
    else
        engine::RenderQuality::setLevel(engine::RenderQuality::settingLevel());
}

int runHeadless(const CommandLine& cl) {
    engine::RuntimeOptions options;
    if (!cl.dataDir.empty()) options.persistentDir = cl.dataDir;
    engine::Runtime runtime(options);
    applyQuality(cl);
    if (!loadInputScript(runtime, cl)) return BadArguments;
    if (!cl.scene.empty()) {
        if (!loadScene(runtime, cl.scene)) return SceneFailed;
    }
    runtime.runFrames(cl.frames, cl.dt);
    runtime.quit();
    return runtime.engine().behaviourThrew() ? BehaviourThrew : Ok;
}

// The game opens on the first scene of the build (the consent scene).
bool startFirstScene(engine::Runtime& runtime) { return runtime.scenes().loadScene(0); }

// The scene the window run starts with is read while the window opens.
void readFirstSceneAhead(engine::Runtime& runtime, const CommandLine& cl) {
    engine::SceneManager& scenes = runtime.scenes();
    if (!cl.scene.empty() && isSceneFile(cl.scene)) return scenes.readAhead(sceneFile(cl.scene));
    std::optional<std::string> name = cl.scene.empty() ? scenes.buildList().nameAt(0) : cl.scene;
    if (name && scenes.buildList().indexOf(*name) >= 0) scenes.readAhead(scenes.buildList().fileOf(*name));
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
    applyQuality(cl);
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

// The frame limiter's rate from the setting render.maxFps (default 60, 0 for none).
double maxFpsSetting() {
    std::string text = engine::Settings::shared().get("render.maxFps", "60");
    char* end = nullptr;
    double fps = std::strtod(text.c_str(), &end);
    if (end != text.c_str() && !*end && fps >= 0 && fps <= 1000) return fps;
    engine::Log::error("render.maxFps is a number of frames a second from 0 to 1000, not \"" + text + "\"; 60 it is");
    return 60;
}

// The game in a window; without --scene it opens the consent scene.
int runWindowed(const CommandLine& cl) {
    // Before the sound device and the scene: without a display the run ends at once.
    if (std::string error; !engine::Window::displayAvailable(error)) {
        engine::Log::error(error);
        return WindowFailed;
    }
    engine::RuntimeOptions options;
    options.headless = false;  // a sound device, and links open in the browser
    if (!cl.dataDir.empty()) options.persistentDir = cl.dataDir;
    engine::Runtime runtime(options);
    applyQuality(cl);
    pointersFromInput();
    if (!loadInputScript(runtime, cl)) return BadArguments;
    engine::WindowedRunOptions run;
    run.window.width = cl.width;
    run.window.height = cl.height;
    run.window.fullscreen = cl.fullscreen;
    run.window.iconFile = engine::Paths::dataDir() + "/icons/busline.png";
    run.maxFps = maxFpsSetting();
    run.screenshotFile = cl.screenshot;
    run.frameTime = cl.dt;
    if (cl.framesSet || !cl.screenshot.empty()) run.frames = std::max(1, cl.frames);
    engine::WindowedRunner runner(runtime);
    readFirstSceneAhead(runtime, cl);
    if (!runner.open(run)) return WindowFailed;
    if (!(cl.scene.empty() ? startFirstScene(runtime) : loadScene(runtime, cl.scene))) return SceneFailed;
    if (cl.autopilot) AutopilotDriver::start();
    if (!runner.run()) return WindowFailed;
    return runtime.engine().behaviourThrew() ? BehaviourThrew : Ok;
}

}  // namespace

int main(int argc, char** argv) {
    engine::MallocPolicy::apply();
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
    if (!cl.dataRoot.empty()) engine::Paths::setDataDir(cl.dataRoot);
    if (!cl.maxFps.empty()) engine::Settings::shared().set("render.maxFps", cl.maxFps);
    if (!cl.streamingDir.empty()) engine::Paths::setStreamingDir(cl.streamingDir);
    if (!cl.dataDir.empty()) engine::Paths::setPersistentDir(cl.dataDir);
    engine::DesktopAds::setNoAds(cl.noAds);
    engine::DesktopAds::setRewardedAutomation(*engine::DesktopAds::parseRewardedAutomation(cl.rewarded));
    if (cl.prefsCommand) return engine::runPrefsCommand(engine::Paths::persistentDir(), cl.prefs, std::cout, std::cerr);
    // A settings file that is there but refused is a file error, as a scene's is.
    if (engine::Settings::shared().fileRefused()) return SceneFailed;
    try {
        if (!cl.driveScript.empty()) return runDrive(cl);
        return cl.headless ? runHeadless(cl) : runWindowed(cl);
    } catch (const engine::PrefFolderError& error) {
        // The data folder is a file, cannot be made or is read-only: nothing can be kept.
        engine::Log::error(error.what());
        return StoreFailed;
    }
}
