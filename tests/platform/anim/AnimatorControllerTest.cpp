// Controller files: what the reader refuses, how tracks interpolate, and the
// controllers the game ships in data/animations/ (by name from a scene file).
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Engine.h"
#include "support/TestWorld.h"

using engine::AnimationTrack;
using engine::AnimatorController;
using engine::Interpolation;

namespace {

// One refused controller. json is the input and error is the complete message expected back,
// including the path to the faulty place, so rewording a message in the reader means changing the
// row here too.
struct BadController {
    const char* name;
    const char* json;
    const char* error;
};

// gtest finds this by argument-dependent lookup and prints the case name in its messages instead
// of the raw bytes of the struct.
void PrintTo(const BadController& c, std::ostream* os) {
    *os << c.name;
}

class ControllerRejects : public testing::TestWithParam<BadController> {};

TEST_P(ControllerRejects, NamingThePlace) {
    AnimatorController c;
    // nlohmann's parse throws on malformed text before the controller reader runs, so every row
    // has to be well-formed JSON whose content is wrong. The message is compared whole, not by
    // prefix.
    EXPECT_EQ(AnimatorController::parse(nlohmann::json::parse(GetParam().json), c),
              GetParam().error);
}

// Wraps one track in a small controller with a single state "S", so the errors of these rows start
// with states[0].clip.tracks[0]. The pieces are joined as adjacent string literals, so t has to be
// a literal itself and cannot be a variable.
#define TRACK(t) R"({ "states": [ { "name": "S", "clip": { "tracks": [ )" t R"( ] } } ] })"

// The paths count from zero and point at the element that breaks the rule: for two states named
// "A" it is states[1], and for keys at 1 and then 0.5 it is keys[1], the key that goes back in
// time. An event at time 2 in a clip of length 1 is reported on the events list as a whole. The
// last argument turns the case name into the test name, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ControllerRejects,
    testing::Values(
        BadController{"NoStates", R"({ "parameters": {} })", "a controller needs states"},
        BadController{"UnknownKey", R"({ "stats": [] })", "unknown key \"stats\""},
        BadController{"TwoStatesOneName", R"({ "states": [ { "name": "A" }, { "name": "A" } ] })",
                      "states[1].name: two states are named \"A\""},
        BadController{
            "UnknownProperty", TRACK(R"({ "property": "colour", "keys": [[0, 1]] })"),
            "states[0].clip.tracks[0].property: unknown property \"colour\" (position, rotation, "
            "scale, one axis of them as \"scale.x\", or active)"},
        BadController{"BadAxis", TRACK(R"({ "property": "scale.w", "keys": [[0, 1]] })"),
                      "states[0].clip.tracks[0].property: unknown property \"scale.w\""},
        BadController{"UnknownInterpolation",
                      TRACK(R"({ "property": "scale.x", "interpolation": "cubic", "keys": [[0, 1]] })"),
                      "states[0].clip.tracks[0].interpolation: unknown interpolation \"cubic\" (linear, "
                      "smooth or step)"},
        BadController{"KeysOutOfOrder",
                      TRACK(R"({ "property": "position.x", "keys": [[1, 0], [0.5, 1]] })"),
                      "states[0].clip.tracks[0].keys[1]: keys go in time order"},
        BadController{"WrongValueKind", TRACK(R"({ "property": "scale", "keys": [[0, 1]] })"),
                      "states[0].clip.tracks[0].keys[0]: expected an array of 3 numbers"},
        BadController{"ActiveNeedsABool",
                      TRACK(R"({ "path": "A", "property": "active", "keys": [[0, 1]] })"),
                      "states[0].clip.tracks[0].keys[0]: expected true or false"},
        BadController{"AbsolutePath",
                      TRACK(R"({ "path": "/A", "property": "scale.x", "keys": [[0, 1]] })"),
                      "states[0].clip.tracks[0].path: a track path is relative to the animator's "
                      "object: \"/A\""},
        BadController{"NoKeys", TRACK(R"({ "property": "scale.x", "keys": [] })"),
                      "states[0].clip.tracks[0].keys: a track needs at least one key"},
        BadController{"EventAfterTheEnd",
                      R"({ "states": [ { "name": "S", "clip": { "length": 1,
                           "events": [ { "time": 2, "call": "Go" } ] } } ] })",
                      "states[0].clip.events: an event lies after the clip's end"},
        BadController{
            "EventArgOfAnotherKind",
            R"({ "states": [ { "name": "S", "clip": { "events": [ { "time": 0, "call": "Go", "arg": [1] } ] } } ] })",
            "states[0].clip.events[0].arg: expected an int, a number or a string"},
        BadController{
            "TransitionToNowhere",
            R"({ "states": [ { "name": "A" } ], "transitions": [ { "from": "A", "to": "Nope", "atEnd": true } ] })",
            "transitions[0].to: no state \"Nope\""},
        BadController{"UnknownParameter",
                      R"({ "states": [ { "name": "A" }, { "name": "B" } ],
                           "transitions": [ { "from": "A", "to": "B", "when": { "walk": true } } ] })",
                      "transitions[0].when: no parameter \"walk\""},
        BadController{
            "TransitionWithoutReason",
            R"({ "states": [ { "name": "A" }, { "name": "B" } ], "transitions": [ { "from": "A", "to": "B" } ] })",
            "transitions[0]: a transition needs a condition (when) or atEnd"},
        BadController{"UnknownDefault", R"({ "default": "B", "states": [ { "name": "A" } ] })",
                      "default: no state \"B\""}),
    [](const auto& info) { return std::string(info.param.name); });

