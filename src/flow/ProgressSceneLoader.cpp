/*
 * Shows a canvas while a scene loads. LoadScene resets the display and starts the Loading routine,
 * which polls `operation` once a frame and closes the canvas at the end; the object is kept across
 * scenes so that the routine can outlast the switch.
 */
#include "flow/ProgressSceneLoader.h"

#include <cmath>

#include "platform/core/NumberFormat.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Canvas.h"

BUSLINE_COMPONENT(ProgressSceneLoader)

void ProgressSceneLoader::onCreate() {
    if (auto* child = object().componentInChildren<engine::Canvas>()) canvas = &child->object();
    object().keepAcrossScenes();
}

void ProgressSceneLoader::LoadScene(const std::string& sceneName) {
    showProgress(0);
    if (canvas) canvas->setActive(true);
    startRoutine(Loading(sceneName), "Loading");
}

engine::Routine ProgressSceneLoader::Loading(std::string sceneName) {
    operation = engine::SceneManager::current().loadSceneAsync(sceneName, true);
    for (;;) {
        // Sampled before the progress is drawn, so the finished load's value is shown before the
        // canvas closes.
        bool done = operation->isDone();
        showProgress(operation->progress());
        if (done) {
            operation.reset();
            if (canvas) canvas->setActive(false);
            co_return;
        }
        co_await engine::nextFrame();
    }
}

void ProgressSceneLoader::showProgress(float progress) {
    if (slider) slider->setValue(progress);
    // Truncated, not rounded: 0.579 reads 57%.
    if (progressText)
        progressText->text = engine::formatNumber(static_cast<long long>(std::trunc(progress * 100))) + "%";
}
