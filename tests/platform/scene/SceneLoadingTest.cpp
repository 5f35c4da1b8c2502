// Scene files: fields of every kind, prefabs with overrides, references,
// errors that leave the current scene alone, and background loading.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "SceneFixtures.h"
#include "platform/core/Engine.h"
#include "support/TestWorld.h"

using engine::Object;
using scenetest::DataFolder;
using scenetest::Widget;

namespace {

// A scene's place in this list is its build index: First is 0, Second 1, Broken 2. SceneData
// writes no file for Broken, so a test that loads it has to write scenes/Broken.json first.
const char* kBuild = R"({ "scenes": ["First", "Second", "Broken"] })";

// Holder comes first but points at "/Other" and "/Bus1/Body", which are placed after it, so
// references can be resolved only once the later objects exist. Holder is also in its own items
// list, which the copy test needs.
const char* kFirst = R"({ "name": "First", "objects": [
  { "name": "Holder", "components": [ { "type": "Widget", "count": 3, "speed": 2.5, "flag": true,
      "text": "hi", "offset": [1, 2, 3], "tint": "#ff000080", "mode": 1, "target": "/Bus1/Body",
      "other": "/Other", "items": ["/Other", "/Holder"],
      "onClick": [ { "target": "/Other", "component": "Widget", "call": "Click", "arg": 7 } ] } ] },
  { "name": "Other", "tag": "Cars", "active": false, "components": [ { "type": "Widget" } ] },
  { "prefab": "prefabs/bus.json", "name": "Bus1", "position": [0, 0, 12],
    "components": [ { "type": "Widget", "count": 9 } ],
    "overrides": { "Body": { "active": false, "components": [ { "type": "Widget", "text": "painted" } ] } } }
] })";

// The paths in here start at the prefab's own root name, "/Bus", while kFirst places it as Bus1.
// The root has two Widgets, counts 1 and 2, so that an override can be seen to reach one and spare
// the other.
const char* kBusPrefab = R"({ "name": "Bus", "components": [ { "type": "Widget", "count": 1, "target": "/Bus/Body" },
    { "type": "Widget", "count": 2 } ],
  "children": [ { "name": "Body", "components": [ { "type": "Widget", "text": "plain", "target": "/Bus" } ] } ] })";

// There is no "name" key, yet the tests expect the active scene to be called "Second" after
// loading it by that name.
const char* kSecond = R"({ "objects": [ { "name": "Only" } ] })";

// Construct it before the TestWorld, which takes its path: the files must be there before a load,
// and the world is then destroyed before the folder object.
struct SceneData : DataFolder {
    SceneData() {
        write("scenes/build.json", kBuild);
        write("scenes/First.json", kFirst);
        write("scenes/Second.json", kSecond);
        write("prefabs/bus.json", kBusPrefab);
    }
};

TEST(SceneFile, ReadsEveryFieldKindAndPrefabsWithOverrides) {
    SceneData data;
    testsupport::TestWorld world(data.path());
    ASSERT_TRUE(world.scenes().loadScene("First")) << testing::PrintToString(world.errors());
    EXPECT_EQ(world.scenes().activeSceneName(), "First");
    EXPECT_EQ(world.scenes().activeSceneBuildIndex(), 0);

    auto* holder = engine::find("Holder")->component<Widget>();
    EXPECT_EQ(holder->count, 3);
    EXPECT_FLOAT_EQ(holder->speed, 2.5f);
    EXPECT_TRUE(holder->flag);
    EXPECT_EQ(holder->text, "hi");
    EXPECT_EQ(holder->offset, glm::vec3(1, 2, 3));
    // The last two hex digits of "#ff000080" are the alpha: 0x80 is 128, so 128 / 255, about
    // 0.502.
    EXPECT_NEAR(holder->tint.a, 128 / 255.f, 1e-6);
    EXPECT_EQ(holder->mode, scenetest::Mode::Loop);
    Object* other = world.engine().activeScene().rootNamed("Other");
    // The file gives an object path for both kinds of reference: this field takes the Widget found
    // on that object, while items holds the objects themselves.
    EXPECT_EQ(holder->other.get(), other->component<Widget>());
    ASSERT_EQ(holder->items.size(), 2u);
    EXPECT_EQ(holder->items[1].get(), engine::find("Holder"));

    ASSERT_EQ(holder->onClick.size(), 1u);
    // Runs the binding from the file: Click on Other's Widget with the argument 7. Other is
    // inactive, and the call must reach it all the same.
    holder->onClick[0].invoke();
    EXPECT_EQ(other->component<Widget>()->clicked, 7);

    // The prefab: placed fields override, its own paths follow the placement.
    Object* bus = engine::find("Bus1");
    ASSERT_TRUE(bus);
    EXPECT_EQ(bus->transform().position(), glm::vec3(0, 0, 12));
    EXPECT_EQ(bus->component<Widget>()->count, 9);
    // Two entries of one type in a list are two components; the placement sets the first.
    ASSERT_EQ(bus->components<Widget>().size(), 2u);
    EXPECT_EQ(bus->components<Widget>()[1]->count, 2);
    Object* body = bus->childNamed("Body");
    // The overrides are keyed by child name. Body gets a new active state and text; its target is
    // not mentioned there and keeps what the prefab gave it.
    EXPECT_FALSE(body->activeSelf());
    EXPECT_EQ(body->component<Widget>()->text, "painted");
    // "/Bus" in the prefab has to mean Bus1 here. Looked up in the scene as written it would name
    // nothing, since First has no root called Bus.
    EXPECT_EQ(body->component<Widget>()->target.get(), bus);
    EXPECT_EQ(bus->component<Widget>()->target.get(), body);
    EXPECT_EQ(holder->target.get(), body);
    EXPECT_TRUE(world.errors().empty());
}

