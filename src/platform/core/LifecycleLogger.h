#pragma once
// A diagnostic behaviour that writes its lifecycle to the log: hooks, a
// routine that waits through `waits` (scaled seconds), a delayed or repeating
// call of Ping, and the (de)activation of `target` at a chosen frame. Used by
// headless scene checks of the engine.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

namespace engine {

class LifecycleLogger : public Behaviour {
public:
    std::string label = "logger";
    int logUpdates = 0;           // updates to log (then quiet)
    std::vector<float> waits;     // the routine's waits, scaled seconds
    std::vector<float> realWaits; // then these, real seconds
    float pingAfter = -1;         // delay of a Ping call; < 0 none
    float pingEvery = 0;          // > 0: Ping repeats
    int pingLimit = 0;            // cancel the repeat after this many pings (0: never)
    Ref<Object> target;
    int toggleAtFrame = -1;       // frame at which target's active flag flips
    bool throwInUpdate = false;

    static void describe(TypeBuilder<LifecycleLogger>& t) {
        t.field("label", &LifecycleLogger::label);
        t.field("logUpdates", &LifecycleLogger::logUpdates);
        t.field("waits", &LifecycleLogger::waits);
        t.field("realWaits", &LifecycleLogger::realWaits);
        t.field("pingAfter", &LifecycleLogger::pingAfter);
        t.field("pingEvery", &LifecycleLogger::pingEvery);
        t.field("pingLimit", &LifecycleLogger::pingLimit);
        t.field("target", &LifecycleLogger::target);
        t.field("toggleAtFrame", &LifecycleLogger::toggleAtFrame);
        t.field("throwInUpdate", &LifecycleLogger::throwInUpdate);
        t.op("Ping", &LifecycleLogger::Ping);
        t.op("Say", &LifecycleLogger::Say);
        t.routine("Walk", &LifecycleLogger::Walk);
    }

    void onCreate() override;
    void onActivate() override;
    void onStart() override;
    void onUpdate() override;
    void onDeactivate() override;
    void onDestroy() override;
    void onQuit() override;

    void Ping();
    void Say(const std::string& text);
    Routine Walk();

private:
    void say(const std::string& what) const;
    int updates_ = 0;
    int pings_ = 0;
};

}  // namespace engine
