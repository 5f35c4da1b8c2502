#include "platform/runtime/Runtime.h"

namespace engine {

Runtime::Runtime(const RuntimeOptions& options) : engine_(std::make_unique<Engine>()) {
    scenes_ = &engine_->addSystem(std::make_unique<SceneManager>(options.dataDir));
}

Runtime::~Runtime() = default;

void Runtime::runFrames(int count, double seconds) {
    for (int i = 0; i < count && !engine_->hasQuit(); ++i) engine_->runFrame(seconds);
}

void Runtime::quit() { engine_->quit(); }

}  // namespace engine
