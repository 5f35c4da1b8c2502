#pragma once
// Input played from code or a script instead of a keyboard: keys pressed and
// released, axes forced, the pointer pressed, dragged and released, fingers
// put down, moved and lifted. Tests call the methods directly; the headless
// runner loads a script (--input FILE, format in docs/controls.md) whose
// steps run at the start of the frame they name. Everything goes through
// Input's event queue, so scripted input behaves exactly like real input.
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/input/GamepadState.h"

namespace engine {

class Input;

class ScriptedInput {
  public:
    explicit ScriptedInput(Input& input) : input_(input) {}

    // Each takes effect at the next frame start. A key is an SDL key name;
    // an unknown name queues nothing and returns false.
    bool press(const std::string& key);
    bool release(const std::string& key);
    // Primary pointer (the left mouse button); positions in pixels from the bottom-left.
    void pointerPress(glm::vec2 position);
    void pointerMoveTo(glm::vec2 position);
    void pointerRelease();
    void touchBegin(int64_t id, glm::vec2 position);
    void touchMoveTo(int64_t id, glm::vec2 position);
    void touchEnd(int64_t id);
    // Holds an axis at `value` (-1..1) until clearAxis; false for an unknown axis.
    bool setAxis(const std::string& axis, float value);
    bool clearAxis(const std::string& axis);
    // Pad 0's state from the next frame on.
    void setGamepad(const GamepadState& state);

    // Adds timed steps from a JSON array; false with a message naming the step on a bad one
    // (then none of the array's steps are added).
    bool load(const nlohmann::json& steps, std::string& error);
    // The same from a file.
    bool loadFile(const std::string& path, std::string& error);
    // Steps not yet run.
    size_t pendingSteps() const { return steps_.size(); }

    // Runs the steps due at frame `frame` (Input calls this at each frame start).
    void feed(uint64_t frame);

  private:
    Input& input_;
    glm::vec2 pointer_{0.f};
    std::map<int64_t, glm::vec2> fingers_;
    std::multimap<uint64_t, std::function<void()>> steps_;
};

}  // namespace engine
