/*
 * Sets the panel's first state on activation and leaves the delayed reveal to a routine;
 * load_scene() plays the click and asks for the next scene.
 */
#include "ui/tap_to_con.h"

#include "platform/audio/Audio.h"
#include "platform/scene/SceneManager.h"

BUSLINE_COMPONENT(tap_to_con)

void tap_to_con::onActivate() {
    setActive(adicon, true);
    setActive(native, true);
    setActive(wait_plz, false);
    startRoutine("show_btn");
}

engine::Routine tap_to_con::show_btn() {
    // Real time, so a stopped game clock does not delay the button.
    co_await engine::waitRealSeconds(2);
    setActive(tap_to, true);
    setActive(demo_tap, true);
}

void tap_to_con::load_scene(const std::string& scene_name) {
    engine::Audio::playCue("buttonclick");
    engine::SceneManager::current().loadScene(scene_name);
}
