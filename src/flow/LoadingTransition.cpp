/*
 * Runs one asynchronous load as a routine: optional waits first, then the load with its switch
 * held back, then a loop that fills the bar once a frame until the load is done.
 */
#include "flow/LoadingTransition.h"

#include "platform/core/Log.h"
#include "platform/core/NumberFormat.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"

engine::Routine LoadingTransition::run(Inputs in) {
    using namespace engine;
    if (in.preWait != 0) co_await waitSeconds(in.preWait);
    if (in.startLog) Log::info("loading start");
    if (in.frameWait) co_await nextFrame();
    SceneManager& scenes = SceneManager::current();
    std::shared_ptr<SceneLoad> load =
        in.target.empty() ? scenes.loadSceneAsync(in.buildIndex, false) : scenes.loadSceneAsync(in.target, false);
    Log::info("Pro :" + formatNumber(load->progress()));
    while (!load->isDone()) {
        if (in.bar)
            if (auto* image = in.bar->component<Image>()) image->setFillAmount(load->progress());
        // The load was started with its switch held back, so the loop has to permit it here.
        if (load->progress() >= 0.9f) {
            if (in.doneLog) Log::info("loading done");
            load->setAllowSwitch(true);
        }
        co_await nextFrame();
    }
}
