#pragma once
// Which per-frame hooks a component type overrides (onStart, onUpdate,
// onPhysicsStep, onAfterUpdate), worked out at compile time from the type,
// so that the frame loop visits only the components that have the phase's
// hook. A hook a class redeclares out of reach (private) counts as there.
#include <cstdint>
#include <type_traits>

namespace engine {

class Component;

enum FrameHook : uint8_t {
    StartHook = 1,
    UpdateHook = 2,
    PhysicsStepHook = 4,
    AfterUpdateHook = 8,
    AllFrameHooks = 15,
};

// The hooks T (or a base between it and Component) overrides.
template <class T>
constexpr uint8_t frameHooksOf() {
    uint8_t hooks = 0;
#define BUSLINE_FRAME_HOOK(name, bit)                                                              \
    if constexpr (requires { &T::name; }) {                                                         \
        if constexpr (!std::is_same_v<decltype(&T::name), void (Component::*)()>) hooks |= bit;     \
    } else {                                                                                         \
        hooks |= bit;                                                                                \
    }
    BUSLINE_FRAME_HOOK(onStart, StartHook)
    BUSLINE_FRAME_HOOK(onUpdate, UpdateHook)
    BUSLINE_FRAME_HOOK(onPhysicsStep, PhysicsStepHook)
    BUSLINE_FRAME_HOOK(onAfterUpdate, AfterUpdateHook)
#undef BUSLINE_FRAME_HOOK
    return hooks;
}

}  // namespace engine
