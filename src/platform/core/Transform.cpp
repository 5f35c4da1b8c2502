/*
 * Stores a local position, rotation and scale and derives the world pose from them on demand.
 * Setters given world values convert them to local ones through the parent; a change ends in
 * markWorldDirty(), which marks the caches of the whole subtree stale until the next read rebuilds
 * them. Separately, the last two physics step poses are kept so that renderLocalToWorld() can draw
 * a pose between them without changing the real one. worldVersion_ joins the two halves: once it
 * differs from the version noted at the step, the blend no longer applies.
 */
#include "platform/core/Transform.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Object.h"
#include "platform/core/Time.h"

namespace engine {

struct Transform::Blend {
    glm::vec3 previousPosition{0.f}, stepPosition{0.f};
    glm::quat previousRotation{1.f, 0.f, 0.f, 0.f}, stepRotation{1.f, 0.f, 0.f, 0.f};
    uint64_t stepVersion = 0;  // worldVersion_ right after the last step wrote the pose
    bool valid = false;        // false after a move by code: the next step starts afresh
    // The correction of one frame, worked out once.
    mutable uint64_t cachedFrame = 0, cachedVersion = 0;
    // Lies outside the blend range 0..1, so the first request always computes the correction.
    mutable float cachedBlend = -1;
    mutable glm::mat4 correction{1.f};
};

namespace {
// Transforms that blend now; none (no physics, headless tools) keeps drawing free.
int g_blending = 0;

// Brings an angle into 0..360, 360 excluded: -90 becomes 270 and 370 becomes 10. Values just under
// 360 become 0, so a tiny negative rounding error does not read as nearly a full turn.
float wrapDegrees(float d) {
    d = std::fmod(d, 360.f);
    if (d < 0) d += 360.f;
    if (d >= 360.f - 1e-4f) d = 0.f;
    return d;
}
}  // namespace

glm::quat Transform::eulerToQuat(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // z first, then x, then y
    return qy * qx * qz;
}

glm::vec3 Transform::quatToEuler(const glm::quat& qIn) {
    glm::quat q = glm::normalize(qIn);
    // Rotation matrix of q = Ry * Rx * Rz. Its element (1,2) (row 1, column 2)
    // is -sin(x); the others give y and z.
    glm::mat3 m = glm::mat3_cast(q);  // m[col][row]
    float sinX = -m[2][1];
    // Rounding can push the value slightly past 1, where asin would return NaN.
    sinX = std::fmax(-1.f, std::fmin(1.f, sinX));
    float x = std::asin(sinX);
    float y, z;
    // The limit is reached at about 89.7 degrees. Beyond it cos(x) nears zero, and with it both
    // arguments of each atan2 below.
    if (std::fabs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: put the whole turn into y.
        y = std::atan2(-m[0][2], m[0][0]);
        // At x = 90 only the difference y - z matters, so y 50 with z 20 reads back as y 30 with z
        // 0.
        z = 0.f;
    }
    glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
    return {wrapDegrees(d.x), wrapDegrees(d.y), wrapDegrees(d.z)};
}

Transform::Transform(Object& owner) : owner_(owner) {}

Transform::~Transform() {
    // g_blending counts the existing Blend objects, so each creation needs exactly one decrement,
    // here or in stopBlend().
    if (blend_) --g_blending;
}

// Has to run after a step has written its pose, once per step: the last step pose becomes the
// previous one. On the first step, or after a move by code, both are set to the current pose, so
// nothing slides in from the old place.
void Transform::notePhysicsStepPose() {
    if (!blend_) {
        blend_ = std::make_unique<Blend>();
        ++g_blending;
    }
    Blend& b = *blend_;
    glm::vec3 p = position();
    glm::quat q = rotation();
    b.previousPosition = b.valid ? b.stepPosition : p;
    b.previousRotation = b.valid ? b.stepRotation : q;
    b.stepPosition = p;
    b.stepRotation = q;
    b.stepVersion = worldVersion_;
    b.valid = true;
}

// Must run before the step writes its own pose; that write raises the version too and would look
// like a move by code.
void Transform::restartBlendIfMoved() {
    if (blend_ && worldVersion_ != blend_->stepVersion) blend_->valid = false;
}

void Transform::stopBlend() {
    if (!blend_) return;
    blend_.reset();
    --g_blending;
}

const glm::mat4* Transform::blendCorrection() const {
    if (!blend_ || !blend_->valid || worldVersion_ != blend_->stepVersion) return nullptr;
    const Blend& b = *blend_;
    float a = Time::physicsBlend();
    if (b.cachedFrame != Time::frameCount() || b.cachedVersion != worldVersion_ || b.cachedBlend != a) {
        // With a = 0.25, a previous x of 0 and a step x of 4, the object is drawn at x = 1.
        glm::vec3 p = glm::mix(b.previousPosition, b.stepPosition, a);
        glm::quat q = glm::slerp(b.previousRotation, b.stepRotation, a);
        glm::mat4 drawn = glm::translate(glm::mat4(1.f), p) * glm::mat4_cast(q);
        glm::mat4 truePose = glm::translate(glm::mat4(1.f), b.stepPosition) * glm::mat4_cast(b.stepRotation);
        // Multiplied from the left onto a world matrix, this undoes the true step pose and applies
        // the drawn one. Scale is left out of both, so the object's own scale survives.
        b.correction = drawn * glm::inverse(truePose);
        b.cachedFrame = Time::frameCount();
        b.cachedVersion = worldVersion_;
        b.cachedBlend = a;
    }
    return &b.correction;
}

glm::mat4 Transform::renderLocalToWorld() const {
    if (g_blending == 0) return localToWorld();
    // The nearest blending transform, starting with this one, supplies the only correction. It
    // works in world space, so it carries children along with a blended parent.
    for (const Transform* t = this; t; t = t->parentTransform())
        if (const glm::mat4* correction = t->blendCorrection()) return *correction * localToWorld();
    return localToWorld();
}

const Transform* Transform::parentTransform() const {
    Object* parent = owner_.parent();
    return parent ? &parent->transform() : nullptr;
}

void Transform::markWorldDirty() {
    // Every descendant's world pose moves with this one; each gets a new
    // version so that physics sees a parent moved by code.
    worldDirty_ = true;
    rotationDirty_ = true;
    inverseDirty_ = true;
    ++worldVersion_;
    if (watcher_) watcher_->transformMoved(*this);
    for (size_t i = 0; i < owner_.childCount(); ++i) owner_.child(i)->transform().markWorldDirty();
}

void Transform::setLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    markWorldDirty();
}
void Transform::setLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    markWorldDirty();
}
void Transform::setLocalScale(const glm::vec3& s) {
    localScale_ = s;
    markWorldDirty();
}
glm::vec3 Transform::localEulerAngles() const { return quatToEuler(localRotation_); }
void Transform::setLocalEulerAngles(const glm::vec3& degrees) { setLocalRotation(eulerToQuat(degrees)); }

