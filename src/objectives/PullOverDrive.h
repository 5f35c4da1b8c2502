#pragma once
// On a traffic car's pull-over path (the first child of its "parking
// pathParent"; its children are the waypoints): while the path shows, the
// car drives along it to the kerb and stands there. The waypoints are read
// where they are when the path is shown, since they move with the car.
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Registry.h"

class PullOverDrive : public engine::Behaviour {
public:
    engine::Ref<engine::Object> car;
    float speed = 4;         // metres per second
    float turnSpeed = 90;    // degrees per second it turns toward the way ahead

    static void describe(engine::TypeBuilder<PullOverDrive>& t) {
        t.field("car", &PullOverDrive::car);
        t.field("speed", &PullOverDrive::speed);
        t.field("turnSpeed", &PullOverDrive::turnSpeed);
    }

    void onActivate() override;
    void onPhysicsStep() override;

    // Whether the car stands at the end of the path.
    bool parked() const { return next_ >= points_.size(); }

private:
    std::vector<glm::vec3> points_;
    size_t next_ = 0;
};
