#pragma once
// A panel shown while an ad loads: each time it is activated it hides itself
// again after 3 s of real time.
#include "platform/core/Registry.h"

class Loadingbarads : public engine::Behaviour {
  public:
    bool check = false;  // the panel has been shown

    static void describe(engine::TypeBuilder<Loadingbarads>& t) {
        t.field("check", &Loadingbarads::check);
    }

    void onActivate() override;

  private:
    engine::Routine HideSoon();
};