const glm::mat4& Transform::localToWorld() const {
    if (worldDirty_) {
        // Scale applies first, then rotation, then translation: with scale 2 and position 5, a
        // local x of 1 lands at 7.
        glm::mat4 local = glm::translate(glm::mat4(1.f), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1.f), localScale_);
        const Transform* parent = parentTransform();
        world_ = parent ? parent->localToWorld() * local : local;
        worldDirty_ = false;
    }
    return world_;
}

glm::vec3 Transform::position() const { return glm::vec3(localToWorld()[3]); }

glm::quat Transform::rotation() const {
    if (rotationDirty_) {
        const Transform* parent = parentTransform();
        // Built from quaternions rather than taken from world_, whose axes also contain scale.
        worldRotation_ = parent ? glm::normalize(parent->rotation() * localRotation_) : localRotation_;
        rotationDirty_ = false;
    }
    return worldRotation_;
}

glm::vec3 Transform::lossyScale() const {
    const Transform* parent = parentTransform();
    // A plain product per axis; it cannot express the shear that arises when a rotated child sits
    // under an unevenly scaled parent.
    return parent ? parent->lossyScale() * localScale_ : localScale_;
}

void Transform::setPosition(const glm::vec3& p) {
    // The parent's inverse also removes its scale: under an unrotated parent at x 10 with scale 2,
    // world x 14 becomes local x 2.
    const Transform* parent = parentTransform();
    setLocalPosition(parent ? parent->inverseTransformPoint(p) : p);
}

void Transform::setRotation(const glm::quat& q) {
    const Transform* parent = parentTransform();
    setLocalRotation(parent ? glm::inverse(parent->rotation()) * q : q);
}

// Sets both parts before one markWorldDirty(), so the subtree is walked once and the version rises
// by one, not two.
void Transform::setPose(const glm::vec3& p, const glm::quat& q) {
    const Transform* parent = parentTransform();
    if (parent) {
        localPosition_ = parent->inverseTransformPoint(p);
        localRotation_ = glm::normalize(glm::inverse(parent->rotation()) * q);
    } else {
        localPosition_ = p;
        localRotation_ = glm::normalize(q);
    }
    markWorldDirty();
}

glm::vec3 Transform::eulerAngles() const { return quatToEuler(rotation()); }
void Transform::setEulerAngles(const glm::vec3& degrees) { setRotation(eulerToQuat(degrees)); }

void Transform::rotate(const glm::vec3& eulerDegrees, Space space) {
    glm::quat delta = eulerToQuat(eulerDegrees);
    // Multiplying the turn on the right rotates about the object's own axes, on the left about the
    // world's.
    if (space == Space::Self)
        setLocalRotation(localRotation_ * delta);
    else
        setRotation(delta * rotation());
}

void Transform::rotate(const glm::vec3& axis, float degrees, Space space) {
    // An axis of no length has no direction and normalizing it would give NaN, so the call does
    // nothing.
    if (glm::length(axis) < 1e-9f) return;
    glm::quat delta = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    if (space == Space::Self)
        setLocalRotation(localRotation_ * delta);
    else
        setRotation(delta * rotation());
}

void Transform::translate(const glm::vec3& offset, Space space) {
    // A Self offset is turned by the world rotation but not scaled, so its length is in world
    // units.
    glm::vec3 worldOffset = space == Space::Self ? rotation() * offset : offset;
    setPosition(position() + worldOffset);
}

glm::vec3 Transform::transformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorld() * glm::vec4(p, 1.f));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& p) const {
    // The inverse has its own flag because localToWorld() clears worldDirty_ without updating it.
    if (inverseDirty_) {
        worldInverse_ = glm::inverse(localToWorld());
        inverseDirty_ = false;
    }
    return glm::vec3(worldInverse_ * glm::vec4(p, 1.f));
}

}  // namespace engine