// One reading of a track: keys are pairs of time and value, and value is what the track should
// give at time.
struct Sample {
    const char* name;
    Interpolation mode;
    std::vector<std::pair<float, float>> keys;
    float time, value;
};

void PrintTo(const Sample& s, std::ostream* os) {
    *os << s.name;
}

class TrackSampling : public testing::TestWithParam<Sample> {};

TEST_P(TrackSampling, GivesTheValueAtATime) {
    // The scalar value of each key travels in x, with axis 0 chosen to match; y and z stay zero
    // and are not checked.
    AnimationTrack track;
    track.property = engine::TrackProperty::Scale;
    track.axis = 0;
    track.interpolation = GetParam().mode;
    for (auto [t, v] : GetParam().keys) track.keys.push_back({t, glm::vec3(v, 0, 0)});
    // Comes after the last key is added and before the first sample; the overshoot test below
    // keeps the same order.
    track.prepare();
    EXPECT_NEAR(track.sample(GetParam().time).x, GetParam().value, 1e-5);
}

// The smooth rows fix the slopes at the keys. Between two keys the curve is flat at both ends: at
// 0.25 it gives 10 * (3 * 0.0625 - 2 * 0.015625) = 1.5625. With keys 0, 5, 10 the middle key keeps
// the slope 5 of its neighbours while the last key is flat, so halfway between 5 and 10 the result
// is 7.5 + 0.125 * 5 = 8.125. Before the first key and after the last one the track holds that
// key's value.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrackSampling,
    testing::Values(
        Sample{"Linear", Interpolation::Linear, {{0, 0}, {1, 10}}, 0.25f, 2.5f},
        Sample{"BeforeTheFirstKey", Interpolation::Linear, {{1, 3}, {2, 5}}, 0.5f, 3},
        Sample{"AfterTheLastKey", Interpolation::Smooth, {{1, 3}, {2, 5}}, 9, 5},
        Sample{"StepHoldsUntilTheNextKey", Interpolation::Step, {{0, 0}, {1, 10}}, 0.99f, 0},
        Sample{"StepTakesTheKeyAtItsTime", Interpolation::Step, {{0, 0}, {1, 10}}, 1, 10},
        Sample{
            "SmoothEasesBetweenFlatKeys", Interpolation::Smooth, {{0, 0}, {1, 10}}, 0.25f, 1.5625f},
        Sample{"SmoothPeakIsExact", Interpolation::Smooth, {{0, 0}, {1, 10}, {2, 0}}, 1, 10},
        Sample{"SmoothPassesThroughARisingKey",
               Interpolation::Smooth,
               {{0, 0}, {1, 5}, {2, 10}},
               1.5f,
               8.125f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TrackSampling, SmoothNeverOvershootsAPeak) {
    AnimationTrack track;
    track.interpolation = Interpolation::Smooth;
    track.keys = {
        {0, glm::vec3(1)}, {0.4f, glm::vec3(1.25f)}, {0.5f, glm::vec3(1.2f)}, {0.8f, glm::vec3(1)}};
    track.prepare();
    for (float t = 0; t <= 0.8f; t += 0.01f) {
        // The bounds are the largest and smallest key values; the 1e-6 only allows for float
        // rounding.
        EXPECT_LE(track.sample(t).x, 1.25f + 1e-6) << t;
        EXPECT_GE(track.sample(t).x, 1.f - 1e-6) << t;
    }
}

TEST(AnimatorFiles, EveryShippedControllerReads) {
    int files = 0;
    // Every entry directly in the folder goes to load, whatever its extension, and a failure
    // prints the reader's own message. Subfolders are not descended into.
    for (const auto& entry :
         std::filesystem::directory_iterator(testsupport::sourceData() / "animations")) {
        std::string error;
        EXPECT_TRUE(AnimatorController::load(entry.path(), error)) << error;
        ++files;
    }
    // Without a lower bound the loop would also pass on an empty folder. Raise it or lower it only
    // when the shipped set changes on purpose.
    EXPECT_GE(files, 5);
}

TEST(AnimatorFiles, AnimatorsNameTheirControllerInSceneFiles) {
    testsupport::TempDir dir;
    std::filesystem::path scene = dir.path / "Menu.json";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the scene is loaded from the same path.
    std::ofstream(scene) << R"({ "name": "Menu", "objects": [
        { "name": "Emoji", "components": [ { "type": "Animator", "controller": "emoji_pulse", "speed": 2 } ] },
        { "name": "Dialog", "scale": [1, 1, 1], "components": [ { "type": "Animator", "controller": "dialog_popin" } ] },
        { "name": "Broken", "components": [ { "type": "Animator", "controller": "nope" } ] },
        { "name": "Outside", "components": [ { "type": "Animator", "controller": "../scenes/build" } ] } ] })";
    testsupport::TestWorld world;
    // The load succeeds although two of the four animators have no usable controller; those show
    // up as logged errors, not as a failed scene.
    ASSERT_TRUE(world.scenes().loadSceneFile(scene));
    auto* emoji = engine::find("Emoji")->component<engine::Animator>();
    auto* dialog = engine::find("Dialog")->component<engine::Animator>();
    EXPECT_EQ(emoji->currentState(), "Pulse");
    EXPECT_FLOAT_EQ(emoji->speed(), 2.f);
    // No frame has run yet. The scene file gives the dialog scale 1, so the 0 read here comes from
    // the controller's first pose, applied while the scene loads.
    EXPECT_FLOAT_EQ(dialog->object().transform().localScale().x, 0.f)
        << "the dialog starts from nothing";
    world.frames(2, 0.1);  // 0.4 s into the pulse at double speed: its peak
    EXPECT_NEAR(emoji->object().transform().localScale().x, 1.25f, 1e-4);
    // The dialog runs at normal speed, so it has had 0.5 s in all by now, enough for its opening
    // state to finish and lead on to "Shown".
    world.frames(3, 0.1);
    EXPECT_EQ(dialog->currentState(), "Shown");
    EXPECT_FLOAT_EQ(dialog->object().transform().localScale().x, 1.f);

    // The errors come in the order of the objects in the file. The first is matched only at its
    // start, since rfind with position 0 acts as a starts-with test and the reason after the colon
    // is left open. The second name leads out of the folder and is refused for that alone.
    std::vector<std::string> errors = world.errors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].rfind("/Broken: Animator controller \"nope\" not loaded: ", 0), 0u)
        << errors[0];
    EXPECT_EQ(errors[1],
              "/Outside: Animator controller \"../scenes/build\" is not a name in data/animations");
}

}  // namespace
