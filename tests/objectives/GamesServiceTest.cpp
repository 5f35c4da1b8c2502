// The games service's buttons: sign-in at scene start, the views, the three
// unlocks and the posted score, against a recording service and the local one;
// and the achievements a player earns in a level.
#include <gtest/gtest.h>

#include "../level/LevelFixture.h"
#include "objectives/AchievementAwards.h"
#include "objectives/Manager.h"
#include "objectives/StuntFinalPosition.h"
#include "platform/core/Engine.h"
#include "platform/services/GamesService.h"
#include "platform/services/LocalGamesService.h"
#include "platform/services/Services.h"
#include "platform/ui/Button.h"
#include <gmock/gmock.h>
#include "support/TestPaths.h"
#include "support/TestWorld.h"

using engine::Services;

namespace {

// Records every call; signs in as told.
struct RecordingGames : engine::GamesService {
    // The answer authenticate hands to its callback. It has no effect when throwOnSignIn is set,
    // because the throw comes first and the callback is then never called.
    bool signIn = true;
    bool throwOnSignIn = false;
    std::vector<std::string> calls;
    void authenticate(Answer answer) override {
        // Recorded before the possible throw, so a sign-in that throws leaves the same single
        // entry as one that answers.
        calls.push_back("authenticate");
        if (throwOnSignIn) throw std::runtime_error("no network");
        answer(signIn);
    }
    void reportProgress(const std::string& id, double percent, Answer done) override {
        // std::to_string prints a double with six decimals, so a percent of 100 is recorded as
        // "100.000000"; the expected strings below depend on that form.
        calls.push_back("progress " + id + " " + std::to_string(percent));
        done(true);
    }
    void reportScore(std::int64_t score, const std::string& id, Answer done) override {
        calls.push_back("score " + std::to_string(score) + " " + id);
        done(true);
    }
    void showAchievements() override { calls.push_back("achievements view"); }
    void showLeaderboard() override { calls.push_back("leaderboard view"); }
};

// Looks the object up by name on each press and uses it unchecked, so a scene holding a button of
// that name must already be loaded.
void click(const char* name) { engine::find(name)->component<engine::Button>()->click(); }

// Installs the recorder, loads the scene and runs one frame, in that order: the sign-in happens in
// the first frames, so a recorder set later would miss it. With record false the recorder is never
// installed and the presses go to the local service.
struct GamesScene {
    testsupport::TestWorld world;
    std::shared_ptr<RecordingGames> games = std::make_shared<RecordingGames>();
    explicit GamesScene(bool record = true) {
        if (record) Services::setGames(games);
        EXPECT_TRUE(world.scenes().loadSceneFile(testsupport::testDir() / "objectives/games.json"));
        world.frames(1);
    }
    // Counts whole lines equal to the text, so a longer line that merely contains it does not
    // count.
    int count(const std::string& line) const {
        auto l = world.lines();
        return static_cast<int>(std::count(l.begin(), l.end(), line));
    }
};

struct SignInCase {
    bool signIn, throws;
    const char* line;
};
class ManagerSignInTest : public testing::TestWithParam<SignInCase> {};
TEST_P(ManagerSignInTest, SignsInWhenItsSceneStartsAndLogsTheAnswer) {
    testsupport::TestWorld world;
    auto games = std::make_shared<RecordingGames>();
    games->signIn = GetParam().signIn;
    games->throwOnSignIn = GetParam().throws;
    Services::setGames(games);
    ASSERT_TRUE(world.scenes().loadSceneFile(testsupport::testDir() / "objectives/games.json"));
    // Loading alone must not sign in; the call belongs to the first frames after it. Three frames
    // then still give one call, so it is not repeated per frame.
    EXPECT_TRUE(games->calls.empty());
    world.frames(3);
    EXPECT_EQ(games->calls, std::vector<std::string>{"authenticate"});
    auto lines = world.lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), GetParam().line), 1);
    // a failed sign-in still leaves every operation to the service
    click("Post");
    EXPECT_EQ(games->calls.back(), "score 12345 busline_best_score");
}
// The last row throws instead of answering and expects the same "Login Failed" line as a refusal,
// with the score button still working afterwards.
INSTANTIATE_TEST_SUITE_P(Answers, ManagerSignInTest,
                         testing::Values(SignInCase{true, false, "Login Success"},
                                         SignInCase{false, false, "Login Failed"},
                                         SignInCase{false, true, "Login Failed"}));

TEST(ManagerButtons, ReportTheConfiguredIdsAndTheConstantScoreEveryPress) {
    GamesScene s;
    // The fixture's first frame has already recorded "authenticate"; clearing it leaves just the
    // calls made by the presses.
    s.games->calls.clear();
    // Unlock1 and Post are pressed twice to show that repeats are passed on each time: eight
    // presses must give eight calls, in the order pressed.
    for (const char* b : {"Unlock1", "Unlock1", "Unlock2", "Unlock3", "Post", "Post", "Achievements", "Leaderboard"})
        click(b);
    EXPECT_EQ(s.games->calls, (std::vector<std::string>{
                                  "progress busline_first_route 100.000000", "progress busline_first_route 100.000000",
                                  "progress busline_city_driver 100.000000", "progress busline_stunt_master 100.000000",
                                  "score 12345 busline_best_score", "score 12345 busline_best_score",
                                  "achievements view", "leaderboard view"}));
    EXPECT_EQ(s.count("Achievements"), 1);
}

