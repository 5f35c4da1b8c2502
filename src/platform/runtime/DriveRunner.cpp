/*
 * Plays a parsed drive script against a running game and stops at the first command that fails.
 * run resets its records and passes each command to execute, which feeds scripted keys and
 * pointers, invokes operations on components or checks state, and advances the game in fixed steps
 * through runFrames. The helpers return an empty string for success and otherwise the failure
 * message, which run pairs with the command's line. The log mark and the held pointers and keys
 * carry over from one command to the next, so the order of commands matters.
 */
#include "platform/runtime/DriveRunner.h"

#include <cctype>
#include <charconv>
#include <functional>
#include <cmath>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/Prefs.h"
#include "platform/runtime/Runtime.h"
#include "platform/services/DesktopAds.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"

namespace engine {
namespace {

// Slack for float prefs and the time scale: with 1 expected, 1.00005 passes and 1.001 does not.
constexpr double tolerance = 0.0001;

// TEXT in double quotes, with the script's escapes, so that a message shows it exactly.
std::string inQuotes(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (c == '"' || c == '\\')
            out += std::string("\\") + c;
        else
            out += c;
    }
    return out + "\"";
}

std::string at(glm::vec2 point) {
    return "(" + formatNumber(point.x) + ", " + formatNumber(point.y) + ")";
}

// The walk starts at the object itself, so an object counts as inside itself; a null object is
// inside nothing.
bool inside(const Object* object, const Object* ancestor) {
    for (; object; object = object->parent())
        if (object == ancestor) return true;
    return false;
}

bool isSceneFile(const std::string& name) {
    // A slash anywhere or a .json ending marks a file. The size test asks for at least one
    // character before the ending: "a.json" is a file, ".json" alone is a scene name.
    return name.find('/') != std::string::npos ||
           (name.size() > 5 && name.compare(name.size() - 5, 5, ".json") == 0);
}

const char* comparisonText(DriveComparison c) {
    switch (c) {
        case DriveComparison::AtLeast:
            return ">= ";
        case DriveComparison::AtMost:
            return "<= ";
        case DriveComparison::Equal:
            break;
    }
    // Equality adds no sign, so a message reads "expected 5" beside "expected >= 5".
    return "";
}

template <class T>
bool compare(T seen, T wanted, DriveComparison c, T slack) {
    // The slack widens every comparison: at least 2 with a slack of 0.0001 still accepts 1.99995.
    // A NaN on either side fails all three.
    switch (c) {
        case DriveComparison::AtLeast:
            return seen >= wanted - slack;
        case DriveComparison::AtMost:
            return seen <= wanted + slack;
        case DriveComparison::Equal:
            break;
    }
    return seen - wanted <= slack && wanted - seen <= slack;
}

// The text of the first error entry among `entries`, or "".
std::string firstError(const std::vector<LogEntry>& entries) {
    for (const LogEntry& e : entries)
        if (e.level == LogLevel::Error) return e.text;
    return "";
}

// Touch ids from 1 up, each pointer held on one object; the mouse (0) is left alone.
int freePointer(const std::map<std::string, int>& pressed) {
    // Picks the lowest id not in use: with 1 and 3 held it returns 2. The map is finite, so the
    // loop ends.
    for (int id = 1;; ++id) {
        bool used = false;
        for (const auto& [path, held] : pressed) used = used || held == id;
        if (!used) return id;
    }
}

}  // namespace

int DriveResult::exitCode() const {
    switch (outcome) {
        case Outcome::Failed:
            return 1;
        case Outcome::Threw:
            return 4;
        case Outcome::Passed:
            break;
    }
    return 0;
}

std::string DriveResult::report() const {
    if (outcome == Outcome::Passed) return "";
    return "FAIL line " + std::to_string(line) + ": " + message;
}

DriveRunner::DriveRunner(Runtime& runtime, std::filesystem::path scriptDir)
    : runtime_(runtime), scriptDir_(std::move(scriptDir)) {}

long long DriveRunner::framesFor(double seconds) {
    // The negated test also catches NaN, which seconds <= 0 would let through to the integer cast.
    // Other times round up, so a wait is not cut short: 0.51 s is 30.6 frames and becomes 31.
    if (!(seconds > 0)) return 0;
    // A hair below the product so that 0.5 s is exactly 30 frames despite rounding.
    return static_cast<long long>(std::ceil(seconds / frameTime - 1e-6));
}

