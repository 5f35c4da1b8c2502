/*
 * Carries out a player's inputs: pedal and steering values go to the bus container's relay, while
 * taps and holds find a control by path, check that the UI would hit it and press a scripted
 * pointer there. The start-of-frame call must come first in each frame. It picks the current bus
 * container, lets go of a held control that has hidden and lifts the finger of the last tap, and
 * the other calls build on that state. Recorded entries carry the frame number it stored.
 */
#include "autopilot/PlayerInputs.h"

#include "platform/input/Input.h"

#include "level/BusInputRelay.h"
#include "level/WalkJoystick.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/files/Platform.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"

namespace {
// Touch ids of their own, apart from the drive script's touches (1, 2, ...).
constexpr int tapPointer = 90;
// With an id for each finger, the stick, a held button and a tap can be down together, and lifting
// one leaves the others alone.
constexpr int stickPointer = 91;
constexpr int holdPointer = 92;

// Walks up the parents; the object itself counts as inside.
bool inside(const engine::Object* object, const engine::Object* ancestor) {
    for (; object; object = object->parent())
        if (object == ancestor) return true;
    return false;
}

// Splits off the first name, looks for it among the roots of the active scene and then of the
// persistent one, and resolves the rest below that root. "/Canvas/Panel/OK" gives the root
// "Canvas" and the remainder "Panel/OK". A path without a leading slash finds nothing.
engine::Object* atPath(const std::string& path) {
    if (path.size() < 2 || path.front() != '/') return nullptr;
    size_t slash = path.find('/', 1);
    std::string root = path.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
    engine::Object* top = nullptr;
    engine::Engine& engine = engine::Engine::current();
    for (engine::Scene* scene : {&engine.activeScene(), &engine.persistentScene()})
        if (!top) top = scene->rootNamed(root);
    if (!top || slash == std::string::npos) return top;
    return top->descendant(path.substr(slash + 1));
}
}  // namespace

engine::Object* PlayerInputs::relayObject() const { return engine::find("Cars"); }

void PlayerInputs::beginFrame(long long frame) {
    frame_ = frame;
    // A new scene brings new buses, whose inputs start at rest.
    engine::Object* cars = cars_ && !cars_->destroyed() ? cars_.get() : relayObject();
    // With the flags cleared, the next value goes out even if it equals the last one: a pedal kept
    // at 1 across a scene change is given again to the new container.
    if (cars != cars_.get()) {
        cars_ = cars;
        raceSent_ = steerSent_ = false;
    }
    // A held control that hid (or a new scene): the finger comes up, as a player's would.
    if (holdId_ != 0 && (!held_ || !held_->activeInHierarchy())) hold(holdPath_, false);
    // The finger stays down for the whole frame in between: a tap made in frame 10 is lifted at
    // the start of frame 11, and until then further taps are refused.
    if (tapId_ != 0 && frame > tapFrame_) {
        if (auto* ui = engine::UiSystem::current()) ui->scriptedPointers().release(tapId_);
        tapId_ = 0;
    }
}

void PlayerInputs::race(float value) { send(InputRecording::Kind::Race, value, race_, raceSent_); }

void PlayerInputs::steer(float value) { send(InputRecording::Kind::Steer, value, steer_, steerSent_); }

void PlayerInputs::send(InputRecording::Kind kind, float value, float& last, bool& sent) {
    // The flag lets the very first value through even when it is 0, which is also what the stored
    // value starts as.
    if (sent && value == last) return;
    engine::Object* cars = cars_.get();
    auto* relay = cars ? cars->component<BusInputRelay>() : nullptr;
    // Leaves before the value is marked as sent, so the same value is tried again on the next call
    // and nothing is recorded.
    if (!relay) return;
    last = value;
    sent = true;
    if (kind == InputRecording::Kind::Race)
        relay->SetRaceInput(value);
    else
        relay->SetSteerInput(value);
    if (recording_) recording_->add({frame_, kind, value, 0, {}});
}

