/*
 * Plays a level by working out one set of inputs per step: pedal, steering, walking stick, button
 * taps and nitro. A step first deals with whatever holds the bus or puts the player on foot (a
 * stop, the hotel, the fine), and the first of these that applies ends the step. Otherwise the bus
 * follows the level's route, on which position, ramps, finish lines and stops are expressed as
 * metres from the start. Several speed limits are worked out from those distances and the lowest
 * becomes the target for the pedal. Route data is cached per route object, and progress carries
 * over from step to step.
 */
#include "autopilot/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "autopilot/AutopilotRoute.h"
#include "autopilot/StuntRamp.h"
#include "level/GameplayScript.h"
#include "objectives/ChallanPositionScript.h"
#include "objectives/ExitCarScript.h"
#include "objectives/GoalPointer.h"
#include "objectives/HotelParkingScript.h"
#include "objectives/Hotelfinallparking.h"
#include "objectives/ParkingBay.h"
#include "objectives/ParkingPositionScript.h"
#include "objectives/ParkingboyScript.h"
#include "objectives/PlayerSitInCar.h"
#include "platform/core/Engine.h"
#include "platform/core/NumberFormat.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/prefs/Prefs.h"
#include "platform/vehicle/FollowCamera.h"
#include "platform/vehicle/VehicleController.h"
#include "state/PrefKeys.h"

namespace {
constexpr float lateralAccel = 3.2f;   // m/s² it allows in a corner
constexpr float comfortBrake = 2.5f;   // m/s² it plans with for corners and stops
constexpr float trafficGap = 9.f;      // metres it keeps to a traffic car ahead (front to back)
constexpr float stopTolerance = 0.7f;  // metres from the bay's centre at which it stops
constexpr float finishSpeed = 15.f;    // m/s at most onto a stunt course's finish pad, for the locked skid
constexpr float runUp = 120.f;         // metres before a ramp in which it aims for the take-off speed

// Drops the height, so that route distances are measured flat; world z becomes the second
// coordinate.
glm::vec2 ground(const glm::vec3& p) { return {p.x, p.z}; }

// Looks at the object and then up through its parents, because the collider a ray hits may sit on
// a child of the tagged object.
bool taggedUp(const engine::Object* o, const char* tag) {
    for (; o; o = o->parent())
        if (o->tag() == tag) return true;
    return false;
}

bool isShown(const engine::Object* o) { return o && o->activeInHierarchy(); }
bool isShown(const engine::Ref<engine::Object>& o) { return isShown(o.get()); }

std::string metres(float d) { return engine::formatNumber(std::round(d * 10) / 10) + " m"; }
}  // namespace

engine::Object* Autopilot::drivenBus() const {
    engine::Object* cars = engine::find("Cars");
    // The stored selection counts from 1 and the children of Cars from 0, so a selection of 3
    // means child 2. A value of 0 or less gives no bus.
    int index = engine::Prefs::getInt(PrefKeys::SelectedBus, PrefKeys::SelectedBusDefault) - 1;
    if (!cars || index < 0) return nullptr;
    engine::Object* bus = cars->child(static_cast<size_t>(index));
    return bus && bus->activeInHierarchy() ? bus : nullptr;
}

