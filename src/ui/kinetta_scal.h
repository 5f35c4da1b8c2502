#pragma once
// A pop-in: each time its object is shown it grows from nothing to its own
// size over my_time seconds of real time (so also while paused), with an
// optional sound at the start and/or at the end.
#include "platform/audio/AudioSource.h"
#include "platform/core/Registry.h"
#include "platform/tween/EaseType.h"

class kinetta_scal : public engine::Behaviour {
public:
    float my_time = 0.3f;
    engine::EaseType easetype = engine::EaseType::OutBack;
    bool start_sound = false;
    bool on_complete = false;
    engine::Ref<engine::AudioSource> sound_to_play;

    static void describe(engine::TypeBuilder<kinetta_scal>& t) {
        t.field("my_time", &kinetta_scal::my_time);
        t.field("easetype", &kinetta_scal::easetype, engine::easeTypeNames());
        t.field("start_sound", &kinetta_scal::start_sound);
        t.field("on_complete", &kinetta_scal::on_complete);
        t.field("sound_to_play", &kinetta_scal::sound_to_play);
        t.op("sound_", &kinetta_scal::sound_);
    }
    void onActivate() override;
    // The pop-in's completion call: plays sound_to_play.
    void sound_();
};
