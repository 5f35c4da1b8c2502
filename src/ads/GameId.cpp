/*
 * Stores the game's identifier as a preference for other code to read.
 */
#include "ads/GameId.h"

#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"

BUSLINE_COMPONENT(GameId)

void GameId::onCreate() {
    publish();
}

void GameId::publish() {
    // Lets onCreate follow an earlier publish without logging and storing again.
    if (published_) return;
    published_ = true;
    engine::Log::info(gameid);
    engine::Prefs::setString("GameId", gameid);
}
