#pragma once
// Runs the timed routines of all behaviours: started at once up to their
// first wait, then resumed once per frame when their wait is over. Every
// wait resumes at the earliest in the next frame.
#include <string>
#include <vector>

#include "platform/core/Routine.h"

namespace engine {

class Component;

class RoutineScheduler {
public:
    ~RoutineScheduler();
    // Starts `routine` for `owner`; a routine on an inactive object is not started (error line).
    RoutineHandle start(Component& owner, Routine routine, const std::string& name);
    // Resumes every routine whose wait is over.
    void resumeDue();
    void stop(const RoutineHandle& handle);
    // Stops the owner's routines started under `name`, or all of them when empty.
    void stopOwned(const Component* owner, const std::string& name = {});
    // Routines not yet finished or stopped.
    size_t runningCount() const;

private:
    bool ready(const RoutineState& state) const;
    void step(RoutineState& state);
    void release(RoutineState& state);

    std::vector<RoutineHandle> routines_;
};

}  // namespace engine