struct ErrorCase {
    const char* name;
    const char* scene;  // the text of scenes/Broken.json
    std::vector<std::string> parts;  // what the one error line must name
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ErrorCase; without it a parameter is printed as raw bytes.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class SceneErrorTest : public testing::TestWithParam<ErrorCase> {};

TEST_P(SceneErrorTest, NamesFilePathAndFieldAndKeepsTheCurrentScene) {
    SceneData data;
    data.write("scenes/Broken.json", GetParam().scene);
    // A prefab that contains itself. It is written for each case but placed only by PrefabCycle,
    // where the loader must notice the repeat instead of recursing without end.
    data.write("prefabs/loop.json", R"({ "name": "Loop", "children": [ { "prefab": "prefabs/loop.json" } ] })");
    testsupport::TestWorld world(data.path());
    // A good scene goes up first, so that there is one for the failed load to leave alone.
    ASSERT_TRUE(world.scenes().loadScene("Second"));
    EXPECT_FALSE(world.scenes().loadScene("Broken"));
    // A switch put off to the end of a frame would show only after this one, so the scene is
    // checked afterwards.
    world.frames(1);
    EXPECT_EQ(world.scenes().activeSceneName(), "Second");
    EXPECT_TRUE(engine::find("Only"));
    auto errors = world.errors();
    // One mistake gives one line, not a second report on the way out. It is an ASSERT because
    // errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u);
    for (const std::string& part : GetParam().parts) EXPECT_NE(errors[0].find(part), std::string::npos) << errors[0];
}

// The parts show how a fault is located: the file, the object path from the root ("/A/B" for B
// inside A), then the field as Type.field. For an unknown type the entry's index serves instead,
// "components[0]", and a bad list element is given as "[1]". PrefabCycle expects the prefab's
// file, not Broken.json. The case names become part of test names, so they must be unique and free
// of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Errors, SceneErrorTest,
    testing::Values(
        ErrorCase{"MalformedJson", R"({ "objects": [ { "name": "A" } )", {"scenes/Broken.json", "malformed JSON"}},
        ErrorCase{"UnknownType", R"({ "objects": [ { "name": "A", "components": [ { "type": "Nope" } ] } ] })",
                  {"scenes/Broken.json", "/A", "components[0]", "unknown component type \"Nope\""}},
        ErrorCase{"UnknownField",
                  R"({ "objects": [ { "name": "A", "children": [ { "name": "B", "components": [ { "type": "Widget", "colour": 1 } ] } ] } ] })",
                  {"scenes/Broken.json", "/A/B", "Widget.colour", "unknown field"}},
        ErrorCase{"WrongValueKind", R"({ "objects": [ { "name": "A", "components": [ { "type": "Widget", "count": "three" } ] } ] })",
                  {"/A", "Widget.count", "expected an integer, got a string"}},
        ErrorCase{"WrongElementKind", R"({ "objects": [ { "name": "A", "components": [ { "type": "Widget", "items": ["/A", 4] } ] } ] })",
                  {"/A", "Widget.items", "[1]"}},
        ErrorCase{"ReferenceNamesNothing", R"({ "objects": [ { "name": "A", "components": [ { "type": "Widget", "target": "/Nowhere" } ] } ] })",
                  {"scenes/Broken.json", "/A", "Widget.target", "no object at \"/Nowhere\""}},
        ErrorCase{"ComponentReferenceWithoutComponent", R"({ "objects": [ { "name": "A", "components": [ { "type": "Widget", "other": "/B" } ] }, { "name": "B" } ] })",
                  {"/A", "Widget.other", "has no Widget component"}},
        ErrorCase{"BindingToUnknownOperation", R"({ "objects": [ { "name": "A", "components": [ { "type": "Widget", "onClick": [ { "target": "/A", "component": "Widget", "call": "Jump" } ] } ] } ] })",
                  {"/A", "Widget.onClick", "has no operation \"Jump\""}},
        ErrorCase{"MissingPrefab", R"({ "objects": [ { "prefab": "prefabs/none.json", "name": "P" } ] })",
                  {"scenes/Broken.json", "/P", "prefab", "missing prefab"}},
        ErrorCase{"PrefabCycle", R"({ "objects": [ { "prefab": "prefabs/loop.json", "name": "P" } ] })",
                  {"prefabs/loop.json", "prefab cycle"}},
        ErrorCase{"UnknownEnumNumber", R"({ "objects": [ { "name": "A", "components": [ { "type": "Widget", "mode": 7 } ] } ] })",
                  {"/A", "Widget.mode", "no value numbered 7"}},
        ErrorCase{"UnknownObjectKey", R"({ "objects": [ { "name": "A", "colour": "red" } ] })",
                  {"/A", "colour", "unknown key"}}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return info.param.name; });

