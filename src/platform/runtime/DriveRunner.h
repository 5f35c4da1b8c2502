#pragma once
// Plays a DriveScript against a headless Runtime, frame by frame (1/60 s of
// real time each), through the engine's own paths only: keys go through the
// Input system's scripted source, taps and presses through the UI system's
// scripted pointer source (each pointer a touch of its own, so several
// controls can be held at once), calls through the registry, preferences
// through the store. Commands, the frames each one runs and the exit codes
// are in docs/automation.md.
//
// The runner starts the log capture when it starts (entries from before are
// forgotten): `expect log` reads it.
#include <filesystem>
#include <functional>
#include <glm/vec2.hpp>
#include <map>
#include <set>
#include <string>

#include "platform/runtime/DriveScript.h"

namespace engine {

class Component;
class Object;
class Runtime;

struct DriveResult {
    enum class Outcome { Passed, Failed, Threw };
    Outcome outcome = Outcome::Passed;
    int line = 0;         // the command that failed or during which a behaviour threw
    std::string message;  // what the runner saw

    // 0 passed, 1 failed, 4 a behaviour threw.
    int exitCode() const;
    // "FAIL line N: MESSAGE", or empty when the script passed.
    std::string report() const;
};

// Plays the loaded level for a player for at most `seconds` (the `autopilot`
// command), writing the inputs it gave to `recordFile` when that is not
// empty; returns "" when the level was won, else why not. The game supplies it.
using DriveAutopilot =
    std::function<std::string(Runtime& runtime, long long seconds, const std::string& recordFile)>;

class DriveRunner {
  public:
    static constexpr double frameTime = 1.0 / 60;

    // Drives `runtime`; scene files named in the script are read relative to `scriptDir`.
    explicit DriveRunner(Runtime& runtime, std::filesystem::path scriptDir = {});

    // The game's autopilot for the `autopilot` command; without one the command fails.
    void setAutopilot(DriveAutopilot autopilot) { autopilot_ = std::move(autopilot); }

    // Runs the commands in order and stops at the first that fails or during which a
    // behaviour threw. Leaves the runtime running (the caller quits it).
    DriveResult run(const DriveScript& script);

    // The object at an absolute path ("/Canvas/Play"), active or not, in the active
    // scene, else in the persistent one; null when none.
    Object* resolve(const std::string& path) const;
    // Frames that cover `seconds` of 1/60 s each (rounded up).
    static long long framesFor(double seconds);

  private:
    // Runs one command; an error message when it fails, else "".
    std::string execute(const DriveCommand& command);
    void runFrames(long long count);
    std::string loadScene(const std::string& name);
    // Where the pointer goes on `path`'s graphic; an error message when it cannot go there.
    std::string pointerTarget(const std::string& path, glm::vec2& point) const;
    std::string click(const std::string& path);
    std::string press(const std::string& path);
    std::string release(const std::string& path);
    std::string call(const DriveCommand& command);
    std::string invoke(const DriveCommand& command);
    // Calls the command's operation with its argument on `component`; an error message or "".
    std::string callOn(Component& component, const DriveCommand& command);
    // The first component of the type (or one derived) in the active scene, then in the kept
    // objects: depth first in scene order, active objects before inactive ones.
    Component* firstOfType(const std::string& typeName) const;
    std::string expectActive(const DriveCommand& command) const;
    std::string expectText(const DriveCommand& command) const;
    std::string expectPref(const DriveCommand& command) const;
    std::string expectLog(const DriveCommand& command);
    // The first error entry logged since `from` that reports a throw, or "".
    static std::string throwSince(size_t from);

    Runtime& runtime_;
    std::filesystem::path scriptDir_;
    std::map<std::string, int> pressed_;  // object path -> pointer id held on it
    std::set<std::string> keysDown_;      // keys held by keydown, by upper-case name
    size_t logMark_ = 0;                  // where the next expect log starts reading
    int logMarkLine_ = 0;                 // the expect log that set it (0: none yet)
    int quitAtLine_ = 0;                  // the line during which the game quit
    DriveAutopilot autopilot_;
};

}  // namespace engine
