/*
 * Builds the engine with its systems in a fixed order, sets them up for headless or windowed use,
 * and runs frames until the count is reached or a quit is requested.
 */
#include "platform/runtime/Runtime.h"

#include "platform/audio/AudioSystem.h"
#include "platform/files/Paths.h"
#include "platform/input/Input.h"
#include "platform/net/NetSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/prefs/PrefsSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/UiOverlayBridge.h"
#include "platform/services/ServicesSystem.h"
#include "platform/services/UrlOpener.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/UiSystem.h"

namespace engine {

Runtime::Runtime(const RuntimeOptions& options) : engine_(std::make_unique<Engine>()) {
    // Has to come before the systems are added: PrefsSystem is given Paths::persistentDir() when
    // it is constructed.
    if (!options.persistentDir.empty()) Paths::setPersistentDir(options.persistentDir.string());
    std::filesystem::path dataDir = options.dataDir.empty() ? std::filesystem::path(Paths::dataDir()) : options.dataDir;
    // Each frame hook runs for the systems in this order.
    engine_->addSystem(std::make_unique<Input>());
    engine_->addSystem(std::make_unique<NetSystem>());
    engine_->addSystem(std::make_unique<PrefsSystem>(Paths::persistentDir()));
    engine_->addSystem(std::make_unique<ServicesSystem>());
    // The engine owns the scene manager; scenes_ only points at it and is valid as long as engine_
    // lives.
    scenes_ = &engine_->addSystem(std::make_unique<SceneManager>(dataDir));
    // Headless runs load the same way on every machine (docs/automation.md).
    scenes_->setFixedLoadFrames(options.headless ? SceneManager::headlessLoadFrames : 0);
    engine_->addSystem(std::make_unique<TweenSystem>());
    engine_->addSystem(std::make_unique<PhysicsSystem>());
    engine_->addSystem(std::make_unique<UiSystem>());
    engine_->addSystem(std::make_unique<AudioSystem>(
        dataDir, options.headless ? AudioOutput::Null : AudioOutput::System));
    engine_->addSystem(std::make_unique<RenderSystem>());
    engine_->addSystem(std::make_unique<UiOverlayBridge>());
    UrlOpener::setLaunching(!options.headless);
}

Runtime::~Runtime() = default;

void Runtime::runFrames(int count, double seconds) {
    // The request is checked before each frame, so the frame that asks to quit is the last one
    // run.
    for (int i = 0; i < count && !engine_->hasQuit() && !engine_->quitRequested(); ++i)
        engine_->runFrame(seconds);
    // Outside the loop, so a request that was already pending is carried out even with a count of
    // 0.
    if (engine_->quitRequested()) engine_->quit();
}

void Runtime::quit() { engine_->quit(); }

}  // namespace engine
