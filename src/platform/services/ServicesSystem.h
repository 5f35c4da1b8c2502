#pragma once
// Hooks the outside services into the frame loop: a new run starts with fresh
// desktop stand-ins (Services::installStandIns), and the ad service does its
// own work at the start of every frame in real time, so ads count down while
// the game is paused.
#include "platform/core/System.h"

namespace engine {

class ServicesSystem : public System {
public:
    ServicesSystem();
    void frameStart() override;
};

}  // namespace engine