void Autopilot::step(long long frame) {
    frame_ = frame;
    inputs_.beginFrame(frame);
    engine::Object* bus = drivenBus();
    auto* vehicle = bus ? bus->component<engine::VehicleController>() : nullptr;
    if (!vehicle) {
        phase_ = "no bus to drive";
        return;
    }
    if (GameplayScript::isGameComplete) {
        phase_ = "the level is over";
        // Nitro is a held button, so it has to be let go explicitly before the early return;
        // nothing further down runs once the level is over.
        if (inputs_.holding()) inputs_.hold(nitroPath_, false);
        inputs_.race(0);
        inputs_.steer(0);
        return;
    }
    if (!GameplayScript::isGameStarted) {
        phase_ = "waiting for the level to start";
        return;
    }
    auto* route = engine::findFirst<AutopilotRoute>();
    // The polyline is rebuilt when a different route object appears. segment_ and progress_ must
    // be reset with it, since they index into the old route.
    if (route && &route->object() != routeObject_.get()) {
        routeObject_ = &route->object();
        route_ = route->polyline();
        length_.assign(route_.size(), 0.f);
        // Running distance from the start to each point: legs of 30 m and 40 m give 0, 30 and 70.
        // Both progressOf and pointAt rely on these values not decreasing.
        for (size_t i = 1; i < route_.size(); ++i) length_[i] = length_[i - 1] + glm::length(route_[i] - route_[i - 1]);
        cruise_ = route->cruiseSpeed;
        segment_ = 0;
        progress_ = 0;
        // The level's ramps and finish lines, looked up once per level.
        ramps_.clear();
        for (StuntRamp* ramp : engine::findAll<StuntRamp>()) ramps_.emplace_back(ramp);
        finishes_.clear();
        for (engine::Object* finish : engine::Engine::current().findAllByTag("stuntfinalposition"))
            finishes_.emplace_back(finish);
    }
    // A stop that holds the bus: open the door when it offers to, else wait.
    for (ParkingBay* bay : engine::findAll<ParkingBay>()) {
        if (!bay->isReadyTostartParking || bay->isPassengerIsInTheBus) continue;
        inputs_.race(0);
        inputs_.steer(0);
        // A bay of another kind has no door button to press, so the cast fails and the bus just
        // waits there.
        auto* pickup = dynamic_cast<ParkingPositionScript*>(bay);
        if (pickup && pickup->OpenGateButton && pickup->OpenGateButton->activeInHierarchy()) {
            phase_ = "opening the door at " + bay->object().path();
            // Taps are kept more than 30 frames apart. lastTap_ moves on when a tap succeeds, so a
            // failed one is tried again on the next step.
            if (frame_ - lastTap_ > 30 && inputs_.tap(pickup->OpenGateButton->path())) lastTap_ = frame_;
        } else {
            phase_ = "parked at " + bay->object().path() + ", waiting for the passenger";
        }
        return;
    }
    // Either call returns true once it has taken charge of this step, and driving must then be
    // skipped, or it would overwrite their inputs.
    if (hotel() || fine()) return;
    // pointAt needs two points to carry on along the last leg, so shorter routes are turned away
    // here.
    if (route_.size() < 2) {
        phase_ = "no route in the level";
        inputs_.race(0);
        return;
    }
    drive(*bus, *vehicle, nextGoal());
}

// Picks the place to stop at, paired with whether the bus already counts as parked there. An
// ordinary stop takes precedence over the hotel; an empty goal means the bus simply follows the
// route.
Autopilot::Goal Autopilot::nextGoal() const {
    if (ParkingBay* bay = GoalPointer::nextGoal()) return {&bay->object(), bay->isInParkingPosition};
    // The hotel: the final bay once the attendant has the keys, else the entrance while its marker shows.
    auto* boy = engine::findFirst<ParkingboyScript>();
    if (boy && isShown(boy->finalparkingpath))
        if (auto* bay = engine::findFirst<Hotelfinallparking>()) return {&bay->object(), bay->Isfinalparking};
    if (auto* entrance = engine::findFirst<HotelParkingScript>())
        if (isShown(entrance->parkingimageobject)) return {&entrance->object(), entrance->isparkingtrue};
    return {};
}

bool Autopilot::tapWhenShown(engine::Object* button, const std::string& what) {
    // The result tells whether the button is showing, not whether it was tapped: callers stay on
    // this task while the spacing between taps holds the next one back.
    if (!isShown(button)) return false;
    phase_ = what;
    if (frame_ - lastTap_ > 30 && inputs_.tap(button->path())) lastTap_ = frame_;
    return true;
}