TEST(SceneLoad, UnknownNameOrIndexIsAnErrorAndChangesNothing) {
    SceneData data;
    testsupport::TestWorld world(data.path());
    ASSERT_TRUE(world.scenes().loadScene("Second"));
    EXPECT_FALSE(world.scenes().loadScene("Nowhere"));
    // The build list has three entries, so 7 lies outside the valid indices 0 to 2.
    EXPECT_FALSE(world.scenes().loadScene(7));
    // Even for an unknown name the caller gets a load object, already done and failed, so a loop
    // that polls it ends at once.
    auto load = world.scenes().loadSceneAsync("Nowhere");
    EXPECT_TRUE(load->isDone());
    EXPECT_TRUE(load->failed());
    world.frames(2);
    EXPECT_EQ(world.scenes().activeSceneName(), "Second");
    EXPECT_EQ(world.errors().size(), 3u);
}

TEST(SceneLoad, AsyncProgressHoldsAtNineTenthsUntilTheSwitchIsAllowed) {
    SceneData data;
    testsupport::TestWorld world(data.path());
    world.scenes().setFixedLoadFrames(0);  // as the windowed game: the loader thread's own pace
    ASSERT_TRUE(world.scenes().loadScene("Second"));
    // The false withholds permission to switch: First can be read, but Second stays up until
    // setAllowSwitch(true).
    auto load = world.scenes().loadSceneAsync("First", false);
    float last = 0;
    // The files are read on a loader thread: give it real time between frames.
    for (int i = 0; i < 5000 && load->progress() < 0.9f; ++i) {
        // With 5000 rounds of at least one millisecond, the loader thread gets five seconds or
        // more before the checks below fail.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        world.frames(1, 0.01);
        EXPECT_GE(load->progress(), last);
        last = load->progress();
    }
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    world.frames(5, 0.01);
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(world.scenes().activeSceneName(), "Second");
    load->setAllowSwitch(true);
    // Permission alone changes nothing yet; the switch happens in the next frame that runs.
    world.frames(1, 0.01);
    EXPECT_TRUE(load->isDone());
    EXPECT_FALSE(load->failed());
    EXPECT_FLOAT_EQ(load->progress(), 1.f);
    EXPECT_EQ(world.scenes().activeSceneName(), "First");
}

