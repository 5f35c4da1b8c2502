#pragma once
// An animation clip: keyframe tracks, a length, looping or not, and events
// that call a named operation on the animator's object at a time in the clip,
// once per pass (docs/animation.md).
#include <string>
#include <vector>

#include "platform/anim/AnimationTrack.h"
#include "platform/core/OperationArg.h"

namespace engine {

struct AnimationEvent {
    float time = 0;    // seconds into the clip, 0..length
    std::string call;  // operation sent to the animator's object
    OperationArg arg;  // none, an int, a float or a string
};

struct AnimationClip {
    float length = 0;  // seconds; a pass ends here
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;  // in time order
};

}  // namespace engine
