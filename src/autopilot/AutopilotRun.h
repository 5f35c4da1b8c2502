#pragma once
// Runs the autopilot on the level that is loaded, frame by frame (1/60 s
// each), until the level is won: it returns in the frame after the level
// controller's ShowGameComplete ran (the level-complete dialog or the rating
// prompt shows, the failed dialog does not), waiting out delayed endings. It
// fails at once when the failed dialog opens or when the level's time ran
// out first (in every mode), and after `seconds` of game time or
// seconds × 300 frames, whichever comes first, saying where it got stuck.
#include <filesystem>
#include <string>

namespace engine {
class Runtime;
}

struct AutopilotResult {
    bool won = false;
    std::string message;    // why it stopped
    long long frames = 0;   // frames it ran
    double gameSeconds = 0; // game time they covered
};

class AutopilotRun {
public:
    static constexpr double frameTime = 1.0 / 60;

    // With `record` set, the inputs it gave are written there (InputRecording), won or not.
    static AutopilotResult run(engine::Runtime& runtime, double seconds, const std::filesystem::path& record = {});
    // "won", "failed" (the failed dialog shows), "out of time" or "" while the level goes on.
    static std::string levelState();
};
