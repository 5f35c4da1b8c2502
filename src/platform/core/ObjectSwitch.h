#pragma once
// Shows and hides its own object from a binding (a panel's close button).
// With closeWithParent, a panel opened over another closes when that one
// does, so it is not up again when the other reopens.
#include "platform/core/Registry.h"

namespace engine {

class ObjectSwitch : public Behaviour {
public:
    bool closeWithParent = false;
    static void describe(TypeBuilder<ObjectSwitch>& t) {
        t.field("closeWithParent", &ObjectSwitch::closeWithParent);
        t.op("Show", &ObjectSwitch::Show);
        t.op("Hide", &ObjectSwitch::Hide);
        t.op("Toggle", &ObjectSwitch::Toggle);
    }
    void Show() { object().setActive(true); }
    void Hide() { object().setActive(false); }
    void Toggle() { object().setActive(!object().activeSelf()); }
    void onDeactivate() override {
        if (closeWithParent) object().setActive(false);
    }
};

}  // namespace engine
