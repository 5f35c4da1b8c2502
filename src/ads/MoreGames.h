#pragma once
// The "more games" button: when the scene starts it makes the button on its
// own object open the publisher's other games through the facade.
#include "platform/core/Registry.h"
#include "platform/ui/Button.h"

class MoreGames : public engine::Behaviour {
  public:
    engine::Ref<engine::Button> MoreAppsButton;

    static void describe(engine::TypeBuilder<MoreGames>&) {}

    void onStart() override;
};
