/*
 * Polls the menu's static switch every frame, but touches the source only when the two differ.
 */
#include "ui/bg_sound.h"

#include "menus/MainMenuScriptNew.h"
#include "platform/audio/AudioSource.h"

BUSLINE_COMPONENT(bg_sound)

void bg_sound::onUpdate() {
    auto* source = object().component<engine::AudioSource>();
    if (source && source->enabled() != MainMenuScriptNew::bg_sound_) source->setEnabled(MainMenuScriptNew::bg_sound_);
}
