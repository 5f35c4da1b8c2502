#pragma once
// A panel around a native ad: 5 s after each activation it shows its close
// control Cross and reports "NativeAd_OnScene" + the scene's build index to
// the analytics service; it hides Cross when deactivated.
#include "platform/core/Registry.h"

class NativePanel : public engine::Behaviour {
  public:
    engine::Ref<engine::Object> Cross;

    static void describe(engine::TypeBuilder<NativePanel>& t) {
        t.field("Cross", &NativePanel::Cross);
    }

    void onActivate() override;
    void onDeactivate() override;

  private:
    engine::Routine ShowCross();
};
