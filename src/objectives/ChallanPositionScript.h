#pragma once
// The volume at the fine position: the on-foot player (tag "challan") walking
// in stops at once and the fine dialog opens.
#include "platform/core/Registry.h"

class ChallanPositionScript : public engine::Behaviour {
public:
    engine::Ref<engine::Object> challanobjectivetext;  // no operation reads it
    engine::Ref<engine::Object> challandialouge;
    engine::Ref<engine::Object> passengercharacter;
    engine::Ref<engine::Object> parkingpath;

    static void describe(engine::TypeBuilder<ChallanPositionScript>& t) {
        t.field("challanobjectivetext", &ChallanPositionScript::challanobjectivetext);
        t.field("challandialouge", &ChallanPositionScript::challandialouge);
        t.field("passengercharacter", &ChallanPositionScript::passengercharacter);
        t.field("parkingpath", &ChallanPositionScript::parkingpath);
        t.op("DialougeBoxFalse", &ChallanPositionScript::DialougeBoxFalse);
    }

    void onOverlapBegin(engine::Collider& other) override;
    void DialougeBoxFalse();
};