// An object that is found but already marked destroyed counts as missing, so commands report it
// instead of acting on it.
Object* DriveRunner::resolve(const std::string& path) const {
    Object* found = runtime_.engine().findPath(path);
    return found && !found->destroyed() ? found : nullptr;
}

DriveResult DriveRunner::run(const DriveScript& script) {
    Log::startCapture();
    logMark_ = 0;
    // Zero means none for both: no log expectation matched yet, and no quit seen.
    logMarkLine_ = quitAtLine_ = 0;
    pressed_.clear();
    keysDown_.clear();
    Engine& engine = runtime_.engine();
    // The driver's taps must reach the UI: its pointers come from the built-in scripted source.
    if (UiSystem* ui = engine.system<UiSystem>()) ui->setPointerSource(nullptr);
    // Tested before the loop so that an earlier throw is not blamed on the first command.
    if (engine.behaviourThrew())
        return {DriveResult::Outcome::Threw, 0, "a behaviour threw before the script began"};
    for (const DriveCommand& command : script.commands()) {
        // A quit is a failure only when another command follows it, so a script whose last command
        // makes the game quit still passes.
        if (quitAtLine_)
            return {DriveResult::Outcome::Failed, command.line,
                    "the game quit at line " + std::to_string(quitAtLine_)};
        // Taken before the command runs, so that throwSince searches only what this command
        // logged.
        size_t logFrom = Log::capturedCount();
        std::string failure = execute(command);
        // The throw is tested before the command's own failure: a command that both fails and
        // makes a behaviour throw is reported as Threw, with exit code 4.
        if (engine.behaviourThrew())
            return {DriveResult::Outcome::Threw, command.line,
                    "a behaviour threw: " + throwSince(logFrom)};
        if (!failure.empty()) return {DriveResult::Outcome::Failed, command.line, failure};
        // A quit that is requested but not yet carried out counts as well.
        if (engine.hasQuit() || engine.quitRequested()) quitAtLine_ = command.line;
    }
    return {};
}

// Steps one frame at a time so that a quit ends the run of frames early; a count of zero or less
// does nothing. A throw does not stop the loop, as run looks for it only after the whole command.
void DriveRunner::runFrames(long long count) {
    for (long long i = 0; i < count && !runtime_.engine().hasQuit(); ++i)
        runtime_.runFrames(1, frameTime);
}

// Carries out one command and returns "" or the reason it failed. Key and pointer commands run a
// frame after each change, so that the game sees it before the next command; setting a pref or
// invoking an operation runs none, so a script that needs the game to react must ask for frames
// itself.
std::string DriveRunner::execute(const DriveCommand& c) {
    using K = DriveCommandKind;
    ScriptedInput& keys = runtime_.engine().system<Input>()->scripted();
    switch (c.kind) {
        case K::Set:
            // The value must hold the type that prefKind names, because std::get throws on any
            // other.
            if (c.prefKind == PrefKind::Int) Prefs::setInt(c.key, std::get<int>(c.value));
            if (c.prefKind == PrefKind::Float) Prefs::setFloat(c.key, std::get<float>(c.value));
            if (c.prefKind == PrefKind::String)
                Prefs::setString(c.key, std::get<std::string>(c.value));
            return "";
        case K::Scene:
            return loadScene(c.name);
        case K::Frames:
            runFrames(c.frames);
            return "";
        case K::Wait:
            runFrames(framesFor(c.seconds));
            return "";
        case K::Click:
            return click(c.path);
        case K::Press:
            return press(c.path);
        case K::Release:
            return release(c.path);
        case K::Key:
            // One frame with the key down and one after its release give the game a chance to see
            // both changes. Without the frame between, the two would fall into the same update.
            keys.press(c.name);
            runFrames(1);
            keys.release(c.name);
            runFrames(1);
            return "";
        case K::Hold:
            keys.press(c.name);
            // Even a hold of 0 s lasts one frame, or the key would go down and up unseen. A hold
            // of 0.5 s runs 30 frames down and one more after the release.
            runFrames(std::max(1LL, framesFor(c.seconds)));
            keys.release(c.name);
            runFrames(1);
            return "";
        case K::KeyDown:
        case K::KeyUp: {
            std::string name = c.name;
            // The upper-cased copy serves only as the key of keysDown_, so "a" down and "A" up
            // match; the input gets the name as written. The cast matters because toupper is
            // undefined for negative char values.
            for (char& ch : name) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            bool down = c.kind == K::KeyDown;
            // insert reports false for a key already held, and erase returns 0 for one that is
            // not, so an unpaired command fails before it reaches the input.
            if (down && !keysDown_.insert(name).second) return c.name + " is already down";
            if (!down && !keysDown_.erase(name)) return c.name + " is not down";
            if (down)
                keys.press(c.name);
            else
                keys.release(c.name);
            runFrames(1);
            return "";
        }
        case K::Call:
            return call(c);
        case K::Invoke:
            return invoke(c);
        case K::Ad:
            if (c.finish ? DesktopAds::finishRewarded() : DesktopAds::skipRewarded()) return "";
            return "no rewarded video is on screen";
        case K::ExpectScene: {
            std::string seen = runtime_.scenes().activeSceneName();
            return seen == c.name
                       ? ""
                       : "the scene is " + inQuotes(seen) + ", expected " + inQuotes(c.name);
        }
        case K::ExpectActive:
            return expectActive(c);
        case K::ExpectText:
            return expectText(c);
        case K::ExpectPref:
            return expectPref(c);
        case K::ExpectLog:
            return expectLog(c);
        case K::Autopilot:
            // The autopilot is an optional callback. Its string is passed on as this command's
            // result, so it too must return "" for success.
            if (!autopilot_) return "this game has no autopilot";
            return autopilot_(runtime_, c.frames, c.text);
        case K::ExpectTimeScale: {
            float seen = Time::timeScale();
            if (std::abs(seen - c.number) <= tolerance) return "";
            return "the time scale is " + formatNumber(seen) + ", expected " +
                   formatNumber(c.number);
        }
    }
    return "";
}

