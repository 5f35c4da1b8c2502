#pragma once
// The data an Animator plays: named states, each with a clip and a speed;
// boolean parameters with their starting values; transitions between states
// chosen by the parameters or by a state reaching its end. Read from a JSON
// file in data/animations/ (the format is in docs/animation.md); files are
// read once and kept until they change on disk.
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace engine {

struct AnimatorState {
    std::string name;
    AnimationClip clip;
    float speed = 1;  // times the animator's speed
};

struct AnimatorCondition {
    std::string parameter;
    bool value = true;
};

struct AnimatorTransition {
    static constexpr int anyState = -1;
    int from = anyState;  // state index, or any state but `to`
    int to = 0;
    std::vector<AnimatorCondition> conditions;  // all must hold
    bool atEnd = false;  // also wait for the end of the state (of a pass, when it loops)
};

class AnimatorController {
  public:
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::map<std::string, bool> parameters;  // name -> starting value
    int defaultState = 0;

    // Index of the state named `name`, or -1.
    int stateIndex(const std::string& name) const;

    // Reads a controller from JSON; an error message naming the place
    // ("states[1].clip.tracks[0].keys[2]: ..."), or "" with `out` filled.
    static std::string parse(const nlohmann::json& json, AnimatorController& out);
    // Reads a controller file, kept per path until the file changes; null
    // with `error` set when it cannot be read or parsed.
    static std::shared_ptr<const AnimatorController> load(const std::filesystem::path& file,
                                                          std::string& error);
};

}  // namespace engine
