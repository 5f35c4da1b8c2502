/*
 * Each activation starts a timed routine that reveals Cross, and deactivation hides it again.
 */
#include "ads/NativePanel.h"

#include "ads/CustomAnalytics.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/Object.h"
#include "platform/scene/SceneManager.h"

BUSLINE_COMPONENT(NativePanel)

void NativePanel::onActivate() {
    startRoutine(ShowCross(), "ShowCross");
}

void NativePanel::onDeactivate() {
    if (Cross) Cross->setActive(false);
}

engine::Routine NativePanel::ShowCross() {
    co_await engine::waitSeconds(5);
    if (Cross) Cross->setActive(true);
    // The build index is read after the wait, so it names the scene active then.
    CustomAnalytics::logDesignEvent(
        "NativeAd_OnScene" +
        engine::formatNumber(engine::SceneManager::current().activeSceneBuildIndex()));
}
