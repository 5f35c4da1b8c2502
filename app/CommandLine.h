#pragma once
// The game's command line (docs/command-line.md).
#include <optional>
#include <variant>
#include <string>
#include <vector>

struct CommandLine {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::string scene;  // name, or a file when it ends in .json or holds '/'
    int frames = 1;
    double dt = 1.0 / 60;
    std::string dataDir;   // --data-dir: the saved state
    std::string dataRoot;  // --data-root: the game's data (scenes, prefabs, sounds)
    std::string platform = "desktop";
    std::string logFile;
    std::string streamingDir;
    std::string reachability = "auto";
    bool noAds = false;                  // the house-ad stand-in has no ads to show
    std::string rewarded = "watch";      // watch | finish | skip: what a rewarded video does by itself
    bool framesSet = false;  // --frames was given (a window then stops after them)
    int width = 1280, height = 720;  // --size WxH, window size in screen points
    bool fullscreen = false;         // --fullscreen; --windowed clears it
    std::string screenshot;          // --screenshot FILE: PNG of the last of --frames frames
    std::string quality;             // --quality low|medium|high|ultra, for this run
    std::string maxFps;              // --max-fps N (the setting render.maxFps), 0 for no cap
    std::string inputScript;         // --input FILE: scripted input steps (docs/controls.md)
    std::string driveScript;         // --drive FILE: a drive script, headless (docs/automation.md)
    bool autopilot = false;          // --autopilot: the autopilot plays (windowed)
    bool dtSet = false;              // --dt was given
    std::vector<std::string> prefs;  // the words after --prefs
    bool prefsCommand = false;

    // Parses argv; an error message on bad arguments.
    static std::variant<CommandLine, std::string> parse(const std::vector<std::string>& args);
    static const char* usage();
};
