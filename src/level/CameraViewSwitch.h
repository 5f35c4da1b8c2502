#pragma once
// The driving views: the chase view behind the bus (the follow camera) and a
// cockpit view from the driver's seat. SwitchView() (the HUD's view button,
// C on the keyboard, Y on a pad) toggles them; the choice is stored under
// "CameraView" and taken again when the next level starts. In the cockpit
// the follow camera stands aside and the camera rides at `seat` in the
// followed bus, with the parts named in `hiddenInCockpit` (the windscreen)
// left undrawn and `cockpitOverlay` shown.
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/core/Registry.h"
#include "platform/render/Camera.h"
#include "platform/vehicle/FollowCamera.h"

class CameraViewSwitch : public engine::Behaviour {
public:
    enum View { Chase = 0, Cockpit = 1 };

    engine::Ref<engine::FollowCamera> followCamera;  // the scene's first when not set
    glm::vec3 seat{-0.55f, 2.45f, 4.7f};               // metres, in the bus's own space
    std::vector<std::string> hiddenInCockpit{"Windscreen", "DestinationSign"};
    engine::Ref<engine::Object> cockpitOverlay;  // HUD dressing shown only in the cockpit (the dashboard)

    static void describe(engine::TypeBuilder<CameraViewSwitch>& t) {
        t.field("followCamera", &CameraViewSwitch::followCamera);
        t.field("seat", &CameraViewSwitch::seat);
        t.field("hiddenInCockpit", &CameraViewSwitch::hiddenInCockpit);
        t.field("cockpitOverlay", &CameraViewSwitch::cockpitOverlay);
        t.op("SwitchView", &CameraViewSwitch::SwitchView);
    }

    void onStart() override;
    void onUpdate() override;
    void onAfterUpdate() override;
    void onDeactivate() override;

    // Toggles chase and cockpit and stores the choice.
    void SwitchView();
    View view() const { return view_; }
    void setView(View view);

private:
    void showBusParts(engine::Object* bus, bool shown);
    View view_ = Chase;
    engine::Ref<engine::Object> dressedBus_;  // the bus whose parts are hidden
};