// Headless runs: a background load takes the same frames on every run and machine,
// however slow the loader thread is, and its progress rises in fixed steps.
TEST(SceneLoad, HeadlessAsyncLoadsTakeAFixedNumberOfFrames) {
    SceneData data;
    std::vector<float> seen[2];
    for (auto& progress : seen) {
        testsupport::TestWorld world(data.path());
        ASSERT_EQ(world.scenes().fixedLoadFrames(), engine::SceneManager::headlessLoadFrames);
        ASSERT_TRUE(world.scenes().loadScene("Second"));
        auto load = world.scenes().loadSceneAsync("First");
        // The limit of 20 ends the loop if the scene never comes, so the check after it fails
        // instead of the test hanging.
        for (int frame = 0; frame < 20 && world.scenes().activeSceneName() != "First"; ++frame) {
            // Recorded before the frame runs, so the entries are the progress at the request,
            // after frame 1 and after frame 2. Frame 3 switches and ends the loop, which leaves
            // three entries.
            progress.push_back(load->progress());
            world.frames(1, 0.01);
        }
        EXPECT_EQ(world.scenes().activeSceneName(), "First");
        EXPECT_TRUE(load->isDone());
    }
    EXPECT_EQ(seen[0], seen[1]);
    ASSERT_EQ(seen[0].size(), 3u);  // started, then two frames of progress; switched at the end of the third
    // The steps fit 0.9 spread over three frames: 0.3, then 0.6, and the third frame already
    // brings the switch.
    EXPECT_NEAR(seen[0][1], 0.3f, 1e-6);
    EXPECT_NEAR(seen[0][2], 0.6f, 1e-6);
}

TEST(SceneLoad, HeldHeadlessLoadWaitsAtNineTenths) {
    SceneData data;
    testsupport::TestWorld world(data.path());
    ASSERT_TRUE(world.scenes().loadScene("Second"));
    auto load = world.scenes().loadSceneAsync("First", false);
    // Enough frames for the load to finish and five more, so a switch that ignored the hold would
    // have happened by now.
    world.frames(engine::SceneManager::headlessLoadFrames + 5, 0.01);
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_EQ(world.scenes().activeSceneName(), "Second");
    load->setAllowSwitch(true);
    world.frames(1, 0.01);
    EXPECT_EQ(world.scenes().activeSceneName(), "First");
}

