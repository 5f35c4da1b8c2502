/*
 * Turns JSON into an AnimatorController and checks it on the way. Each reader takes a value and
 * its place as text, and calls fail() at the first mistake; the ParseError unwinds to parse(),
 * which returns the message. Parameters and states are read before the default state and the
 * transitions, because those refer to them by name and states are stored as indexes. load() adds
 * file reading and a cache shared by the whole process, which hands out the same const controller
 * until the file's write time changes.
 */
#include "platform/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>

#include "platform/files/JsonReader.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// A parse failure with the place it happened.
struct ParseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Never returns, so code after a check may rely on what was checked. An empty `where` is the top
// level of the file and gets no prefix.
[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw ParseError(where.empty() ? what : where + ": " + what);
}

// Refuses keys outside the list, so a misspelled optional key such as "atend" is an error instead
// of being silently ignored.
void onlyKeys(const Json& j, const std::string& where, std::initializer_list<const char*> keys) {
    if (!j.is_object()) fail(where, "expected an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const char* k : keys) known = known || it.key() == k;
        if (!known) fail(where, "unknown key \"" + it.key() + "\"");
    }
}

float number(const Json& j, const std::string& where) {
    if (!j.is_number()) fail(where, "expected a number");
    float v = j.get<float>();
    // Checked after the conversion because a value such as 1e300 is finite as a double but too
    // large for a float.
    if (!std::isfinite(v)) fail(where, "expected a finite number");
    return v;
}

std::string text(const Json& j, const std::string& where) {
    if (!j.is_string()) fail(where, "expected a string");
    return j.get<std::string>();
}

bool flag(const Json& j, const std::string& where) {
    if (!j.is_boolean()) fail(where, "expected true or false");
    return j.get<bool>();
}

const Json& array(const Json& j, const std::string& where) {
    if (!j.is_array()) fail(where, "expected an array");
    return j;
}

// The two forms chain into a full place: "states[1].clip" with "tracks" and then 0 gives
// "states[1].clip.tracks[0]".
std::string at(const std::string& where, const char* key) {
    return where.empty() ? key : where + "." + key;
}
std::string at(const std::string& where, size_t index) {
    return where + "[" + std::to_string(index) + "]";
}

// Splits the name at its first dot: "position.y" sets Position with axis 1, and plain "position"
// leaves the axis at -1 for all three.
void readProperty(const std::string& name, AnimationTrack& track, const std::string& where) {
    static const std::pair<const char*, TrackProperty> properties[] = {
        {"position", TrackProperty::Position},
        {"rotation", TrackProperty::Rotation},
        {"scale", TrackProperty::Scale},
        {"active", TrackProperty::Active},
    };
    std::string base = name;
    track.axis = -1;
    if (size_t dot = name.find('.'); dot != std::string::npos) {
        base = name.substr(0, dot);
        std::string axis = name.substr(dot + 1);
        // -2 marks an unknown axis, since -1 already means all three. "position.x.y" ends here
        // too, as its axis part is "x.y".
        track.axis = axis == "x" ? 0 : axis == "y" ? 1 : axis == "z" ? 2 : -2;
        if (track.axis == -2 || base == "active") fail(where, "unknown property \"" + name + "\"");
    }
    for (const auto& [n, p] : properties)
        if (base == n) {
            track.property = p;
            return;
        }
    fail(where, "unknown property \"" + name +
                    "\" (position, rotation, scale, one axis of them as \"scale.x\", or active)");
}

// The form of the value depends on the track, so property and axis must be set before the first
// key is read. An active flag of true gives (1, 0, 0), the number 4 on a one-axis track gives (4,
// 0, 0), and a whole property takes an array of three.
glm::vec3 keyValue(const Json& j, const AnimationTrack& track, const std::string& where) {
    if (track.property == TrackProperty::Active) return glm::vec3(flag(j, where) ? 1.f : 0.f, 0, 0);
    if (track.axis >= 0) return glm::vec3(number(j, where), 0, 0);
    if (!j.is_array() || j.size() != 3) fail(where, "expected an array of 3 numbers");
    return glm::vec3(number(j[0], where), number(j[1], where), number(j[2], where));
}