std::string DriveRunner::loadScene(const std::string& name) {
    // Marks the log so that the failure message quotes the first error of this load, not one left
    // from earlier.
    size_t logFrom = Log::capturedCount();
    bool loaded = false;
    if (isSceneFile(name)) {
        std::filesystem::path file = name;
        // Relative files are taken from the script's folder; without one they stay relative to the
        // working directory.
        if (file.is_relative() && !scriptDir_.empty()) file = scriptDir_ / file;
        loaded = runtime_.scenes().loadSceneFile(file);
    } else {
        loaded = runtime_.scenes().loadScene(name);
    }
    if (!loaded)
        return "scene " + inQuotes(name) + " did not load: " + firstError(Log::captured(logFrom));
    // One frame, so that the scene's behaviours have started and updated once.
    runFrames(1);
    return "";
}

// Puts the centre of the object's frame into point and returns "" only if a tap there would land
// on the object or something below it. Callers must not use point when an error comes back, since
// it may be unset.
std::string DriveRunner::pointerTarget(const std::string& path, glm::vec2& point) const {
    Object* object = resolve(path);
    if (!object) return "no object " + path;
    if (!object->activeInHierarchy()) return path + " is inactive";
    UiSystem* ui = runtime_.engine().system<UiSystem>();
    if (!ui) return "there is no UI system";
    auto corners = UiLayout::frameOf(*object).screenCorners();
    // The midpoint of two corners: (100, 200) and (300, 240) give (200, 220).
    point = (corners[0] + corners[2]) * 0.5f;
    Graphic* hit = ui->raycast(point);
    if (!hit) return "nothing takes the pointer at the centre of " + path + " " + at(point);
    // Its own graphic or one of its children's (a label over a button) takes the tap.
    if (!inside(&hit->object(), object))
        return path + " is covered by " + hit->object().path() + " at " + at(point);
    return "";
}

std::string DriveRunner::click(const std::string& path) {
    glm::vec2 point;
    // The target is checked before any pointer goes down, so a failed click leaves no press
    // behind.
    if (std::string error = pointerTarget(path, point); !error.empty()) return error;
    ScriptedPointerSource& pointers = runtime_.engine().system<UiSystem>()->scriptedPointers();
    // A free id keeps the click apart from pointers that earlier press commands still hold. It is
    // not recorded in pressed_, as the pointer is up again before click returns.
    int id = freePointer(pressed_);
    pointers.press(id, point);
    runFrames(1);
    pointers.release(id);
    runFrames(1);
    return "";
}

