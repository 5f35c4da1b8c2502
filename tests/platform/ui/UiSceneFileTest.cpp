// UI components from scene files: every widget's fields, sprites named by
// picture file, and the errors a bad sprite gives. Also picture decoding.
#include <gtest/gtest.h>

#include <fstream>

#include "UiTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {

// A 2 × 2 RGBA PNG: red, half-transparent blue / green, transparent white.
const std::vector<uint8_t> kPng = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x72, 0xb6, 0x0d,
    0x24, 0x00, 0x00, 0x00, 0x14, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0x00,
    0x42, 0x0d, 0x20, 0xea, 0x3f, 0x10, 0x30, 0x00, 0x00, 0x43, 0xd3, 0x08, 0x79, 0xf2, 0xd6, 0x88,
    0x4d, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

TEST(UiTexture, DecodesPicturesTopRowFirstAndRefusesOtherBytes) {
    std::string error;
    auto texture = engine::UiTexture::fromImageBytes(kPng, &error);
    ASSERT_NE(texture, nullptr) << error;
    EXPECT_EQ(texture->width(), 2);
    EXPECT_EQ(texture->height(), 2);
    // Four bytes a pixel in RGBA order, row by row. Colour is not multiplied by alpha: the
    // half-transparent blue keeps 255 and the fully transparent white keeps its white.
    EXPECT_EQ(texture->pixels(), (std::vector<uint8_t>{255, 0, 0, 255, 0, 0, 255, 128, 0, 255, 0,
                                                       255, 255, 255, 255, 0}));

    engine::UiTexture blank(512, 512);  // made first, filled later
    // A failed load must leave the texture as it was, in size and in version. A successful one
    // takes the picture's size in place of the old 512 and raises the version.
    uint64_t version = blank.version();
    std::vector<uint8_t> junk = {'<', 'h', 't', 'm', 'l', '>'};
    EXPECT_FALSE(blank.loadImageBytes(junk, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(blank.width(), 512);
    EXPECT_EQ(blank.version(), version);
    EXPECT_TRUE(blank.loadImageBytes(kPng));
    EXPECT_EQ(blank.width(), 2);
    EXPECT_GT(blank.version(), version);
    EXPECT_EQ(engine::UiTexture::fromImageBytes({}), nullptr);
    // The first 40 bytes start like a proper picture but end too early. A cut picture is refused
    // as a whole instead of coming back half filled.
    std::vector<uint8_t> cut(kPng.begin(), kPng.begin() + 40);
    EXPECT_EQ(engine::UiTexture::fromImageBytes(cut), nullptr);
}

// References are paths from the scene root and may point at objects that come later in the file:
// the slider and the joystick name their own children, and the bindings name Log, the last object.
const char* kHud = R"({ "name": "Hud", "objects": [
  { "name": "Canvas", "components": [ { "type": "Canvas", "match": 1, "sortOrder": 2 } ], "children": [
    { "name": "Gauge", "components": [
      { "type": "UiRect", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "size": [120, 120] },
      { "type": "Image", "sprite": "textures/dot.png", "color": "#ff8000", "fill": "Radial360",
        "fillAmount": 0.4, "fillOrigin": "Top", "fillClockwise": false, "preserveAspect": true } ] },
    { "name": "Flame", "components": [
      { "type": "Image", "enabled": false, "raycastTarget": false,
        "sprite": { "texture": "textures/dot.png", "rect": [1, 0, 1, 2], "pivot": [0.5, 0], "pixelsPerUnit": 128 } } ] },
    { "name": "Title", "components": [
      { "type": "Text", "text": "Level 5", "fontSize": 30, "alignment": "MiddleCenter", "wrap": false,
        "bestFit": true, "minSize": 12, "maxSize": 48, "lineSpacing": 1.2, "color": "#ffffff" } ] },
    { "name": "Play", "components": [
      { "type": "Image" },
      { "type": "Button", "interactable": false, "targetGraphic": "/Canvas/Gauge", "pressedColor": "#808080",
        "onClick": [ { "target": "/Log", "component": "CallRecorder", "call": "TakeString", "arg": "Play" } ] } ] },
    { "name": "Volume", "components": [
      { "type": "Image" },
      { "type": "Slider", "value": 0.5, "maxValue": 2, "direction": "BottomToTop",
        "fillRect": "/Canvas/Volume/Fill", "handleRect": "/Canvas/Volume/Handle",
        "onValueChanged": [ { "target": "/Log", "component": "CallRecorder", "call": "TakeFloat" } ] } ],
      "children": [ { "name": "Fill", "components": [ { "type": "UiRect" } ] },
                    { "name": "Handle", "components": [ { "type": "UiRect" } ] } ] },
    { "name": "Stick", "components": [ { "type": "Image" },
        { "type": "Joystick", "handle": "/Canvas/Stick/Knob", "radius": 80, "deadZone": 0.2 } ],
      "children": [ { "name": "Knob", "components": [ { "type": "UiRect" } ] } ] },
    { "name": "Wheel", "components": [ { "type": "Image" }, { "type": "RectMask" },
        { "type": "PointerHandler",
          "onPointerDown": [ { "target": "/Log", "component": "CallRecorder", "call": "TakeInt", "arg": 1 } ],
          "onPointerUp": [ { "target": "/Log", "component": "CallRecorder", "call": "TakeInt", "arg": 0 } ] } ] } ] },
  { "name": "Log", "components": [ { "type": "CallRecorder" } ] } ] })";

