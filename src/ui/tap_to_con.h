#pragma once
// The tap-to-continue panel: each time it is shown it shows the ad holders,
// hides the "please wait" text and, 2 s of real time later, the continue
// button and its hint.
#include <string>

#include "platform/core/Registry.h"

class tap_to_con : public engine::Behaviour {
public:
    engine::Ref<engine::Object> tap_to;
    engine::Ref<engine::Object> adicon;
    engine::Ref<engine::Object> native;
    engine::Ref<engine::Object> wait_plz;
    engine::Ref<engine::Object> demo_tap;

    static void describe(engine::TypeBuilder<tap_to_con>& t) {
        t.field("tap_to", &tap_to_con::tap_to);
        t.field("adicon", &tap_to_con::adicon);
        t.field("native", &tap_to_con::native);
        t.field("wait_plz", &tap_to_con::wait_plz);
        t.field("demo_tap", &tap_to_con::demo_tap);
        t.op("load_scene", &tap_to_con::load_scene);
        t.routine("show_btn", &tap_to_con::show_btn);
    }
    void onActivate() override;
    void load_scene(const std::string& scene_name);
    engine::Routine show_btn();
};
