#pragma once
// What a pickup stop and the final stop share: the bay volume that sees the
// bus (tag "Player"), the one-second hold on scaled time shown by a fill, the
// snap of the first four buses of "Cars" into the bay with the parking camera,
// and the release once the passenger count reaches one. The two stops differ
// in what parking offers, how the door opens and what the release does.
#include <vector>

#include "platform/core/Registry.h"
#include "platform/ui/Image.h"

class ParkingBay : public engine::Behaviour {
public:
    bool isInParkingPosition = false;
    bool isReadyTostartParking = false;
    engine::Ref<engine::Image> parkingImage;
    engine::Ref<engine::Object> MainCamera;
    engine::Ref<engine::Object> ParkingCamera;
    std::vector<engine::Ref<engine::Object>> Buses;
    bool isPassengerIsInTheBus = false;

    // How many children of "Cars" the bay snaps and freezes.
    static constexpr size_t snappedBuses = 4;

    template <class T>
    static void describeBay(engine::TypeBuilder<T>& t) {
        t.field("isInParkingPosition", &ParkingBay::isInParkingPosition);
        t.field("isReadyTostartParking", &ParkingBay::isReadyTostartParking);
        t.field("parkingImage", &ParkingBay::parkingImage);
        t.field("MainCamera", &ParkingBay::MainCamera);
        t.field("ParkingCamera", &ParkingBay::ParkingCamera);
        t.field("Buses", &ParkingBay::Buses);
        t.field("isPassengerIsInTheBus", &ParkingBay::isPassengerIsInTheBus);
        t.op("ActivateParking", &T::ActivateParking);
        t.op("DriveBusAgain", &T::DriveBusAgain);
        t.op("DoorOpenButtonClicked", &T::DoorOpenButtonClicked);
    }

    void onStart() override;
    void onUpdate() override;
    void onOverlapBegin(engine::Collider& other) override;
    void onOverlapEnd(engine::Collider& other) override;

    void ActivateParking();
    virtual void DriveBusAgain() = 0;
    virtual void DoorOpenButtonClicked() = 0;

    // Puts `bus` on the bay (the stop's x and z, the bus's own height, the
    // stop's rotation) and freezes its body; used for the buses beyond the
    // first four too.
    void snapIntoBay(engine::Object& bus) const;

protected:
    // The class-wide count of passengers that reached this kind of stop's end point.
    virtual int& passengerCount() = 0;
    // What parking offers once the bus is frozen and the cameras switched.
    virtual void parked() = 0;
    // Makes every bus of `Buses` dynamic again.
    void releaseBuses();
    // Starts the passenger (the first child of the stop's child "Characters")
    // walking: its path follower on, its animator's "walk" set.
    void startPassengerWalk() const;
    void setFill(float amount);
    float fill() const;
};
