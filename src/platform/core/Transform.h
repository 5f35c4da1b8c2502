#pragma once
// Position, rotation and scale of an object, local to its parent and in the
// world. Space: metres, right-handed, y up, +z forward, +x right. Euler angles
// are in degrees and applied z, then x, then y (docs/engine-model.md).
#include <cstdint>
#include <memory>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Object;

enum class Space { Self, World };

class Transform;

// Told each time a transform's world pose may have changed (its own or an
// ancestor's), so that a system can take in only what moved.
class TransformWatcher {
public:
    virtual void transformMoved(const Transform& transform) = 0;

protected:
    ~TransformWatcher() = default;
};

class Transform {
public:
    explicit Transform(Object& owner);
    ~Transform();
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    glm::vec3 localPosition() const { return localPosition_; }
    glm::quat localRotation() const { return localRotation_; }
    glm::vec3 localScale() const { return localScale_; }
    void setLocalPosition(const glm::vec3& p);
    void setLocalRotation(const glm::quat& q);
    void setLocalScale(const glm::vec3& s);
    // Local rotation as Euler angles in degrees (each in [0, 360)).
    glm::vec3 localEulerAngles() const;
    void setLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 position() const;
    glm::quat rotation() const;
    // World scale, ignoring any skew from rotated, non-uniformly scaled parents.
    glm::vec3 lossyScale() const;
    void setPosition(const glm::vec3& p);
    void setRotation(const glm::quat& q);
    glm::vec3 eulerAngles() const;
    void setEulerAngles(const glm::vec3& degrees);
    // Sets world position and rotation in one step.
    void setPose(const glm::vec3& p, const glm::quat& q);

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    // Rotates by Euler angles in degrees about the object's own axes or the world's.
    void rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
    // Rotates by an angle in degrees about an axis of the object's own or of the world.
    void rotate(const glm::vec3& axis, float degrees, Space space = Space::Self);
    void translate(const glm::vec3& offset, Space space = Space::Self);

    const glm::mat4& localToWorld() const;
    glm::mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
    glm::vec3 transformPoint(const glm::vec3& p) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 transformDirection(const glm::vec3& d) const { return rotation() * d; }

    // Goes up by one each time the world pose of this transform may have
    // changed (its own or an ancestor's). Physics uses it to see code moves.
    uint64_t worldVersion() const { return worldVersion_; }
    // One watcher at most (physics, for objects with colliders); null for none.
    void setWatcher(TransformWatcher* watcher) { watcher_ = watcher; }
    TransformWatcher* watcher() const { return watcher_; }

    // --- the pose the renderer draws ------------------------------------------
    // Physics steps at a fixed 0.02 s and frames come at their own pace, so a
    // body moved by physics is drawn between its last two step poses, blended
    // by Time::physicsBlend(); its descendants move with it. Game code and
    // physics always see the true pose; a pose set by code (a snap, a reset)
    // restarts the blend.
    // The world matrix to draw with: localToWorld() unless this or an ancestor blends.
    glm::mat4 renderLocalToWorld() const;
    glm::vec3 renderPosition() const { return glm::vec3(renderLocalToWorld()[3]); }
    // Physics: the pose of a step was written (after the step's simulation).
    void notePhysicsStepPose();
    // Physics, at the start of a frame: a pose set by code since the last step restarts the blend.
    void restartBlendIfMoved();
    // Physics: the object no longer moves by physics; draw its true pose.
    void stopBlend();

    // Called by Object when the parent changes.
    void parentChanged() { markWorldDirty(); }

    static glm::quat eulerToQuat(const glm::vec3& degrees);
    static glm::vec3 quatToEuler(const glm::quat& q);

private:
    void markWorldDirty();
    const Transform* parentTransform() const;

    Object& owner_;
    glm::vec3 localPosition_{0.f};
    glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};
    glm::vec3 localScale_{1.f};
    struct Blend;
    // The correction that takes the true world pose to the blended one, or null.
    const glm::mat4* blendCorrection() const;

    mutable glm::mat4 world_{1.f};
    // World rotation and the inverse of world_, worked out when first asked
    // for after a move (parents of moving objects are asked every step).
    mutable glm::mat4 worldInverse_{1.f};
    mutable glm::quat worldRotation_{1.f, 0.f, 0.f, 0.f};
    std::unique_ptr<Blend> blend_;  // while physics moves this object
    mutable bool worldDirty_ = true;
    mutable bool rotationDirty_ = true;
    mutable bool inverseDirty_ = true;
    uint64_t worldVersion_ = 0;
    TransformWatcher* watcher_ = nullptr;
};

}  // namespace engine
