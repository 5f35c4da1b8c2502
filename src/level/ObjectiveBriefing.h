#pragma once
// The level briefing: keeps its dialog hidden and starts play by itself
// 0.25 s (scaled) after each activation; the OK path serves a dialog that
// the scene shows. Starting play shows the driving controls, hides "Meter",
// arms the level timer and sets GameplayScript::isGameStarted.
#include "platform/core/Registry.h"

class ObjectiveBriefing : public engine::Behaviour {
public:
    engine::Ref<engine::Object> ObjectiveDialog;

    static void describe(engine::TypeBuilder<ObjectiveBriefing>& t) {
        t.field("ObjectiveDialog", &ObjectiveBriefing::ObjectiveDialog);
        t.op("ShowObjectiveDialog", &ObjectiveBriefing::ShowObjectiveDialog);
        t.op("HideObjectiveDialog", &ObjectiveBriefing::HideObjectiveDialog);
        t.op("OkButtonClicked", &ObjectiveBriefing::OkButtonClicked);
        t.op("OkButtonClickednew", &ObjectiveBriefing::OkButtonClickednew);
    }

    void onCreate() override;
    void onActivate() override;

    void ShowObjectiveDialog();
    void HideObjectiveDialog();
    void OkButtonClicked();
    void OkButtonClickednew();

protected:
    // Level scenes of modes 2 to 4 hide the nitro button when play starts.
    virtual bool hidesNitroButton() const = 0;
    // Whether a missing dialog is fine (otherwise an error line).
    virtual bool dialogOptional() const = 0;

private:
    void startPlay();
    void setDialog(bool active);
};