void Autopilot::walkTo(engine::Object& walker, glm::vec3 target, float within, const std::string& what) {
    glm::vec3 to = target - walker.transform().position();
    // Height is ignored, so a target above or below the walker still counts as reached. The early
    // return also keeps a zero vector away from the normalize below.
    to.y = 0;
    if (glm::length(to) < within) {
        phase_ = "on foot, standing at " + what;
        inputs_.walk(0, 0);
        return;
    }
    // The stick moves the walker relative to the camera, flattened on the ground.
    glm::vec3 forward(0, 0, 1), right(1, 0, 0);
    if (engine::FollowCamera* camera = ExitCarScript::followCamera()) {
        glm::vec3 f = camera->transform().forward();
        f.y = 0;
        // A camera looking straight down has no usable ground direction, so the world's z axis
        // stays in place.
        if (glm::length(f) > 1e-4f) forward = glm::normalize(f);
        // A quarter turn on the ground: forward (0, 0, 1) gives right (1, 0, 0).
        right = glm::vec3(forward.z, 0, -forward.x);
    }
    glm::vec3 dir = glm::normalize(to);
    phase_ = "walking to " + what + ", " + metres(glm::length(to)) + " away";
    // In steps of 1/50, like the steering, so that a recording replays exactly.
    auto stick = [](float v) { return std::round(v * 50) / 50; };
    // The two dot products split the direction into sideways and forward stick. A target straight
    // to the camera's right gives (1, 0).
    inputs_.walk(stick(glm::dot(dir, right)), stick(glm::dot(dir, forward)));
}

// Works through the hotel sequence from what is on screen rather than from a stored stage: dialogs
// first, then the hand-over scene, then walking, then leaving the bus. False means nothing here
// needs the player, and the step goes on to the fine or to driving.
bool Autopilot::hotel() {
    auto* entrance = engine::findFirst<HotelParkingScript>();
    auto* boy = engine::findFirst<ParkingboyScript>();
    ExitCarScript* exit = ExitCarScript::inScene();
    if (!entrance || !boy || !exit) return false;
    auto standStill = [this](const char* what) {
        inputs_.race(0);
        inputs_.steer(0);
        inputs_.walk(0, 0);
        phase_ = what;
        return true;
    };
    auto okOf = [](const engine::Ref<engine::Object>& dialog) { return dialog ? dialog->childNamed("Ok") : nullptr; };
    for (auto [dialog, what] : {std::pair{okOf(entrance->hotelparkingobjectivedialouge), "answering the hotel's objective dialog"},
                                std::pair{okOf(boy->parkingboydialouge), "handing the keys to the attendant"}})
        if (isShown(dialog)) {
            // Stops the bus and the walker first, as tapWhenShown touches neither pedal, steering
            // nor stick; it then sets the phase again.
            standStill(what);
            return tapWhenShown(dialog, what);
        }
    if (isShown(boy->parkingcharacters)) return standStill("watching the key hand-over");
    engine::Object* walker = exit->player.get();
    if (isShown(walker) && isShown(exit->joystick)) {
        inputs_.race(0);
        inputs_.steer(0);
        // The same walking controls serve two people. The guest heads for the attendant; anyone
        // else is taken back to the bus.
        if (walker == boy->myplayer.get()) {
            walkTo(*walker, boy->transform().position(), 0.2f, "the attendant " + boy->object().path());
            return true;
        }
        // The attendant goes back to the bus and boards it at the door: the
        // enter button also shows wherever the walker touches anything.
        engine::Object* bus = drivenBus();
        if (!bus) return standStill("on foot, no bus to go back to");
        engine::Object* door = bus->childNamed("ExitPoint");
        // Without an ExitPoint child the walker aims at the bus's own position instead.
        glm::vec3 at = (door ? door : bus)->transform().position();
        auto* sit = walker->component<PlayerSitInCar>();
        glm::vec3 off = at - walker->transform().position();
        if (sit && glm::length(glm::vec2(off.x, off.z)) < 1.5f && isShown(sit->enterCarButton)) {
            inputs_.walk(0, 0);
            return tapWhenShown(sit->enterCarButton.get(), "boarding the bus");
        }
        walkTo(*walker, at, 0.2f, "the bus " + bus->path());
        return true;
    }
    // Nobody is being steered on foot from here on, so the stick is centred before the bus can
    // move again.
    inputs_.walk(0, 0);
    // Frozen at the entrance with the attendant waiting: leave the bus as the guest.
    if (isShown(boy->arrow)) {
        if (!tapWhenShown(entrance->exitcarbutton.get(), "leaving the bus at the hotel")) standStill("waiting for the exit button");
        return true;
    }
    return false;
}

