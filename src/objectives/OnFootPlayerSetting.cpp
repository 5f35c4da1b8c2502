/*
 * Hands this level's player and camera pivot to the scene's ExitCarScript at start, overwriting
 * its own; without one it logs an error and changes nothing.
 */
#include "objectives/OnFootPlayerSetting.h"

#include "objectives/ExitCarScript.h"
#include "platform/core/Log.h"

BUSLINE_COMPONENT(OnFootPlayerSetting)

void OnFootPlayerSetting::onStart() {
    ExitCarScript* exit = ExitCarScript::inScene();
    if (!exit) {
        engine::Log::error("no ExitCarScript in the scene for the level's on-foot player");
        return;
    }
    exit->player = player;
    exit->playerCom = playerCom;
}
