#pragma once
// A call bound in a scene file: an operation of a component type on a target
// object, with an optional argument. Buttons and pointer handlers hold lists
// of them (docs/scene-format.md).
#include <string>

#include "platform/core/OperationArg.h"
#include "platform/core/Ref.h"

namespace engine {

class Object;

struct OperationBinding {
    Ref<Object> target;
    std::string component;  // registered type name
    std::string call;       // operation name
    OperationArg arg;

    // Calls the operation on the target's component; false (and an error
    // line) when the target is gone or lacks the component or operation.
    bool invoke() const;
};

}  // namespace engine
