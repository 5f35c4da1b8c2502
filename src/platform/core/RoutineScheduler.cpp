/*
 * Runs coroutines from their first step until their frames are destroyed. start() takes the frame
 * over from the Routine, runs it to its first wait and lists it; resumeDue() then asks ready()
 * about the listed states and steps those that are due. The wait functions at the end build the
 * condition that co_await stores in the promise, where ready() reads it. A state leaves the list
 * only in resumeDue(), after release() has cleared its handle.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace engine {
namespace {
// Waits and delays given as floats (0.1f) must not miss the frame that reaches them.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    for (auto& r : routines_) release(*r);
}

RoutineHandle RoutineScheduler::start(Component& owner, Routine routine, const std::string& name) {
    auto state = std::make_shared<RoutineState>();
    state->owner = &owner;
    state->name = name;
    if (!routine) {
        state->finished = true;
        return state;
    }
    if (!owner.object().activeInHierarchy()) {
        Log::error(owner.object().path() + ": routine " + (name.empty() ? "(unnamed)" : name) +
                   " not started: the object is inactive");
        state->stopped = true;
        return state;
    }
    state->handle = routine.release();
    // Listed before the first step, so that stopOwned() called from inside that step finds this
    // routine.
    routines_.push_back(state);
    step(*state);
    return state;
}

bool RoutineScheduler::ready(const RoutineState& s) const {
    const WaitCondition& w = s.handle.promise().wait;
    // Comes before every other test: waitSeconds(0) begun in frame 10 resumes in frame 11, and a
    // predicate is not called in the frame that began its wait.
    if (Time::frameCount() <= w.frame) return false;
    switch (w.kind) {
        case WaitCondition::Kind::None:
        case WaitCondition::Kind::NextFrame: return true;
        case WaitCondition::Kind::ScaledTime: return Time::gameTime() >= w.until - kTimeTolerance;
        case WaitCondition::Kind::RealTime: return Time::realTime() >= w.until - kTimeTolerance;
        // A null operation counts as done; the wait then ends in the next frame instead of
        // hanging.
        case WaitCondition::Kind::Operation: return !w.operation || w.operation->isDone();
        case WaitCondition::Kind::Predicate: return !w.predicate || w.predicate();
    }
    return true;
}

void RoutineScheduler::step(RoutineState& s) {
    // While this is set, release() leaves the frame alone, because a coroutine may only be
    // destroyed while suspended. A routine that stops itself is therefore just marked, and freed
    // below once resume() has returned.
    s.running = true;
    s.handle.resume();
    s.running = false;
    if (s.handle.done()) {
        s.finished = true;
        if (std::exception_ptr error = s.handle.promise().error) {
            std::string what = "unknown exception";
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {
            }
            if (auto* engine = Engine::currentOrNull())
                engine->reportThrow(*s.owner, ("routine " + s.name).c_str(), what);
        }
    }
    if (s.finished || s.stopped) release(s);
}

void RoutineScheduler::release(RoutineState& s) {
    if (s.handle && !s.running) {
        s.handle.destroy();
        s.handle = {};
    }
}

void RoutineScheduler::resumeDue() {
    // Routines started during the loop are appended and have already run their first step, so they
    // lie beyond this count. Indexing stays valid when the vector grows.
    size_t count = routines_.size();
    for (size_t i = 0; i < count && i < routines_.size(); ++i) {
        RoutineHandle s = routines_[i];
        if (!s->handle || s->isDone() || !ready(*s)) continue;
        step(*s);
    }
    std::erase_if(routines_, [](const RoutineHandle& s) { return !s->handle; });
}

void RoutineScheduler::stop(const RoutineHandle& handle) {
    if (!handle || handle->isDone()) return;
    handle->stopped = true;
    release(*handle);
}

void RoutineScheduler::stopOwned(const Component* owner, const std::string& name) {
    for (auto& s : routines_)
        if (s->owner == owner && !s->isDone() && (name.empty() || s->name == name)) stop(s);
}

size_t RoutineScheduler::runningCount() const {
    // Ended states stay listed until the next resumeDue(), so the list's size would count too
    // many.
    return std::count_if(routines_.begin(), routines_.end(), [](const RoutineHandle& s) { return !s->isDone(); });
}

namespace {
// A wait of `kind` that begins in the current frame.
WaitCondition waitFrom(WaitCondition::Kind kind) {
    WaitCondition w;
    w.kind = kind;
    w.frame = Time::frameCount();
    return w;
}
}  // namespace

WaitAwaiter nextFrame() { return {waitFrom(WaitCondition::Kind::NextFrame)}; }

WaitAwaiter waitSeconds(double scaledSeconds) {
    WaitCondition w = waitFrom(WaitCondition::Kind::ScaledTime);
    // The deadline is fixed at the call: at game time 5, waitSeconds(2) is due at 7.
    w.until = Time::gameTime() + scaledSeconds;
    return {std::move(w)};
}

WaitAwaiter waitRealSeconds(double realSeconds) {
    WaitCondition w = waitFrom(WaitCondition::Kind::RealTime);
    w.until = Time::realTime() + realSeconds;
    return {std::move(w)};
}

WaitAwaiter waitFor(AsyncOperationPtr operation) {
    WaitCondition w = waitFrom(WaitCondition::Kind::Operation);
    w.operation = std::move(operation);
    return {std::move(w)};
}

WaitAwaiter waitUntil(std::function<bool()> predicate) {
    WaitCondition w = waitFrom(WaitCondition::Kind::Predicate);
    w.predicate = std::move(predicate);
    return {std::move(w)};
}

}  // namespace engine
