#pragma once
// Blinks the icon ad shown on its first child: hidden 0.5 s every 3.5 s while
// the object is active; hidden for good when the service says ads are hidden.
#include "platform/core/Registry.h"

class SwapIcon : public engine::Behaviour {
  public:
    static void describe(engine::TypeBuilder<SwapIcon>&) {}

    void onActivate() override;
    void onDeactivate() override;
    void onDestroy() override;

  private:
    engine::Routine Blink();
    void showChild(bool shown);
};
