/*
 * Installs the services on construction, then advances the ads at frame start and mirrors service
 * state into views at render.
 */
#include "platform/services/ServicesSystem.h"

#include "platform/core/Time.h"
#include "platform/services/AdMediationService.h"
#include "platform/services/DesktopAds.h"
#include "platform/services/GamesServicePanel.h"
#include "platform/services/HouseAdOverlay.h"
#include "platform/services/LocalGamesService.h"
#include "platform/services/Services.h"
#include "platform/services/UrlOpener.h"

namespace engine {

ServicesSystem::ServicesSystem() {
    Services::installStandIns();
    Services::setUrlOpener(&UrlOpener::open);
}

void ServicesSystem::frameStart() {
    if (AdMediationService* ads = Services::ads()) ads->frame(Time::realFrameTime());
}

void ServicesSystem::render() {
    DesktopAds* ads = DesktopAds::installed();
    if (!houseAds_ && ads && ads->anythingShown()) houseAds_ = HouseAdOverlay::create();
    // Once made, the overlay is updated each frame, even with nothing up or with null ads, so that
    // it can hide itself.
    if (HouseAdOverlay* overlay = houseAds_.get()) overlay->present(ads);

    // The cast gives null when no games service or another kind is installed; an existing panel is
    // still presented with that null.
    auto* games = dynamic_cast<LocalGamesService*>(Services::games());
    if (!gamesPanel_ && games && games->view() != LocalGamesService::View::None)
        gamesPanel_ = GamesServicePanel::create();
    if (GamesServicePanel* panel = gamesPanel_.get()) panel->present(games);
}

}  // namespace engine