AnimationTrack readTrack(const Json& j, const std::string& where) {
    onlyKeys(j, where, {"path", "property", "interpolation", "keys"});
    AnimationTrack track;
    if (j.contains("path")) track.path = text(j["path"], at(where, "path"));
    if (!track.path.empty() && track.path[0] == '/')
        fail(at(where, "path"),
             "a track path is relative to the animator's object: \"" + track.path + "\"");
    if (!j.contains("property")) fail(where, "a track needs a property");
    readProperty(text(j["property"], at(where, "property")), track, at(where, "property"));
    if (j.contains("interpolation")) {
        static const std::pair<const char*, Interpolation> modes[] = {
            {"linear", Interpolation::Linear},
            {"smooth", Interpolation::Smooth},
            {"step", Interpolation::Step},
        };
        std::string mode = text(j["interpolation"], at(where, "interpolation"));
        auto found = std::find_if(std::begin(modes), std::end(modes),
                                  [&](const auto& m) { return mode == m.first; });
        if (found == std::end(modes))
            fail(at(where, "interpolation"),
                 "unknown interpolation \"" + mode + "\" (linear, smooth or step)");
        track.interpolation = found->second;
    }
    if (!j.contains("keys")) fail(where, "a track needs keys");
    const Json& keys = array(j["keys"], at(where, "keys"));
    if (keys.empty()) fail(at(where, "keys"), "a track needs at least one key");
    for (size_t i = 0; i < keys.size(); ++i) {
        std::string keyAt = at(at(where, "keys"), i);
        if (!keys[i].is_array() || keys[i].size() != 2) fail(keyAt, "expected [time, value]");
        Keyframe key;
        key.time = number(keys[i][0], keyAt);
        if (key.time < 0) fail(keyAt, "a key's time is not negative");
        // Compares with the key before it; equal times are accepted.
        if (!track.keys.empty() && key.time < track.keys.back().time)
            fail(keyAt, "keys go in time order");
        key.value = keyValue(keys[i][1], track, keyAt);
        track.keys.push_back(key);
    }
    // Done here, while the track can still be changed: Animator gets the controller as const and
    // only samples it.
    track.prepare();
    return track;
}

AnimationEvent readEvent(const Json& j, const std::string& where) {
    onlyKeys(j, where, {"time", "call", "arg"});
    AnimationEvent event;
    if (!j.contains("time") || !j.contains("call")) fail(where, "an event needs a time and a call");
    event.time = number(j["time"], at(where, "time"));
    if (event.time < 0) fail(at(where, "time"), "an event's time is not negative");
    event.call = text(j["call"], at(where, "call"));
    if (event.call.empty()) fail(at(where, "call"), "an event calls an operation by name");
    if (j.contains("arg")) {
        const Json& a = j["arg"];
        // Integers are tested first because is_number() is true for them as well. So 3 arrives as
        // an int and 3.0 as a float.
        if (a.is_number_integer())
            event.arg = OperationArg(a.get<int>());
        else if (a.is_number())
            event.arg = OperationArg(number(a, at(where, "arg")));
        else if (a.is_string())
            event.arg = OperationArg(a.get<std::string>());
        else
            fail(at(where, "arg"), "expected an int, a number or a string");
    }
    return event;
}

