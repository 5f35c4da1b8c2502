#pragma once
// The briefing of the free-roaming scene. It expects its dialog to be set.
#include "level/ObjectiveBriefing.h"

class ObjectiveFreeMode : public ObjectiveBriefing {
public:
    static void describe(engine::TypeBuilder<ObjectiveFreeMode>& t) {
        auto base = t.as<ObjectiveBriefing>();
        ObjectiveBriefing::describe(base);
    }

protected:
    bool hidesNitroButton() const override { return false; }
    bool dialogOptional() const override { return false; }
};
