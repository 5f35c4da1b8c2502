#pragma once
// A component: the unit of behaviour and data attached to an object. The
// engine calls its lifecycle hooks in the order of docs/engine-model.md; a
// hook that throws is logged with the object's path and the run goes on.
#include <string>

#include "platform/core/FrameHooks.h"
#include "platform/core/OperationArg.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace engine {

class Object;
class Transform;
class Collider;
struct Contact;
struct TypeInfo;

class Component : public Referenceable {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    // --- lifecycle hooks, overridden by behaviours --------------------------
    virtual void onCreate() {}
    virtual void onActivate() {}
    virtual void onStart() {}
    virtual void onUpdate() {}
    virtual void onPhysicsStep() {}
    virtual void onAfterUpdate() {}
    virtual void onDeactivate() {}
    virtual void onDestroy() {}
    virtual void onQuit() {}
    virtual void onOverlapBegin(Collider&) {}
    virtual void onOverlapStay(Collider&) {}
    virtual void onOverlapEnd(Collider&) {}
    virtual void onContact(Contact&) {}

    Object& object() const { return *object_; }
    Transform& transform() const;
    // The registered type (null for types not in the registry).
    const TypeInfo* typeInfo() const { return type_; }
    // Registered type name, or "Component".
    const std::string& typeName() const;

    // Enabled switch: a disabled component gets no hooks; switching it while
    // its object is active runs onActivate / onDeactivate.
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled and on an object active in the hierarchy.
    inline bool isActiveAndEnabled() const;  // defined in Object.h

    // --- timed routines (docs/engine-model.md) -----------------------------
    // Starts a routine owned by this behaviour; it runs at once up to its first wait.
    RoutineHandle startRoutine(Routine routine, const std::string& name = {});
    // Starts a routine registered under `name` for this type; an error line if there is none.
    RoutineHandle startRoutine(const std::string& name, const OperationArg& arg = {});
    void stopRoutine(const std::string& name);
    void stopRoutine(const RoutineHandle& handle);
    void stopAllRoutines();

    // --- delayed calls by operation name, in scaled seconds -----------------
    void callLater(const std::string& operation, double delaySeconds);
    void callRepeating(const std::string& operation, double delaySeconds, double intervalSeconds);
    // Cancels pending calls of `operation`, or all when empty.
    void cancelCalls(const std::string& operation = {});
    bool isCallPending(const std::string& operation = {}) const;

    // Calls a registered operation of this component by name; false (and an
    // error line) when the type lacks it.
    bool invoke(const std::string& operation, const OperationArg& arg = {});

    // --- used by the engine -------------------------------------------------
    void attach(Object& object, const TypeInfo* type, uint8_t frameHooks) {
        object_ = &object;
        type_ = type;
        frameHooks_ = frameHooks;
    }
    // The FrameHook bits of the hooks this component's type overrides.
    uint8_t frameHooks() const { return frameHooks_; }
    void setEnabledRaw(bool on) { enabled_ = on; }
    bool created() const { return created_; }
    bool started() const { return started_; }
    void markCreated() { created_ = true; }
    void markStarted() { started_ = true; }
    // Whether onActivate ran without a matching onDeactivate.
    bool activated() const { return activated_; }
    void setActivated(bool on) { activated_ = on; }
    // A number for this component's class (0: none given yet), so that a
    // search by type decides once per class, not per component, whether it matches.
    uint16_t classIndex() const { return classIndex_; }
    void setClassIndex(uint16_t index) const { classIndex_ = index; }

private:
    Object* object_ = nullptr;
    const TypeInfo* type_ = nullptr;
    uint8_t frameHooks_ = AllFrameHooks;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool activated_ = false;
    mutable uint16_t classIndex_ = 0;  // fits beside the flags
};

// Behaviours are components with hooks; the name reads better in game code.
using Behaviour = Component;

}  // namespace engine
