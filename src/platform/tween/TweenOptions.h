#pragma once
// The properties of one tween, named as the UI motion behaviours name them.
// Set only what a tween needs; the rest keep these defaults:
//
//   engine::Tween::scaleTo(button, {.x = 1.2f, .y = 1.2f, .time = 0.5f,
//                                   .ease = engine::EaseType::InBack,
//                                   .loop = engine::TweenLoop::PingPong});
#include <optional>
#include <string>

#include "platform/core/Ref.h"
#include "platform/tween/EaseType.h"

namespace engine {

class Object;

enum class TweenLoop {
    None,      // runs once, then makes its completion call
    PingPong,  // start to end and back again for ever; never completes
};

struct TweenOptions {
    // Target per axis: the end value of x, y and/or z (scale factors, metres,
    // or Euler degrees); axes not given are left as they are.
    std::optional<float> x{}, y{}, z{};
    // Duration in seconds (0: straight to the end at the first frame; negative counts as 0).
    float time = 1;
    // Seconds to wait before starting (negative counts as 0).
    float delay = 0;
    EaseType ease = EaseType::Linear;
    TweenLoop loop = TweenLoop::None;
    // Position and rotation local to the parent instead of in the world.
    // Scale is always the object's own (local) scale.
    bool local = false;
    // Runs in real time, unaffected by the global time scale (also while paused).
    bool realTime = false;
    // Operation called by name when the tween ends (none when empty), on
    // every component of `completionTarget` that has it, or of the tweened
    // object when no target is given.
    std::string completionCall{};
    Ref<Object> completionTarget{};
};

}  // namespace engine