// Handles the traffic fine in the same manner as hotel: open dialogs, then the walk to the fine
// point, then pulling the car over. It also centres the stick on the paths that leave the step to
// driving.
bool Autopilot::fine() {
    auto* point = engine::findFirst<ChallanPositionScript>();
    ExitCarScript* exit = ExitCarScript::inScene();
    if (!point || !exit) {
        inputs_.walk(0, 0);
        return false;
    }
    engine::Object* dialog = point->challandialouge.get();
    if (tapWhenShown(dialog ? dialog->childNamed("Ok") : nullptr, "tapping the fine's OK")) return true;
    engine::Object* dance = exit->DanceDialog.get();
    if (tapWhenShown(dance ? dance->childNamed("No") : nullptr, "answering the dance question")) return true;
    engine::Object* walker = exit->player.get();
    if (isShown(walker)) {
        inputs_.race(0);
        inputs_.steer(0);
        if (!isShown(exit->joystick)) {
            phase_ = "on foot, standing";
            inputs_.walk(0, 0);
            return true;
        }
        walkTo(*walker, point->transform().position(), 0.2f, "the fine point " + point->object().path());
        return true;
    }
    inputs_.walk(0, 0);
    if (GoalPointer::nextGoal()) return false;  // a stop comes first
    // Wait where the bus stands for the car to halt behind it, then pull it over.
    inputs_.steer(0);
    inputs_.race(0);
    engine::Object* stopButton = engine::find("StopCarButton");
    if (!tapWhenShown(stopButton, "pulling the halted car over")) phase_ = "waiting for the car to halt behind the bus";
    return true;
}

// Finds how far along the route a point lies by projecting it onto the legs from segment onwards.
// It gives -1, and leaves segment alone, when the nearest leg is farther off than maxOffset. As
// the search starts at segment, the caller's position cannot slip back to an earlier leg.
float Autopilot::progressOf(glm::vec2 p, size_t& segment, float maxOffset) const {
    float best = 1e9f, bestS = -1;
    size_t bestSeg = segment;
    for (size_t i = segment; i + 1 < route_.size(); ++i) {
        glm::vec2 a = route_[i], b = route_[i + 1];
        float len = length_[i + 1] - length_[i];
        // Without this bound, a later stretch that passes close by could be taken for the present
        // one.
        if (i > segment && length_[i] > length_[segment + 1] + 80) break;  // look 80 m ahead at most
        // Share of the leg covered, limited to its ends. For a leg from (0, 0) to (0, 10) and a
        // point (3, 4), t is 0.4, so the point is 3 m off the leg and 4 m along it. A leg of no
        // length gives 0.
        float t = len > 0 ? std::clamp(glm::dot(p - a, b - a) / (len * len), 0.f, 1.f) : 0.f;
        float d = glm::length(a + (b - a) * t - p);
        // At a shared corner two legs are equally near; the margin of 0.01 keeps the earlier one,
        // so rounding does not make the choice flip.
        if (d < best - 0.01f) {
            best = d;
            bestS = length_[i] + t * len;
            bestSeg = i;
        }
    }
    if (best > maxOffset) return -1;
    segment = bestSeg;
    return bestS;
}

glm::vec2 Autopilot::pointAt(float s) const {
    if (s <= 0) return route_.front();
    // Finds the first point strictly beyond s, so the leg ending there has a length above zero and
    // the division below holds even with doubled points. With lengths 0, 30 and 70, s = 40 falls a
    // quarter of the way along the second leg.
    auto it = std::upper_bound(length_.begin(), length_.end(), s);
    if (it == length_.end()) {
        // Past the end: carry on straight along the last leg.
        glm::vec2 dir = glm::normalize(route_.back() - route_[route_.size() - 2]);
        return route_.back() + dir * (s - length_.back());
    }
    size_t i = static_cast<size_t>(it - length_.begin());
    float len = length_[i] - length_[i - 1];
    return route_[i - 1] + (route_[i] - route_[i - 1]) * ((s - length_[i - 1]) / len);
}

