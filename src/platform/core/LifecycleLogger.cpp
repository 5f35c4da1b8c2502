/*
 * Reports each hook through say, which stamps the line with the label, frame count and game time
 * so that the order of events can be read back. Activation launches Walk and schedules Ping, and
 * both report through say too.
 */
#include "platform/core/LifecycleLogger.h"

#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/NumberFormat.h"

namespace engine {

BUSLINE_COMPONENT(LifecycleLogger)

void LifecycleLogger::say(const std::string& what) const {
    Log::info(label + " " + what + " frame " + formatNumber(static_cast<long long>(Time::frameCount())) + " t " +
              formatNumber(Time::gameTime()));
}

void LifecycleLogger::onCreate() { say("create"); }

void LifecycleLogger::onActivate() {
    say("activate");
    if (!waits.empty() || !realWaits.empty()) startRoutine("Walk");
    // A Ping still pending from an earlier activation is kept, not scheduled twice. A delay of 0
    // still schedules one.
    if (pingAfter >= 0 && !isCallPending("Ping")) {
        if (pingEvery > 0)
            callRepeating("Ping", pingAfter, pingEvery);
        else
            callLater("Ping", pingAfter);
    }
}

void LifecycleLogger::onStart() { say("start"); }

void LifecycleLogger::onUpdate() {
    if (updates_ < logUpdates) say("update");
    ++updates_;
    if (target && static_cast<long long>(Time::frameCount()) == toggleAtFrame) {
        // Logged before setActive, so this line precedes whatever the change itself logs.
        say(std::string(target->activeSelf() ? "deactivates " : "activates ") + target->name());
        target->setActive(!target->activeSelf());
    }
    // Thrown last, so counting and toggling still happen in a frame that throws.
    if (throwInUpdate) throw std::runtime_error("asked to throw");
}

void LifecycleLogger::onDeactivate() { say("deactivate"); }
void LifecycleLogger::onDestroy() { say("destroy"); }
void LifecycleLogger::onQuit() { say("quit"); }

void LifecycleLogger::Ping() {
    ++pings_;
    say("ping " + formatNumber(pings_));
    // pings_ is not reset on reactivation, so the limit spans the component's whole life.
    if (pingLimit > 0 && pings_ >= pingLimit) cancelCalls("Ping");
}

void LifecycleLogger::Say(const std::string& text) { say("says " + text); }

Routine LifecycleLogger::Walk() {
    say("routine begins");
    for (float w : waits) {
        co_await waitSeconds(w);
        say("waited " + formatNumber(w));
    }
    for (float w : realWaits) {
        co_await waitRealSeconds(w);
        say("waited real " + formatNumber(w));
    }
    say("routine ends");
}

}  // namespace engine
