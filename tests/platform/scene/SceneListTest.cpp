// Scene files: list files read in place of an entry, files of named parts
// (a level's start pose and its content), and prefabs that place a prefab.
#include <gtest/gtest.h>

#include "SceneFixtures.h"
#include "platform/core/Engine.h"
#include "support/TestWorld.h"

using engine::Object;
using scenetest::DataFolder;
using scenetest::Widget;

namespace {

// The data folder both tests start from. The base is built first, so the temporary folder exists
// when the constructor writes into it.
struct LevelData : DataFolder {
    LevelData() {
        // "Broken" is listed but gets no file here; the error test writes one for each case.
        write("scenes/build.json", R"({ "scenes": ["Levels", "Second", "Broken"] })");
        write("scenes/Second.json", R"({ "objects": [ { "name": "Only" } ] })");
        // Both level entries name the same list file and differ only in the part they take, so the
        // two places get their children in the same order.
        write("scenes/Levels.json", R"({ "objects": [
  { "list": "prefabs/props.json" },
  { "name": "levels_", "children": [ { "list": "levels/mode2.json", "part": "content" } ] },
  { "name": "position_", "children": [ { "list": "levels/mode2.json", "part": "start" } ] },
  { "name": "Cars", "children": [ { "prefab": "prefabs/red_bus.json", "active": false },
                                  { "prefab": "prefabs/any_bus.json", "name": "Bus3" } ] }
] })");
        write(
            "prefabs/props.json",
            R"([ { "name": "Lamp" }, { "prefab": "prefabs/tree.json", "position": [1, 0, 0] } ])");
        write("prefabs/tree.json", R"({ "name": "Tree" })");
        // The entries of this list are file names, not objects; the part given where the list is
        // placed picks what is taken from each file.
        write("levels/mode2.json", R"(["levels/one.json", "levels/two.json"])");
        // The first target is written from the part's own root, although Level1 ends up below
        // levels_. Gate's target lies outside the part and has to be found in the scene.
        write("levels/one.json", R"({ "start": { "name": "Level1", "position": [1, 0, 5] },
  "content": { "name": "Level1", "active": false, "components": [ { "type": "Widget", "target": "/Level1/Gate" } ],
               "children": [ { "name": "Gate", "components": [ { "type": "Widget", "target": "/Cars/Bus2" } ] } ] } })");
        write("levels/two.json", R"({ "start": { "name": "Level2", "position": [2, 0, 9] },
  "content": { "name": "Level2", "active": false } })");
        // The paths here use the name Bus. The variants below place this file under other names,
        // and these targets must still reach the right objects.
        write(
            "prefabs/bus.json",
            R"({ "name": "Bus", "components": [ { "type": "Widget", "count": 1, "target": "/Bus/Body" } ],
  "children": [ { "name": "Body", "components": [ { "type": "Widget", "text": "plain", "target": "/Bus" } ] } ] })");
        // A variant: the bus with its own name, paint and count.
        write("prefabs/red_bus.json", R"({ "prefab": "prefabs/bus.json", "name": "Bus2",
  "components": [ { "type": "Widget", "count": 2 } ],
  "overrides": { "Body": { "components": [ { "type": "Widget", "text": "red", "other": "/Bus2" } ] } } })");
        // A variant that keeps the name it places.
        write(
            "prefabs/any_bus.json",
            R"({ "prefab": "prefabs/bus.json", "components": [ { "type": "Widget", "count": 3 } ] })");
    }
};

