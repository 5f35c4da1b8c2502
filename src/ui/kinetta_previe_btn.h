#pragma once
// The garage's preview mode: preview() clears the screen's buttons away in a
// wave (one every 0.1 s of game time, each with a click 0.1 s after its
// tween starts), no_preview() brings them back the same way. Each frame the
// select button is shown exactly while the buy button is not.
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Registry.h"

class kinetta_previe_btn : public engine::Behaviour {
public:
    engine::Ref<engine::Object> preview_btn;
    engine::Ref<engine::Object> no_preview_btn;
    engine::Ref<engine::Object> touch_;
    engine::Ref<engine::Object> select_btn;
    engine::Ref<engine::Object> buy_btn;
    std::vector<engine::Ref<engine::Object>> buttons;
    engine::Ref<engine::AudioSource> ui_sound;

    static void describe(engine::TypeBuilder<kinetta_previe_btn>& t) {
        t.field("preview_btn", &kinetta_previe_btn::preview_btn);
        t.field("no_preview_btn", &kinetta_previe_btn::no_preview_btn);
        t.field("touch_", &kinetta_previe_btn::touch_);
        t.field("select_btn", &kinetta_previe_btn::select_btn);
        t.field("buy_btn", &kinetta_previe_btn::buy_btn);
        t.field("buttons", &kinetta_previe_btn::buttons);
        t.field("ui_sound", &kinetta_previe_btn::ui_sound);
        t.op("preview", &kinetta_previe_btn::preview);
        t.op("no_preview", &kinetta_previe_btn::no_preview);
        t.routine("for_p", &kinetta_previe_btn::for_p);
        t.routine("for_Np", &kinetta_previe_btn::for_Np);
    }
    void onUpdate() override;
    void preview();
    void no_preview();
    engine::Routine for_p();
    engine::Routine for_Np();

private:
    void showControls(bool previewing);
    engine::Routine wave(float scale, bool animatorsOn);
};
