#pragma once
// An asynchronous scene load. Files are read and checked on a loader thread;
// while the switch is held the progress stops at 0.9. Once the switch is
// allowed the scene replaces the current one at the end of a frame; then the
// load is done with progress 1. A load that fails is done, with failed() set.
#include <atomic>
#include <future>
#include <memory>
#include <string>
#include <variant>

#include "platform/core/AsyncOperation.h"
#include "platform/scene/SceneDescription.h"
#include "platform/scene/SceneFileReader.h"

namespace engine {

class SceneLoad : public AsyncOperation {
public:
    bool isDone() const override { return done_; }
    float progress() const override;
    bool failed() const { return failed_; }
    const std::string& error() const { return error_; }
    const std::string& target() const { return target_; }

    // Whether the scene may replace the current one as soon as it is ready.
    bool allowSwitch() const { return allowSwitch_; }
    void setAllowSwitch(bool allow) { allowSwitch_ = allow; }

private:
    friend class SceneManager;
    std::string target_;
    std::string file_;
    int buildIndex_ = -1;
    std::unique_ptr<SceneFileReader> reader_;
    std::future<std::variant<SceneDescription, SceneError>> work_;
    std::optional<SceneDescription> description_;
    // The loader thread's progress as last read at a frame start, so that it
    // holds still within a frame.
    float polled_ = 0.f;
    int framesWaited_ = 0;  // frame starts since the load began (fixed-frame loads)
    bool allowSwitch_ = true;
    bool done_ = false;
    bool failed_ = false;
    std::string error_;
};

}  // namespace engine
