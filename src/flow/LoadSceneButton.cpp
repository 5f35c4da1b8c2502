/*
 * On a click, hides the button and passes its target scene to the scene loader; when no loader is
 * found, the button only hides.
 */
#include "flow/LoadSceneButton.h"

#include "flow/ProgressSceneLoader.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"

BUSLINE_COMPONENT(LoadSceneButton)

void LoadSceneButton::onCreate() {
    if (auto* button = object().component<engine::Button>()) button->clickListeners.add([this] { LoadScene(); }, this);
}

void LoadSceneButton::LoadScene() {
    // Hidden before the load is asked for, so it cannot be clicked a second time meanwhile.
    object().setActive(false);
    if (auto* loader = engine::findFirst<ProgressSceneLoader>()) loader->LoadScene(sceneToLoad);
}
