#pragma once
// The rating button: when the scene starts it makes the button on its
// own object open the rating page through the facade.
#include "platform/core/Registry.h"
#include "platform/ui/Button.h"

class RateUS : public engine::Behaviour {
  public:
    engine::Ref<engine::Button> RateUSButton;

    static void describe(engine::TypeBuilder<RateUS>&) {}

    void onStart() override;
};
