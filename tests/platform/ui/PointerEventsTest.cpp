// Pointer events: the topmost graphic takes them, hidden, disabled and
// see-through ones do not; press, drag and release bindings from a scene file
// with their arguments; C++ listeners with positions; several touches at once.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "UiTestSupport.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandler.h"

using engine::Object;
using engine::PointerEvent;
using engine::PointerHandler;

namespace {

// Two overlapping 200 × 200 images at the centre; "Above" is drawn over "Below".
struct Overlap {
    // Members initialise in declaration order, so the world stands before the canvas and the two
    // images, which are made through calls that take no world argument.
    uitest::UiWorld w;
    engine::Canvas* canvas = uitest::makeCanvas();
    Object* below = add("Below", canvas);
    Object* above = add("Above", canvas);
    // Constructed after add() has already run twice. That works because the listeners capture only
    // this and the name, and touch the vector when an event arrives; add() itself must not push to
    // it.
    std::vector<std::string> events;

    // Gives each image its own handler that logs "<name>:down" and "<name>:up", so the log shows
    // both who was hit and in which order. The name is captured by value because the parameter is
    // gone when the listener runs.
    Object* add(const std::string& name, engine::Canvas* on) {
        Object* o = &uitest::makeRect(&on->object(), name, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200})
                         ->object();
        o->addComponent<engine::Image>();
        auto& h = PointerHandler::on(*o);
        h.downListeners.add(
            [this, name](const PointerEvent&) { events.push_back(name + ":down"); });
        h.upListeners.add([this, name](const PointerEvent&) { events.push_back(name + ":up"); });
        return o;
    }
    void tapCentre() {
        // Press and release are both queued here and one frame delivers both. The centre of the
        // 1280 × 720 screen lies inside both images, which span x 540..740 and y 260..460, so only
        // the stacking decides who gets the tap.
        w.pointers().tap(0, {640, 360});
        w.frame();
    }
};

// arrange changes the finished overlap before the tap; expected is the whole log afterwards, so an
// event too many fails a case just as a missing one does.
struct TopmostCase {
    const char* name;
    std::function<void(Overlap&)> arrange;
    std::vector<std::string> expected;
};
// googletest finds this by argument-dependent lookup and prints the case name in place of the
// struct's raw bytes.
void PrintTo(const TopmostCase& c, std::ostream* os) {
    *os << c.name;
}

class TopmostGraphic : public testing::TestWithParam<TopmostCase> {};

TEST_P(TopmostGraphic, TakesThePressAndTheOneBelowDoesNot) {
    Overlap o;
    GetParam().arrange(o);
    o.tapCentre();
    EXPECT_EQ(o.events, GetParam().expected);
}