// Without a "length" the clip lasts until its latest key or event: tracks ending at 1.5 and 2 with
// an event at 2.5 give 2.5. A clip with neither has length 0.
AnimationClip readClip(const Json& j, const std::string& where) {
    onlyKeys(j, where, {"length", "loop", "tracks", "events"});
    AnimationClip clip;
    if (j.contains("loop")) clip.loop = flag(j["loop"], at(where, "loop"));
    if (j.contains("tracks")) {
        const Json& tracks = array(j["tracks"], at(where, "tracks"));
        for (size_t i = 0; i < tracks.size(); ++i)
            clip.tracks.push_back(readTrack(tracks[i], at(at(where, "tracks"), i)));
    }
    float end = 0;
    for (const AnimationTrack& t : clip.tracks) end = std::max(end, t.endTime());
    if (j.contains("events")) {
        const Json& events = array(j["events"], at(where, "events"));
        for (size_t i = 0; i < events.size(); ++i) {
            clip.events.push_back(readEvent(events[i], at(at(where, "events"), i)));
            end = std::max(end, clip.events.back().time);
        }
        // Animator fires events in list order, so they must be sorted by time; the stable sort
        // keeps events of equal time in the order of the file.
        std::stable_sort(
            clip.events.begin(), clip.events.end(),
            [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
    clip.length = end;
    if (j.contains("length")) {
        clip.length = number(j["length"], at(where, "length"));
        if (clip.length < 0) fail(at(where, "length"), "a clip's length is not negative");
        // Playback never goes past the length, so such an event would never fire. Keys may lie
        // beyond it: the clip is then cut short at its length.
        for (const AnimationEvent& e : clip.events)
            if (e.time > clip.length)
                fail(at(where, "events"), "an event lies after the clip's end");
    }
    return clip;
}

// "*" is accepted only where allowAny is set, that is for a transition's `from`, and there it wins
// over a state of that name. A target or default must be a real state.
int stateByName(const AnimatorController& c, const Json& j, const std::string& where,
                bool allowAny) {
    std::string name = text(j, where);
    if (allowAny && name == "*") return AnimatorTransition::anyState;
    int index = c.stateIndex(name);
    if (index < 0) fail(where, "no state \"" + name + "\"");
    return index;
}

AnimatorTransition readTransition(const AnimatorController& c, const Json& j,
                                  const std::string& where) {
    onlyKeys(j, where, {"from", "to", "when", "atEnd"});
    if (!j.contains("from") || !j.contains("to")) fail(where, "a transition needs from and to");
    AnimatorTransition t;
    t.from = stateByName(c, j["from"], at(where, "from"), true);
    t.to = stateByName(c, j["to"], at(where, "to"), false);
    // This catches a state leading to itself. "*" is -1 and equals no index, so it passes;
    // takeTransition() skips it while the target plays.
    if (t.from == t.to) fail(where, "a transition leads to another state");
    if (j.contains("atEnd")) t.atEnd = flag(j["atEnd"], at(where, "atEnd"));
    if (j.contains("when")) {
        const Json& when = j["when"];
        if (!when.is_object())
            fail(at(where, "when"), "expected an object of parameter: true|false");
        for (auto it = when.begin(); it != when.end(); ++it) {
            // An unknown name would otherwise go unnoticed while playing, as getBool() answers
            // false for it.
            if (!c.parameters.count(it.key()))
                fail(at(where, "when"), "no parameter \"" + it.key() + "\"");
            t.conditions.push_back(
                {it.key(), flag(it.value(), at(at(where, "when"), it.key().c_str()))});
        }
    }
    // With neither, nothing would hold the transition back, and it would be taken as soon as its
    // state is current.
    if (t.conditions.empty() && !t.atEnd)
        fail(where, "a transition needs a condition (when) or atEnd");
    return t;
}

}  // namespace

int AnimatorController::stateIndex(const std::string& name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

// Builds the result in a local controller and moves it to `out` at the very end, so a failed parse
// leaves `out` as it was. Only ParseError is turned into a message; other exceptions pass through
// to the caller.
std::string AnimatorController::parse(const Json& j, AnimatorController& out) {
    try {
        AnimatorController c;
        onlyKeys(j, "", {"parameters", "default", "states", "transitions"});
        if (j.contains("parameters")) {
            const Json& params = j["parameters"];
            if (!params.is_object()) fail("parameters", "expected an object of name: true|false");
            for (auto it = params.begin(); it != params.end(); ++it)
                c.parameters[it.key()] = flag(it.value(), at("parameters", it.key().c_str()));
        }
        if (!j.contains("states")) fail("", "a controller needs states");
        const Json& states = array(j["states"], "states");
        if (states.empty()) fail("states", "a controller needs at least one state");
        for (size_t i = 0; i < states.size(); ++i) {
            std::string where = at("states", i);
            onlyKeys(states[i], where, {"name", "speed", "clip"});
            AnimatorState state;
            if (!states[i].contains("name")) fail(where, "a state needs a name");
            state.name = text(states[i]["name"], at(where, "name"));
            // `c` holds just the states read so far, so the second of two equal names is the one
            // reported. Unique names are what lets stateIndex() stop at its first match.
            if (c.stateIndex(state.name) >= 0)
                fail(at(where, "name"), "two states are named \"" + state.name + "\"");
            if (states[i].contains("speed"))
                state.speed = number(states[i]["speed"], at(where, "speed"));
            if (states[i].contains("clip"))
                state.clip = readClip(states[i]["clip"], at(where, "clip"));
            c.states.push_back(std::move(state));
        }
        // Left out, the default stays 0, the first state, which exists because an empty list was
        // refused above.
        if (j.contains("default")) c.defaultState = stateByName(c, j["default"], "default", false);
        if (j.contains("transitions")) {
            const Json& transitions = array(j["transitions"], "transitions");
            // Keeps the order of the file, which takeTransition() uses as priority.
            for (size_t i = 0; i < transitions.size(); ++i)
                c.transitions.push_back(readTransition(c, transitions[i], at("transitions", i)));
        }
        out = std::move(c);
        return "";
    } catch (const ParseError& e) {
        return e.what();
    }
}

// Failures are not cached, so a later call reads the file again. A controller replaced in the
// cache lives on as long as an animator holds it; that animator keeps the old data.
std::shared_ptr<const AnimatorController> AnimatorController::load(
    const std::filesystem::path& file, std::string& error) {
    struct Entry {
        std::filesystem::file_time_type written;
        std::shared_ptr<const AnimatorController> controller;
    };
    static std::mutex mutex;
    static std::map<std::string, Entry> cache;

    std::error_code ec;
    // Taken before the file is read: if the file changes in between, the entry carries the older
    // time and the next call reads it again.
    auto written = std::filesystem::last_write_time(file, ec);
    if (ec) {
        error = file.string() + ": cannot read the file";
        return nullptr;
    }
    // Normalized so that "a/./b.json" and "a/b.json" share one entry.
    std::string key = file.lexically_normal().string();
    {
        // The lock covers the lookup and, further down, the store, but not the reading. Two
        // threads may therefore parse the same file at once; the later one's entry stays, and both
        // results remain valid.
        std::lock_guard lock(mutex);
        // Tests for an equal time, not a newer one, so putting an older copy of the file in place
        // also leads to a new read.
        if (auto it = cache.find(key); it != cache.end() && it->second.written == written)
            return it->second.controller;
    }
    Json json;
    if (std::string problem = JsonReader::readFile(file, json); !problem.empty()) {
        error = file.string() + ": " + problem;
        return nullptr;
    }
    auto controller = std::make_shared<AnimatorController>();
    if (std::string message = parse(json, *controller); !message.empty()) {
        error = file.string() + ": " + message;
        return nullptr;
    }
    std::lock_guard lock(mutex);
    cache[key] = {written, controller};
    return controller;
}

}  // namespace engine
