#pragma once
// The briefing of the level scenes of modes 2 to 4. Its dialog is optional.
#include "level/ObjectiveBriefing.h"

class ObjectiveDialogScript : public ObjectiveBriefing {
public:
    static void describe(engine::TypeBuilder<ObjectiveDialogScript>& t) {
        auto base = t.as<ObjectiveBriefing>();
        ObjectiveBriefing::describe(base);
    }

protected:
    bool hidesNitroButton() const override { return true; }
    bool dialogOptional() const override { return true; }
};
