#pragma once
// The free mode's ad countdown panel, for the level controller. Each
// activation hides the panel, blanks its text and publishes itself.
#include "platform/core/Registry.h"
#include "platform/ui/Text.h"

class Forfreemodetiming : public engine::Behaviour {
public:
    engine::Ref<engine::Object> adpanel;
    engine::Ref<engine::Text> adpaneltext;

    // Set 2 s after the controller's resumefreemode; a scene change leaves it.
    static inline bool isfreemode = false;
    static inline engine::Ref<Forfreemodetiming> instance;

    static void describe(engine::TypeBuilder<Forfreemodetiming>& t) {
        t.field("adpanel", &Forfreemodetiming::adpanel);
        t.field("adpaneltext", &Forfreemodetiming::adpaneltext);
    }

    void onActivate() override;
};
