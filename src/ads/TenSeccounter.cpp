/*
 * Runs a countdown as a chain of short routines on real time. Activation resets the display and
 * starts wait1, which hands over to wait; wait then restarts itself once a second until the count
 * reaches 1, and its last run reveals the close button. The interstitial request runs as a
 * separate routine, so it does not delay the count. The reset has to come before the routines
 * start, since they work on counter and st.
 */
#include "ads/TenSeccounter.h"

#include "ads/ArvestaAds.h"
#include "platform/core/Object.h"
#include "platform/core/NumberFormat.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Image.h"

void TenSeccounter::describe(engine::TypeBuilder<TenSeccounter>& b) {
    b.field("counter", &TenSeccounter::counter);
    b.field("t", &TenSeccounter::t);
    b.field("crossbutton", &TenSeccounter::crossbutton);
    b.field("scene1", &TenSeccounter::scene1);
    b.field("scene2", &TenSeccounter::scene2);
    b.field("scene0", &TenSeccounter::scene0);
    b.field("nonescene", &TenSeccounter::nonescene);
    b.field("isforwatchvideo", &TenSeccounter::isforwatchvideo);
    b.field("panel", &TenSeccounter::panel);
    b.field("parentpanel", &TenSeccounter::parentpanel);
    b.field("interstitialindex", &TenSeccounter::interstitialindex);
    b.field("bannerindex", &TenSeccounter::bannerindex);
    b.op("mm", &TenSeccounter::mm);
}
BUSLINE_COMPONENT(TenSeccounter)

void TenSeccounter::onActivate() {
    counter = 4;
    if (ArvestaAds* ads = ArvestaAds::shared()) {
        ads->HideBanner();
        ads->ShowSmartBanner(bannerindex);
    }
    if (crossbutton) crossbutton->setActive(false);
    showText("");
    st = false;
    setFill(0);
    setFillShown(true);
    startRoutine(wait1(), "wait1");
    if (!isforwatchvideo) startRoutine(Forads(), "Forads");
}

void TenSeccounter::onDeactivate() {
    if (ArvestaAds* ads = ArvestaAds::shared()) {
        ads->HideBanner();
        ads->HideNativeAd(0);
    }
}

void TenSeccounter::mm() {
    if (auto* own = object().component<engine::Text>()) own->text.clear();
    setFillShown(false);
    if (crossbutton) crossbutton->setActive(false);
    // The flags are tested one after another, not as alternatives, so with several set their
    // actions run in this order.
    auto& scenes = engine::SceneManager::current();
    if (scene1) scenes.loadScene(1);
    if (scene2) scenes.loadScene(2);
    if (scene0) scenes.loadScene(scenes.activeSceneBuildIndex());
    if (nonescene) {
        if (parentpanel) parentpanel->setActive(false);
        if (panel) panel->setActive(true);
    }
}

engine::Routine TenSeccounter::wait1() {
    co_await engine::waitRealSeconds(0.2);
    startRoutine(wait(), "wait");
}

engine::Routine TenSeccounter::wait() {
    co_await engine::waitRealSeconds(1);
    // The fill stays empty through the lead-in of 1.2 s; the first tick fills it once, before the
    // first tenth is taken off.
    if (!st) {
        setFill(1);
        st = true;
    }
    // Starting from 4, three ticks show 3, 2 and 1 and leave the fill at 0.9, 0.8 and 0.7; the
    // fourth run finds counter at 1, starts no further routine and shows the button.
    if (counter > 1) {
        --counter;
        showText(engine::formatNumber(counter));
        if (auto* fill = object().child(0) ? object().child(0)->component<engine::Image>() : nullptr)
            fill->setFillAmount(fill->fillAmount() - 0.1f);
        startRoutine(wait(), "wait");
    } else if (crossbutton) {
        crossbutton->setActive(true);
    }
}

engine::Routine TenSeccounter::Forads() {
    co_await engine::waitRealSeconds(1);
    if (ArvestaAds* ads = ArvestaAds::shared()) ads->ShowInterstitial(interstitialindex);
}

void TenSeccounter::setFill(float amount) {
    if (engine::Object* child = object().child(0))
        if (auto* image = child->component<engine::Image>()) image->setFillAmount(amount);
}

void TenSeccounter::setFillShown(bool shown) {
    if (engine::Object* child = object().child(0)) child->setActive(shown);
}

void TenSeccounter::showText(const std::string& text) {
    if (auto* own = object().component<engine::Text>()) own->text = text;
    if (t) t->text = text;
}
