#pragma once
// Publishes the game's identifier in the publisher's configuration: the
// prefix of the local ad files (docs/ad-configuration.md). Stored under the
// preference "GameId" when its object is created, or earlier when the boot
// loader asks for it first.
#include <string>

#include "platform/core/Registry.h"

class GameId : public engine::Behaviour {
  public:
    std::string gameid;

    static void describe(engine::TypeBuilder<GameId>& t) { t.field("gameid", &GameId::gameid); }

    void onCreate() override;

    // Logs gameid and stores it under "GameId"; once per component.
    void publish();

  private:
    bool published_ = false;
};
