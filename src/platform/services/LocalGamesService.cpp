/*
 * Keeps achievement progress and best scores in the preference store, while the sign-in flag and
 * the open view live only in the object. A report reads the stored value through progress() or
 * bestScore(), writes only when the new value is higher, and runs the callback before it returns.
 * The key helpers are shared by the reading and writing sides, so both must keep using them.
 */
#include "platform/services/LocalGamesService.h"

#include <charconv>
#include <cmath>

#include "platform/files/Settings.h"
#include "platform/prefs/Prefs.h"

namespace engine {
namespace {

// An empty callback is allowed; the result is then dropped.
void answer(const GamesService::Answer& done, bool ok) {
    if (done) done(ok);
}

}  // namespace

LocalGamesService::LocalGamesService(std::vector<std::string> achievementIds,
                                     std::string leaderboardId)
    : achievementIds_(std::move(achievementIds)), leaderboardId_(std::move(leaderboardId)) {}

std::shared_ptr<LocalGamesService> LocalGamesService::fromSettings() {
    const Settings& settings = Settings::shared();
    std::vector<std::string> ids;
    // Unset identifiers are skipped, so the list can hold fewer than three entries, still in key
    // order.
    for (const char* key : {"games.achievement1", "games.achievement2", "games.achievement3"})
        if (std::string id = settings.get(key); !id.empty()) ids.push_back(id);
    return std::make_shared<LocalGamesService>(std::move(ids), settings.get("games.leaderboard"));
}

std::string LocalGamesService::progressKey(const std::string& achievementId) {
    return "GamesService.achievement." + achievementId;
}

std::string LocalGamesService::bestScoreKey(const std::string& leaderboardId) {
    return "GamesService.best." + leaderboardId;
}

void LocalGamesService::authenticate(Answer done) {
    signedIn_ = true;
    answer(done, true);
}

void LocalGamesService::reportProgress(const std::string& achievementId, double percent,
                                       Answer done) {
    // NaN compares false with every number, so without this test it would store nothing and still
    // answer true.
    if (achievementId.empty() || std::isnan(percent)) return answer(done, false);
    // Progress never goes back: an unlocked achievement stays unlocked.
    if (percent > progress(achievementId))
        Prefs::setFloat(progressKey(achievementId), static_cast<float>(percent));
    // A lower report also succeeds: with 60 stored, reporting 40 leaves 60 and answers true.
    answer(done, true);
}

void LocalGamesService::reportScore(std::int64_t score, const std::string& leaderboardId,
                                    Answer done) {
    if (leaderboardId.empty()) return answer(done, false);
    std::optional<std::int64_t> best = bestScore(leaderboardId);
    // With no stored best, even a zero or negative first score is kept.
    if (!best || score > *best)
        Prefs::setString(bestScoreKey(leaderboardId), std::to_string(score));
    answer(done, true);
}

double LocalGamesService::progress(const std::string& achievementId) {
    return Prefs::getFloat(progressKey(achievementId), 0.f);
}

bool LocalGamesService::unlocked(const std::string& achievementId) {
    return progress(achievementId) >= 100.0;
}

std::optional<std::int64_t> LocalGamesService::bestScore(const std::string& leaderboardId) {
    std::string text = Prefs::getString(bestScoreKey(leaderboardId));
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one number in range: "12x" stops at the x and counts as no score, so
    // the next report replaces it.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace engine