// The centre of the control at `path` when a finger put there reaches it.
std::optional<glm::vec2> PlayerInputs::reachable(const std::string& path, engine::Object*& control) const {
    control = atPath(path);
    engine::UiSystem* ui = engine::UiSystem::current();
    if (!control || !ui || !control->activeInHierarchy()) return std::nullopt;
    auto corners = engine::UiLayout::frameOf(*control).screenCorners();
    // The mean of two opposite corners is the centre of the rectangle, even when it is rotated.
    glm::vec2 centre = (corners[0] + corners[2]) * 0.5f;
    engine::Graphic* hit = ui->raycast(centre);
    // A hit on a child, such as a button's label, counts as reaching the control; a dialog lying
    // over it does not.
    if (!hit || !inside(&hit->object(), control)) return std::nullopt;
    return centre;
}

bool PlayerInputs::hold(const std::string& path, bool down) {
    engine::UiSystem* ui = engine::UiSystem::current();
    // There is one holding finger. While it is down another press is refused, whatever the path,
    // and lifting ignores the path and releases the control that is held.
    if (!ui || down == (holdId_ != 0)) return false;
    if (down) {
        engine::Object* control = nullptr;
        auto centre = reachable(path, control);
        if (!centre) return false;
        ui->scriptedPointers().press(holdPointer, *centre);
        holdId_ = holdPointer;
        holdPath_ = path;
        held_ = control;
    } else {
        ui->scriptedPointers().release(holdId_);
        holdId_ = 0;
        // The held path is not cleared with the rest, because the release entry recorded below is
        // written with it.
        held_ = nullptr;
    }
    if (recording_)
        recording_->add({frame_, down ? InputRecording::Kind::Press : InputRecording::Kind::Release, 0, 0, holdPath_});
    return true;
}

bool PlayerInputs::tap(const std::string& path) {
    if (tapId_ != 0) return false;
    engine::Object* control = nullptr;
    auto centre = reachable(path, control);
    engine::UiSystem* ui = engine::UiSystem::current();
    if (!centre || !ui) return false;
    ui->scriptedPointers().press(tapPointer, *centre);
    tapId_ = tapPointer;
    tapFrame_ = frame_;
    if (recording_) recording_->add({frame_, InputRecording::Kind::Tap, 0, 0, path});
    return true;
}

void PlayerInputs::walk(float h, float v) {
    // The stick keeps its last position without repeated calls, so a recording gets a walk entry
    // only when the position changes.
    if (h == walkH_ && v == walkV_) return;
    walkH_ = h;
    walkV_ = v;
    if (recording_) recording_->add({frame_, InputRecording::Kind::Walk, h, v, {}});
    if (engine::Platform::isPhone()) {
        dragStick(h, v);
        return;
    }
    engine::Input& input = engine::Input::current();
    // At rest the overrides are taken away, not set to 0, so that they no longer pin the two axes.
    bool still = h == 0 && v == 0;
    input.setAxisOverride("Horizontal", still ? std::nullopt : std::optional<float>(h));
    input.setAxisOverride("Vertical", still ? std::nullopt : std::optional<float>(v));
}

void PlayerInputs::dragStick(float h, float v) {
    engine::UiSystem* ui = engine::UiSystem::current();
    if (!ui) return;
    engine::ScriptedPointerSource& pointers = ui->scriptedPointers();
    auto* walk = engine::findFirst<WalkJoystick>();
    engine::Joystick* stick = walk ? walk->joystick.get() : nullptr;
    // A joystick that has gone is handled like letting go, so the finger is not left down on the
    // screen.
    if ((h == 0 && v == 0) || !stick) {
        if (stickHeld_) pointers.release(stickPointer);
        stickHeld_ = false;
        return;
    }
    // The finger where the stick reads (h, v): the offset from its centre over its radius.
    engine::UiFrame frame = engine::UiLayout::frameOf(stick->object());
    glm::vec2 size = frame.size();
    // Without a radius of its own the stick uses half its shorter side: a 200 by 160 frame gives
    // 80, and a push of (0.5, 1) then puts the finger 40 across and 80 along from the centre.
    float r = stick->radius > 0 ? stick->radius : std::min(size.x, size.y) * 0.5f;
    glm::vec2 at = frame.toScreenPoint(frame.center() + glm::vec2(h, v) * r);
    // Moving the same finger keeps one unbroken drag; only the first push after a release presses
    // anew.
    if (stickHeld_) {
        pointers.moveTo(stickPointer, at);
    } else {
        pointers.press(stickPointer, at);
        stickHeld_ = true;
    }
}