float Autopilot::speedLimitAhead(float s, float speed, float cruise) const {
    float limit = cruise;
    // Braking distance from the present speed plus 20 m of margin: at 10 m/s it looks 40 m ahead.
    float horizon = 20 + speed * speed / (2 * comfortBrake);
    // Heading change per metre over a few metres gives the corner's curvature.
    for (float ahead = 0; ahead < horizon; ahead += 2) {
        glm::vec2 a = pointAt(s + ahead), b = pointAt(s + ahead + 3), c = pointAt(s + ahead + 6);
        glm::vec2 u = b - a, v = c - b;
        // Where the route doubles back, samples can nearly coincide and have no direction to
        // normalize.
        if (glm::length(u) < 0.1f || glm::length(v) < 0.1f) continue;
        float turn = std::acos(std::clamp(glm::dot(glm::normalize(u), glm::normalize(v)), -1.f, 1.f));
        float curvature = turn / 3.f;
        if (curvature < 1e-3f) continue;
        // Speed at which the corner needs just lateralAccel. A turn of 0.3 rad over 3 m is a
        // curvature of 0.1, a radius of 10 m, which allows about 5.7 m/s.
        float corner = std::sqrt(lateralAccel / curvature);
        // A corner farther off allows more speed now, as there is room to brake: those 5.7 m/s at
        // 20 m ahead permit about 11.5 m/s here.
        limit = std::min(limit, std::sqrt(corner * corner + 2 * comfortBrake * ahead));
    }
    return limit;
}

// Casts three parallel rays, 1 m apart, from 6.5 m ahead of the bus's origin and 1.2 m up. The
// result is counted from there, and stays at 1e9 when no ray hits traffic within 40 m.
float Autopilot::trafficAhead(engine::Object& bus) const {
    engine::Transform& t = bus.transform();
    float nearest = 1e9f;
    for (float side : {-1.f, 0.f, 1.f}) {
        glm::vec3 origin = t.position() + t.forward() * 6.5f + t.right() * side + glm::vec3(0, 1.2f, 0);
        auto hit = engine::Physics::raycast(origin, t.forward(), 40.f);
        if (hit && hit->collider && taggedUp(&hit->collider->object(), "trafficstop"))
            nearest = std::min(nearest, hit->distance);
    }
    return nearest;
}

// Switches between full throttle, coasting and full brake, with gaps between the thresholds so the
// pedal does not flutter. For a target of 10 m/s it brakes above 11.2 until 10.2, cuts the
// throttle at 10 and takes it up again below 9.4. The previous pedal value is the memory this
// needs.
void Autopilot::pedal(float target, float speed) {
    float race = inputs_.lastRace();
    if (target < 0.2f) {
        // The brake is let go at 0.4 m/s because a negative pedal on a standing bus drives it
        // backwards.
        race = speed > 0.4f ? -1.f : 0.f;
    } else if (speed > target + 1.2f) {
        race = -1;
    } else if (race < 0 && speed <= target + 0.2f) {
        race = 0;
    } else if (race > 0 && speed >= target) {
        race = 0;
    } else if (race == 0 && speed < target - 0.6f) {
        race = 1;
    }
    inputs_.race(race);
}