TEST(SceneLoad, AsyncLoadOfABrokenSceneFinishesAsFailed) {
    SceneData data;
    // The JSON is well formed and the type is known; only the reference names nothing, so the
    // failure cannot come from parsing.
    data.write("scenes/Broken.json", R"({ "objects": [ { "name": "A", "components": [ { "type": "Widget", "target": "/None" } ] } ] })");
    testsupport::TestWorld world(data.path());
    ASSERT_TRUE(world.scenes().loadScene("Second"));
    auto load = world.scenes().loadSceneAsync("Broken");
    // A failed load must report done as well, or code that waits like this would go on to its
    // limit.
    for (int i = 0; i < 5000 && !load->isDone(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        world.frames(1, 0.01);
    }
    EXPECT_TRUE(load->failed());
    EXPECT_EQ(world.scenes().activeSceneName(), "Second");
}

// Waits for the scene manager's read-ahead thread (the files may change only after it read them).
void waitForReadAhead(engine::SceneManager& scenes) {
    // Running out of time is silent here, so the caller's own checks have to show it. The steady
    // clock does not jump when the system time is changed.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!scenes.readAheadReady() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TEST(SceneLoad, AReadAheadIsUsedByTheNextLoadOfItsFileAndDroppedByAnother) {
    SceneData data;
    testsupport::TestWorld world(data.path());
    engine::SceneManager& scenes = world.scenes();
    // Read ahead, then the file changes: the load builds what was read.
    scenes.readAhead(data.path() / "scenes/First.json");
    waitForReadAhead(scenes);
    // The file now holds Second's text. Finding Holder and no Only therefore proves that the load
    // used what was read earlier.
    data.write("scenes/First.json", kSecond);
    ASSERT_TRUE(scenes.loadScene("First")) << testing::PrintToString(world.errors());
    EXPECT_NE(engine::find("Holder"), nullptr);
    EXPECT_EQ(engine::find("Only"), nullptr);
    EXPECT_EQ(scenes.activeSceneBuildIndex(), 0);
    // A read-ahead of another file is not what a load gets; it is used up.
    data.write("scenes/First.json", kFirst);
    // Nothing waits for this one, so it may still be in progress when First is loaded. Either way
    // it must not be left ready afterwards.
    scenes.readAhead(data.path() / "scenes/Second.json");
    ASSERT_TRUE(scenes.loadScene("First"));
    EXPECT_NE(engine::find("Holder"), nullptr);
    EXPECT_FALSE(scenes.readAheadReady());
    ASSERT_TRUE(scenes.loadSceneFile(data.path() / "scenes/Second.json"));
    EXPECT_NE(engine::find("Only"), nullptr);
}

TEST(SceneLoad, KeptObjectsSurviveAndOthersGo) {
    SceneData data;
    testsupport::TestWorld world(data.path());
    ASSERT_TRUE(world.scenes().loadScene("First"));
    // A raw pointer will do, as the object is kept. Comparing it later shows that it is the same
    // object and not a new one of that name.
    Object* holder = engine::find("Holder");
    holder->keepAcrossScenes();
    // A Ref reads as null once its object is destroyed, so it can be tested after the switch, when
    // a raw pointer would dangle.
    engine::Ref<Object> bus = engine::find("Bus1");
    ASSERT_TRUE(world.scenes().loadScene("Second"));
    EXPECT_EQ(engine::find("Holder"), holder);
    EXPECT_FALSE(bus);
    // Its reference into the old scene now reads as null.
    EXPECT_FALSE(holder->component<Widget>()->target);
    // Holder survives this second change without another keepAcrossScenes call.
    ASSERT_TRUE(world.scenes().reloadActiveScene());
    EXPECT_EQ(engine::find("Holder"), holder);
}

TEST(SceneLoad, SynchronousLoadInsideAFrameSwitchesAtTheFrameEnd) {
    SceneData data;
    testsupport::TestWorld world(data.path());
    ASSERT_TRUE(world.scenes().loadScene("Second"));
    // Static, because a local class cannot use the automatic variables of the function around it.
    static std::string seenAfterLoad;
    struct Loader : engine::Behaviour {
        void onUpdate() override {
            // Loader belongs to the scene being replaced. Switching on the spot would destroy it
            // while its own onUpdate runs, so the switch waits and the name read next is still
            // "Second".
            engine::SceneManager::current().loadScene("First");
            seenAfterLoad = engine::SceneManager::current().activeSceneName();
        }
    };
    Object::create("Loader")->addComponent<Loader>();
    world.frames(1);
    EXPECT_EQ(seenAfterLoad, "Second");
    EXPECT_EQ(world.scenes().activeSceneName(), "First");
}

TEST(Instantiate, CopiesFieldsAndPointsInnerReferencesIntoTheCopy) {
    SceneData data;
    testsupport::TestWorld world(data.path());
    ASSERT_TRUE(world.scenes().loadScene("First"));
    Object* bus = engine::find("Bus1");
    Object* copy = engine::instantiate(*bus);
    Object* copyBody = copy->childNamed("Body");
    ASSERT_TRUE(copyBody);
    EXPECT_NE(copy, bus);
    EXPECT_EQ(copy->component<Widget>()->count, 9);
    // Bus1 and its Body point at each other. Both links in the copy must lead to the copy's own
    // pair, or work on the copy would reach the original.
    EXPECT_EQ(copy->component<Widget>()->target.get(), copyBody);
    EXPECT_EQ(copyBody->component<Widget>()->target.get(), copy);
    EXPECT_EQ(copy->transform().position(), bus->transform().position());
    // A reference that points outside the copied tree stays as it was.
    Object* holder = engine::find("Holder");
    Object* holderCopy = engine::instantiate(*holder);
    EXPECT_EQ(holderCopy->component<Widget>()->target.get(), bus->childNamed("Body"));
    // Holder lists itself, and that entry lies inside the copied tree, so it moves to the copy
    // while target, in the same Widget, does not.
    EXPECT_EQ(holderCopy->component<Widget>()->items[1].get(), holderCopy);
}

TEST(Instantiate, PrefabPlacedAtRunTime) {
    SceneData data;
    testsupport::TestWorld world(data.path());
    ASSERT_TRUE(world.scenes().loadScene("Second"));
    Object* parent = engine::find("Only");
    // The prefab's root lands below Only this time, so "/Bus/Body" has to be followed from the
    // placed root and not from the top of the scene.
    Object* bus = world.scenes().instantiatePrefab("prefabs/bus.json", parent);
    ASSERT_TRUE(bus);
    EXPECT_EQ(bus->parent(), parent);
    EXPECT_EQ(bus->component<Widget>()->target.get(), bus->childNamed("Body"));
    // A missing prefab gives the caller null, not an exception.
    EXPECT_EQ(world.scenes().instantiatePrefab("prefabs/none.json"), nullptr);
}

}  // namespace