// Writes a small data folder to load from: a scene list, the scene and one picture. The folder is
// owned by this object, so it must be declared before the world that reads it and so outlive it.
struct HudData {
    testsupport::TempDir dir;
    HudData(const std::string& scene = kHud) {
        // An output file stream does not create directories, so both must exist before the files
        // are written.
        std::filesystem::create_directories(dir.path / "scenes");
        std::filesystem::create_directories(dir.path / "textures");
        // The scene is loaded by name, and the name is listed here beside the scene file itself.
        std::ofstream(dir.path / "scenes/build.json") << R"({ "scenes": ["Hud"] })";
        std::ofstream(dir.path / "scenes/Hud.json") << scene;
        // Opened as binary so that no byte of the picture is altered as a line ending.
        std::ofstream(dir.path / "textures/dot.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(kPng.data()),
                   static_cast<std::streamsize>(kPng.size()));
    }
};

TEST(UiSceneFile, EveryWidgetReadsItsFields) {
    HudData data;
    uitest::ScreenSize screen(1280, 720);
    // The world is rooted at the temporary folder, which is what "textures/dot.png" in the scene
    // is relative to.
    testsupport::TestWorld world(data.dir.path);
    ASSERT_TRUE(world.scenes().loadScene("Hud")) << testing::PrintToString(world.errors());

    auto* canvas = engine::find("Canvas")->component<engine::Canvas>();
    EXPECT_EQ(canvas->match, 1.f);
    EXPECT_EQ(canvas->sortOrder, 2);
    auto* gauge = engine::find("Gauge")->component<engine::Image>();
    EXPECT_EQ(gauge->fill, engine::ImageFill::Radial360);
    EXPECT_FLOAT_EQ(gauge->fillAmount(), 0.4f);
    EXPECT_EQ(gauge->fillOrigin, engine::FillOrigin::Top);
    EXPECT_FALSE(gauge->fillClockwise);
    EXPECT_TRUE(gauge->preserveAspect);
    // ff8000 is 255, 128 and 0, each divided by 255; alpha is 1 when the text gives none.
    EXPECT_EQ(gauge->color, (engine::Color{1, 128 / 255.f, 0, 1}));
    ASSERT_NE(gauge->sprite(), nullptr);
    // A width of 2 shows that the picture was really decoded, not just named.
    EXPECT_EQ(gauge->sprite()->texture()->width(), 2);
    EXPECT_EQ(gauge->sprite()->source(), "textures/dot.png");
    EXPECT_EQ(engine::find("Gauge")->component<engine::UiRect>()->pivot, glm::vec2(1, 0));

    auto* flame = engine::find("Flame")->component<engine::Image>();
    EXPECT_FALSE(flame->enabled());
    EXPECT_FALSE(flame->raycastTarget);
    // The object form of a sprite carries its own rectangle and scale, while the plain file name
    // used by Gauge takes the whole picture. A disabled image still has its sprite loaded.
    EXPECT_EQ(flame->sprite()->rect(), glm::vec4(1, 0, 1, 2));
    EXPECT_EQ(flame->sprite()->pixelsPerUnit(), 128.f);
    // The pointers are compared, not the contents, so two sprites cut from one file must share the
    // texture object.
    EXPECT_EQ(flame->sprite()->texture(), gauge->sprite()->texture());  // one picture, decoded once

    auto* title = engine::find("Title")->component<engine::Text>();
    EXPECT_EQ(title->text, "Level 5");
    EXPECT_EQ(title->alignment, engine::TextAnchor::MiddleCenter);
    EXPECT_TRUE(title->bestFit);
    EXPECT_EQ(title->maxSize, 48);

    auto* play = engine::find("Play")->component<engine::Button>();
    EXPECT_FALSE(play->interactable);
    // The scene names an object, and the field holds the graphic component found on it.
    EXPECT_EQ(play->targetGraphic.get(), gauge);
    ASSERT_EQ(play->onClick.size(), 1u);
    // The scene loads the button as not interactable, so it is switched on before the click that
    // should reach the onClick binding.
    play->interactable = true;
    play->click();

    auto* volume = engine::find("Volume")->component<engine::Slider>();
    EXPECT_FLOAT_EQ(volume->value(), 0.5f);
    // The fill covers the value's share of the range: 0.5 of 2 is 0.25. It shows in y because the
    // slider runs from bottom to top.
    EXPECT_FLOAT_EQ(engine::find("Fill")->component<engine::UiRect>()->anchorMax.y, 0.25f);
    // This binding has no argument of its own, so the new value is what gets passed on, recorded
    // as TakeFloat:1.5.
    volume->setValue(1.5f);

    auto* stick = engine::find("Stick")->component<engine::Joystick>();
    EXPECT_EQ(stick->radius, 80.f);
    EXPECT_EQ(stick->handle.get(), engine::find("Knob")->component<engine::UiRect>());
    EXPECT_NE(engine::find("Wheel")->component<engine::RectMask>(), nullptr);
    // The event goes straight to the handler, with no pointer or raycast. Only the press bindings
    // run, so the 0 bound to the release must not appear.
    engine::find("Wheel")->component<engine::PointerHandler>()->onPointer(
        engine::PointerEventKind::Down, {});

    // The calls stand in the order made above: click, new value, press. Loading the scene with a
    // slider value of 0.5 must not record a change.
    EXPECT_EQ(engine::find("Log")->component<uitest::CallRecorder>()->calls,
              (std::vector<std::string>{"TakeString:Play", "TakeFloat:1.5", "TakeInt:1"}));
}

