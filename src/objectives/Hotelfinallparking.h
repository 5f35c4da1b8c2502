#pragma once
// The hotel's final bay: the attendant holds the bus there for a second; it
// is frozen, the camera circles it and the level completes 6 s later.
#include "platform/core/Registry.h"
#include "platform/ui/Image.h"

class Hotelfinallparking : public engine::Behaviour {
public:
    engine::Ref<engine::Image> parkingimage;
    bool Isfinalparking = false;
    engine::Ref<engine::Object> car1, car2, car3, car4;
    engine::Ref<engine::Object> car1com, car2com, car3com, car4com;

    static void describe(engine::TypeBuilder<Hotelfinallparking>& t) {
        t.field("parkingimage", &Hotelfinallparking::parkingimage);
        t.field("Isfinalparking", &Hotelfinallparking::Isfinalparking);
        t.field("car1", &Hotelfinallparking::car1);
        t.field("car2", &Hotelfinallparking::car2);
        t.field("car3", &Hotelfinallparking::car3);
        t.field("car4", &Hotelfinallparking::car4);
        t.field("car1com", &Hotelfinallparking::car1com);
        t.field("car2com", &Hotelfinallparking::car2com);
        t.field("car3com", &Hotelfinallparking::car3com);
        t.field("car4com", &Hotelfinallparking::car4com);
        t.op("ShowgameComplete", &Hotelfinallparking::ShowgameComplete);
    }

    void onUpdate() override;
    void onOverlapBegin(engine::Collider& other) override;
    void onOverlapEnd(engine::Collider& other) override;
    void ShowgameComplete();

private:
    bool scheduled_ = false;
};