// Leaves the pointer down across the following commands and records its id under the path. The
// path text is the key, so release must spell it the same way.
std::string DriveRunner::press(const std::string& path) {
    if (pressed_.count(path)) return path + " is already pressed";
    glm::vec2 point;
    if (std::string error = pointerTarget(path, point); !error.empty()) return error;
    int id = freePointer(pressed_);
    runtime_.engine().system<UiSystem>()->scriptedPointers().press(id, point);
    pressed_[path] = id;
    runFrames(1);
    return "";
}

// Lifts the pointer that press left down. The target has to pass the same checks again; if it
// fails them, the pointer stays down and its entry stays in pressed_.
std::string DriveRunner::release(const std::string& path) {
    auto held = pressed_.find(path);
    if (held == pressed_.end()) return path + " is not pressed";
    glm::vec2 point;
    if (std::string error = pointerTarget(path, point); !error.empty()) return error;
    ScriptedPointerSource& pointers = runtime_.engine().system<UiSystem>()->scriptedPointers();
    // The object may have moved since the press, so the pointer goes to its present centre before
    // it is lifted.
    pointers.moveTo(held->second, point);
    pointers.release(held->second);
    // Erasing invalidates held, so this must come after the last use of its id.
    pressed_.erase(held);
    runFrames(1);
    return "";
}

std::string DriveRunner::call(const DriveCommand& c) {
    Object* object = resolve(c.path);
    if (!object) return "no object " + c.path;
    Component* component = object->componentByTypeName(c.component);
    if (!component) return c.path + " has no " + c.component;
    return callOn(*component, c);
}

// Searches the active scene first and the persistent one second, each in two passes: active
// objects, then all. An inactive match in the active scene therefore wins over an active one among
// the persistent objects.
Component* DriveRunner::firstOfType(const std::string& typeName) const {
    Engine& engine = runtime_.engine();
    Component* found = nullptr;
    // Depth first in scene order; `activeOnly` skips objects inactive in the hierarchy.
    std::function<bool(Object&, bool)> walk = [&](Object& o, bool activeOnly) {
        // Refusing an object skips everything below it too; the children of an inactive object are
        // inactive in the hierarchy anyway.
        if (o.destroyed() || (activeOnly && !o.activeInHierarchy())) return false;
        // An assignment on purpose: found keeps the component for the return below, and true ends
        // the recursion at every level.
        if ((found = o.componentByTypeName(typeName))) return true;
        for (size_t i = 0; i < o.childCount(); ++i)
            if (walk(*o.child(i), activeOnly)) return true;
        return false;
    };
    for (Scene* scene : {&engine.activeScene(), &engine.persistentScene()})
        for (bool activeOnly : {true, false})
            for (size_t i = 0; i < scene->rootCount(); ++i)
                if (walk(*scene->root(i), activeOnly)) return found;
    return nullptr;
}

std::string DriveRunner::invoke(const DriveCommand& c) {
    Component* component = firstOfType(c.component);
    if (!component) return "no " + c.component + " in the scene or the kept objects";
    return callOn(*component, c);
}

// Finds the operation in the component's type info, converts the script's text to the argument
// type it declares and invokes it. An empty result says only that the call was made; a behaviour
// that threw is noticed by run.
std::string DriveRunner::callOn(Component& target, const DriveCommand& c) {
    Component* component = &target;
    const OperationInfo* op =
        component->typeInfo() ? component->typeInfo()->operation(c.operation) : nullptr;
    if (!op) return component->typeName() + " has no operation " + inQuotes(c.operation);
    std::string what = c.component + "." + c.operation;
    if (op->arg == ArgKind::None) {
        if (c.argument) return what + " takes no argument";
        component->invoke(c.operation);
        return "";
    }
    if (!c.argument) return what + " takes " + argKindName(op->arg) + " argument";
    const std::string& text = *c.argument;
    OperationArg arg;
    switch (op->arg) {
        case ArgKind::Int: {
            int v = 0;
            auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
            // from_chars stops at the first character it cannot use, so p must have reached the
            // end: "12x" reads 12 but is refused. An empty text and a number too large for an int
            // set ec.
            if (ec != std::errc() || p != text.data() + text.size())
                return inQuotes(text) + " is not an int for " + what;
            arg = v;
            break;
        }
        case ArgKind::Float: {
            double v = 0;
            auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
            // from_chars also reads "inf" and "nan", which isfinite turns away.
            if (ec != std::errc() || p != text.data() + text.size() || !std::isfinite(v))
                return inQuotes(text) + " is not a float for " + what;
            arg = v;
            break;
        }
        case ArgKind::Object: {
            Object* target = resolve(text);
            if (!target) return "no object " + text + " for " + what;
            arg = target;
            break;
        }
        // None was dealt with above and appears here only so that the switch names every kind.
        case ArgKind::String:
        case ArgKind::None:
            arg = text;
            break;
    }
    component->invoke(c.operation, arg);
    return "";
}

