// The local games service: progress and best scores kept in the preference
// store across runs, never going back.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/runtime/Runtime.h"
#include "platform/services/LocalGamesService.h"
#include "support/TestWorld.h"

using engine::LocalGamesService;

namespace {

// Reports progress and scores to the games service and reads the results back through its static
// queries. Each report hands its answer to a callback; record collects those answers in this
// shared list, so a test clears the list before its first report and compares the whole of it at
// the end. The restart test passes no callback and looks only at what a second runtime finds in
// the same folder.
std::vector<bool> g_answers;
void record(bool ok) {
    g_answers.push_back(ok);
}

TEST(LocalGamesService, AnUnlockedAchievementIsStillUnlockedAfterARestart) {
    testsupport::TempDir saved;
    engine::RuntimeOptions options;
    options.persistentDir = saved.path;
    {
        // The inner scope destroys the first runtime before the second is built on the same
        // folder.
        engine::Runtime run(options);
        LocalGamesService games({"first"}, "board");
        games.reportProgress("first", 100.0, nullptr);
        games.reportScore(12345, "board", nullptr);
        run.runFrames(1);
        run.quit();
    }
    engine::Runtime again(options);
    // No service object exists in this second run; the static queries answer from the store alone.
    EXPECT_TRUE(LocalGamesService::unlocked("first"));
    EXPECT_FALSE(LocalGamesService::unlocked("second"));
    EXPECT_EQ(LocalGamesService::bestScore("board"), 12345);
}

TEST(LocalGamesService, ProgressAndScoresNeverGoBack) {
    testsupport::TestWorld world;
    LocalGamesService games({"first", "second"}, "board");
    g_answers.clear();
    games.reportProgress("first", 100.0, record);
    games.reportProgress("first", 100.0, record);  // twice: stays unlocked
    // 40 after 100 is still answered true, but the achievement stays unlocked.
    games.reportProgress("first", 40.0, record);
    games.reportProgress("second", 40.0, record);
    EXPECT_TRUE(LocalGamesService::unlocked("first"));
    EXPECT_DOUBLE_EQ(LocalGamesService::progress("second"), 40.0);
    EXPECT_FALSE(LocalGamesService::unlocked("second"));

    // A board without any report yet tests as false.
    EXPECT_FALSE(LocalGamesService::bestScore("board"));
    games.reportScore(12345, "board", record);
    games.reportScore(12345, "board", record);
    games.reportScore(-3, "board", record);
    EXPECT_EQ(LocalGamesService::bestScore("board"), 12345);
    // Cut to 32 bits this would become 705,032,704, which still beats 12345, so only the exact
    // comparison shows the loss.
    games.reportScore(5'000'000'000LL, "board", record);  // beyond 32 bits
    EXPECT_EQ(LocalGamesService::bestScore("board"), 5'000'000'000LL);
    // Four progress and four score reports, including the lower ones that changed nothing.
    EXPECT_EQ(g_answers, std::vector<bool>(8, true));
}

TEST(LocalGamesService, BadReportsAnswerFalseAndStoreNothing) {
    testsupport::TestWorld world;
    LocalGamesService games({"first"}, "board");
    g_answers.clear();
    games.reportProgress("", 100.0, record);
    // NaN compares false with every number, so a plain range comparison may not catch it.
    games.reportProgress("first", std::nan(""), record);
    games.reportScore(10, "", record);
    EXPECT_EQ(g_answers, std::vector<bool>(3, false));
    EXPECT_DOUBLE_EQ(LocalGamesService::progress("first"), 0.0);
}

TEST(LocalGamesService, SignsTheLocalPlayerInAndOpensItsViews) {
    testsupport::TestWorld world;
    LocalGamesService games({"first"}, "board");
    g_answers.clear();
    EXPECT_FALSE(games.signedIn());
    games.authenticate(record);
    EXPECT_TRUE(games.signedIn());
    EXPECT_EQ(g_answers, std::vector<bool>{true});
    games.showAchievements();
    EXPECT_EQ(games.view(), LocalGamesService::View::Achievements);
    games.showLeaderboard();
    EXPECT_EQ(games.view(), LocalGamesService::View::Leaderboard);
    games.closeView();
    EXPECT_EQ(games.view(), LocalGamesService::View::None);
}

}  // namespace
