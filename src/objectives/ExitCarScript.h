/*
 * Declares the per-scene hub that the walking and driving objectives share. Its references tell
 * other behaviours who is on foot and what belongs to the bus, and its operations cover leaving
 * the bus, holding the bodies and the steps of the ending. Two static lookups let other code reach
 * this component and the follow camera without a stored reference: the goal pointer asks inScene()
 * each frame, and the hotel's final bay asks followCamera() while the bus is held there.
 */
#pragma once
// One per level scene: leaving the bus (the exit button, also pressed by the
// stop-car button), freezing and releasing the bus, and the ending after a
// fine: the dance question, the dance and the level's completion.
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Registry.h"
#include "platform/physics/RigidBody.h"

namespace engine {
// A forward declaration is enough here because the header only returns a pointer; code that
// touches the camera's members must include the full type, as the hotel's final bay does.
class FollowCamera;
}

class ExitCarScript : public engine::Behaviour {
public:
    engine::Ref<engine::Object> playerPos1, playerPos2, playerPos3, playerPos4;
    // The person on foot now. GoalPointer takes the player to be walking while this object is
    // active in the hierarchy, and OnFootBoarding boards through the PlayerSitInCar on it, so it
    // must name the walker in use, which at the hotel can be the attendant.
    engine::Ref<engine::Object> player;
    engine::Ref<engine::Object> joystick;
    engine::Ref<engine::RigidBody> carKinematic1, carKinematic2, carKinematic3, carKinematic4;
    engine::Ref<engine::Object> playerCom;
    engine::Ref<engine::Object> exitCarButton;
    engine::Ref<engine::Object> PlayerAnimator;
    std::string DancerAnimator;  // no operation reads it
    engine::Ref<engine::Object> FakePoliceMan;
    engine::Ref<engine::Object> MyJoystick;
    engine::Ref<engine::AudioSource> GPsound;
    engine::Ref<engine::AudioSource> Dancesound;
    engine::Ref<engine::Object> DanceDialog;
    engine::Ref<engine::Object> speedmeter;

    // Registers the members under string names. Delayed calls in these behaviours name their
    // target by such a string, so renaming a method means changing its string and its users by
    // hand; the compiler does not check them.
    static void describe(engine::TypeBuilder<ExitCarScript>& t) {
        t.field("playerPos1", &ExitCarScript::playerPos1);
        t.field("playerPos2", &ExitCarScript::playerPos2);
        t.field("playerPos3", &ExitCarScript::playerPos3);
        t.field("playerPos4", &ExitCarScript::playerPos4);
        t.field("player", &ExitCarScript::player);
        t.field("joystick", &ExitCarScript::joystick);
        t.field("carKinematic1", &ExitCarScript::carKinematic1);
        t.field("carKinematic2", &ExitCarScript::carKinematic2);
        t.field("carKinematic3", &ExitCarScript::carKinematic3);
        t.field("carKinematic4", &ExitCarScript::carKinematic4);
        t.field("playerCom", &ExitCarScript::playerCom);
        t.field("exitCarButton", &ExitCarScript::exitCarButton);
        t.field("PlayerAnimator", &ExitCarScript::PlayerAnimator);
        t.field("DancerAnimator", &ExitCarScript::DancerAnimator);
        t.field("FakePoliceMan", &ExitCarScript::FakePoliceMan);
        t.field("MyJoystick", &ExitCarScript::MyJoystick);
        t.field("GPsound", &ExitCarScript::GPsound);
        t.field("Dancesound", &ExitCarScript::Dancesound);
        t.field("DanceDialog", &ExitCarScript::DanceDialog);
        t.field("speedmeter", &ExitCarScript::speedmeter);
        t.op("ExitCarClicked", &ExitCarScript::ExitCarClicked);
        t.op("CarKinematicFalse", &ExitCarScript::CarKinematicFalse);
        t.op("OkButtonclicked", &ExitCarScript::OkButtonclicked);
        t.op("ShowDancingDialog", &ExitCarScript::ShowDancingDialog);
        t.op("StartDance", &ExitCarScript::StartDance);
        t.op("Gamecomplete", &ExitCarScript::Gamecomplete);
        t.op("DanceDialogYesButtonClicked", &ExitCarScript::DanceDialogYesButtonClicked);
        t.op("DanceDialogNoButtonClicked", &ExitCarScript::DanceDialogNoButtonClicked);
        t.op("InvokeGameCompleteAfterDance", &ExitCarScript::InvokeGameCompleteAfterDance);
        t.op("InvokeGameCompleteWithoutDance", &ExitCarScript::InvokeGameCompleteWithoutDance);
    }

    void ExitCarClicked();
    void CarKinematicFalse();
    void OkButtonclicked();
    void ShowDancingDialog();
    void StartDance();
    void Gamecomplete();
    void DanceDialogYesButtonClicked();
    void DanceDialogNoButtonClicked();
    void InvokeGameCompleteAfterDance();
    void InvokeGameCompleteWithoutDance();

    // The scene's follow camera, looked up each time (null when there is none).
    static engine::FollowCamera* followCamera();
    // The first component of this class in the scene.
    static ExitCarScript* inScene();

private:
    // A kinematic body is not moved by forces or collisions, so true holds the buses where they
    // stand and false gives them back to the simulation.
    void setBusesKinematic(bool on);
};
