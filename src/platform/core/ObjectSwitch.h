#pragma once
// Shows and hides its own object from a binding (a panel's close button).
#include "platform/core/Registry.h"

namespace engine {

class ObjectSwitch : public Behaviour {
public:
    static void describe(TypeBuilder<ObjectSwitch>& t) {
        t.op("Show", &ObjectSwitch::Show);
        t.op("Hide", &ObjectSwitch::Hide);
        t.op("Toggle", &ObjectSwitch::Toggle);
    }
    void Show() { object().setActive(true); }
    void Hide() { object().setActive(false); }
    void Toggle() { object().setActive(!object().activeSelf()); }
};

}  // namespace engine