struct BadSprite {
    const char* name;
    // Raw JSON pasted in as the field's value, so a file name carries its own quotes while 12
    // stands as a bare number.
    const char* sprite;
    const char* message;  // part of the error line
};
void PrintTo(const BadSprite& c, std::ostream* os) {
    *os << c.name;
}

class UiSceneFileErrors : public testing::TestWithParam<BadSprite> {};

TEST_P(UiSceneFileErrors, BadSpriteStopsTheSceneWithTheFieldNamed) {
    // The closing text after the sprite ends, in turn, the component, the component list, Icon,
    // the children, Canvas, the objects and the scene, so each value must be complete JSON by
    // itself.
    std::string scene =
        std::string(R"({ "name": "Hud", "objects": [ { "name": "Canvas", "components": [
        { "type": "Canvas" } ], "children": [ { "name": "Icon", "components": [ { "type": "Image", "sprite": )") +
        GetParam().sprite + "} ] } ] } ] }";
    HudData data(scene);
    testsupport::TestWorld world(data.dir.path);
    EXPECT_FALSE(world.scenes().loadScene("Hud"));
    // One bad field gives exactly one line. This must be an ASSERT because the checks below read
    // the first entry.
    ASSERT_EQ(world.errors().size(), 1u);
    // The line has to lead to the fault by itself, so it gives the object's path, the component
    // type and the field.
    EXPECT_NE(world.errors()[0].find("/Canvas/Icon: Image.sprite"), std::string::npos)
        << world.errors()[0];
    EXPECT_NE(world.errors()[0].find(GetParam().message), std::string::npos) << world.errors()[0];
}

// The second case names the scene list, a file that does exist, so it gets past reading and fails
// at decoding. The first names a file that was never written and fails at reading.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiSceneFileErrors,
    testing::Values(BadSprite{"missing_file", R"("textures/none.png")", "cannot read"},
                    BadSprite{"not_a_picture", R"("scenes/build.json")", "not a picture"},
                    BadSprite{"unknown_key", R"({ "texture": "textures/dot.png", "size": 3 })",
                              "unknown sprite key"},
                    BadSprite{"no_texture", R"({ "pivot": [0, 0] })", "needs a texture"},
                    BadSprite{"wrong_kind", "12", "expected a picture file"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
