// Buttons clicked through the pointer path, their tints, slider drags and
// the walking joystick's axes.
#include <gtest/gtest.h>

#include <functional>

#include "UiTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

using engine::Object;

namespace {

// Builds a binding that calls one of the recorder's operations by name, so the target object needs
// a CallRecorder on it. With the argument left empty, TakeFloat records the value the slider
// sends, as the expected calls in the slider cases show.
engine::OperationBinding bind(Object* target, const char* call, engine::OperationArg arg = {}) {
    engine::OperationBinding b;
    b.target = target;
    b.component = "CallRecorder";
    b.call = call;
    b.arg = std::move(arg);
    return b;
}

// A 200 × 80 button at the centre with a label over it; its click pings the log.
struct ButtonScene {
    // Members are initialised in declaration order, so the world has to stay first: the lines
    // below create objects in it.
    uitest::UiWorld w;
    engine::Canvas* canvas = uitest::makeCanvas();
    Object* log = Object::create("Log");
    uitest::CallRecorder* recorder = log->addComponent<uitest::CallRecorder>();
    // Centred on a 1280 × 720 screen, the button spans x 540..740 and y 320..400.
    Object* object =
        &uitest::makeRect(&canvas->object(), "Play", {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 80})
             ->object();
    engine::Image* image = object->addComponent<engine::Image>();
    engine::Button* button = object->addComponent<engine::Button>();
    ButtonScene() {
        button->onClick.push_back(bind(log, "Ping"));
        // The label is a child of the button and covers x 590..690, y 345..375, so a press there
        // lands on the text and must still reach the button.
        auto* label = uitest::makeRect(object, "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 30})
                          ->object()
                          .addComponent<engine::Text>();
        label->text = "Play";
    }
    // Ping is the only operation bound in this scene, so the length of the log is the number of
    // clicks.
    int clicks() const { return static_cast<int>(recorder->calls.size()); }
};

// The first two points lie inside the button, the second also inside the label; the third is 200
// units above the button's top edge.
const glm::vec2 kOn{640, 360}, kOnLabel{645, 362}, kOff{640, 600};

struct ClickCase {
    const char* name;
    std::function<void(ButtonScene&)> act;
    int clicks;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the struct, so it must stay in the same namespace as the type.
void PrintTo(const ClickCase& c, std::ostream* os) {
    *os << c.name;
}

class ButtonClick : public testing::TestWithParam<ClickCase> {};

TEST_P(ButtonClick, ClicksOnlyForAPressAndReleaseOverIt) {
    ButtonScene s;
    GetParam().act(s);
    // Delivers what the case left queued: a tap or a removed touch goes out only at the start of a
    // frame. Without this step the cancelled touch would pass without having been processed.
    s.w.frame();
    EXPECT_EQ(s.clicks(), GetParam().clicks);
}

// Runs a frame after queuing the event, as the two helpers below do, so that press, move and
// release reach the button in separate frames.
void press(ButtonScene& s, int id, glm::vec2 p) {
    s.w.pointers().press(id, p);
    s.w.frame();
}
void move(ButtonScene& s, int id, glm::vec2 p) {
    s.w.pointers().moveTo(id, p);
    s.w.frame();
}
// Takes no position: the pointer is let go where it was last pressed or moved to.
void release(ButtonScene& s, int id) {
    s.w.pointers().release(id);
    s.w.frame();
}

// The expected count is 1 only when the press began on the button and the pointer is over it again
// at release, or when click() is called directly. The lambda at the end turns case names into test
// names, so they must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonClick,
    testing::Values(
        ClickCase{"press_and_release_over_it",
                  [](ButtonScene& s) { press(s, 0, kOn), release(s, 0); }, 1},
        ClickCase{"tap_within_one_frame", [](ButtonScene& s) { s.w.pointers().tap(5, kOn); }, 1},
        ClickCase{"press_on_the_label",
                  [](ButtonScene& s) { press(s, 0, kOnLabel), release(s, 0); }, 1},
        ClickCase{"released_elsewhere",
                  [](ButtonScene& s) { press(s, 0, kOn), move(s, 0, kOff), release(s, 0); }, 0},
        ClickCase{"back_over_it_before_release",
                  [](ButtonScene& s) {
                      // Leaving the button while held does not cancel the press; what counts is
                      // where the pointer is at release. The comma operator keeps these steps in
                      // left-to-right order.
                      press(s, 0, kOn), move(s, 0, kOff), move(s, 0, kOn), release(s, 0);
                  },
                  1},
        ClickCase{"pressed_elsewhere_released_over_it",
                  [](ButtonScene& s) { press(s, 0, kOff), move(s, 0, kOn), release(s, 0); }, 0},
        ClickCase{
            "not_interactable",
            [](ButtonScene& s) { s.button->interactable = false, press(s, 0, kOn), release(s, 0); },
            0},
        ClickCase{"touch_cancelled_while_held",
                  [](ButtonScene& s) { press(s, 4, kOn), s.w.pointers().remove(4); }, 0},
        ClickCase{
            "hidden_while_held",
            [](ButtonScene& s) { press(s, 0, kOn), s.object->setActive(false), release(s, 0); }, 0},
        ClickCase{"clicked_from_code", [](ButtonScene& s) { s.button->click(); }, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ButtonTint, FollowsHoverPressAndInteractable) {
    ButtonScene s;
    // No pointer has been placed yet, so this frame settles the button on its normal colour.
    s.w.frame();
    auto tint = [&] { return s.image->tint(); };
    EXPECT_EQ(tint(), s.button->normalColor);
    // Moves a pointer that was never pressed, which makes it a hover.
    move(s, 0, kOn);
    EXPECT_EQ(tint(), s.button->highlightedColor);
    press(s, 0, kOn);
    EXPECT_EQ(tint(), s.button->pressedColor);
    EXPECT_EQ(s.image->drawColor(), glm::vec4(0.78f, 0.78f, 0.78f, 1.f));
    move(s, 0, kOff);  // held, but off the button
    EXPECT_EQ(tint(), s.button->normalColor);
    release(s, 0);
    s.button->interactable = false;
    // The tint is checked after a frame has run, which lets the button react to the changed flag.
    s.w.frame();
    EXPECT_EQ(tint(), s.button->disabledColor);
    EXPECT_EQ(s.image->color, engine::Color{});  // the tint never touches the colour itself
}

// A 200-unit slider at the centre (track x 540..740) with a fill and a handle.
struct SliderScene {
    uitest::UiWorld w;
    engine::Canvas* canvas = uitest::makeCanvas();
    Object* log = Object::create("Log");
    uitest::CallRecorder* recorder = log->addComponent<uitest::CallRecorder>();
    engine::UiRect* track =
        uitest::makeRect(&canvas->object(), "Volume", {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 20});
    // Has no size of its own, so the width measured on screen comes from what the slider does to
    // it.
    engine::UiRect* fill = uitest::makeRect(&track->object(), "Fill", {0, 0}, {0.5f, 0.5f}, {0, 0});
    engine::UiRect* handle =
        uitest::makeRect(&track->object(), "Handle", {0, 0}, {0.5f, 0.5f}, {20, 0});
    engine::Slider* slider = nullptr;
    explicit SliderScene(engine::SliderDirection direction) {
        track->object().addComponent<engine::Image>();
        fill->object().addComponent<engine::Image>();
        slider = track->object().addComponent<engine::Slider>();
        slider->direction = direction;
        slider->fillRect = fill;
        slider->handleRect = handle;
        // Bound without an argument, so each log entry carries the value that was sent.
        slider->onValueChanged.push_back(bind(log, "TakeFloat"));
        // Starts at 0 without notifying, even though the binding is already in place; the log is
        // therefore empty when a test begins.
        slider->setValueWithoutNotify(0);
    }
};

struct SliderCase {
    const char* name;
    engine::SliderDirection direction;
    std::vector<float> pointerX;  // press at the first, drag through the rest
    std::vector<std::string> calls;
    float fillLeft, fillRight;  // screen x of the fill at the end
};
void PrintTo(const SliderCase& c, std::ostream* os) {
    *os << c.name;
}

class SliderDrag : public testing::TestWithParam<SliderCase> {};

// Presses at the first x, then drags through the rest with one frame for each. The drag runs 5
// units above the press, still within the 20-unit track, and the expected values depend on x
// alone.
TEST_P(SliderDrag, ValueFollowsThePointerAlongTheTrack) {
    const SliderCase& c = GetParam();
    SliderScene s(c.direction);
    s.w.pointers().press(0, {c.pointerX[0], 360});
    s.w.frame();
    for (size_t i = 1; i < c.pointerX.size(); ++i) {
        s.w.pointers().moveTo(0, {c.pointerX[i], 365});
        s.w.frame();
    }
    // Compares the whole log, so an extra notification fails the case just as a missing one does.
    EXPECT_EQ(s.recorder->calls, c.calls);
    // Corners 0 and 2 are diagonally opposite, so their x values give the left and right edges,
    // and their mean gives the middle.
    auto corners = s.fill->screenCorners();
    EXPECT_NEAR(corners[0].x, c.fillLeft, 0.01f);
    EXPECT_NEAR(corners[2].x, c.fillRight, 0.01f);
    auto handle = s.handle->screenCorners();
    float handleX = (handle[0].x + handle[2].x) / 2;
    // The handle's middle sits on the moving end of the fill: the right end for left-to-right, the
    // left end for right-to-left.
    EXPECT_NEAR(handleX,
                c.direction == engine::SliderDirection::LeftToRight ? c.fillRight : c.fillLeft,
                0.01f);
}

// Left to right, x 590 gives (590 - 540) / 200 = 0.25 and 690 gives 0.75. At 900 the pointer is
// past the end, so the value clamps to 1, and the second 900 changes nothing and adds no call.
// Right to left measures from the other end: (740 - 590) / 200 = 0.75, and 500 clamps to 1.
INSTANTIATE_TEST_SUITE_P(Cases, SliderDrag,
                         testing::Values(SliderCase{"left_to_right",
                                                    engine::SliderDirection::LeftToRight,
                                                    {590, 690, 900, 900},
                                                    {"TakeFloat:0.25", "TakeFloat:0.75",
                                                     "TakeFloat:1"},
                                                    540,
                                                    740},
                                         SliderCase{"right_to_left",
                                                    engine::SliderDirection::RightToLeft,
                                                    {590, 500},
                                                    {"TakeFloat:0.75", "TakeFloat:1"},
                                                    540,
                                                    740},
                                         SliderCase{"pressed_then_dragged_back",
                                                    engine::SliderDirection::LeftToRight,
                                                    {690, 640},
                                                    {"TakeFloat:0.75", "TakeFloat:0.5"},
                                                    540,
                                                    640}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SliderValue, ClampsToItsRangeAndNotifiesOnlyOnChange) {
    SliderScene s(engine::SliderDirection::LeftToRight);
    s.slider->maxValue = 10;
    std::vector<float> heard;
    s.slider->valueListeners.add([&](float v) { heard.push_back(v); });
    s.slider->setValue(4);
    s.slider->setValue(4);
    s.slider->setValue(25);
    s.slider->setValueWithoutNotify(2);
    // The repeated 4 is silent, 25 is clamped to 10 before listeners hear it, and the final 2 is
    // set without notifying. That leaves 2 on a range of 0 to 10, or 0.2 normalised.
    EXPECT_EQ(heard, (std::vector<float>{4, 10}));
    EXPECT_FLOAT_EQ(s.slider->normalizedValue(), 0.2f);
    s.slider->interactable = false;
    // On an interactable slider this tap would give (700 - 540) / 200 = 0.8 of the range, a value
    // of 8, so an unchanged 2 shows that the tap was ignored.
    s.w.pointers().tap(0, {700, 360});
    s.w.frame();
    EXPECT_FLOAT_EQ(s.slider->value(), 2);
}

// A 200 × 200 stick in the bottom-left corner: its centre is at (150, 150).
struct StickScene {
    uitest::UiWorld w;
    engine::Canvas* canvas = uitest::makeCanvas();
    engine::UiRect* base =
        uitest::makeRect(&canvas->object(), "Stick", {0, 0}, {0, 0}, {200, 200}, {50, 50});
    // Anchored and pivoted at the middle of the base, so its local position is its offset from the
    // stick's centre.
    engine::UiRect* knob =
        uitest::makeRect(&base->object(), "Knob", {0.5f, 0.5f}, {0.5f, 0.5f}, {60, 60});
    engine::Joystick* stick = nullptr;
    StickScene() {
        base->object().addComponent<engine::Image>();
        knob->object().addComponent<engine::Image>();
        stick = base->object().addComponent<engine::Joystick>();
        stick->handle = knob;
    }
    // Presses or moves one pointer, runs a frame so the stick sees it, and returns the resulting
    // axes. Pass pressNow on the first call for an id; otherwise the pointer only hovers and does
    // not take hold of the stick.
    glm::vec2 step(int id, glm::vec2 position, bool pressNow = false) {
        if (pressNow)
            w.pointers().press(id, position);
        else
            w.pointers().moveTo(id, position);
        w.frame();
        return stick->axes();
    }
};

void expectAxes(glm::vec2 actual, glm::vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST(JoystickAxes, FollowTheHeldPointerWithinTheRadius) {
    StickScene s;
    // The radius is 100, half the base's width, so 50 units right of the centre reads as 0.5.
    expectAxes(s.step(1, {200, 150}, true), {0.5f, 0});
    s.w.frame();
    s.w.frame();
    expectAxes(s.stick->axes(), {0.5f, 0});     // held still, the value stays each frame
    expectAxes(s.step(1, {150, 400}), {0, 1});  // far above: clamped to the rim
    // The knob stops on the rim, 100 units up, although the pointer is 250 units above the centre.
    EXPECT_EQ(s.knob->transform().localPosition(), glm::vec3(0, 100, 0));
    // An offset of (60, -80) has length 100, exactly on the rim, so the axes are the offset
    // divided by the radius.
    expectAxes(s.step(1, {150 + 60, 150 - 80}), {0.6f, -0.8f});
    expectAxes(s.step(1, {155, 150}), {0, 0});  // inside the dead zone
    // Outside the dead zone the value is not rescaled: 50 units left still reads as a full -0.5.
    expectAxes(s.step(1, {100, 150}), {-0.5f, 0});
    s.w.pointers().release(1);
    s.w.frame();
    // Letting go centres both the axes and the knob within one frame.
    expectAxes(s.stick->axes(), {0, 0});
    EXPECT_FALSE(s.stick->isHeld());
    EXPECT_EQ(s.knob->transform().localPosition(), glm::vec3(0.f));
}

TEST(JoystickAxes, OneTouchHoldsTheStickWhileAnotherPressesElsewhere) {
    StickScene s;
    auto* log = Object::create("Log")->addComponent<uitest::CallRecorder>();
    // Anchored to the bottom-right corner, the horn spans x 1160..1260 and y 20..120, well clear
    // of the stick.
    Object* horn =
        &uitest::makeRect(&s.canvas->object(), "Horn", {1, 0}, {1, 0}, {100, 100}, {-20, 20})
             ->object();
    horn->addComponent<engine::Image>();
    horn->addComponent<engine::Button>()->onClick.push_back(bind(&log->object(), "Ping"));

    s.step(1, {150, 250}, true);
    s.step(2, {1200, 60}, true);  // second touch on the horn
    s.step(3, {250, 150}, true);  // a third touch on the stick does not take it over
    // Had the third touch taken over, the axes would read (1, 0), as it is 100 units right of the
    // centre.
    expectAxes(s.stick->axes(), {0, 1});
    s.w.pointers().release(2);
    s.w.pointers().release(3);
    s.w.frame();
    EXPECT_EQ(log->calls, std::vector<std::string>{"Ping"});
    // Releasing the other two touches clicks the horn but does not let go of the stick, which is
    // still held by touch 1.
    expectAxes(s.stick->axes(), {0, 1});
    s.w.pointers().release(1);
    s.w.frame();
    expectAxes(s.stick->axes(), {0, 0});
}

}  // namespace
