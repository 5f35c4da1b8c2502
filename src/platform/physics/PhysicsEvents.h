#pragma once
// Turns what Bullet found in a step into overlap and contact events, by
// comparing with the step before (collect, then dispatch). Pairs are keyed by
// the two colliders' registration ids, so the order of events is the same in
// every run: ends, then begins, then stays, then contacts, each by key.
#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"

namespace engine {

class Collider;

enum class PhysicsEventKind { OverlapEnd, OverlapBegin, OverlapStay, Contact };

using PairKey = std::pair<uint64_t, uint64_t>;  // lower id first

struct PhysicsEvent {
    PhysicsEventKind kind;
    PairKey key;
    Ref<Collider> a, b;  // a has the lower id
    // Contacts only, seen from a: normal from b towards a.
    glm::vec3 point{0.f}, normal{0.f}, relativeVelocity{0.f};
    float impulse = 0.f;
};

class PhysicsEvents {
  public:
    // Penetration below which a trigger pair starts overlapping, and the
    // separation up to which an overlap lasts (metres).
    static constexpr float overlapStart = 0.f;
    static constexpr float overlapKeep = 0.01f;
    // Separation below which solids touch, and up to which a contact lasts.
    static constexpr float contactStart = 0.005f;
    static constexpr float contactKeep = 0.05f;

    // Forgets the samples of the last step.
    void beginStep();
    // One Bullet point between a trigger and another collider; ids order the pair.
    void overlapSample(Collider& a, uint64_t idA, Collider& b, uint64_t idB, float distance);
    // One Bullet point between two solids; `normal` points from b towards a;
    // the velocities are of each side's body at the start of the step.
    void contactSample(Collider& a, uint64_t idA, const glm::vec3& velocityA, Collider& b,
                       uint64_t idB, const glm::vec3& velocityB, const glm::vec3& point,
                       const glm::vec3& normal, float distance, float impulse);
    // The step's events, and the new state.
    std::vector<PhysicsEvent> finishStep();
    // Drops every pair with this collider without an event.
    void forget(uint64_t colliderId);
    bool overlapping(const PairKey& key) const { return overlaps_.count(key) != 0; }
    size_t overlapCount() const { return overlaps_.size(); }

  private:
    struct Pair {
        Ref<Collider> a, b;
    };
    struct OverlapSample {
        Pair pair;
        float minDistance = 1e30f;
    };
    struct ContactSample {
        Pair pair;
        float minDistance = 1e30f;
        glm::vec3 pointSum{0.f}, normalSum{0.f}, relativeVelocity{0.f};
        float impulse = 0.f;
        int count = 0;
    };

    std::map<PairKey, Pair> overlaps_;
    std::map<PairKey, Pair> contacts_;
    std::map<PairKey, OverlapSample> overlapSamples_;
    std::map<PairKey, ContactSample> contactSamples_;
};

}  // namespace engine
