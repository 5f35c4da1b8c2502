#pragma once
// Something that finishes later (a scene load, a web request), polled by the
// engine once per frame. Routines wait on it with `co_await waitFor(op)`.
#include <memory>

namespace engine {

class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    // True once the operation has finished, successfully or not.
    virtual bool isDone() const = 0;
    // 0..1; 1 once done.
    virtual float progress() const { return isDone() ? 1.f : 0.f; }
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

}  // namespace engine
