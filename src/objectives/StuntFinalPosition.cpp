/*
 * Runs the finish in two steps: the overlap handler freezes the level's play and reports the
 * result, and the delayed GameComplete hands the win to the controller. The static isOver makes
 * the first finish overlap the only one handled until a bus starts again. Contacts with barriers
 * are handled separately and do not depend on isOver.
 */
#include "objectives/StuntFinalPosition.h"

#include "ads/CustomAnalytics.h"
#include "level/GameplayScript.h"
#include "level/VehicleStandardInput.h"
#include "objectives/StuntCourse.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/RigidBody.h"
#include "platform/prefs/Prefs.h"
#include "platform/vehicle/FollowCamera.h"
#include "state/PrefKeys.h"

BUSLINE_COMPONENT(StuntFinalPosition)

void StuntFinalPosition::describe(engine::TypeBuilder<StuntFinalPosition>& t) {
    t.field("completeText", &StuntFinalPosition::completeText);
    t.op("GameComplete", &StuntFinalPosition::GameComplete);
}

void StuntFinalPosition::onStart() { isOver = false; }

// Mode 1 ignores the level; mode 3 at level 5 gives "level_complete_new5_mode_number_3"; modes
// below 1 or above 4 give an empty string, and the caller then sends nothing.
std::string StuntFinalPosition::finishEvent(int mode, int level) {
    if (mode == 1) return "freemode";
    if (mode < 2 || mode > 4) return {};
    return "level_complete_new" + std::to_string(level) + "_mode_number_" + std::to_string(mode);
}

void StuntFinalPosition::onOverlapBegin(engine::Collider& other) {
    if (isOver || other.object().tag() != "stuntfinalposition") return;
    GameplayScript* level = StuntCourse::levelController();
    if (level) level->check = false;
    StuntCourse::holdCamera();
    if (level) level->HideGameButtons();
    isOver = true;
    if (completeText) completeText->setActive(true);
    if (auto* input = engine::findFirst<VehicleStandardInput>()) input->SetSteerInput(-1);
    if (engine::Object* failShow = engine::find("stuntfailshow"))
        if (auto* box = failShow->component<engine::BoxCollider>()) box->setEnabled(false);
    int mode = engine::Prefs::getInt(PrefKeys::SelectedMode);
    int stored = 0;
    // A mode without a level key leaves the stored level at 0.
    if (auto key = PrefKeys::levelKeyForMode(mode)) stored = engine::Prefs::getInt(*key);
    if (std::string event = finishEvent(mode, stored); !event.empty()) CustomAnalytics::logDesignEvent(event);
    callLater("GameComplete", 1);
}

void StuntFinalPosition::GameComplete() {
    if (GameplayScript* level = StuntCourse::levelController()) level->ShowAdGameComplete();
}

void StuntFinalPosition::onContact(engine::Contact& contact) {
    if (!contact.other) return;
    engine::Object& hit = contact.other->object();
    if (hit.tag() != "barrier") return;
    if (auto* body = StuntCourse::bodyOf(hit)) body->setKinematic(false);
    // With the tag gone, later contacts with this object stop at the tag test above, so it is
    // released once.
    hit.setTag("Untagged");
}
