#pragma once
// A button that hands its scene to the first persistent progress loader.
#include "platform/core/Registry.h"

class LoadSceneButton : public engine::Behaviour {
public:
    std::string sceneToLoad;

    static void describe(engine::TypeBuilder<LoadSceneButton>& t) {
        t.field("sceneToLoad", &LoadSceneButton::sceneToLoad);
        t.op("LoadScene", &LoadSceneButton::LoadScene);
    }

    void onCreate() override;
    void LoadScene();
};