// The last argument turns each case name into part of the test name, so names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, TopmostGraphic,
    testing::Values(
        TopmostCase{"later_sibling_is_on_top", [](Overlap&) {}, {"Above:down", "Above:up"}},
        TopmostCase{"disabled_image_gets_none",
                    [](Overlap& o) { o.above->component<engine::Image>()->setEnabled(false); },
                    {"Below:down", "Below:up"}},
        TopmostCase{"inactive_object_gets_none",
                    [](Overlap& o) { o.above->setActive(false); },
                    {"Below:down", "Below:up"}},
        TopmostCase{"inactive_parent_hides_the_child",
                    [](Overlap& o) {
                        // Above becomes a child of Below and only Below is switched off. Above's
                        // own flag stays on, so the empty log shows that an inactive ancestor is
                        // enough to hide it.
                        o.above->setParent(o.below, false);
                        o.below->setActive(false);
                    },
                    {}},
        TopmostCase{"not_a_raycast_target_lets_it_through",
                    [](Overlap& o) { o.above->component<engine::Image>()->raycastTarget = false; },
                    {"Below:down", "Below:up"}},
        TopmostCase{"disabled_handler_still_blocks_what_is_below",
                    [](Overlap& o) { o.above->component<PointerHandler>()->setEnabled(false); },
                    {}},
        TopmostCase{"lower_sort_order_canvas_is_below_though_later_in_the_tree",
                    [](Overlap& o) {
                        // Back is created last, so tree order alone would put Above on top; its
                        // sort order of -5 is what puts it under the first canvas.
                        auto* back = uitest::makeCanvas("Back", -5);
                        o.above->setParent(&back->object(), false);
                    },
                    {"Below:down", "Below:up"}},
        TopmostCase{"child_graphic_passes_the_press_to_its_parent",
                    [](Overlap& o) {
                        // The label has an image but no handler. It is hit first, and the press
                        // climbs to the handler on its parent, Above, rather than falling through
                        // to Below.
                        Object* label = &uitest::makeRect(o.above, "Label", {0.5f, 0.5f},
                                                          {0.5f, 0.5f}, {50, 50})
                                             ->object();
                        label->addComponent<engine::Image>();
                    },
                    {"Above:down", "Above:up"}},
        TopmostCase{"outside_every_graphic_nothing",
                    [](Overlap& o) {
                        // A shift of 400 to either side is more than the half width of 100, so
                        // neither image covers the centre any longer.
                        o.above->transform().setLocalPosition({400, 0, 0});
                        o.below->transform().setLocalPosition({-400, 0, 0});
                    },
                    {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TopmostGraphic, RaycastAndOverUiReportTheHit) {
    Overlap o;
    // raycast answers at once from a position, without a pointer or a frame, and returns the
    // graphic itself; a miss gives null.
    EXPECT_EQ(o.w.ui().raycast({640, 360}), o.above->component<engine::Image>());
    EXPECT_EQ(o.w.ui().raycast({10, 10}), nullptr);
    // Nothing is pressed here: a pointer merely resting on a graphic counts as over the UI. The
    // answer is read after a frame has taken in each move.
    o.w.pointers().moveTo(0, {640, 360});
    o.w.frame();
    EXPECT_TRUE(o.w.ui().isPointerOverUi(0));
    o.w.pointers().moveTo(0, {10, 10});
    o.w.frame();
    EXPECT_FALSE(o.w.ui().isPointerOverUi(0));
}

// Each binding names a target object, a component on it, an operation and usually a fixed
// argument. The recorder logs them as "Operation:argument", an object by its name, and Ping, which
// has no argument, by name alone.
const char* kPadScene = R"({ "name": "Pointers", "objects": [
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "Pad", "components": [
      { "type": "UiRect", "size": [200, 200] },
      { "type": "Image", "color": "#336699" },
      { "type": "PointerHandler",
        "onPointerDown": [ { "target": "/Log", "component": "CallRecorder", "call": "TakeFloat", "arg": 1 },
                           { "target": "/Log", "component": "CallRecorder", "call": "TakeString", "arg": "down" } ],
        "onDrag": [ { "target": "/Log", "component": "CallRecorder", "call": "TakeObject", "arg": "/Canvas/Pad" } ],
        "onPointerUp": [ { "target": "/Log", "component": "CallRecorder", "call": "TakeFloat", "arg": -1 },
                         { "target": "/Log", "component": "CallRecorder", "call": "TakeInt", "arg": 7 },
                         { "target": "/Log", "component": "CallRecorder", "call": "Ping" } ] } ] } ] },
  { "name": "Log", "components": [ { "type": "CallRecorder" } ] } ] })";

