#pragma once
// A drive script: the commands that the headless driver (DriveRunner,
// `busline --headless --drive FILE`) plays against the running game, one
// command per line. Blank lines and lines starting with `#` are skipped. A
// word is a run of characters without spaces, or a double-quoted string with
// the escapes \" \\ \n \t. The commands, what they do and the exit codes are
// in docs/automation.md. Parsing checks everything that can be known without
// the game (counts, numbers, key names, value kinds); what needs the world
// (objects, components, operations) is checked by the runner.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/prefs/PrefValue.h"

namespace engine {

enum class DriveCommandKind {
    Set,
    Scene,
    Frames,
    Wait,
    Click,
    Press,
    Release,
    Key,
    Hold,
    KeyDown,
    KeyUp,
    Call,
    Invoke,
    Ad,
    ExpectScene,
    ExpectActive,
    ExpectText,
    ExpectPref,
    ExpectLog,
    ExpectTimeScale,
    Autopilot,
};

enum class DriveComparison { Equal, AtLeast, AtMost };

// One parsed line. Only the fields its kind uses are set:
// Set: prefKind, key, value · Scene, ExpectScene: name · Frames: frames ·
// Wait: seconds · Click, Press, Release: path · Key, KeyDown, KeyUp: name · Hold: name, seconds ·
// Call: path, component, operation, argument · Invoke: component, operation,
// argument · Ad: finish ·
// ExpectActive: path, active · ExpectText: path, text · ExpectLog: text ·
// ExpectPref: prefKind, key, comparison, value · ExpectTimeScale: number ·
// Autopilot: frames (its SECONDS), text (the --record FILE, or empty).
struct DriveCommand {
    DriveCommandKind kind = DriveCommandKind::Frames;
    int line = 0;  // 1-based line in the script
    std::string path, name, key, text, component, operation;
    std::optional<std::string> argument;  // call's ARG, read by the operation's argument kind
    PrefKind prefKind = PrefKind::Int;
    PrefValue value;
    DriveComparison comparison = DriveComparison::Equal;
    long long frames = 0;
    double seconds = 0;
    double number = 0;
    bool active = false;
    bool finish = false;  // ad finish (true) or ad skip (false)
};

// Why a script cannot run: the 1-based line (0 for the file itself) and what is wrong.
struct DriveScriptError {
    int line = 0;
    std::string message;
};

class DriveScript {
  public:
    // The most frames one command runs (frames, wait, hold): about a year at 60 frames a second.
    static constexpr long long kMaxFrames = 2147483647;
    // The longest wait or hold: kMaxFrames of the script's 1/60 s.
    static constexpr double kMaxSeconds = kMaxFrames / 60.0;

    // Parses a whole script; the first malformed line is the error.
    static std::variant<DriveScript, DriveScriptError> parse(std::string_view text);
    // Reads and parses a file; an unreadable file is an error at line 0.
    static std::variant<DriveScript, DriveScriptError> load(const std::filesystem::path& file);
    // Splits a line into words (see above); nullopt with `error` set on a bad quote.
    static std::optional<std::vector<std::string>> splitWords(std::string_view line,
                                                              std::string& error);

    const std::vector<DriveCommand>& commands() const { return commands_; }

  private:
    std::vector<DriveCommand> commands_;
};

}  // namespace engine
