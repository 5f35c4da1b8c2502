/*
 * Passes a component's requests on to the running Engine: hooks on an enabled switch, routines,
 * delayed calls and operations called by name. Names are looked up in the registered type given to
 * attach, so a component without one has no named routines or operations. Engine::current() aborts
 * when no engine exists, so routines and delayed calls need a running one.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"

namespace engine {

Transform& Component::transform() const { return object_->transform(); }

const std::string& Component::typeName() const {
    static const std::string fallback = "Component";
    return type_ ? type_->name : fallback;
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Without a live, active object only the flag changes; activateComponent reads it when the
    // object becomes active.
    if (!object_ || !object_->live() || !object_->activeInHierarchy()) return;
    Engine& engine = Engine::current();
    // The false below says that the object itself stays active, so the component's routines go on.
    if (on)
        engine.activateComponent(*this);
    else
        engine.deactivateComponent(*this, false);
}

RoutineHandle Component::startRoutine(Routine routine, const std::string& name) {
    return Engine::current().routines().start(*this, std::move(routine), name);
}

RoutineHandle Component::startRoutine(const std::string& name, const OperationArg& arg) {
    const OperationInfo* op = type_ ? type_->operation(name) : nullptr;
    if (!op || !op->isRoutine) {
        Log::error(object_->path() + ": " + typeName() + " has no routine \"" + name + "\"");
        // The caller gets a handle that is already stopped, not a null one, and can query it as
        // usual.
        auto none = std::make_shared<RoutineState>();
        none->stopped = true;
        return none;
    }
    Routine routine;
    Engine::current().safeCall(*this, name.c_str(), [&] { routine = op->start(*this, arg); });
    return startRoutine(std::move(routine), name);
}

void Component::stopRoutine(const std::string& name) { Engine::current().routines().stopOwned(this, name); }
void Component::stopRoutine(const RoutineHandle& handle) { Engine::current().routines().stop(handle); }
void Component::stopAllRoutines() { Engine::current().routines().stopOwned(this); }

void Component::callLater(const std::string& operation, double delaySeconds) {
    Engine::current().delayedCalls().schedule(*this, operation, delaySeconds, 0);
}

// A delay of 2 and an interval of 0.5 run at 2, 2.5 and 3 seconds from now; an interval of 0 or
// less runs once.
void Component::callRepeating(const std::string& operation, double delaySeconds, double intervalSeconds) {
    Engine::current().delayedCalls().schedule(*this, operation, delaySeconds, intervalSeconds);
}

void Component::cancelCalls(const std::string& operation) { Engine::current().delayedCalls().cancel(this, operation); }

bool Component::isCallPending(const std::string& operation) const {
    return Engine::current().delayedCalls().pending(this, operation);
}

bool Component::invoke(const std::string& operation, const OperationArg& arg) {
    const OperationInfo* op = type_ ? type_->operation(operation) : nullptr;
    if (!op) {
        Log::error(object_->path() + ": " + typeName() + " has no operation \"" + operation + "\"");
        return false;
    }
    // The result tells whether the operation exists, not whether it succeeded. The enabled flag is
    // not consulted, so delayed calls reach disabled components too.
    Engine::current().safeCall(*this, operation.c_str(), [&] { op->call(*this, arg); });
    return true;
}

}  // namespace engine
