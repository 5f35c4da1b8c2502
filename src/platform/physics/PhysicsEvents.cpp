/*
 * Turns the distances sampled in a physics step into overlap and contact events. A step runs as
 * beginStep, then the samples, then finishStep, which compares the step's pairs with those held
 * from the step before and then replaces them. Pairs are keyed with the smaller collider id first,
 * so both orders of a pair land in one record.
 */
#include "platform/physics/PhysicsEvents.h"

#include <algorithm>

#include "platform/physics/Collider.h"

namespace engine {

void PhysicsEvents::beginStep() {
    overlapSamples_.clear();
    contactSamples_.clear();
}

void PhysicsEvents::overlapSample(Collider& a, uint64_t idA, Collider& b, uint64_t idB,
                                  float distance) {
    if (idA > idB) {
        // Ids 7 and 3 become the key {3, 7}, and the pair is stored as b, a to match.
        std::swap(idA, idB);
        auto& s = overlapSamples_[{idA, idB}];
        s.pair = {&b, &a};
        s.minDistance = std::min(s.minDistance, distance);
        return;
    }
    auto& s = overlapSamples_[{idA, idB}];
    s.pair = {&a, &b};
    s.minDistance = std::min(s.minDistance, distance);
}

void PhysicsEvents::contactSample(Collider& a, uint64_t idA, const glm::vec3& velocityA,
                                  Collider& b, uint64_t idB, const glm::vec3& velocityB,
                                  const glm::vec3& point, const glm::vec3& normal, float distance,
                                  float impulse) {
    bool swap = idA > idB;
    PairKey key = swap ? PairKey{idB, idA} : PairKey{idA, idB};
    auto& s = contactSamples_[key];
    s.pair = swap ? Pair{&b, &a} : Pair{&a, &b};
    // Velocity and normal are taken from the side of the smaller id, so both change sign on a
    // swap; otherwise samples given in opposite orders would cancel out in the sum.
    s.relativeVelocity = swap ? velocityB - velocityA : velocityA - velocityB;
    s.minDistance = std::min(s.minDistance, distance);
    if (distance < contactKeep) {
        s.pointSum += point;
        s.normalSum += swap ? -normal : normal;
        s.impulse += impulse;
        ++s.count;
    }
}

std::vector<PhysicsEvent> PhysicsEvents::finishStep() {
    std::vector<PhysicsEvent> ends, begins, stays, contacts;

    std::map<PairKey, Pair> nowOverlapping;
    for (auto& [key, s] : overlapSamples_) {
        bool was = overlaps_.count(key) != 0;
        // Only a pair that already overlapped may qualify by overlapKeep; a new one must come
        // under overlapStart.
        if (s.minDistance < overlapStart || (was && s.minDistance < overlapKeep))
            nowOverlapping[key] = s.pair;
    }
    // A held pair without a sample this step is absent from the new map, so it ends as well.
    for (auto& [key, pair] : overlaps_)
        if (!nowOverlapping.count(key))
            ends.push_back({PhysicsEventKind::OverlapEnd, key, pair.a, pair.b});
    for (auto& [key, pair] : nowOverlapping) {
        bool was = overlaps_.count(key) != 0;
        (was ? stays : begins)
            .push_back({was ? PhysicsEventKind::OverlapStay : PhysicsEventKind::OverlapBegin, key,
                        pair.a, pair.b});
    }
    overlaps_ = std::move(nowOverlapping);

    std::map<PairKey, Pair> nowTouching;
    for (auto& [key, s] : contactSamples_) {
        bool was = contacts_.count(key) != 0;
        // A pair still touching is carried over without an event, so a contact is reported once
        // until the pair parts.
        if (was && s.minDistance < contactKeep) {
            nowTouching[key] = s.pair;
        } else if (!was && s.minDistance < contactStart && s.count > 0) {
            nowTouching[key] = s.pair;
            PhysicsEvent e{PhysicsEventKind::Contact, key, s.pair.a, s.pair.b};
            // The count test above keeps this from dividing by zero.
            e.point = s.pointSum / static_cast<float>(s.count);
            float length = glm::length(s.normalSum);
            // Opposite normals can cancel out to almost nothing, which has no direction to
            // normalise; up is used instead.
            e.normal = length > 1e-6f ? s.normalSum / length : glm::vec3(0, 1, 0);
            e.relativeVelocity = s.relativeVelocity;
            e.impulse = s.impulse;
            contacts.push_back(e);
        }
    }
    contacts_ = std::move(nowTouching);

    std::vector<PhysicsEvent> out;
    out.reserve(ends.size() + begins.size() + stays.size() + contacts.size());
    // Ends go out before begins, and each list is in key order because the maps are sorted.
    for (auto* list : {&ends, &begins, &stays, &contacts})
        out.insert(out.end(), list->begin(), list->end());
    return out;
}

// Removes the collider's pairs without an end event, and its samples too, so that a step under way
// cannot bring them back.
void PhysicsEvents::forget(uint64_t colliderId) {
    auto drop = [colliderId](auto& map) {
        for (auto it = map.begin(); it != map.end();)
            it = (it->first.first == colliderId || it->first.second == colliderId) ? map.erase(it)
                                                                                   : std::next(it);
    };
    drop(overlaps_);
    drop(contacts_);
    drop(overlapSamples_);
    drop(contactSamples_);
}

}  // namespace engine