void Autopilot::drive(engine::Object& bus, engine::VehicleController& vehicle, Goal goal) {
    engine::Transform& t = bus.transform();
    glm::vec2 here = ground(t.position());
    float s = progressOf(here, segment_, 40);
    // More than 40 m off the route there is no match, and the last known progress is kept to steer
    // back by.
    if (s >= 0) progress_ = s;
    float speed = vehicle.forwardSpeed();

    // The wheel base from the wheel layout, for the steering geometry.
    float front = 3.8f, rear = -3.0f;
    if (!vehicle.wheelPositions.empty()) {
        front = rear = vehicle.wheelPositions.front().z;
        for (const glm::vec3& w : vehicle.wheelPositions) front = std::max(front, w.z), rear = std::min(rear, w.z);
    }
    float wheelBase = std::max(1.f, front - rear);
    // The aim point moves out with speed for steadier steering: 8 m when slow, 13 m at 10 m/s, 18
    // m at most.
    float lookahead = std::clamp(6.f + 0.7f * std::abs(speed), 8.f, 18.f);
    glm::vec2 aim = pointAt(progress_ + rear + lookahead);
    // Moves the aim point into bus coordinates measured from the rear axle, which the steering
    // formula takes as its origin; that is also why rear is added to the progress above.
    glm::vec3 local = t.inverseTransformPoint({aim.x, t.position().y, aim.y}) - glm::vec3(0, 0, rear);
    float distance = std::max(1.f, glm::length(glm::vec2(local.x, local.z)));
    float alpha = std::atan2(local.x, local.z);
    // Pure pursuit: the wheel angle whose arc from the rear axle passes through the aim point.
    // With a wheel base of 6.8 m, a distance of 13 m and alpha of 0.1 rad it is about 6 degrees.
    float wheelAngle = glm::degrees(std::atan2(2 * wheelBase * std::sin(alpha), distance));
    float atSpeed = vehicle.maxSpeed > 0 ? std::clamp(std::abs(speed) / vehicle.maxSpeed, 0.f, 1.f) : 0.f;
    // The greatest wheel angle shrinks with speed. With 40 degrees at rest and 10 at top speed,
    // half speed gives 25, and the wanted angle is expressed as a share of that.
    float lock = vehicle.steeringAngle + (vehicle.highSpeedSteeringAngle - vehicle.steeringAngle) * atSpeed;
    float steer = lock > 0 ? std::clamp(wheelAngle / lock, -1.f, 1.f) : 0.f;
    bool airborne = vehicle.wheelsOnGround() == 0;
    // In the air the wheels stay straight, for a level landing.
    inputs_.steer(airborne ? 0.f : std::round(steer * 50) / 50);

    phase_ = "driving the route";
    StuntPlan stunt = stuntAhead();
    bool nitro = nitroButton() != nullptr;
    // Where the course gave nitro, a ramp built for more than the engine gives is driven at its speed.
    float cruise = nitro && stunt.ramp ? std::max(cruise_, stunt.takeOffSpeed) : cruise_;
    float target = std::min(speedLimitAhead(progress_, speed, cruise), stunt.limit);
    if (stunt.ramp && stunt.toGo < 60)
        phase_ = "taking off from " + stunt.ramp->object().path() + " at " +
                 engine::formatNumber(std::round(stunt.takeOffSpeed)) + " m/s";
    goalOnRoute_ = false;
    goalPath_.clear();
    bool backUp = false;
    if (goal.object) {
        // The search starts one leg back, so that a stop just behind the bus is still found and
        // gives a negative distance.
        size_t seg = segment_ > 0 ? segment_ - 1 : 0;
        float at = progressOf(ground(goal.object->transform().position()), seg, 4);
        goalPath_ = goal.object->path();
        if (at >= 0) {
            float toGo = at - progress_;
            goalDistance_ = toGo;
            goalOnRoute_ = true;
            if (toGo < 60) phase_ = "braking into " + goalPath_;
            // Plans stops with a gentler 1.6 m/s² than corners: with 10.7 m to go it allows about
            // 5.7 m/s.
            float stop = std::sqrt(2 * 1.6f * std::max(0.f, toGo - stopTolerance));
            // The curve runs out to zero at the tolerance, so the floor of 1 m/s keeps the bus
            // creeping until it is within 0.7 m.
            target = std::min(target, std::max(toGo > stopTolerance ? 1.0f : 0.f, stop));
            // Being held takes precedence over the distance: once the bay counts the bus as
            // parked, an overshoot is not backed out.
            if (toGo <= stopTolerance && goal.holding) {
                target = 0;
                phase_ = "holding in " + goalPath_;
            } else if (toGo < -stopTolerance) {
                backUp = true;
                phase_ = "backing into " + goalPath_;
            }
        }
    }
    float gap = trafficAhead(bus);
    if (gap < 40) {
        // Reaches zero at the wanted gap: 29 m to the car allows 10 m/s, 9 m or less means stop.
        target = std::min(target, std::sqrt(2 * comfortBrake * std::max(0.f, gap - trafficGap)));
        if (gap < trafficGap + 1) phase_ = "waiting behind a traffic car";
    }
    if (backUp) {
        // Overshot the bay: straight back, slowly.
        inputs_.steer(0);
        // Brakes while still rolling forward, then reverses at half pedal and coasts once faster
        // than 2 m/s backwards.
        inputs_.race(speed > 0.3f ? -1.f : (speed < -2.f ? 0.f : -0.5f));
        return;
    }
    pedal(target, speed);
    // Nitro only on a ramp's run-up: it is what the long jumps are built for.
    useNitro(stunt.ramp ? target : 0.f, speed, airborne);
}

