#pragma once
// Delayed calls of a behaviour's operations by name, in scaled seconds, once
// or repeating. They survive deactivation and end with their behaviour.
#include <string>
#include <vector>

namespace engine {

class Component;

class DelayedCalls {
public:
    // Schedules `operation` on `owner`; a name the type lacks is an error line and is dropped.
    void schedule(Component& owner, const std::string& operation, double delay, double interval);
    // Cancels the owner's calls of `operation`, or all of them when empty.
    void cancel(const Component* owner, const std::string& operation = {});
    bool pending(const Component* owner, const std::string& operation = {}) const;
    // Runs the calls that are due (at most once per call per frame).
    void runDue();
    size_t count() const { return calls_.size(); }

private:
    struct Call {
        Component* owner;
        std::string operation;
        double due;
        double interval;  // 0: once
        bool cancelled = false;
    };
    std::vector<Call> calls_;
};

}  // namespace engine
