/*
 * Evaluates a keyframe track at a given time. prepare comes first and again after the keys change,
 * since it forces Active tracks to Step and computes the tangents that Smooth sampling reads.
 * sample expects keys in time order and holds the first or last value outside their range.
 */
#include "platform/anim/AnimationTrack.h"

#include <algorithm>

namespace engine {

void AnimationTrack::prepare() {
    if (property == TrackProperty::Active) interpolation = Interpolation::Step;
    tangents_.assign(keys.size(), glm::vec3(0.f));
    if (interpolation != Interpolation::Smooth) return;
    // The first and last keys keep a zero tangent, so a smooth track eases out of its start and
    // into its end.
    for (size_t i = 1; i + 1 < keys.size(); ++i) {
        float span = keys[i + 1].time - keys[i - 1].time;
        if (span <= 0) continue;
        for (int c = 0; c < 3; ++c) {
            // Values 0, 1, 4 at seconds 0, 1, 2 give the middle key a slope of 2; values 0, 3, 1
            // give it 0.
            float before = keys[i].value[c] - keys[i - 1].value[c];
            float after = keys[i + 1].value[c] - keys[i].value[c];
            // Flat at a peak or a trough; else the slope through the neighbours.
            tangents_[i][c] =
                before * after <= 0 ? 0.f : (keys[i + 1].value[c] - keys[i - 1].value[c]) / span;
        }
    }
}

glm::vec3 AnimationTrack::sample(float time) const {
    if (keys.empty()) return glm::vec3(0.f);
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    // upper_bound finds the first key later than time, so the one before it starts the segment;
    // the two range checks above guarantee that both exist.
    size_t i = static_cast<size_t>(next - keys.begin()) - 1;
    const Keyframe& a = keys[i];
    const Keyframe& b = keys[i + 1];
    float span = b.time - a.time;
    if (interpolation == Interpolation::Step || span <= 0) return a.value;
    float s = (time - a.time) / span;
    if (interpolation == Interpolation::Linear) return a.value + (b.value - a.value) * s;
    // Cubic Hermite on the segment.
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    glm::vec3 ta = i < tangents_.size() ? tangents_[i] : glm::vec3(0.f);
    glm::vec3 tb = i + 1 < tangents_.size() ? tangents_[i + 1] : glm::vec3(0.f);
    // Tangents are in value per second, so span converts them to the segment's 0..1 scale.
    return h00 * a.value + h10 * span * ta + h01 * b.value + h11 * span * tb;
}

}  // namespace engine
