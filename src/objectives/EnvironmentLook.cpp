/*
 * Picks one look for the scene, shows its group and switches the tagged lamps to suit. onUpdate
 * asks wanted for the number and passes it to apply, which records it in applied_; a non-zero
 * applied_ stops further automatic changes.
 */
#include "objectives/EnvironmentLook.h"

#include <algorithm>

#include "objectives/EnvironmentSetting.h"
#include "platform/core/Engine.h"
#include "platform/render/LensFlare.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "state/GameConstants.h"

BUSLINE_COMPONENT(EnvironmentLook)

void EnvironmentLook::onUpdate() {
    // Calling apply earlier from elsewhere also sets applied_, so that choice is kept and this one
    // is skipped.
    if (applied_ == 0) apply(wanted());
}

int EnvironmentLook::wanted() const {
    int chosen = environment;
    // A level's setting wins even over a non-zero `environment`; the player's choice counts only
    // when there is no setting and `environment` is 0.
    if (auto* setting = engine::findFirst<EnvironmentSetting>())
        chosen = setting->environment;
    else if (chosen == 0)
        chosen = GameConstants::enviormentNo;
    return chosen >= Day && chosen <= Rain ? chosen : Day;
}

void EnvironmentLook::apply(int chosen) {
    // Checked again because apply can be called directly, and looks[chosen - 1] below needs a
    // number of at least 1.
    if (chosen < Day || chosen > Rain) chosen = Day;
    applied_ = chosen;
    // hide the others first, so that the chosen sun and sky are the first active ones
    for (size_t i = 0; i < looks.size(); ++i)
        if (looks[i] && static_cast<int>(i) + 1 != chosen) looks[i]->setActive(false);
    // Look 3 is looks[2]. If the list is too short or the entry is unset, no look is left showing.
    if (static_cast<size_t>(chosen) <= looks.size() && looks[chosen - 1]) looks[chosen - 1]->setActive(true);
    bool lit = std::find(lampsLitIn.begin(), lampsLitIn.end(), chosen) != lampsLitIn.end();
    for (engine::Object* lamp : engine::Engine::current().findAllByTag(lampTag)) {
        for (auto* light : lamp->components<engine::Light>()) light->setEnabled(lit);
        for (auto* flare : lamp->components<engine::LensFlare>()) flare->setEnabled(lit);
        // a lamp's pool of light on the ground (the headlights' beam)
        for (auto* pool : lamp->components<engine::MeshRenderer>()) pool->setEnabled(lit);
    }
}
