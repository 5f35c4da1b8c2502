/*
 * Turns the text of a drive script into a list of typed commands, or into the first error with its
 * line number. Loading reads the file and hands its text to the parser, which cuts it into lines,
 * splits each into words and looks the command's name up in a table. The table pairs a command
 * kind with a function that checks the words after the name and fills the command's fields. These
 * functions report through strings: an empty one means success, any other is the error message.
 */
#include "platform/runtime/DriveScript.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "platform/input/Keys.h"
#include "platform/files/TextFile.h"

namespace engine {
namespace {

using Words = std::vector<std::string>;
// Fills a command from the words after its name; returns an error message or "".
using CommandParser = std::function<std::string(const Words&, DriveCommand&)>;

std::string countError(const Words& w, size_t least, size_t most, const char* usage) {
    if (w.size() >= least && w.size() <= most) return "";
    return std::string("expected ") + usage;
}

// The number must use up the whole word, so "12x" and "1.5" fail, as do an empty word, a leading
// plus sign and a value too large for the type.
bool readWhole(const std::string& s, long long& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// from_chars also accepts "inf" and "nan". A nan would pass the range check in readSeconds, since
// comparisons with it are false, so only finite values count.
bool readNumber(const std::string& s, double& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

// The limit is 2147483647 / 60, about 35791394.12, which the message shows cut to 35791394.
std::string readSeconds(const std::string& s, double& out) {
    if (!readNumber(s, out) || out < 0 || out > DriveScript::kMaxSeconds)
        return "\"" + s + "\" is not a number of seconds from 0 to " +
               std::to_string(static_cast<long long>(DriveScript::kMaxSeconds));
    return "";
}

// Refuses a lone "/", a trailing slash and an empty part between two slashes; out changes only on
// success.
std::string readPath(const std::string& s, std::string& out) {
    bool ok =
        s.size() > 1 && s.front() == '/' && s.back() != '/' && s.find("//") == std::string::npos;
    if (!ok) return "\"" + s + "\" is not an object path (\"/Canvas/Play\")";
    out = s;
    return "";
}

std::string readKey(const std::string& s, std::string& out) {
    if (!Keys::fromName(s)) return "\"" + s + "\" is not a key name";
    out = s;
    return "";
}

std::string readPrefKind(const std::string& s, PrefKind& out) {
    auto kind = parsePrefKind(s);
    if (!kind) return "\"" + s + "\" is not int, float or string";
    out = *kind;
    return "";
}

std::string readPrefValue(PrefKind kind, const std::string& s, PrefValue& out) {
    auto value = parsePrefValue(kind, s);
    if (!value)
        return "\"" + s + "\" is not " + std::string(kind == PrefKind::Int ? "an " : "a ") +
               std::string(prefKindName(kind));
    out = *value;
    return "";
}

// The kind has to be read before the value, because it decides how the last word is parsed.
std::string parseSet(const Words& w, DriveCommand& c) {
    if (auto e = countError(w, 3, 3, "set int|float|string KEY VALUE"); !e.empty()) return e;
    if (auto e = readPrefKind(w[0], c.prefKind); !e.empty()) return e;
    c.key = w[1];
    return readPrefValue(c.prefKind, w[2], c.value);
}

// The usage text is a parameter so that commands taking the same words can share one parser;
// commandTable binds the text for each.
std::string parseName(const Words& w, DriveCommand& c, const char* usage) {
    if (auto e = countError(w, 1, 1, usage); !e.empty()) return e;
    c.name = w[0];
    return "";
}

std::string parseFrames(const Words& w, DriveCommand& c) {
    if (auto e = countError(w, 1, 1, "frames N"); !e.empty()) return e;
    if (!readWhole(w[0], c.frames) || c.frames < 0 || c.frames > DriveScript::kMaxFrames)
        return "\"" + w[0] + "\" is not a count from 0 to " + std::to_string(DriveScript::kMaxFrames);
    return "";
}

std::string parseWait(const Words& w, DriveCommand& c) {
    if (auto e = countError(w, 1, 1, "wait SECONDS"); !e.empty()) return e;
    return readSeconds(w[0], c.seconds);
}

std::string parsePathOnly(const Words& w, DriveCommand& c, const char* usage) {
    if (auto e = countError(w, 1, 1, usage); !e.empty()) return e;
    return readPath(w[0], c.path);
}

std::string parseKeyOnly(const Words& w, DriveCommand& c, const char* usage) {
    if (auto e = countError(w, 1, 1, usage); !e.empty()) return e;
    return readKey(w[0], c.name);
}

std::string parseHold(const Words& w, DriveCommand& c) {
    if (auto e = countError(w, 2, 2, "hold NAME SECONDS"); !e.empty()) return e;
    if (auto e = readKey(w[0], c.name); !e.empty()) return e;
    return readSeconds(w[1], c.seconds);
}

// Without a fourth word the argument stays unset, which differs from an argument written as "":
// that one is set, to an empty string.
std::string parseCall(const Words& w, DriveCommand& c) {
    if (auto e = countError(w, 3, 4, "call PATH COMPONENT OPERATION [ARG]"); !e.empty()) return e;
    if (auto e = readPath(w[0], c.path); !e.empty()) return e;
    c.component = w[1];
    c.operation = w[2];
    if (w.size() == 4) c.argument = w[3];
    return "";
}

std::string parseInvoke(const Words& w, DriveCommand& c) {
    if (auto e = countError(w, 2, 3, "invoke TYPE OPERATION [ARG]"); !e.empty()) return e;
    c.component = w[0];
    c.operation = w[1];
    if (w.size() == 3) c.argument = w[2];
    return "";
}

std::string parseAd(const Words& w, DriveCommand& c) {
    if (w.size() != 1 || (w[0] != "finish" && w[0] != "skip")) return "expected ad finish|skip";
    c.finish = w[0] == "finish";
    return "";
}

std::string parseExpectActive(const Words& w, DriveCommand& c) {
    if (w.size() != 2 || (w[1] != "true" && w[1] != "false"))
        return "expected expect active PATH true|false";
    c.active = w[1] == "true";
    return readPath(w[0], c.path);
}

std::string parseExpectText(const Words& w, DriveCommand& c) {
    if (auto e = countError(w, 2, 2, "expect text PATH \"TEXT\""); !e.empty()) return e;
    c.text = w[1];
    return readPath(w[0], c.path);
}

std::string parseExpectPref(const Words& w, DriveCommand& c) {
    static const std::map<std::string, DriveComparison> comparisons = {
        {"=", DriveComparison::Equal},
        {">=", DriveComparison::AtLeast},
        {"<=", DriveComparison::AtMost}};
    if (auto e = countError(w, 3, 4, "expect pref int|float|string KEY [=|>=|<=] VALUE");
        !e.empty())
        return e;
    if (auto e = readPrefKind(w[0], c.prefKind); !e.empty()) return e;
    c.key = w[1];
    // Four words mean an operator was given: int, coins, >=, 5 picks AtLeast. With three, the
    // comparison keeps the Equal that DriveCommand starts with. The value is the last word either
    // way.
    if (w.size() == 4) {
        auto it = comparisons.find(w[2]);
        if (it == comparisons.end()) return "\"" + w[2] + "\" is not =, >= or <=";
        c.comparison = it->second;
        if (c.prefKind == PrefKind::String && c.comparison != DriveComparison::Equal)
            return "strings compare with = only";
    }
    return readPrefValue(c.prefKind, w.back(), c.value);
}

std::string parseExpectLog(const Words& w, DriveCommand& c) {
    if (auto e = countError(w, 1, 1, "expect log \"TEXT\""); !e.empty()) return e;
    c.text = w[0];
    return "";
}

std::string parseExpectTimeScale(const Words& w, DriveCommand& c) {
    if (auto e = countError(w, 1, 1, "expect timescale VALUE"); !e.empty()) return e;
    if (!readNumber(w[0], c.number)) return "\"" + w[0] + "\" is not a number";
    return "";
}

std::string parseAutopilot(const Words& w, DriveCommand& c) {
    const char* usage = "autopilot SECONDS [--record FILE]";
    if (w.size() != 1 && !(w.size() == 3 && w[1] == "--record")) return std::string("expected ") + usage;
    // Seconds, at most as many as the longest wait.
    const long long most = static_cast<long long>(DriveScript::kMaxSeconds);
    // The frames field carries whole seconds here, so its limit is 35791394 and not kMaxFrames.
    if (!readWhole(w[0], c.frames) || c.frames < 0 || c.frames > most)
        return "\"" + w[0] + "\" is not a whole number of seconds from 0 to " + std::to_string(most);
    if (w.size() == 3) {
        // A quoted empty word passes the count check, but an empty text stands for no recording,
        // so it has to be refused.
        if (w[2].empty()) return "the --record FILE is empty";
        c.text = w[2];
    }
    return "";
}

struct CommandEntry {
    DriveCommandKind kind;
    CommandParser parse;
};

// Commands by their name; an expectation by "expect" and its second word.
const std::map<std::string, CommandEntry>& commandTable() {
    using K = DriveCommandKind;
    using namespace std::placeholders;
    // Built on the first call and kept from then on. An expectation's key has exactly one space,
    // which is how parseCommand joins its two words. The placeholders pass on the words and the
    // command, and the bound string fills the usage parameter.
    static const std::map<std::string, CommandEntry> table = {
        {"set", {K::Set, parseSet}},
        {"scene", {K::Scene, std::bind(parseName, _1, _2, "scene NAME")}},
        {"frames", {K::Frames, parseFrames}},
        {"wait", {K::Wait, parseWait}},
        {"click", {K::Click, std::bind(parsePathOnly, _1, _2, "click PATH")}},
        {"press", {K::Press, std::bind(parsePathOnly, _1, _2, "press PATH")}},
        {"release", {K::Release, std::bind(parsePathOnly, _1, _2, "release PATH")}},
        {"key", {K::Key, std::bind(parseKeyOnly, _1, _2, "key NAME")}},
        {"hold", {K::Hold, parseHold}},
        {"keydown", {K::KeyDown, std::bind(parseKeyOnly, _1, _2, "keydown NAME")}},
        {"keyup", {K::KeyUp, std::bind(parseKeyOnly, _1, _2, "keyup NAME")}},
        {"call", {K::Call, parseCall}},
        {"invoke", {K::Invoke, parseInvoke}},
        {"ad", {K::Ad, parseAd}},
        {"autopilot", {K::Autopilot, parseAutopilot}},
        {"expect scene", {K::ExpectScene, std::bind(parseName, _1, _2, "expect scene NAME")}},
        {"expect active", {K::ExpectActive, parseExpectActive}},
        {"expect text", {K::ExpectText, parseExpectText}},
        {"expect pref", {K::ExpectPref, parseExpectPref}},
        {"expect log", {K::ExpectLog, parseExpectLog}},
        {"expect timescale", {K::ExpectTimeScale, parseExpectTimeScale}},
    };
    return table;
}

// Parses one line with words; an error message or "".
std::string parseCommand(Words words, DriveCommand& command) {
    // Needs at least one word, since front() on an empty list is undefined; parse ensures it by
    // skipping blank lines before it splits.
    std::string name = words.front();
    words.erase(words.begin());
    if (name == "expect") {
        if (words.empty()) return "expected expect scene|active|text|pref|log|timescale ...";
        name += " " + words.front();
        words.erase(words.begin());
    }
    auto it = commandTable().find(name);
    if (it == commandTable().end()) return "unknown command \"" + name + "\"";
    command.kind = it->second.kind;
    return it->second.parse(words, command);
}

}  // namespace

// Walks the line once with i, which at the top of each round stands on a space or on the first
// character of a word. Plain and quoted words have separate branches, and either one leaves i just
// past the word.
std::optional<std::vector<std::string>> DriveScript::splitWords(std::string_view line,
                                                                std::string& error) {
    std::vector<std::string> words;
    size_t i = 0;
    // The carriage return counts as a space so that files with CRLF line ends parse the same:
    // parse cuts only at the line feed.
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (i < line.size()) {
        if (space(line[i])) {
            ++i;
            continue;
        }
        std::string word;
        if (line[i] != '"') {
            while (i < line.size() && !space(line[i])) {
                if (line[i] == '"') {
                    error = "a quote inside a word";
                    return std::nullopt;
                }
                word += line[i++];
            }
            words.push_back(std::move(word));
            continue;
        }
        static const std::map<char, char> escapes = {
            {'"', '"'}, {'\\', '\\'}, {'n', '\n'}, {'t', '\t'}};
        bool closed = false;
        // Starts after the opening quote. The closing quote is stepped over before the break,
        // because leaving the loop that way skips its increment.
        for (++i; i < line.size(); ++i) {
            char c = line[i];
            if (c == '"') {
                closed = true;
                ++i;
                break;
            }
            if (c == '\\') {
                // A backslash at the end of the line has no partner and is treated as an unknown
                // escape, which also keeps the read inside the line.
                auto e = i + 1 < line.size() ? escapes.find(line[i + 1]) : escapes.end();
                if (e == escapes.end()) {
                    error = "an unknown escape in a quoted word (\\\" \\\\ \\n \\t)";
                    return std::nullopt;
                }
                word += e->second;
                // Together with the loop's own increment this passes both characters of the
                // escape.
                ++i;
                continue;
            }
            word += c;
        }
        if (!closed) {
            error = "a quote that does not close";
            return std::nullopt;
        }
        if (i < line.size() && !space(line[i])) {
            error = "a quoted word runs into the next one";
            return std::nullopt;
        }
        // An empty pair of quotes adds an empty word, so a command can be given an empty text.
        words.push_back(std::move(word));
    }
    return words;
}

std::variant<DriveScript, DriveScriptError> DriveScript::parse(std::string_view text) {
    DriveScript script;
    int number = 0;
    size_t start = 0;
    // The bound is inclusive: text that ends in a line feed leaves start equal to the size and
    // gives one last empty line, which is skipped. Without a final line feed, start moves to size
    // + 1 and the loop ends.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Counted before the skip below, so that blank and comment lines keep the numbers in step
        // with the file.
        ++number;
        size_t first = line.find_first_not_of(" \t\r");
        // A # opens a comment only as the first character after spaces; behind a command it is an
        // ordinary word.
        if (first == std::string_view::npos || line[first] == '#') continue;
        std::string error;
        auto words = splitWords(line, error);
        DriveCommand command;
        command.line = number;
        if (words) error = parseCommand(std::move(*words), command);
        if (!error.empty()) return DriveScriptError{number, error};
        script.commands_.push_back(std::move(command));
    }
    return script;
}

std::variant<DriveScript, DriveScriptError> DriveScript::load(const std::filesystem::path& file) {
    std::string text;
    if (std::string problem = TextFile::read(file, text); !problem.empty())
        return DriveScriptError{0, file.string() + " " + problem};
    return parse(text);
}

}  // namespace engine
