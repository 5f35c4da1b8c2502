/*
 * Feeds Input from code or from a timed JSON script. Key, pointer and touch calls become queued
 * events, while axis and pad calls set state on Input directly. load turns each array entry into a
 * closure filed under its frame number, and feed later runs the due ones, which go through the
 * same public methods a test calls. Pointer and finger positions are remembered here because a
 * release event carries a position that its caller does not pass.
 */
#include "platform/input/ScriptedInput.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/input/Input.h"
#include "platform/files/JsonReader.h"

namespace engine {

bool ScriptedInput::press(const std::string& key) {
    auto k = Keys::fromName(key);
    if (!k) return false;
    input_.queue(InputEvent::keyDown(*k));
    return true;
}

bool ScriptedInput::release(const std::string& key) {
    auto k = Keys::fromName(key);
    if (!k) return false;
    input_.queue(InputEvent::keyUp(*k));
    return true;
}

void ScriptedInput::pointerPress(glm::vec2 position) {
    pointer_ = position;
    input_.queue(InputEvent::mouseDown(0, position));
}

void ScriptedInput::pointerMoveTo(glm::vec2 position) {
    pointer_ = position;
    input_.queue(InputEvent::mouseMove(position));
}

// Lets go at the last position recorded here, or at (0, 0) if there has been none.
void ScriptedInput::pointerRelease() {
    input_.queue(InputEvent::mouseUp(0, pointer_));
}

void ScriptedInput::touchBegin(int64_t id, glm::vec2 position) {
    fingers_[id] = position;
    input_.queue(InputEvent::touchDown(id, position));
}

void ScriptedInput::touchMoveTo(int64_t id, glm::vec2 position) {
    fingers_[id] = position;
    input_.queue(InputEvent::touchMove(id, position));
}

void ScriptedInput::touchEnd(int64_t id) {
    // An id with no recorded position still queues its lift, at (0, 0).
    glm::vec2 at = fingers_.count(id) ? fingers_[id] : glm::vec2(0.f);
    fingers_.erase(id);
    input_.queue(InputEvent::touchUp(id, at));
}

bool ScriptedInput::setAxis(const std::string& axis, float value) {
    return input_.setAxisOverride(axis, value);
}
bool ScriptedInput::clearAxis(const std::string& axis) {
    return input_.setAxisOverride(axis, std::nullopt);
}

void ScriptedInput::setGamepad(const GamepadState& state) {
    input_.setGamepad(0, state);
}

// Runs overdue steps as well as those for this frame, in frame order. With steps at 3, 3 and 5,
// feed(4) runs both of frame 3 and leaves the last one pending.
void ScriptedInput::feed(uint64_t frame) {
    while (!steps_.empty() && steps_.begin()->first <= frame) {
        // The step leaves the map before it runs, so a step that adds others cannot disturb the
        // entry being executed.
        auto step = std::move(steps_.begin()->second);
        steps_.erase(steps_.begin());
        step();
    }
}

namespace {

// Accepts exactly two numbers; on anything else `out` keeps its old value.
bool readPosition(const nlohmann::json& step, glm::vec2& out) {
    auto it = step.find("position");
    if (it == step.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() ||
        !(*it)[1].is_number())
        return false;
    out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    return true;
}

}  // namespace

bool ScriptedInput::load(const nlohmann::json& steps, std::string& error) {
    if (!steps.is_array()) {
        error = "an input script is a JSON array of steps";
        return false;
    }
    // Steps gather here first, so an error halfway through the array leaves steps_ untouched.
    std::vector<std::pair<uint64_t, std::function<void()>>> parsed;
    for (size_t i = 0; i < steps.size(); ++i) {
        const nlohmann::json& s = steps[i];
        std::string where = "step " + std::to_string(i) + ": ";
        // The order of these tests matters: the number is read only once it is known to exist and
        // to be an integer.
        if (!s.is_object() || !s.contains("frame") || !s["frame"].is_number_integer() ||
            s["frame"].get<long long>() < 1) {
            error = where + "needs \"frame\", a frame number from 1";
            return false;
        }
        uint64_t frame = s["frame"].get<uint64_t>();
        if (s.contains("press") || s.contains("release")) {
            // A step naming both press and release counts as a press.
            bool down = s.contains("press");
            const nlohmann::json& name = down ? s["press"] : s["release"];
            if (!name.is_string() || !Keys::fromName(name.get<std::string>())) {
                error = where + "unknown key " + name.dump();
                return false;
            }
            std::string key = name.get<std::string>();
            // The closures hold `this`, so this object must stay in place while steps are pending.
            parsed.emplace_back(frame, [this, key, down] { down ? press(key) : release(key); });
        } else if (s.contains("pointer") || s.contains("touch")) {
            bool finger = s.contains("touch");
            std::string action = finger ? s.value("touch", "") : s.value("pointer", "");
            glm::vec2 at{0.f};
            bool hasPosition = readPosition(s, at);
            if (action != "down" && action != "move" && action != "up") {
                error = where + "\"" + std::string(finger ? "touch" : "pointer") +
                        "\" is down, move or up";
                return false;
            }
            // Only "up" may omit the position, since the last recorded one serves instead.
            if (action != "up" && !hasPosition) {
                error = where + "needs \"position\": [x, y] in pixels";
                return false;
            }
            int64_t id = s.value("id", 0);
            if (finger) {
                if (action == "down")
                    parsed.emplace_back(frame, [this, id, at] { touchBegin(id, at); });
                if (action == "move")
                    parsed.emplace_back(frame, [this, id, at] { touchMoveTo(id, at); });
                // A position given with a finger's "up" is not used; touchEnd lifts it where it
                // last was.
                if (action == "up") parsed.emplace_back(frame, [this, id] { touchEnd(id); });
            } else {
                if (action == "down") parsed.emplace_back(frame, [this, at] { pointerPress(at); });
                if (action == "move") parsed.emplace_back(frame, [this, at] { pointerMoveTo(at); });
                if (action == "up")
                    parsed.emplace_back(frame, [this, at, hasPosition] {
                        // Must come before pointerRelease, which reads pointer_.
                        if (hasPosition) pointer_ = at;
                        pointerRelease();
                    });
            }
        } else if (s.contains("axis")) {
            std::string axis = s["axis"].is_string() ? s["axis"].get<std::string>() : "";
            // Checking the name now reports a bad axis at load time, as setAxis's result is
            // dropped when the step runs.
            if (!input_.hasAxis(axis)) {
                error = where + "unknown axis " + s["axis"].dump();
                return false;
            }
            if (!s.contains("value") || !(s["value"].is_number() || s["value"].is_null())) {
                error = where + "needs \"value\": a number, or null to let go";
                return false;
            }
            if (s["value"].is_null())
                parsed.emplace_back(frame, [this, axis] { clearAxis(axis); });
            else
                parsed.emplace_back(
                    frame, [this, axis, v = s["value"].get<float>()] { setAxis(axis, v); });
        } else {
            error = where + "needs one of press, release, pointer, touch, axis";
            return false;
        }
    }
    // The array need not be sorted by frame, and steps sharing a frame keep their array order.
    for (auto& [frame, step] : parsed) steps_.emplace(frame, std::move(step));
    return true;
}

bool ScriptedInput::loadFile(const std::string& path, std::string& error) {
    nlohmann::json steps;
    if (std::string problem = JsonReader::readFile(path, steps); !problem.empty()) {
        error = path + ": " + problem;
        return false;
    }
    // load's message already names the step, so the result reads like "path: step 2: unknown key
    // ...".
    if (!load(steps, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

}  // namespace engine
