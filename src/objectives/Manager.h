#pragma once
// The games service's buttons: signs the player in when its scene starts,
// opens the achievements and leaderboard views, unlocks the three
// achievements and posts the score. The identifiers are the build settings
// "games.achievement1" to "games.achievement3" and "games.leaderboard".
#include <string>

#include "platform/core/Registry.h"

class Manager : public engine::Behaviour {
public:
    static constexpr long long postedScore = 12345;

    static void describe(engine::TypeBuilder<Manager>& t) {
        t.op("SwitchScene", &Manager::SwitchScene);
        t.op("ShowAchievement", &Manager::ShowAchievement);
        t.op("unlockachievment", &Manager::unlockachievment);
        t.op("unlockachievment1", &Manager::unlockachievment1);
        t.op("unlockachievment2", &Manager::unlockachievment2);
        t.op("ShowLeaderBoard", &Manager::ShowLeaderBoard);
        t.op("PostScore", &Manager::PostScore);
    }

    void onStart() override;

    void SwitchScene();
    void ShowAchievement();
    void unlockachievment();
    void unlockachievment1();
    void unlockachievment2();
    void ShowLeaderBoard();
    void PostScore();

    // The configured identifier of achievement 1, 2 or 3, and of the leaderboard.
    static std::string achievementId(int number);
    static std::string leaderboardId();

private:
    static void unlock(int number);
};
