// The environment-choice screen's buttons: the index stored, then the garage;
// Back to the main menu.
#include <gtest/gtest.h>

#include <fstream>

#include "objectives/EnvironmentHandler.h"
#include "platform/core/Engine.h"
#include "state/GameConstants.h"
#include "support/TestWorld.h"

namespace {

// A throwaway data folder with just enough for the buttons to work: the choice screen and bare
// versions of the two scenes they lead to. The real menu and garage stay out, so their changes
// can't break this test.
struct ScreenData {
    testsupport::TempDir dir;
    ScreenData() {
        // The folders come first, as an ofstream doesn't create missing directories.
        std::filesystem::create_directories(dir.path / "scenes");
        std::filesystem::create_directories(dir.path / "sounds");
        // The scene's AudioSource names this clip, and the test expects an empty error list.
        std::filesystem::copy_file(testsupport::sourceData() / "sounds/buttonclick.wav", dir.path / "sounds/buttonclick.wav");
        write("scenes/build.json", R"({ "scenes": ["Environment", "MainMenu", "BusSelection"] })");
        write("scenes/Environment.json", R"({ "name": "Environment", "objects": [
            { "name": "buttonclick", "components": [ { "type": "AudioSource", "clip": "buttonclick" } ] },
            { "name": "Handler", "components": [ { "type": "EnvironmentHandler" } ] } ] })");
        write("scenes/MainMenu.json", R"({ "name": "MainMenu", "objects": [ { "name": "Menu" } ] })");
        write("scenes/BusSelection.json", R"({ "name": "BusSelection", "objects": [ { "name": "Garage" } ] })");
    }
    // The temporary stream closes at the end of the statement, so each file is complete before a
    // world reads it.
    void write(const char* file, const char* text) { std::ofstream(dir.path / file) << text; }
};

struct ChoiceCase {
    const char* call;
    int index;
    const char* scene;
    int stored;
};
class EnvironmentChoiceTest : public testing::TestWithParam<ChoiceCase> {};
// The folder is declared before the world, so it is removed only after the world is gone.
TEST_P(EnvironmentChoiceTest, StoresThePickAndLoadsTheNextScreen) {
    ScreenData data;
    testsupport::TestWorld world(data.dir.path);
    // Starts at 1, which neither pick uses, so a stored 3 or 0 must come from the button.
    GameConstants::enviormentNo = 1;
    ASSERT_TRUE(world.scenes().loadScene("Environment"));
    world.frames(1);
    engine::find("Handler")->sendMessage(GetParam().call, GetParam().index);
    // Gives the requested scene change a frame to take effect.
    world.frames(1);
    EXPECT_EQ(world.scenes().activeSceneName(), GetParam().scene);
    EXPECT_EQ(GameConstants::enviormentNo, GetParam().stored);
    EXPECT_TRUE(world.errors().empty()) << testing::PrintToString(world.errors());
    GameConstants::enviormentNo = 1;
}
// Back is sent index 0 yet must leave the stored 1 untouched.
INSTANTIATE_TEST_SUITE_P(Buttons, EnvironmentChoiceTest,
                         testing::Values(ChoiceCase{"EnvironmentButtonClicked", 3, "BusSelection", 3},
                                         ChoiceCase{"EnvironmentButtonClicked", 0, "BusSelection", 0},
                                         ChoiceCase{"BackButtonClicked", 0, "MainMenu", 1}));

}  // namespace
