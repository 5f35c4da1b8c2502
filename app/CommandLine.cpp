/*
 * Turns the argument words into one CommandLine value or one error sentence. The words are read
 * once from left to right, each value is checked as it is taken, and the first bad one ends the
 * parse. Options that exclude each other are compared after the loop, when all words are known, so
 * their order does not matter. main prints an error with the usage text. It parses the words for
 * quality, platform, reachability and rewarded again and dereferences the results untested, so the
 * checks here must let through only words those parsers know.
 */
#include "CommandLine.h"

#include "platform/render/RenderQuality.h"

#include <charconv>
#include <cstdlib>
#include <variant>

namespace {
// The whole string has to be the number: "12x" stops at the x and is refused, as are an empty
// string, a leading space or plus sign, and a value too big for int. After "12x" out already holds
// 12, so use it only on true.
bool parseInt(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
// "1280x720" into a width and a height, each 64..16384.
bool parseSize(const std::string& s, int& width, int& height) {
    // Splits at the first x; "800x600x2" leaves "600x2" for the height, which parseInt refuses.
    size_t x = s.find('x');
    if (x == std::string::npos) return false;
    // Parsed into locals so that a refused size leaves the caller's width and height as they were.
    int w = 0, h = 0;
    if (!parseInt(s.substr(0, x), w) || !parseInt(s.substr(x + 1), h)) return false;
    if (w < 64 || h < 64 || w > 16384 || h > 16384) return false;
    width = w;
    height = h;
    return true;
}
// std::stod throws when there is no number or it is out of range, and both become false. It also
// accepts "nan" and "inf", so the caller has to check the range.
bool parseDouble(const std::string& s, double& out) {
    try {
        size_t used = 0;
        out = std::stod(s, &used);
        return used == s.size();
    } catch (...) {
        return false;
    }
}
}  // namespace

// The defaults quoted here repeat the field initialisers in CommandLine.h, and parse does not read
// this text, so a new option or default has to be changed in each place.
const char* CommandLine::usage() {
    return "usage: busline [options]\n"
           "  --headless            run without a window, renderer or audio device\n"
           "  --scene NAME|FILE     scene to load (a build-list name, or a .json file)\n"
           "  --frames N            frames to run headless (default 1); with a window, stop after N\n"
           "  --dt SECONDS          fixed frame time headless and for screenshots (default 1/60)\n"
           "  --size WxH            window size (default 1280x720)\n"
           "  --fullscreen, --windowed  start fullscreen or in a window (F11 switches)\n"
           "  --screenshot FILE     render --frames frames, write the last as a PNG and exit\n"
           "  --input FILE          play scripted input (JSON steps, see docs/controls.md)\n"
           "  --drive FILE          headless: play a drive script (docs/automation.md)\n"
           "  --autopilot           with a window: the autopilot plays the level (a demo)\n"
           "  --data-dir DIR        folder of the saved state\n"
           "  --quality low|medium|high|ultra  render quality for this run (default: the one last\n"
           "                        picked in the menu, else the setting render.quality, medium)\n"
           "  --max-fps N           frame limiter where vsync does not pace frames (default 60, 0: none)\n"
           "  --data-root DIR       folder of the game's data (scenes, prefabs, sounds)\n"
           "  --platform phone|desktop  the platform the game runs as (default desktop)\n"
           "  --log FILE|-          also write the log to FILE (- is stdout)\n"
           "  --streaming-dir DIR   folder of the shipped configuration files\n"
           "  --reachability on|off|auto  force the network reachability answer\n"
           "  --offline             same as --reachability off\n"
           "  --no-ads              the house ads have nothing to show\n"
           "  --rewarded watch|finish|skip  rewarded videos play out, finish at once or are skipped\n"
           "  --prefs list | get KEY | set KEY int|float|string VALUE\n"
           "  --help, --version\n";
}

// Expects the words without the program name. A repeated option overwrites the earlier one, and
// --help does not stop the parse, so a bad word after it is still an error.
std::variant<CommandLine, std::string> CommandLine::parse(const std::vector<std::string>& args) {
    CommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next word and moves i past it, so the loop does not read the value as an
        // option. On the last word it returns false and changes nothing.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == "--version") {
            cl.version = true;
        } else if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--scene") {
            // An empty name passes and then counts as no --scene, because later code asks
            // scene.empty().
            if (!value(cl.scene)) return "--scene needs a name or file";
        } else if (a == "--frames") {
            if (!value(v) || !parseInt(v, cl.frames) || cl.frames < 0) return "--frames needs a count of 0 or more";
            // The default is also 1, so the number alone cannot tell whether --frames was given; a
            // window stops by itself only if it was, or for a screenshot.
            cl.framesSet = true;
        } else if (a == "--size") {
            if (!value(v) || !parseSize(v, cl.width, cl.height)) return "--size needs WIDTHxHEIGHT, each 64 to 16384";
        } else if (a == "--fullscreen") {
            cl.fullscreen = true;
        } else if (a == "--windowed") {
            cl.fullscreen = false;
        } else if (a == "--screenshot") {
            // Empty is refused because an empty string stands for "not given" in the checks below
            // and in main.
            if (!value(cl.screenshot) || cl.screenshot.empty()) return "--screenshot needs a file";
        } else if (a == "--input") {
            if (!value(cl.inputScript) || cl.inputScript.empty()) return "--input needs a file";
        } else if (a == "--drive") {
            if (!value(cl.driveScript) || cl.driveScript.empty()) return "--drive needs a file";
        } else if (a == "--autopilot") {
            cl.autopilot = true;
        } else if (a == "--dt") {
            // Written as !(dt > 0) so that "nan", which compares false with everything, is refused
            // too; exactly 10 passes.
            if (!value(v) || !parseDouble(v, cl.dt) || !(cl.dt > 0) || cl.dt > 10)
                return "--dt needs seconds above 0 (at most 10)";
            cl.dtSet = true;
        } else if (a == "--data-dir") {
            if (!value(cl.dataDir)) return "--data-dir needs a folder";
        } else if (a == "--quality") {
            // Only checks the word; applyQuality in main parses it again to set the level.
            if (!value(cl.quality) || !engine::RenderQuality::parse(cl.quality))
                return "--quality is low, medium, high or ultra";
        } else if (a == "--max-fps") {
            // The text is kept as it is, since main stores it as the setting render.maxFps and
            // maxFpsSetting reads it back with the same limits.
            char* end = nullptr;
            if (!value(cl.maxFps)) return "--max-fps needs a number";
            double fps = std::strtod(cl.maxFps.c_str(), &end);
            // Refuses text with no number, trailing characters ("60fps" stops at the f) and,
            // through the negated range, "nan".
            if (end == cl.maxFps.c_str() || *end || !(fps >= 0 && fps <= 1000)) return "--max-fps is 0..1000";
        } else if (a == "--data-root") {
            if (!value(cl.dataRoot)) return "--data-root needs a folder";
        } else if (a == "--platform") {
            if (!value(cl.platform) || (cl.platform != "phone" && cl.platform != "desktop"))
                return "--platform is phone or desktop";
        } else if (a == "--log") {
            if (!value(cl.logFile)) return "--log needs a file or -";
        } else if (a == "--streaming-dir") {
            if (!value(cl.streamingDir)) return "--streaming-dir needs a folder";
        } else if (a == "--reachability") {
            if (!value(cl.reachability) ||
                (cl.reachability != "on" && cl.reachability != "off" && cl.reachability != "auto"))
                return "--reachability is on, off or auto";
        } else if (a == "--offline") {
            // Shares its field with --reachability, so the later of the two wins.
            cl.reachability = "off";
        } else if (a == "--no-ads") {
            cl.noAds = true;
        } else if (a == "--rewarded") {
            if (!value(cl.rewarded) || (cl.rewarded != "watch" && cl.rewarded != "finish" && cl.rewarded != "skip"))
                return "--rewarded is watch, finish or skip";
        } else if (a == "--prefs") {
            cl.prefsCommand = true;
            // Everything after --prefs belongs to the preference command, so other options must
            // come before it: "--data-dir d --prefs get K" gives the words get and K. The list may
            // be empty, hence the separate prefsCommand flag.
            cl.prefs.assign(args.begin() + static_cast<long>(i) + 1, args.end());
            break;
        } else {
            return "unknown argument \"" + a + "\"";
        }
    }
    if (cl.headless && !cl.screenshot.empty()) return "--screenshot needs a window; leave out --headless";
    // Tested ahead of the drive rules, so --autopilot with --drive gets this message whether or
    // not --headless is there.
    if (cl.autopilot && (cl.headless || !cl.driveScript.empty()))
        return "--autopilot is for the windowed game (a drive script has its autopilot command)";
    if (!cl.driveScript.empty()) {
        if (!cl.headless) return "--drive runs headless; add --headless";
        // The script loads its scenes and runs its own frames of 1/60 s.
        if (!cl.scene.empty() || cl.framesSet || cl.dtSet) return "--drive does not go with --scene, --frames or --dt";
    }
    return cl;
}
