#pragma once
// How the desktop house ads look: a UI drawn by the game over every scene,
// kept across scene changes, showing what DesktopAds has up. Full-screen ads
// take every pointer so the game beneath cannot be touched.
// - banner: a strip along the bottom of the screen;
// - interstitial: a poster over a dark screen, "Close" top right, usable
//   once the ad can be closed (it counts down until then);
// - rewarded video: a poster, "Reward in N" and a "Skip" button;
// - native ad: a panel filling its anchor object (a child of the anchor);
// - icon ad: an icon filling its anchor (a child of the anchor).
// The stand-in stays the state; present() only mirrors it, once a frame after
// the game's updates, so a request shows in the same frame.
#include <climits>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Registry.h"

namespace engine {

class Button;
class DesktopAds;
class Text;

class HouseAdOverlay : public Behaviour {
  public:
    static constexpr int sortOrder = 30000;  // above every canvas of the game

    // Makes the overlay object ("HouseAds"), kept across scene changes.
    static HouseAdOverlay* create();
    // Mirrors what the stand-in has up; null hides everything.
    void present(DesktopAds* ads);

    void onCreate() override;

    // The parts, for the automation driver and tests.
    Object* bannerView() const { return banner_; }
    Object* interstitialView() const { return interstitial_; }
    Object* rewardedView() const { return rewarded_; }
    Button* closeButton() const { return close_; }
    Button* skipButton() const { return skip_; }
    Text* closeLabel() const { return closeLabel_; }
    Text* countdownLabel() const { return countdown_; }

  private:
    struct Anchored {
        bool icon;
        int placement;
        Ref<Object> anchor;
        Ref<Object> view;
    };
    void showPoster(Object* screen, int placement);
    void presentAnchored(DesktopAds* ads);
    Object* makeAnchoredView(bool icon, int placement, Object* anchor);

    Ref<Object> canvas_;
    Object* banner_ = nullptr;
    Object* interstitial_ = nullptr;
    Object* rewarded_ = nullptr;
    Button* close_ = nullptr;
    Button* skip_ = nullptr;
    Text* closeLabel_ = nullptr;
    Text* countdown_ = nullptr;
    // Placements last drawn (INT_MIN: none yet), so pictures change only with them.
    int bannerPlacement_ = INT_MIN, interstitialPlacement_ = INT_MIN, rewardedPlacement_ = INT_MIN;
    std::vector<Anchored> anchored_;
};

}  // namespace engine
