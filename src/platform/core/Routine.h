#pragma once
// Timed routines as C++20 coroutines. A behaviour starts one with
// startRoutine(); inside it waits with
//   co_await nextFrame();            // resumes next frame
//   co_await waitSeconds(1);         // scaled seconds (never ends at time scale 0)
//   co_await waitRealSeconds(2);     // real seconds
//   co_await waitFor(operation);     // an AsyncOperation (scene load, web request, routine)
//   co_await waitUntil(predicate);   // checked once per frame
// Routines resume once per frame after the updates; a routine ends when its
// object is deactivated or destroyed (docs/engine-model.md).
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/core/AsyncOperation.h"

namespace engine {

class Component;

struct WaitCondition {
    enum class Kind { None, NextFrame, ScaledTime, RealTime, Operation, Predicate };
    Kind kind = Kind::None;
    uint64_t frame = 0;  // frame in which the wait began
    double until = 0;
    AsyncOperationPtr operation;
    std::function<bool()> predicate;
};

class Routine {
public:
    struct promise_type {
        WaitCondition wait;
        std::exception_ptr error;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    explicit operator bool() const { return bool(handle_); }
    // Gives up ownership of the coroutine frame (to the scheduler).
    Handle release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

// The running state of a started routine; done once it finished or was stopped.
class RoutineState : public AsyncOperation {
public:
    bool isDone() const override { return finished || stopped; }
    Component* owner = nullptr;
    std::string name;
    Routine::Handle handle;
    bool running = false;
    bool finished = false;
    bool stopped = false;
};
using RoutineHandle = std::shared_ptr<RoutineState>;

struct WaitAwaiter {
    WaitCondition condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(condition); }
    void await_resume() const noexcept {}
};

WaitAwaiter nextFrame();
WaitAwaiter waitSeconds(double scaledSeconds);
WaitAwaiter waitRealSeconds(double realSeconds);
WaitAwaiter waitFor(AsyncOperationPtr operation);
WaitAwaiter waitUntil(std::function<bool()> predicate);

}  // namespace engine