TEST(ManagerButtons, LocalServiceKeepsTheUnlockAndTheBestScore) {
    GamesScene s(false);
    EXPECT_EQ(s.count("Login Success"), 1);
    // A repeated unlock has to leave the achievement unlocked, while one that was never pressed
    // stays locked.
    click("Unlock3");
    click("Unlock3");
    click("Post");
    EXPECT_TRUE(engine::LocalGamesService::unlocked("busline_stunt_master"));
    EXPECT_FALSE(engine::LocalGamesService::unlocked("busline_first_route"));
    EXPECT_EQ(engine::LocalGamesService::bestScore("busline_best_score"), 12345);
    click("Leaderboard");
    auto* local = dynamic_cast<engine::LocalGamesService*>(Services::games());
    ASSERT_TRUE(local);
    EXPECT_EQ(local->view(), engine::LocalGamesService::View::Leaderboard);
}

TEST(ManagerButtons, SwitchSceneOnlyAsksForTheTestScene) {
    GamesScene s;
    click("Other");
    s.world.frames(3);
    // The button's request ends as a logged error, because the scene it names cannot be loaded,
    // and the current scene's objects must survive the attempt.
    EXPECT_THAT(s.world.errors(), testing::Contains(testing::HasSubstr("\"Test\" is not in the build list")));
    EXPECT_TRUE(engine::find("Services"));  // the scene stays
}

struct AwardCase {
    int mode;
    bool stunt;
    bool won;
    const char* reported;  // "" for none
};
class AchievementAwardsTest : public testing::TestWithParam<AwardCase> {};
TEST_P(AchievementAwardsTest, AWonLevelUnlocksItsAchievementOnce) {
    LevelFixture f(GetParam().mode);
    auto games = std::make_shared<RecordingGames>();
    Services::setGames(games);
    // This level has no services object from the games scene, so one is built by hand with both
    // components, after the recorder is in place to catch the sign-in.
    engine::Object* holder = engine::Object::create("Services");
    holder->addComponent<Manager>();
    holder->addComponent<AchievementAwards>();
    // A static flag that outlives the fixture. It is set before the level ends, as the award
    // depends on it, and cleared below so that the next case does not start as a stunt.
    StuntFinalPosition::isOver = GetParam().stunt;
    f.world.frames(4);
    if (GetParam().won)
        f.level->ShowGameComplete();
    else
        f.level->ShowGameOver();
    // Leaves time after the ending for a second report to appear; the exact comparison below would
    // then fail.
    f.world.frames(20);
    StuntFinalPosition::isOver = false;
    std::vector<std::string> expected{"authenticate"};
    // An empty string ends at its first character, so a lost level adds nothing and only the
    // sign-in is expected.
    if (*GetParam().reported) expected.push_back(std::string("progress ") + GetParam().reported + " 100.000000");
    EXPECT_EQ(games->calls, expected);
}
// Rows one and three differ only in the stunt flag: mode 2 gives the first route without it, and
// the stunt achievement in its place, not in addition, with it.
INSTANTIATE_TEST_SUITE_P(Levels, AchievementAwardsTest,
                         testing::Values(AwardCase{2, false, true, "busline_first_route"},
                                         AwardCase{4, false, true, "busline_first_route"},
                                         AwardCase{2, true, true, "busline_stunt_master"},
                                         AwardCase{3, false, false, ""}));

TEST(AchievementAwardsCity, ADriveInTheFreeCityUnlocksOnceAfterItsTime) {
    LevelFixture f(1);
    auto games = std::make_shared<RecordingGames>();
    Services::setGames(games);
    engine::Object* holder = engine::Object::create("Services");
    holder->addComponent<Manager>();
    holder->addComponent<AchievementAwards>()->cityDriveSeconds = 5;
    f.world.frames(45);  // 4.5 s, of which 4.2 s of play
    EXPECT_EQ(games->calls.size(), 1u);
    // Twenty paused frames are 2 s. Were they counted, 4.2 + 2 = 6.2 s would pass the 5 s limit
    // and a second call would show up here.
    PauseMenuScript::isGamePaused = true;
    f.world.frames(20);
    EXPECT_EQ(games->calls.size(), 1u);
    PauseMenuScript::isGamePaused = false;
    // Six more seconds bring the play time to about 10.2 s, over twice the limit, so an award that
    // came again every 5 s would be recorded twice.
    f.world.frames(60);
    EXPECT_EQ(games->calls, (std::vector<std::string>{"authenticate", "progress busline_city_driver 100.000000"}));
}

}  // namespace
