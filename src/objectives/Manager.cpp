/*
 * Passes button presses on to the games service and skips them quietly when no service is
 * available; SwitchScene() alone does not need one. Sign-in is tried once at start and its outcome
 * is only logged, so the other operations do not wait for it or check it.
 */
#include "objectives/Manager.h"

#include <exception>

#include "platform/core/Log.h"
#include "platform/files/Settings.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/GamesService.h"
#include "platform/services/Services.h"

using engine::Log;
using engine::Services;

BUSLINE_COMPONENT(Manager)

std::string Manager::achievementId(int number) {
    return engine::Settings::shared().get("games.achievement" + std::to_string(number));
}

std::string Manager::leaderboardId() { return engine::Settings::shared().get("games.leaderboard"); }

void Manager::onStart() {
    // One callback serves every outcome, so a missing service and a throwing sign-in are logged
    // like a refused one.
    auto answered = [](bool ok) { Log::info(ok ? "Login Success" : "Login Failed"); };
    engine::GamesService* games = Services::games();
    if (!games) {
        answered(false);
        return;
    }
    try {
        games->authenticate(answered);
    } catch (const std::exception&) {
        // a sign-in that throws is a failed sign-in; nothing else depends on it
        answered(false);
    }
}

void Manager::SwitchScene() { engine::SceneManager::current().loadSceneAsync("Test"); }

void Manager::ShowAchievement() {
    Log::info("Achievements");
    if (auto* games = Services::games()) games->showAchievements();
}

void Manager::unlock(int number) {
    // Progress is a percentage, so 100 unlocks the achievement in one step; the empty callback
    // ignores the result.
    if (auto* games = Services::games()) games->reportProgress(achievementId(number), 100.0, [](bool) {});
}

// The method names run one behind the settings: the name without a digit unlocks achievement 1,
// and the one ending in 1 unlocks achievement 2.
void Manager::unlockachievment() { unlock(1); }
void Manager::unlockachievment1() { unlock(2); }
void Manager::unlockachievment2() { unlock(3); }

void Manager::ShowLeaderBoard() {
    if (auto* games = Services::games()) games->showLeaderboard();
}

void Manager::PostScore() {
    if (auto* games = Services::games()) games->reportScore(postedScore, leaderboardId(), [](bool) {});
}
