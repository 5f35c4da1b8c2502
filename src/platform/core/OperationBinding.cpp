/*
 * Resolves a bound call at the moment it is invoked, from target to component to operation, so a
 * destroyed target gives an error line and false.
 */
#include "platform/core/OperationBinding.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"

namespace engine {

bool OperationBinding::invoke() const {
    Object* object = target.get();
    if (!object) {
        Log::error("binding " + component + "." + call + ": the target object is gone");
        return false;
    }
    Component* c = object->componentByTypeName(component);
    if (!c) {
        Log::error(object->path() + ": no " + component + " component for the call " + call);
        return false;
    }
    // The result is the component's own answer for the call.
    return c->invoke(call, arg);
}

}  // namespace engine
