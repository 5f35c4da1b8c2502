#pragma once
// A loader that survives scene changes and shows the progress of the loads
// it starts on its own child canvas (a slider and a percent text).
#include <memory>

#include "platform/core/Registry.h"
#include "platform/scene/SceneLoad.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

class ProgressSceneLoader : public engine::Behaviour {
public:
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::Slider> slider;
    std::shared_ptr<engine::SceneLoad> operation;
    engine::Ref<engine::Object> canvas;

    static void describe(engine::TypeBuilder<ProgressSceneLoader>& t) {
        t.field("progressText", &ProgressSceneLoader::progressText);
        t.field("slider", &ProgressSceneLoader::slider);
        t.op("LoadScene", &ProgressSceneLoader::LoadScene);
    }

    void onCreate() override;
    void LoadScene(const std::string& sceneName);

private:
    engine::Routine Loading(std::string sceneName);
    void showProgress(float progress);
};
