/*
 * Mirrors the ad service's state onto widgets: banner, interstitial and rewarded video on one
 * canvas, native and icon ads inside their anchors. onCreate builds the three canvas views once,
 * hidden; present then shows, hides and relabels them and hands over to presentAnchored, which
 * makes and destroys the anchored views as the service's lists change. The buttons only call the
 * service, and the result appears at the next present. Each canvas view's last placement is
 * remembered, so its art is reassigned only on a change.
 */
#include "platform/services/HouseAdOverlay.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/NumberFormat.h"
#include "platform/services/DesktopAds.h"
#include "platform/services/HouseAdArt.h"
#include "platform/services/OverlayWidgets.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

namespace engine {

BUSLINE_COMPONENT(HouseAdOverlay)

namespace {

const Color backdrop{0.02f, 0.02f, 0.04f, 0.92f};
const Color shade{0, 0, 0, 0.55f};

// Whole seconds left, as a countdown shows them (1.2 s -> 2).
int secondsLeft(double seconds) {
    // The small subtraction keeps rounding noise from adding a second: 2.0000000001 left shows 2,
    // not 3. Time already run out shows 0.
    return std::max(0, static_cast<int>(std::ceil(seconds - 1e-6)));
}

// Shows the house game of a placement on a full-screen view; `shown` remembers the last one.
void setGame(Object* view, int placement, int& shown) {
    // present calls this each time while the ad is up, so unchanged placements leave early. The
    // lookups below are unchecked and rely on the child names that poster() gives.
    if (placement == shown) return;
    shown = placement;
    int game = HouseAdArt::gameFor(placement);
    view->childNamed("Poster")->component<Image>()->setSprite(
        Sprite::wholeTexture(HouseAdArt::poster(game)));
    view->descendant("Poster/Title")->component<Text>()->text = HouseAdArt::game(game).title;
    view->descendant("Poster/Tagline")->component<Text>()->text = HouseAdArt::game(game).tagline;
}

// A poster with the game's title and tagline; `size` in canvas units.
Object* poster(Object* parent, glm::vec2 anchor, glm::vec2 size, glm::vec2 offset, int titleSize) {
    Object* p = overlay::rect("Poster", parent, anchor, anchor, {0.5f, 0.5f}, size, offset);
    overlay::picture(p, nullptr);
    // The band holds both text lines: at titleSize 48 it is 124.8 high, the title box reaches from
    // 9.6 to 81.6 below the top edge and the tagline box from 74.4 to 122.4.
    Object* band = overlay::rect("Band", p, {0, 1}, {1, 1}, {0.5f, 1}, {0, titleSize * 2.6f});
    overlay::picture(band, nullptr, shade)->raycastTarget = false;
    overlay::label(overlay::rect("Title", p, {0, 1}, {1, 1}, {0.5f, 1},
                                 {-titleSize, titleSize * 1.5f}, {0, -titleSize * 0.2f}),
                   "", titleSize, TextAnchor::MiddleLeft);
    overlay::label(overlay::rect("Tagline", p, {0, 1}, {1, 1}, {0.5f, 1}, {-titleSize, titleSize},
                                 {0, -titleSize * 1.55f}),
                   "", titleSize * 3 / 5, TextAnchor::MiddleLeft);
    overlay::label(overlay::rect("Badge", p, {1, 0}, {1, 0}, {1, 0}, {60, 30}, {-8, 8}), "Ad", 20,
                   TextAnchor::LowerRight);
    return p;
}

}  // namespace

HouseAdOverlay* HouseAdOverlay::create() {
    Object* root = Object::create("HouseAds");
    root->keepAcrossScenes();
    return root->addComponent<HouseAdOverlay>();
}

void HouseAdOverlay::onCreate() {
    Object* canvas = Object::create("HouseAdCanvas", &object());
    canvas->addComponent<Canvas>()->sortOrder = sortOrder;
    canvas_ = canvas;

    banner_ = overlay::rect("HouseAdBanner", canvas, {0, 0}, {1, 0}, {0.5f, 0}, {0, 96});
    overlay::picture(banner_, nullptr);
    // The text panel starts at 42 % of the width, about x 430 of the 1024-wide picture, clear of
    // the bus painted at x 40 to 150.
    Object* text = overlay::rect("Text", banner_, {0.42f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    overlay::picture(text, nullptr, shade)->raycastTarget = false;
    overlay::label(overlay::rect("Title", text, {0, 0.5f}, {1, 1}, {0.5f, 0.5f}, {-24, 0}), "", 30,
                   TextAnchor::MiddleLeft);
    overlay::label(overlay::rect("Tagline", text, {0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {-24, 0}), "",
                   20, TextAnchor::MiddleLeft);
    overlay::label(overlay::rect("Badge", banner_, {1, 1}, {1, 1}, {1, 1}, {50, 26}, {-6, -4}),
                   "Ad", 18, TextAnchor::UpperRight);

    interstitial_ = overlay::fill("HouseAdInterstitial", canvas);
    overlay::picture(interstitial_, nullptr, backdrop);
    poster(interstitial_, {0.5f, 0.5f}, {1024, 576}, {0, -10}, 48);
    Object* close =
        overlay::rect("Close", interstitial_, {1, 1}, {1, 1}, {1, 1}, {200, 60}, {-20, -20});
    // The label starts empty because present writes it whenever the ad is up. The click looks the
    // service up afresh, so nothing happens when another service is installed.
    close_ = overlay::button(
        close, "",
        [] {
            if (DesktopAds* ads = DesktopAds::installed()) ads->closeInterstitial();
        },
        this);
    closeLabel_ = close->childNamed("Label")->component<Text>();

    rewarded_ = overlay::fill("HouseAdRewarded", canvas);
    overlay::picture(rewarded_, nullptr, backdrop);
    poster(rewarded_, {0.5f, 0.5f}, {1024, 576}, {0, -30}, 48);
    countdown_ = overlay::label(
        overlay::rect("Countdown", rewarded_, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {600, 60}, {0, -14}),
        "", 36, TextAnchor::MiddleCenter);
    Object* skip = overlay::rect("Skip", rewarded_, {1, 1}, {1, 1}, {1, 1}, {160, 60}, {-20, -20});
    skip_ = overlay::button(
        skip, "Skip",
        [] {
            if (DesktopAds* ads = DesktopAds::installed()) ads->skipVideo();
        },
        this);

    banner_->setActive(false);
    interstitial_->setActive(false);
    rewarded_->setActive(false);
    canvas->setActive(false);
}

void HouseAdOverlay::present(DesktopAds* ads) {
    std::optional<int> banner = ads ? ads->banner() : std::nullopt;
    const auto* interstitial = ads && ads->interstitial() ? &*ads->interstitial() : nullptr;
    const auto* rewarded = ads && ads->rewarded() ? &*ads->rewarded() : nullptr;
    // Native and icon ads do not count here: their views hang under their anchors, not under this
    // canvas.
    if (Object* canvas = canvas_.get()) canvas->setActive(banner || interstitial || rewarded);

    banner_->setActive(banner.has_value());
    if (banner && *banner != bannerPlacement_) {
        int game = HouseAdArt::gameFor(*banner);
        banner_->component<Image>()->setSprite(Sprite::wholeTexture(HouseAdArt::banner(game)));
        banner_->descendant("Text/Title")->component<Text>()->text = HouseAdArt::game(game).title;
        banner_->descendant("Text/Tagline")->component<Text>()->text =
            HouseAdArt::game(game).tagline;
        bannerPlacement_ = *banner;
    }

    interstitial_->setActive(interstitial != nullptr);
    if (interstitial) {
        setGame(interstitial_, interstitial->placement, interstitialPlacement_);
        // Button and label follow the same answer from the service. With shownFor at 0.5, 1.5 s
        // remain and the label reads "Close in 2".
        bool closable = ads->interstitialClosable();
        close_->interactable = closable;
        closeLabel_->text =
            closable ? "Close \u00d7"
                     : "Close in " + formatNumber(secondsLeft(DesktopAds::interstitialCloseDelay -
                                                              interstitial->shownFor));
    }

    rewarded_->setActive(rewarded != nullptr);
    if (rewarded) {
        setGame(rewarded_, rewarded->placement, rewardedPlacement_);
        countdown_->text = "Reward in " + formatNumber(secondsLeft(rewarded->remaining()));
    }

    presentAnchored(ads);
}

// Brings anchored_ in line with the service in three steps: list what should be up, drop the views
// that no longer match, then build the missing ones. Null ads leave the list empty, so all
// anchored views go.
void HouseAdOverlay::presentAnchored(DesktopAds* ads) {
    std::vector<Anchored> wanted;
    if (ads) {
        for (const auto& n : ads->nativeAds())
            wanted.push_back({false, n.placement, n.anchor, nullptr});
        for (const auto& i : ads->iconAds())
            wanted.push_back({true, i.placement, i.anchor, nullptr});
    }
    // Views are not compared, since wanted entries have none yet. An ad moved to another anchor
    // counts as a different ad: its old view goes and a new one is made.
    auto same = [](const Anchored& a, const Anchored& b) {
        return a.icon == b.icon && a.placement == b.placement && a.anchor.get() == b.anchor.get();
    };
    // An entry whose view or anchor has died is dropped even if the ad is still wanted. This has
    // to come before the loop below, which then rebuilds the view; in the other order the dead
    // entry would pass for one already shown.
    std::erase_if(anchored_, [&](Anchored& shown) {
        bool keep = shown.view && shown.anchor &&
                    std::any_of(wanted.begin(), wanted.end(),
                                [&](const Anchored& w) { return same(w, shown); });
        if (!keep && shown.view) {
            // Hidden first, so it is out of sight even if destruction takes effect later.
            shown.view->setActive(false);
            destroy(shown.view.get());
        }
        return !keep;
    });
    for (Anchored& w : wanted) {
        // Checking anchored_ as it grows also folds duplicates: two equal icon entries get one
        // view.
        if (std::any_of(anchored_.begin(), anchored_.end(),
                        [&](const Anchored& s) { return same(s, w); }))
            continue;
        w.view = makeAnchoredView(w.icon, w.placement, w.anchor.get());
        anchored_.push_back(w);
    }
}

Object* HouseAdOverlay::makeAnchoredView(bool icon, int placement, Object* anchor) {
    int game = HouseAdArt::gameFor(placement);
    if (icon) {
        Object* view = overlay::fill("HouseIconAd", anchor);
        overlay::picture(view, Sprite::wholeTexture(HouseAdArt::icon(game)));
        return view;
    }
    Object* view = overlay::fill("HouseNativeAd", anchor);
    overlay::picture(view, nullptr, backdrop);
    // poster() pins both anchors to one point, where size 0 would leave nothing to see; moving
    // them to opposite corners makes the poster fill the ad's anchor at any size.
    Object* p = poster(view, {0.5f, 0.5f}, {0, 0}, {0, 0}, 28);
    auto* r = p->component<UiRect>();
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 1};
    p->component<Image>()->setSprite(Sprite::wholeTexture(HouseAdArt::poster(game)));
    p->childNamed("Title")->component<Text>()->text = HouseAdArt::game(game).title;
    p->childNamed("Tagline")->component<Text>()->text = HouseAdArt::game(game).tagline;
    return view;
}

}  // namespace engine