TEST(PointerBindings, PressDragAndReleaseCallTheirOperationsWithArguments) {
    uitest::UiWorld w;
    testsupport::TempDir dir;
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the scene is loaded from it.
    std::ofstream(dir.path / "pad.json") << kPadScene;
    ASSERT_TRUE(w.world.scenes().loadSceneFile(dir.path / "pad.json"))
        << testing::PrintToString(w.world.errors());
    w.frame();
    auto& log = engine::find("Log")->component<uitest::CallRecorder>()->calls;
    std::vector<PointerEvent> drags;
    // Added beside the onDrag binding from the scene, so the same drags can be checked twice: as
    // recorded calls and as events with positions.
    PointerHandler::on(*engine::find("Pad")).dragListeners.add([&](const PointerEvent& e) {
        drags.push_back(e);
    });

    w.pointers().press(0, {640, 360});
    w.frame();
    EXPECT_EQ(log, (std::vector<std::string>{"TakeFloat:1", "TakeString:down"}));
    w.frame();  // held still: no drag
    w.pointers().moveTo(0, {650, 355});
    w.frame();
    w.pointers().moveTo(0, {900, 355});  // a drag goes on outside the pad
    w.frame();
    w.pointers().release(0);
    w.frame();
    w.pointers().moveTo(0, {640, 360});  // moving after the release drags nothing
    w.frame();
    // Two moves while held give two TakeObject calls; the frame without movement and the move
    // after the release give none. Bindings of one event run in the order the scene lists them.
    EXPECT_EQ(log,
              (std::vector<std::string>{"TakeFloat:1", "TakeString:down", "TakeObject:Pad",
                                        "TakeObject:Pad", "TakeFloat:-1", "TakeInt:7", "Ping"}));
    ASSERT_EQ(drags.size(), 2u);
    EXPECT_EQ(drags[0].position, glm::vec2(650, 355));
    // The delta counts from the pointer's previous position: (650, 355) less (640, 360) is (10,
    // -5). The press position stays at (640, 360) however far the drag goes.
    EXPECT_EQ(drags[0].delta, glm::vec2(10, -5));
    EXPECT_EQ(drags[1].pressPosition, glm::vec2(640, 360));
    EXPECT_TRUE(w.world.errors().empty()) << testing::PrintToString(w.world.errors());
}

TEST(PointerBindings, TouchesHoldTheirOwnGraphicsAtTheSameTime) {
    uitest::UiWorld w;
    auto* canvas = uitest::makeCanvas();
    std::vector<std::string> events;
    auto pedal = [&](const std::string& name, glm::vec2 position) {
        Object* o = &uitest::makeRect(&canvas->object(), name, {0.5f, 0.5f}, {0.5f, 0.5f},
                                      {100, 100}, position)
                         ->object();
        o->addComponent<engine::Image>();
        auto& h = PointerHandler::on(*o);
        // The name is copied because pedal's parameter ends with the call, while events may be
        // held by reference since it outlives the listeners' use.
        h.downListeners.add([&, name](const PointerEvent& e) {
            events.push_back(name + ":down:" + std::to_string(e.pointerId));
        });
        h.upListeners.add([&, name](const PointerEvent& e) {
            events.push_back(name + ":up:" + std::to_string(e.pointerId));
        });
    };
    // Offsets count from the screen centre with y upwards: (640 + 400, 360 - 200) puts Gas at
    // (1040, 160), and Nitro lands at (840, 160). These are the points pressed below, and at 100
    // wide the two pedals do not overlap.
    pedal("Gas", {400, -200});
    pedal("Nitro", {200, -200});
    w.pointers().press(3, {1040, 160});
    w.frame();
    // Pointer 3 is still down on Gas. Its id and this one are neither zero-based nor adjacent, and
    // each event must carry the id of its own touch.
    w.pointers().press(8, {840, 160});
    w.frame();
    w.pointers().release(8);
    w.frame();
    // A further frame with Gas still held must add nothing to the log.
    w.frame();
    EXPECT_EQ(events, (std::vector<std::string>{"Gas:down:3", "Nitro:down:8", "Nitro:up:8"}));
    w.pointers().remove(3);  // a cancelled touch still releases what it held
    w.frame();
    EXPECT_EQ(events.back(), "Gas:up:3");
}

TEST(PointerBindings, ListenerOfADestroyedOwnerIsDropped) {
    uitest::UiWorld w;
    auto* canvas = uitest::makeCanvas();
    Object* pad =
        &uitest::makeRect(&canvas->object(), "Pad", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100})
             ->object();
    pad->addComponent<engine::Image>();
    // The wheel has no graphic and is not on the canvas. It serves only as the listener's owner,
    // so destroying it cannot change what the tap hits.
    Object* wheel = Object::create("Wheel");
    int heard = 0;
    PointerHandler::on(*pad).downListeners.add([&](const PointerEvent&) { ++heard; }, wheel);
    w.pointers().tap(0, {640, 360});
    w.frame();
    engine::destroy(wheel);
    // A frame passes between destroying the owner and the second tap. The pad and its handler are
    // still there, so the count staying at 1 comes from the dropped listener alone.
    w.frame();
    w.pointers().tap(0, {640, 360});
    w.frame();
    EXPECT_EQ(heard, 1);
}

}  // namespace