TEST(SceneList, ListsSpliceEntriesPartsFeedTwoPlacesAndVariantsKeepTheirPaths) {
    LevelData data;
    testsupport::TestWorld world(data.path());
    ASSERT_TRUE(world.scenes().loadScene("Levels")) << testing::PrintToString(world.errors());
    engine::Scene& scene = world.engine().activeScene();
    // The list entry is replaced by its two objects, Lamp and Tree, which with the three named
    // roots makes five. Fatal, since the roots are then read by index.
    ASSERT_EQ(scene.rootCount(), 5u);
    EXPECT_EQ(scene.root(0)->name(), "Lamp");
    EXPECT_EQ(scene.root(1)->name(), "Tree");
    // tree.json has no position, so this one comes from the entry that places it.
    EXPECT_EQ(scene.root(1)->transform().position(), glm::vec3(1, 0, 0));

    // Level k of the list is child k of both places.
    Object* levels = scene.rootNamed("levels_");
    Object* starts = scene.rootNamed("position_");
    ASSERT_EQ(levels->childCount(), 2u);
    ASSERT_EQ(starts->childCount(), 2u);
    EXPECT_EQ(levels->child(1)->name(), "Level2");
    // The inactive flag and the Widget stand only in the content part of one.json. The start part
    // has the same object name but no components, so a mix-up of the parts would show in these
    // three checks.
    EXPECT_FALSE(levels->child(0)->activeSelf());
    EXPECT_TRUE(levels->child(0)->component<Widget>());
    EXPECT_FALSE(starts->child(0)->component<Widget>());
    EXPECT_EQ(starts->child(1)->transform().position(), glm::vec3(2, 0, 9));
    // A part's own paths start at its root.
    Object* gate = levels->child(0)->childNamed("Gate");
    // "/Level1/Gate" reaches the Gate below levels_, not anything under the start object that is
    // also called Level1.
    EXPECT_EQ(levels->child(0)->component<Widget>()->target.get(), gate);

    Object* bus = scene.rootNamed("Cars")->child(0);
    EXPECT_EQ(bus->name(), "Bus2");
    // Inactive comes from the scene's entry; neither bus file sets it.
    EXPECT_FALSE(bus->activeSelf());
    Object* body = bus->childNamed("Body");
    // The variant's Widget is merged into the one from bus.json instead of replacing it: count
    // goes from 1 to 2, while the target it does not mention is kept and still finds Body after
    // the rename to Bus2.
    EXPECT_EQ(bus->component<Widget>()->count, 2);
    EXPECT_EQ(bus->component<Widget>()->target.get(), body);
    // The override by child name works the same way: text changes from "plain" to "red", target
    // stays, and other is added.
    EXPECT_EQ(body->component<Widget>()->text, "red");
    EXPECT_EQ(body->component<Widget>()->target.get(), bus);
    // The path names an object, but the field refers to a Widget, so it must resolve to that
    // object's component.
    EXPECT_EQ(body->component<Widget>()->other.get(), bus->component<Widget>());
    // A reference from inside a level's part to a bus elsewhere in the scene, met by the name the
    // variant gave it.
    EXPECT_EQ(gate->component<Widget>()->target.get(), bus);
    Object* third = scene.rootNamed("Cars")->child(1);
    // The name set in the scene wins over the Bus that the variant keeps from bus.json.
    EXPECT_EQ(third->name(), "Bus3");
    EXPECT_EQ(third->component<Widget>()->count, 3);
    // Two buses from one prefab are in the scene, and each must point at its own Body.
    EXPECT_EQ(third->component<Widget>()->target.get(), third->childNamed("Body"));
    EXPECT_TRUE(world.errors().empty()) << testing::PrintToString(world.errors());
}

// One faulty scene as the text of its file, and the pieces that must all occur in the single error
// line: where the fault is and what it is.
struct ErrorCase {
    const char* name;
    const char* scene;
    std::vector<std::string> parts;
};
void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.name;
}

class SceneListErrorTest : public testing::TestWithParam<ErrorCase> {};

TEST_P(SceneListErrorTest, IsOneErrorLineAndTheSceneStays) {
    LevelData data;
    data.write("scenes/Broken.json", GetParam().scene);
    data.write("prefabs/loop.json", R"([ { "name": "A" }, { "list": "prefabs/loop.json" } ])");
    data.write("prefabs/object.json", R"({ "name": "A" })");
    data.write("prefabs/bad.json",
               R"([ { "name": "B", "components": [ { "type": "Widget", "count": "x" } ] } ])");
    testsupport::TestWorld world(data.path());
    // A good scene is loaded first so that there is one to keep when the next load fails.
    ASSERT_TRUE(world.scenes().loadScene("Second"));
    EXPECT_FALSE(world.scenes().loadScene("Broken"));
    // Running a frame gives a scene change that was put off a chance to happen before the active
    // name is checked.
    world.frames(1);
    EXPECT_EQ(world.scenes().activeSceneName(), "Second");
    auto errors = world.errors();
    // Exactly one error, so a fault deep in a file is not reported again by the files that place
    // it. Fatal, because errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
    for (const std::string& part : GetParam().parts)
        EXPECT_NE(errors[0].find(part), std::string::npos) << errors[0];
}

// The file named is the one at fault, not always the scene: a missing part is reported against
// levels/one.json, the first file in the list, and a bad value inside a listed file against that
// file, with a path that starts at its own object, /B.
INSTANTIATE_TEST_SUITE_P(
    Errors, SceneListErrorTest,
    testing::Values(
        ErrorCase{
            "MissingList",
            R"({ "objects": [ { "name": "A", "children": [ { "list": "levels/none.json" } ] } ] })",
            {"scenes/Broken.json", "/A", "list", "missing list \"levels/none.json\""}},
        ErrorCase{"ListCycle",
                  R"({ "objects": [ { "list": "prefabs/loop.json" } ] })",
                  {"prefabs/loop.json", "list cycle"}},
        ErrorCase{"ListIsNotAnArray",
                  R"({ "objects": [ { "list": "prefabs/object.json" } ] })",
                  {"prefabs/object.json", "a list file holds a JSON array"}},
        ErrorCase{"UnknownKeyInAListEntry",
                  R"({ "objects": [ { "list": "levels/mode2.json", "name": "X" } ] })",
                  {"scenes/Broken.json", "name", "unknown key in a list entry"}},
        ErrorCase{"MissingPart",
                  R"({ "objects": [ { "list": "levels/mode2.json", "part": "finish" } ] })",
                  {"levels/one.json", "finish", "no part \"finish\""}},
        ErrorCase{"PartWithoutPrefab",
                  R"({ "objects": [ { "name": "A", "part": "start" } ] })",
                  {"/A", "part", "a part only goes with a prefab"}},
        ErrorCase{"ErrorInsideAListedFile",
                  R"({ "objects": [ { "list": "prefabs/bad.json" } ] })",
                  {"prefabs/bad.json", "/B", "Widget.count", "expected an integer"}}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return info.param.name; });

}  // namespace
