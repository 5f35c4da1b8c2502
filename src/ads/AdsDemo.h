#pragma once
// The ads demo screen (data/scenes/AdsDemo.json): shows the banner once the
// facade has started, and keeps the coin balance ("UserCash") on a text so a
// rewarded video's 500 coins can be seen arriving. Its buttons call the
// facade directly.
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"
#include "platform/ui/Text.h"

class AdsDemo : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> coins;  // shows "Coins: N"
    int bannerIndex = 0;

    static void describe(engine::TypeBuilder<AdsDemo>& t);

    void onStart() override;
    void onUpdate() override;

  private:
    engine::Routine ShowBannerSoon();
};