std::string DriveRunner::expectActive(const DriveCommand& c) const {
    Object* object = resolve(c.path);
    if (!object) return "no object " + c.path;
    bool seen = object->activeInHierarchy();
    if (seen == c.active) return "";
    if (seen) return c.path + " is active";
    return c.path + " is inactive" + (object->activeSelf() ? " (a parent is inactive)" : "");
}

std::string DriveRunner::expectText(const DriveCommand& c) const {
    Object* object = resolve(c.path);
    if (!object) return "no object " + c.path;
    Text* text = object->component<Text>();
    if (!text) return c.path + " has no Text";
    // The whole text must match exactly, with case, spaces and line breaks.
    if (text->text == c.text) return "";
    return c.path + " shows " + inQuotes(text->text) + ", expected " + inQuotes(c.text);
}

std::string DriveRunner::expectPref(const DriveCommand& c) const {
    PrefStore& store = Prefs::store();
    auto entry = store.entry(c.key);
    if (!entry) return c.key + " is not stored";
    // Kinds are not converted: expecting the float 3 fails on a stored int 3, and the message
    // names the stored kind and value.
    if (entry->kind != c.prefKind)
        return c.key + " is a " + std::string(prefKindName(entry->kind)) + " (" +
               inQuotes(entry->value) + ")";
    bool held = false;
    std::string seen;
    switch (c.prefKind) {
        case PrefKind::Int: {
            int v = store.getInt(c.key);
            // Compared as long long because the difference of two ints may not fit an int, as with
            // 2147483647 and -1.
            held = compare<long long>(v, std::get<int>(c.value), c.comparison, 0);
            seen = formatNumber(v);
            break;
        }
        case PrefKind::Float: {
            float v = store.getFloat(c.key);
            held = compare<double>(v, std::get<float>(c.value), c.comparison, tolerance);
            seen = formatNumber(v);
            break;
        }
        case PrefKind::String:
            seen = store.getString(c.key);
            // Strings are tested for equality whatever the comparison says. The quotes are added
            // afterwards, for the message only.
            held = seen == std::get<std::string>(c.value);
            seen = inQuotes(seen);
            break;
    }
    if (held) return "";
    std::string wanted = formatPrefValue(c.value);
    if (c.prefKind == PrefKind::String) wanted = inQuotes(wanted);
    return c.key + " is " + seen + ", expected " + comparisonText(c.comparison) + wanted;
}

// Looks for an entry of exactly this text, of any level, after the last one matched. Expectations
// must therefore come in the order the game logs: entries passed over on the way to a match cannot
// be matched later.
std::string DriveRunner::expectLog(const DriveCommand& c) {
    std::vector<LogEntry> entries = Log::captured(logMark_);
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].text == c.text) {
            // The index counts from the old mark: with the mark at 10, a match at index 2 moves it
            // to 13, just past the matched entry.
            logMark_ += i + 1;
            logMarkLine_ = c.line;
            return "";
        }
    std::string message = "no entry " + inQuotes(c.text) + " was logged since " +
                          (logMarkLine_ ? "the one matched at line " + std::to_string(logMarkLine_)
                                        : std::string("the start"));
    size_t count = entries.size();
    if (count == 0) return message + "; nothing was logged";
    message += "; " + std::to_string(count) + (count == 1 ? " entry" : " entries") +
               " since, ending with:";
    // Shows at most the last three entries. The min keeps the unsigned start from wrapping: 5
    // entries start at index 2, and 2 entries at 0.
    for (size_t i = entries.size() - std::min<size_t>(count, 3); i < entries.size(); ++i)
        message += " " + inQuotes(entries[i].text);
    return message;
}

std::string DriveRunner::throwSince(size_t from) {
    // The first matching error is taken, so when several behaviours threw during the command the
    // message names the earliest logged.
    for (const LogEntry& e : Log::captured(from))
        if (e.level == LogLevel::Error && e.text.find(" threw: ") != std::string::npos)
            return e.text;
    return "see the log";
}

}  // namespace engine
