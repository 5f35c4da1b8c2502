/*
 * Plays the part of an ad network using only state in memory. A show request is checked, throws
 * when refused, and is otherwise recorded as the banner, full-screen ad or anchored ad now up;
 * queries such as nativeAds and anythingShown report that state. frame() must run once a frame, as
 * it advances the clocks that make an interstitial closable and complete a rewarded video.
 * Interstitial and rewarded video exclude each other. The no-ads and automation switches belong to
 * the process, so they hold for every instance.
 */
#include "platform/services/DesktopAds.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/Object.h"
#include "platform/files/Settings.h"
#include "platform/services/Services.h"

namespace engine {
namespace {

bool g_noAds = false;
DesktopAds::RewardedAutomation g_automation = DesktopAds::RewardedAutomation::Watch;

// Clocks are summed frame times; a hair of slack keeps 50 × 0.1 s at 5 s.
constexpr double clockSlack = 1e-9;

// An unset result means every index is accepted, while an empty set means none is. "[1, 4]" gives
// {1, 4} and "[]" refuses every placement. "[1, 2.5]" logs an error and counts as unset, dropping
// the 1 already read.
std::optional<std::set<int>> readPlacements(const Settings& settings, const std::string& kind) {
    const std::string key = "ads.placements." + kind;
    if (!settings.has(key)) return std::nullopt;
    // With exceptions switched off, malformed text yields a discarded value, which is not an array
    // and so ends in the same error as a wrong type.
    nlohmann::json list = nlohmann::json::parse(settings.get(key), nullptr, false);
    std::set<int> out;
    bool ok = list.is_array();
    for (const auto& v : ok ? list : nlohmann::json::array()) {
        if (!v.is_number_integer()) {
            ok = false;
            break;
        }
        out.insert(v.get<int>());
    }
    if (!ok) {
        Log::error("settings: " + key +
                   " is not a list of whole numbers; every placement index is taken");
        return std::nullopt;
    }
    return out;
}

}  // namespace

DesktopAds::Placements DesktopAds::Placements::fromSettings(const Settings& settings) {
    Placements p;
    p.banner = readPlacements(settings, "banner");
    p.interstitial = readPlacements(settings, "interstitial");
    p.native = readPlacements(settings, "native");
    p.icon = readPlacements(settings, "icon");
    p.rewarded = readPlacements(settings, "rewarded");
    return p;
}

DesktopAds::DesktopAds(Placements placements, std::string ratingUrl, std::string otherGamesUrl)
    : placements_(std::move(placements)),
      ratingUrl_(std::move(ratingUrl)),
      otherGamesUrl_(std::move(otherGamesUrl)) {}

// Settings are read once, here; later changes to them do not reach an instance already made.
std::shared_ptr<DesktopAds> DesktopAds::fromSettings() {
    const Settings& settings = Settings::shared();
    return std::make_shared<DesktopAds>(Placements::fromSettings(settings),
                                        settings.get("ads.ratingUrl"),
                                        settings.get("ads.otherGamesUrl"));
}

// --- requests -------------------------------------------------------------------------

void DesktopAds::require(const std::optional<std::set<int>>& kind, const char* what,
                         int placement) const {
    // The no-ads switch is tested first, so it also refuses kinds that have no placement list.
    // After that, a list of {1, 4} refuses placement 2, and an unset list lets any index through.
    if (g_noAds)
        throw std::runtime_error(std::string("house ads: no ads available (") + what +
                                 " at placement " + formatNumber(placement) + ")");
    if (kind && !kind->contains(placement))
        throw std::runtime_error(std::string("house ads: no ") + what + " placement " +
                                 formatNumber(placement));
}

void DesktopAds::requireNoFullScreen() const {
    if (interstitial_ || rewarded_)
        throw std::runtime_error("house ads: a full-screen ad is already showing");
}

void DesktopAds::initialize(bool userConsent) {
    initialized_ = true;
    consent_ = userConsent;
}

void DesktopAds::setRewardListener(Object* listener) {
    listener_ = listener;
}

void DesktopAds::showBanner(int placement) {
    // The check comes before the change, so a refused request leaves the earlier banner up.
    require(placements_.banner, "banner", placement);
    banner_ = placement;
}

void DesktopAds::hideBanner() {
    // Hiding goes through no check, so a banner shown before ads were switched off can still be
    // taken down.
    banner_.reset();
}

void DesktopAds::showInterstitial(int placement) {
    require(placements_.interstitial, "interstitial", placement);
    requireNoFullScreen();
    interstitial_ = Interstitial{placement, 0};
}

void DesktopAds::showNativeAd(Object* anchor, int placement) {
    require(placements_.native, "native ad", placement);
    if (!anchor) throw std::runtime_error("house ads: a native ad needs an anchor object");
    // One native ad per placement: asking again with another anchor moves it there.
    native_[placement] = anchor;
}

void DesktopAds::hideNativeAd(int placement) {
    native_.erase(placement);
}

void DesktopAds::showIconAd(Object* anchor, int placement) {
    require(placements_.icon, "icon ad", placement);
    if (!anchor) throw std::runtime_error("house ads: an icon ad needs an anchor object");
    dropDeadAnchors();
    // Repeating a request for the same anchor and placement changes nothing. One anchor may still
    // carry icons of several placements, and one placement may appear on several anchors.
    for (const Anchored& icon : icons_)
        if (icon.placement == placement && icon.anchor.get() == anchor) return;
    icons_.push_back(Anchored{placement, anchor});
}

void DesktopAds::destroyIconAd(Object* anchor, int placement) {
    // Entries whose anchor has gone are swept out along with the one asked for.
    std::erase_if(icons_, [&](const Anchored& icon) {
        return !icon.anchor || (icon.placement == placement && icon.anchor.get() == anchor);
    });
}

void DesktopAds::loadRewardedVideo(int placement) {
    // House videos are always at hand; loading only checks the request.
    require(placements_.rewarded, "rewarded video", placement);
}

void DesktopAds::showRewardedVideo(int placement) {
    require(placements_.rewarded, "rewarded video", placement);
    requireNoFullScreen();
    rewarded_ = Rewarded{placement, 0};
}

// Makes the same test as require but answers instead of throwing: false while ads are off, true
// for any index when no list is set.
bool DesktopAds::isRewardedVideoAvailable(int placement) {
    return !g_noAds && (!placements_.rewarded || placements_.rewarded->contains(placement));
}

bool DesktopAds::isHideAds() {
    return g_noAds;
}

std::string DesktopAds::ratingUrl() {
    if (ratingUrl_.empty())
        throw std::runtime_error("house ads: no rating page address (setting ads.ratingUrl)");
    return ratingUrl_;
}

std::string DesktopAds::otherGamesUrl() {
    if (otherGamesUrl_.empty())
        throw std::runtime_error(
            "house ads: no other-games page address (setting ads.otherGamesUrl)");
    return otherGamesUrl_;
}

// --- clocks and controls --------------------------------------------------------------

void DesktopAds::frame(double realSeconds) {
    // Runs before the early returns below, so dead anchors are dropped on frames without a video
    // too.
    dropDeadAnchors();
    if (interstitial_) interstitial_->shownFor += realSeconds;
    if (!rewarded_) return;
    // Under Finish or Skip a video ends at the first frame after it was shown, whatever its
    // length. Interstitials are not automated and keep counting.
    if (g_automation == RewardedAutomation::Finish) {
        finishVideo();
        return;
    }
    if (g_automation == RewardedAutomation::Skip) {
        skipVideo();
        return;
    }
    rewarded_->watchedFor += realSeconds;
    if (rewarded_->watchedFor >= rewardedLength - clockSlack) finishVideo();
}

// False when no interstitial is up as well as before the delay has passed, so closeInterstitial
// needs no test of its own.
bool DesktopAds::interstitialClosable() const {
    return interstitial_ && interstitial_->shownFor >= interstitialCloseDelay - clockSlack;
}

bool DesktopAds::closeInterstitial() {
    if (!interstitialClosable()) return false;
    interstitial_.reset();
    return true;
}

bool DesktopAds::finishVideo() {
    if (!rewarded_) return false;
    // Cleared before the message goes out, so a listener that asks for the next video from its
    // handler is not refused by requireNoFullScreen.
    rewarded_.reset();
    if (Object* listener = listener_.get())
        listener->sendMessage(rewardedCompletedMessage);
    else
        Log::error("house ads: a rewarded video was watched to the end but nobody listens for it");
    // True says that a video was ended, even if no listener was there to hear of it.
    return true;
}

// Ends the video without the completion message, so the listener gives no reward.
bool DesktopAds::skipVideo() {
    if (!rewarded_) return false;
    rewarded_.reset();
    return true;
}

bool DesktopAds::anythingShown() const {
    // Goes through the filtered lists rather than native_ and icons_, because those may hold dead
    // anchors until the next frame.
    return banner_ || interstitial_ || rewarded_ || !nativeAds().empty() || !iconAds().empty();
}

// Leaves out anchors that died since the last sweep, so callers never get an entry with a null
// anchor.
std::vector<DesktopAds::Anchored> DesktopAds::nativeAds() const {
    std::vector<Anchored> out;
    for (const auto& [placement, anchor] : native_)
        if (anchor) out.push_back(Anchored{placement, anchor});
    return out;
}

std::vector<DesktopAds::Anchored> DesktopAds::iconAds() const {
    std::vector<Anchored> out;
    for (const Anchored& icon : icons_)
        if (icon.anchor) out.push_back(icon);
    return out;
}

void DesktopAds::dropDeadAnchors() {
    std::erase_if(native_, [](const auto& entry) { return !entry.second; });
    std::erase_if(icons_, [](const Anchored& icon) { return !icon.anchor; });
}

// --- process-wide switches ------------------------------------------------------------

void DesktopAds::setNoAds(bool off) {
    // Blocks new requests only; ads already up stay until they are hidden, closed or finished.
    g_noAds = off;
}
bool DesktopAds::noAds() {
    return g_noAds;
}
void DesktopAds::setRewardedAutomation(RewardedAutomation mode) {
    // Read on each frame, so a change also applies to a video that is already playing.
    g_automation = mode;
}
DesktopAds::RewardedAutomation DesktopAds::rewardedAutomation() {
    return g_automation;
}

// Matches whole lower-case words; for any other text, "Watch" included, the empty result lets the
// caller tell bad input from a mode.
std::optional<DesktopAds::RewardedAutomation> DesktopAds::parseRewardedAutomation(
    std::string_view text) {
    if (text == "watch") return RewardedAutomation::Watch;
    if (text == "finish") return RewardedAutomation::Finish;
    if (text == "skip") return RewardedAutomation::Skip;
    return std::nullopt;
}

// Null both when no ad service is installed and when the installed one is of another type.
DesktopAds* DesktopAds::installed() {
    return dynamic_cast<DesktopAds*>(Services::ads());
}

// Ends the video at once, however little of it was watched, and still sends the completion
// message. False when there is no DesktopAds or no video.
bool DesktopAds::finishRewarded() {
    DesktopAds* ads = installed();
    return ads && ads->finishVideo();
}

bool DesktopAds::skipRewarded() {
    DesktopAds* ads = installed();
    return ads && ads->skipVideo();
}

}  // namespace engine
