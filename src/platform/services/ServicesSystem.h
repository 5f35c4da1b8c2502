#pragma once
// Hooks the outside services into the frame loop: a new run starts with fresh
// desktop stand-ins (Services::installStandIns); the ad service does its own
// work at the start of every frame in real time, so ads count down while the
// game is paused; and after the game's updates the desktop stand-ins' views
// (house ads, games-service panels) are brought up to date before the UI is
// drawn. The views are made the first time there is something to show.
#include "platform/core/Ref.h"
#include "platform/core/System.h"

namespace engine {

class HouseAdOverlay;
class GamesServicePanel;

class ServicesSystem : public System {
  public:
    ServicesSystem();
    void frameStart() override;
    void render() override;

  private:
    Ref<HouseAdOverlay> houseAds_;
    Ref<GamesServicePanel> gamesPanel_;
};

}  // namespace engine
