#pragma once
// The game's vehicle holder: its start step drives bus "SelectedBus" of the
// object tagged "Cars", placed on the chosen level's start pose.
#include "platform/vehicle/VehicleHolder.h"

class VehicleManager : public engine::VehicleHolder {
public:
    engine::Ref<engine::Object> position_;  // same layout as the level content; may be unset

    static void describe(engine::TypeBuilder<VehicleManager>& t) {
        auto base = t.as<engine::VehicleHolder>();
        engine::VehicleHolder::describe(base);
        t.field("position_", &VehicleManager::position_);
    }

    void onStart() override;
};
