/*
 * Keeps a flat list of named operations with the game time at which each is due, and runs them
 * through Component::invoke. Cancelling only marks an entry; runDue erases marked entries after
 * its loop, so indices stay valid while operations schedule or cancel calls.
 */
#include "platform/core/DelayedCalls.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"

namespace engine {
namespace {
// Waits and delays given as floats (0.1f) must not miss the frame that reaches them.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

void DelayedCalls::schedule(Component& owner, const std::string& operation, double delay, double interval) {
    const TypeInfo* type = owner.typeInfo();
    if (!type || !type->operation(operation)) {
        Log::error(owner.object().path() + ": " + owner.typeName() + " has no operation \"" + operation +
                   "\"; the delayed call is dropped");
        return;
    }
    // A negative delay means the next runDue, and a negative interval becomes 0, which means once.
    calls_.push_back({&owner, operation, Time::gameTime() + std::max(0.0, delay), std::max(0.0, interval)});
}

void DelayedCalls::cancel(const Component* owner, const std::string& operation) {
    for (Call& c : calls_)
        if (c.owner == owner && (operation.empty() || c.operation == operation)) c.cancelled = true;
}

bool DelayedCalls::pending(const Component* owner, const std::string& operation) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
        return !c.cancelled && c.owner == owner && (operation.empty() || c.operation == operation);
    });
}

void DelayedCalls::runDue() {
    const double now = Time::gameTime();
    // Calls added while running wait for the next frame.
    const size_t count = calls_.size();
    for (size_t i = 0; i < count; ++i) {
        if (calls_[i].cancelled || now < calls_[i].due - kTimeTolerance) continue;
        // Owner and name are copied because the operation may schedule a call, and the growing
        // vector would move its entries.
        Component* owner = calls_[i].owner;
        std::string operation = calls_[i].operation;
        // The entry is settled before the operation runs, so an operation can cancel its own
        // repetition. The next time counts from the due time, not from now: due at 11 with
        // interval 0.5 and run at 11.2, it is next due at 11.5.
        if (calls_[i].interval > 0)
            calls_[i].due += calls_[i].interval;
        else
            calls_[i].cancelled = true;
        owner->invoke(operation);
    }
    std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
}

}  // namespace engine
