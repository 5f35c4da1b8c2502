/*
 * Activates one level's content at creation, then polls the back key each frame. The level is
 * found by two indices from LevelSlot: the mode's child, then the level within it.
 */
#include "level/my_level_handler.h"

#include "level/BackKeyPause.h"
#include "level/LevelSlot.h"
#include "platform/core/Engine.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/UrlOpener.h"
#include "state/PrefKeys.h"

BUSLINE_COMPONENT(my_level_handler)

void my_level_handler::onCreate() {
    if (!levels_) return;
    auto slot = LevelSlot::forSelectedMode();
    // Without a slot for the selected mode, the content stays as the scene has it.
    if (!slot) return;
    engine::Object* modeLevels = levels_->child(slot->modeChild);
    if (!modeLevels) return;
    // The mode's parent must be active too, or its level would stay hidden.
    modeLevels->setActive(true);
    if (engine::Object* level = modeLevels->child(static_cast<size_t>(slot->level))) level->setActive(true);
}

void my_level_handler::onActivate() {
    if (engine::Component* ads = engine::Engine::current().findFirstByTypeName("ArvestaAds")) {
        ads->invoke("HideNativeAd", 0);
        ads->invoke("HideNativeAd", 1);
    }
}

void my_level_handler::onUpdate() { BackKeyPause::poll(pause_panel); }

void my_level_handler::yes_open_link(const std::string& link_) {
    engine::Prefs::setInt(PrefKeys::rate_pressed, 1);
    engine::UrlOpener::open(link_);
}