Autopilot::StuntPlan Autopilot::stuntAhead() const {
    StuntPlan plan;
    auto onRoute = [this](glm::vec3 p, float offset) {
        // Works on a copy of the segment, so looking up ramps and finish lines does not move the
        // bus's own place on the route.
        size_t seg = segment_ > 0 ? segment_ - 1 : 0;
        return progressOf(ground(p), seg, offset);
    };
    // Each ramp ahead caps the speed so that the bus reaches its foot at its
    // take-off speed, and holds that speed up to the lip.
    for (const engine::Ref<StuntRamp>& ramp : ramps_) {
        if (!ramp || !ramp->object().activeInHierarchy()) continue;
        float foot = onRoute(ramp->footPosition(), 4), lip = onRoute(ramp->lipPosition(), 4);
        if (foot < 0 || lip < 0) continue;
        float toGo = foot - progress_;
        if (lip - progress_ < -8 || toGo > runUp) continue;  // until the rear wheels have left the lip
        // A take-off speed of 20 m/s with 50 m to go allows about 25.5 m/s. Between foot and lip
        // the distance is negative and counts as 0, which leaves the take-off speed itself.
        plan.limit = std::min(plan.limit, std::sqrt(ramp->takeOffSpeed * ramp->takeOffSpeed + 2 * comfortBrake * std::max(0.f, toGo)));
        // Every ramp in range lowers the limit, but the plan names the one with the least distance
        // to go, which may be the one under the bus.
        if (!plan.ramp || toGo < plan.toGo) {
            plan.ramp = ramp.get();
            plan.toGo = toGo;
            plan.takeOffSpeed = ramp->takeOffSpeed;
        }
    }
    // Onto the finish pad slowly enough for the locked skid to stop on it.
    for (const engine::Ref<engine::Object>& finish : finishes_) {
        if (!finish || !finish->activeInHierarchy()) continue;
        // The finish line is a wide trigger whose middle lies beside the road (the pad's skid side).
        float at = onRoute(finish->transform().position(), 33);
        if (at < 0 || at < progress_ - 1) continue;
        // The same braking curve down to finishSpeed: 40 m before the line it allows about 20.6
        // m/s.
        plan.limit = std::min(plan.limit, std::sqrt(finishSpeed * finishSpeed + 2 * comfortBrake * (at - progress_)));
    }
    return plan;
}

engine::Object* Autopilot::nitroButton() const {
    GameplayScript* level = GameplayScript::instance.get();
    engine::Object* button = level ? level->nitrobutton.get() : nullptr;
    return button && button->activeInHierarchy() ? button : nullptr;
}

// Pressing and releasing use different thresholds, so the button is not tapped rapidly: for a
// target of 25 m/s it goes down below 24.2 and comes up from 24.7.
void Autopilot::useNitro(float target, float speed, bool airborne) {
    engine::Object* button = nitroButton();
    if (inputs_.holding()) {
        if (!button || airborne || speed >= target - 0.3f) inputs_.hold(nitroPath_, false);
    } else if (button && !airborne && target > 0 && speed < target - 0.8f) {
        // The path is remembered because the button may be hidden by the time it has to be
        // released.
        nitroPath_ = button->path();
        inputs_.hold(nitroPath_, true);
    }
}

std::string Autopilot::status() const {
    std::string out = phase_;
    // The bus is read afresh here, while phase, progress and next stop are what the latest steps
    // left behind.
    if (engine::Object* bus = drivenBus()) {
        glm::vec3 p = bus->transform().position();
        float v = 0;
        if (auto* vehicle = bus->component<engine::VehicleController>()) v = vehicle->forwardSpeed();
        out += "; bus at (" + engine::formatNumber(std::round(p.x * 10) / 10) + ", " +
               engine::formatNumber(std::round(p.z * 10) / 10) + ") at " + engine::formatNumber(std::round(v * 10) / 10) +
               " m/s";
    }
    if (!route_.empty())
        out += "; " + engine::formatNumber(std::round(progress_)) + " of " + engine::formatNumber(std::round(length_.back())) +
               " m of the route";
    if (!goalPath_.empty())
        out += "; next stop " + goalPath_ +
               (goalOnRoute_ ? " " + engine::formatNumber(std::round(goalDistance_)) + " m ahead"
                                        : " off the route");
    return out;
}
