#pragma once
// On each traffic car: the car halts while the bus (tag "sitcar") is inside
// its volume, offering the stop-car button; the button pulls over the car
// that halted for the bus last (one class-wide car serves every button).
// A car that drives to the kerb (PullOverDrive on its pull-over path) leaves
// the bus's reach by itself, so it waits until the bus has gone from it;
// meanwhile the bus in its volume neither halts it again nor offers the button.
#include "objectives/ObjectOverlaps.h"
#include "platform/core/Registry.h"
#include "platform/ui/Image.h"

class TrafficStop : public engine::Behaviour {
public:
    engine::Ref<engine::Object> stopcarButton;
    engine::Ref<engine::Image> stopcarbuttonimage;
    engine::Ref<engine::Object> parkingpath;
    engine::Ref<engine::Object> car;

    static inline engine::Ref<engine::Object> TrafficCar;  // the car that halted for the bus last

    static void describe(engine::TypeBuilder<TrafficStop>& t) {
        t.field("stopcarButton", &TrafficStop::stopcarButton);
        t.field("stopcarbuttonimage", &TrafficStop::stopcarbuttonimage);
        t.field("parkingpath", &TrafficStop::parkingpath);
        t.field("car", &TrafficStop::car);
        t.op("StopCarClicked", &TrafficStop::StopCarClicked);
        t.op("WheelRotationFalse", &TrafficStop::WheelRotationFalse);
        t.op("WheelRotationTrue", &TrafficStop::WheelRotationTrue);
    }

    void onOverlapBegin(engine::Collider& other) override;
    void onOverlapEnd(engine::Collider& other) override;
    void onPhysicsStep() override;

    void StopCarClicked();
    void WheelRotationFalse();
    void WheelRotationTrue();

private:
    // Whether the car drives (or stands) on its own pull-over path.
    bool pullingOver() const;
    void busLeft();

    ObjectOverlaps bus_;
    bool busInside_ = false;
    engine::Ref<engine::Object> pulledOverFor_;  // the bus a car at the kerb waits to see go
};
