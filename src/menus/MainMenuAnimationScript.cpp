/*
 * Cycles through up to four images by hiding them all and showing the one numbered currentImg on
 * each repeated call.
 */
#include "menus/MainMenuAnimationScript.h"

#include "platform/core/Time.h"

BUSLINE_COMPONENT(MainMenuAnimationScript)

void MainMenuAnimationScript::onStart() {
    engine::Time::setTimeScale(1);
    currentImg = 1;
    callRepeating("playAnimation", 0, 6);
}

void MainMenuAnimationScript::playAnimation() {
    const engine::Ref<engine::Object>* images[] = {&img1, &img2, &img3, &img4};
    for (auto* image : images)
        if (*image) (*image)->setActive(false);
    if (currentImg >= 1 && currentImg <= 4 && *images[currentImg - 1]) (*images[currentImg - 1])->setActive(true);
    // Advances even when the current image is unset, so that turn stays blank.
    currentImg = currentImg == 4 ? 1 : currentImg + 1;
}
