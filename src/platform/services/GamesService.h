#pragma once
// The platform's games service: signing the player in, achievement progress,
// leaderboard scores, and its own achievements and leaderboard views. Each
// report gets an answer (true: accepted); answers may come at once or later
// on the main thread, and an empty answer is allowed.
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class GamesService {
  public:
    using Answer = std::function<void(bool ok)>;
    virtual ~GamesService() = default;

    // Signs the local player in; answer(true) on success.
    virtual void authenticate(Answer answer) = 0;
    // Reports progress of an achievement in percent (100 or more: unlocked).
    virtual void reportProgress(const std::string& achievementId, double percent, Answer done) = 0;
    // Reports a score to a leaderboard.
    virtual void reportScore(std::int64_t score, const std::string& leaderboardId, Answer done) = 0;
    // Opens the service's achievements view.
    virtual void showAchievements() = 0;
    // Opens the service's leaderboard view.
    virtual void showLeaderboard() = 0;
};

}  // namespace engine
