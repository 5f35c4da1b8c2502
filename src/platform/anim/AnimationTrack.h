#pragma once
// One keyframe track of an animation clip: a property of one object (found
// by a path relative to the animator's object) over time. Properties are
// local position, rotation (Euler degrees, interpolated per angle so a turn
// may pass 360) and scale, whole or one axis ("position.y"), and the
// object's active flag (docs/animation.md).
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {

class Object;

enum class TrackProperty { Position, Rotation, Scale, Active };
// Smooth is a cubic through the keys, flat at the first and last key and at
// every turning point, so it never overshoots a key that is a peak.
enum class Interpolation { Linear, Smooth, Step };

struct Keyframe {
    float time = 0;
    // The value; tracks of one axis, and active flags (0 or 1), use x only.
    glm::vec3 value{0.f};
};

class AnimationTrack {
  public:
    std::string path;  // relative to the animator's object; "" is that object
    TrackProperty property = TrackProperty::Position;
    int axis = -1;  // 0, 1 or 2 for a one-axis track; -1 for all three
    Interpolation interpolation = Interpolation::Linear;
    std::vector<Keyframe> keys;  // in time order

    // Works out the smooth tangents; call once the keys are set.
    void prepare();
    // The value at `time` seconds; the first key's before it, the last key's after.
    glm::vec3 sample(float time) const;
    // Time of the last key (0 with none).
    float endTime() const { return keys.empty() ? 0.f : keys.back().time; }

  private:
    std::vector<glm::vec3> tangents_;
};

}  // namespace engine
