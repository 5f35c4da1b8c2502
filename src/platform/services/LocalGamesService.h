#pragma once
// The desktop build's games service: a local player who is always signed in,
// achievement progress and best scores kept in the preference store under
// keys of its own, and the achievements and leaderboard views as in-game
// panels (the panels read view()). Keys (docs/ads.md):
//   "GamesService.achievement.ID"  float, the highest progress reported (100: unlocked)
//   "GamesService.best.ID"         string, the best score of a leaderboard in decimal
// Answers come at once.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/GamesService.h"

namespace engine {

class LocalGamesService : public GamesService {
  public:
    enum class View { None, Achievements, Leaderboard };

    // achievementIds: the achievements the view lists; leaderboardId: the one leaderboard it shows.
    LocalGamesService(std::vector<std::string> achievementIds, std::string leaderboardId);
    // Identifiers from Settings::shared() ("games.*" keys, docs/settings.md).
    static std::shared_ptr<LocalGamesService> fromSettings();

    // Signs the local player in and answers true.
    void authenticate(Answer answer) override;
    // Keeps the highest progress so far; an empty id or a progress that is not a number answers
    // false.
    void reportProgress(const std::string& achievementId, double percent, Answer done) override;
    // Keeps the highest score so far; an empty id answers false.
    void reportScore(std::int64_t score, const std::string& leaderboardId, Answer done) override;
    void showAchievements() override { view_ = View::Achievements; }
    void showLeaderboard() override { view_ = View::Leaderboard; }

    // --- what the views show -------------------------------------------------------
    bool signedIn() const { return signedIn_; }
    static constexpr const char* playerName = "Local player";
    View view() const { return view_; }
    void closeView() { view_ = View::None; }
    const std::vector<std::string>& achievementIds() const { return achievementIds_; }
    const std::string& leaderboardId() const { return leaderboardId_; }
    // Stored progress in percent (0 when none) and whether it reached 100.
    static double progress(const std::string& achievementId);
    static bool unlocked(const std::string& achievementId);
    // Best stored score of a leaderboard; none when no score was reported.
    static std::optional<std::int64_t> bestScore(const std::string& leaderboardId);

    static std::string progressKey(const std::string& achievementId);
    static std::string bestScoreKey(const std::string& leaderboardId);

  private:
    std::vector<std::string> achievementIds_;
    std::string leaderboardId_;
    bool signedIn_ = false;
    View view_ = View::None;
};

}  // namespace engine
