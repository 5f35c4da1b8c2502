// The GL renderer on Mesa's software rasteriser under Xvfb: a small scene of
// known colours drawn and read back. Expected colours follow the lighting
// model of docs/rendering.md (albedo × (ambient + sun × cos)); tolerances are
// a few levels of 255 for rounding in the rasteriser.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <glm/geometric.hpp>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/render/Billboard.h"
#include "platform/render/Camera.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/GlShaders.h"
#include "platform/render/LensFlare.h"
#include "platform/render/Light.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"
#include "platform/render/Window.h"
#include "support/TestWorld.h"

using engine::Color;
using engine::Object;

namespace {

struct Rgb {
    int r, g, b;
};

void PrintTo(const Rgb& c, std::ostream* os) {
    *os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// Each channel within `tolerance` levels of the expected 0..1 value.
testing::AssertionResult near(const Rgb& actual, glm::vec3 expected, int tolerance) {
    glm::vec3 e = glm::clamp(expected, 0.f, 1.f) * 255.f;
    int dr = std::abs(actual.r - int(e.r + 0.5f)), dg = std::abs(actual.g - int(e.g + 0.5f)),
        db = std::abs(actual.b - int(e.b + 0.5f));
    if (dr <= tolerance && dg <= tolerance && db <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "got " << testing::PrintToString(actual) << ", expected about (" << e.r << ", " << e.g
           << ", " << e.b << ") within " << tolerance;
}

class GlRenderTest : public testing::Test {
  protected:
    static constexpr int width = 320, height = 180;
    testsupport::TestWorld world;
    engine::RenderSystem& renderer = *world.engine().system<engine::RenderSystem>();
    engine::Window window;
    std::vector<uint8_t> pixels;

    void SetUp() override {
        engine::WindowOptions options;
        options.width = width;
        options.height = height;
        options.vsync = false;
        options.samples = 0;
        std::string error;
        ASSERT_TRUE(window.open(options, error)) << error;
        auto gl = std::make_unique<engine::GlRenderer>();
        ASSERT_TRUE(gl->init(error)) << error;
        renderer.setBackend(std::move(gl));
        ASSERT_EQ(window.drawableSize(), glm::ivec2(width, height));
    }
    void TearDown() override { renderer.setBackend(nullptr); }  // while the context lives

    void draw() {
        world.frames(1, 1.0 / 60);
        int w = 0, h = 0;
        pixels = renderer.backend().readPixels(w, h);
        ASSERT_EQ(w, width);
        ASSERT_EQ(h, height);
    }
    // The pixel at x, y from the bottom-left (rows come back from the top).
    Rgb at(int x, int y) const {
        const uint8_t* p = &pixels[(static_cast<size_t>(height - 1 - y) * width + x) * 4];
        return {p[0], p[1], p[2]};
    }
    Rgb at(glm::vec3 screen) const { return at(int(screen.x), int(screen.y)); }
};

// Ambient 0.2 grey; a white sun of 0.8 shining from the -x side, 53° up:
// the direction toward it is (-0.6, 0.8, 0).
const glm::vec3 ambient(0.2f), towardSun(-0.6f, 0.8f, 0.f);
const float sunIntensity = 0.8f;
const glm::vec3 skyTop(0.1f, 0.3f, 0.9f), skyHorizon(0.9f, 0.9f, 0.9f);
const glm::vec3 groundColor(0.3f, 0.6f, 0.2f), boxColor(0.9f, 0.5f, 0.3f),
    unlitColor(0.2f, 0.4f, 0.8f);

engine::MeshRenderer* addBox(const char* name, glm::vec3 at, glm::vec3 scale, glm::vec3 color) {
    auto* r = Object::create(name)->addComponent<engine::MeshRenderer>();
    r->transform().setPosition(at);
    r->transform().setLocalScale(scale);
    r->color = {color.r, color.g, color.b, 1};
    return r;
}

engine::Camera* buildScene() {
    auto* settings = Object::create("Settings")->addComponent<engine::RenderSettings>();
    settings->ambient = {ambient.r, ambient.g, ambient.b, 1};
    settings->skyTop = {skyTop.r, skyTop.g, skyTop.b, 1};
    settings->skyHorizon = {skyHorizon.r, skyHorizon.g, skyHorizon.b, 1};
    settings->fog = false;
    auto* sun = Object::create("Sun")->addComponent<engine::Light>();
    sun->type = engine::LightType::Directional;
    sun->intensity = sunIntensity;
    sun->transform().setRotation(glm::quatLookAtLH(-towardSun, glm::vec3(0, 0, 1)));
    addBox("Ground", {0, -0.5f, 0}, {200, 1, 200}, groundColor);
    // Turned 45°: its -z face looks toward the camera and the sun, its +x face away from the sun.
    auto* lit = addBox("LitBox", {-1.5f, 1, 6}, {2, 2, 2}, boxColor);
    lit->transform().setEulerAngles({0, 45, 0});
    auto* unlit = addBox("UnlitBox", {2.2f, 1, 6}, {1.5f, 1.5f, 1.5f}, unlitColor);
    unlit->shader = engine::Shader::Unlit;
    auto* cam = Object::create("Camera")->addComponent<engine::Camera>();
    cam->isMain = true;
    cam->transform().setPosition({0, 1, 0});
    return cam;
}

TEST_F(GlRenderTest, SkyGroundAndLitAndUnlitFaces) {
    engine::Camera* cam = buildScene();
    draw();

    // Top row: the ray is 30° up (half the field of view); the gradient there is
    // horizon → top by 0.5^0.6 (sky shader).
    EXPECT_TRUE(
        near(at(width / 2, height - 1), glm::mix(skyHorizon, skyTop, std::pow(0.5f, 0.6f)), 4));
    // Bottom row: the ground's top face, lit by the sun from 53° up.
    EXPECT_TRUE(near(at(width / 2, 0), groundColor * (ambient + sunIntensity * towardSun.y), 3));

    const engine::Transform& box = engine::find("LitBox")->transform();
    glm::vec3 sunSide = box.transformDirection({0, 0, -1}),
              shadeSide = box.transformDirection({1, 0, 0});
    float cosine = glm::dot(sunSide, towardSun);
    ASSERT_GT(cosine, 0.4f);
    ASSERT_LT(glm::dot(shadeSide, towardSun), 0);
    EXPECT_TRUE(near(at(cam->worldToScreenPoint(box.position() + sunSide)),
                     boxColor * (ambient + sunIntensity * cosine), 3));
    EXPECT_TRUE(
        near(at(cam->worldToScreenPoint(box.position() + shadeSide)), boxColor * ambient, 3));

    // Unlit: the colour exactly, whatever the light.
    const engine::Transform& plain = engine::find("UnlitBox")->transform();
    EXPECT_TRUE(near(at(cam->worldToScreenPoint(plain.position() + glm::vec3(0, 0, -0.75f))),
                     unlitColor, 1));
}

// The test scene with white fog from `start` to `end` metres and without its two boxes.
engine::Camera* whiteFogOnly(float start, float end) {
    engine::Camera* cam = buildScene();
    auto* settings = engine::find("Settings")->component<engine::RenderSettings>();
    settings->fog = true;
    settings->fogColor = {1, 1, 1, 1};
    settings->fogStart = start;
    settings->fogEnd = end;
    engine::find("UnlitBox")->setActive(false);
    engine::find("LitBox")->setActive(false);
    return cam;
}

// Linear fog by the distance from the eye: a face ahead and one off to the
// side at the same distance are fogged alike, halfway between start and end.
TEST_F(GlRenderTest, FogFollowsTheDistanceFromTheEye) {
    engine::Camera* cam = whiteFogOnly(2, 22);
    const glm::vec3 fog(1.f), half = glm::mix(fog, unlitColor, 0.5f);
    // Front faces 12 m from the eye (at 0, 1, 0): straight ahead, and 5 m to the side.
    const glm::vec3 faces[] = {{0, 1, 12}, {5, 1, std::sqrt(144.f - 25.f)}};
    for (glm::vec3 face : faces) {
        auto* r = addBox("Fogged", face + glm::vec3(0, 0, 0.75f), {1.5f, 1.5f, 1.5f}, unlitColor);
        r->shader = engine::Shader::Unlit;
    }
    draw();
    for (glm::vec3 face : faces)
        EXPECT_TRUE(near(at(cam->worldToScreenPoint(face)), half, 3)) << "at x " << face.x;
}

// The cheaper fogs look the same: a small box well off the view's axis (fog
// per vertex) and the ground under it (one big box: per pixel) take the fog
// of their distance from the eye; a box before the fog's start none.
TEST_F(GlRenderTest, FogPerVertexAndPerPixelMatchTheDistance) {
    engine::Camera* cam = whiteFogOnly(6, 66);
    auto fogged = [](glm::vec3 color, float distance) {
        return glm::mix(glm::vec3(1.f), color, glm::clamp((66 - distance) / 60, 0.f, 1.f));
    };
    auto* side = addBox("Side", {-14, 1, 27.5f}, {1, 1, 1}, unlitColor);
    side->shader = engine::Shader::Unlit;
    auto* nearBox = addBox("Near", {1.5f, 1, 4}, {0.5f, 0.5f, 0.5f}, unlitColor);
    nearBox->shader = engine::Shader::Unlit;
    draw();
    const glm::vec3 eye(0, 1, 0), sideFace(-14, 1, 27), ground(3, 0, 20);
    EXPECT_TRUE(near(at(cam->worldToScreenPoint(sideFace)), fogged(unlitColor, glm::length(sideFace - eye)), 3));
    EXPECT_TRUE(near(at(cam->worldToScreenPoint(glm::vec3(1.5f, 1, 3.75f))), unlitColor, 1));
    const glm::vec3 groundLit = groundColor * (ambient + sunIntensity * towardSun.y);
    EXPECT_TRUE(near(at(cam->worldToScreenPoint(ground)), fogged(groundLit, glm::length(ground - eye)), 3));
    const engine::FrameStats& stats = renderer.lastStats();
    EXPECT_GE(stats.batches, 3);  // the three fogs draw apart
}

TEST_F(GlRenderTest, DisabledLensFlareDrawsNothing) {
    engine::Camera* cam = buildScene();
    const glm::vec3 place(0, 3.5f, 8);  // in front of the sky, clear of the boxes
    const glm::vec3 spot = cam->worldToScreenPoint(place);
    draw();
    const std::vector<uint8_t> without = pixels;
    const Rgb sky = at(spot);

    auto* flare = Object::create("Flare")->addComponent<engine::LensFlare>();
    flare->transform().setPosition(place);
    flare->color = {1, 0.2f, 0.2f, 1};
    flare->size = 1.5f;
    draw();
    EXPECT_GE(at(spot).r - sky.r, 40) << "an enabled flare glows";

    flare->setEnabled(false);
    draw();
    EXPECT_EQ(pixels, without) << "a disabled flare leaves every pixel as without it";

    flare->setEnabled(true);
    draw();
    EXPECT_GE(at(spot).r - sky.r, 40);
}

TEST_F(GlRenderTest, OverlayQuadsDrawInOrderWithTexturesAndClips) {
    buildScene();
    engine::Overlay& overlay = renderer.overlay();
    overlay.addRect({10, 10, 40, 40}, {1, 0, 0, 1});
    overlay.addRect({30, 10, 40, 40}, {0, 1, 0, 0.5f});  // half over the red one, drawn after it
    // A 2 x 1 texture; its right half (u 0.5..1) is blue.
    const uint8_t px[8] = {255, 255, 255, 255, 0, 0, 255, 255};
    auto texture = engine::Texture::fromPixels(2, 1, px, sizeof px);
    texture->setFilter(engine::TextureFilter::Nearest);
    overlay.addRect({100, 10, 30, 30}, {1, 1, 1, 1}, texture, {0.5f, 0, 1, 1});
    overlay.setClip(glm::ivec4(200, 0, 10, 180));
    overlay.addRect({190, 10, 40, 40}, {1, 1, 0, 1});
    overlay.setClip(std::nullopt);
    draw();

    EXPECT_TRUE(near(at(20, 20), {1, 0, 0}, 1));
    EXPECT_TRUE(near(at(40, 20), {0.5f, 0.5f, 0}, 2));  // green at half over red
    EXPECT_TRUE(near(at(115, 25), {0, 0, 1}, 1));
    EXPECT_TRUE(near(at(205, 20), {1, 1, 0}, 1));
    EXPECT_FALSE(near(at(195, 20), {1, 1, 0}, 40)) << "clipped away";
    // The overlay is emptied after each frame.
    EXPECT_TRUE(overlay.empty());
}

TEST_F(GlRenderTest, UprightBillboardFacesTheCameraFromAnySide) {
    engine::Camera* cam = buildScene();
    auto* board = Object::create("Board")->addComponent<engine::Billboard>();
    board->transform().setPosition({0, 3, 8});
    board->color = {1, 0, 1, 1};
    board->size = {2, 1};
    for (float yaw : {0.f, 35.f, -60.f}) {
        // Look at the board from another side: it turns to keep its full width to the camera.
        glm::vec3 from =
            glm::vec3(0, 3, 8) -
            glm::vec3(std::sin(glm::radians(yaw)), 0, std::cos(glm::radians(yaw))) * 8.f;
        cam->transform().setPosition(from);
        cam->transform().setEulerAngles({0, yaw, 0});
        draw();
        glm::vec3 right = cam->transform().right();
        for (float along : {-0.9f, 0.f, 0.9f})
            EXPECT_TRUE(
                near(at(cam->worldToScreenPoint(glm::vec3(0, 3, 8) + right * along)), {1, 0, 1}, 2))
                << "yaw " << yaw << ", " << along << " m along the camera's right";
        EXPECT_FALSE(
            near(at(cam->worldToScreenPoint(glm::vec3(0, 3, 8) + right * 1.2f)), {1, 0, 1}, 40));
    }
}

TEST_F(GlRenderTest, PngOnASpriteQuadReadsTheRightWayRoundWithTransparency) {
    engine::Camera* cam = buildScene();
    // 2 x 2 picture, rows from the top: red, green / blue, transparent.
    const uint8_t picture[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 0, 0, 0, 0};
    std::vector<uint8_t> png;
    stbi_write_png_to_func(
        [](void* out, void* data, int size) {
            auto* bytes = static_cast<std::vector<uint8_t>*>(out);
            bytes->insert(bytes->end(), static_cast<uint8_t*>(data),
                          static_cast<uint8_t*>(data) + size);
        },
        &png, 2, 2, 4, picture, 8);
    auto shared = std::make_shared<engine::Texture>(512, 512);
    ASSERT_TRUE(shared->loadImage(png));
    shared->setFilter(engine::TextureFilter::Nearest);

    // The icon's way: a quad mesh, the texture as main texture, the sprite shader.
    auto* icon = addBox("Icon", {0, 1, 3}, {2, 2, 1}, {1, 1, 1});
    icon->setMesh(engine::MeshLibrary::builtin(engine::BuiltinMesh::Quad));
    icon->material().setMainTexture(shared);
    ASSERT_TRUE(icon->material().setShader("Sprites/Default"));
    draw();
    std::vector<uint8_t> withIcon = pixels;
    icon->object().setActive(false);
    draw();
    std::vector<uint8_t> behind = pixels;
    pixels = withIcon;

    auto corner = [&](float x, float y) { return cam->worldToScreenPoint(glm::vec3(x, 1 + y, 3)); };
    EXPECT_TRUE(near(at(corner(-0.5f, 0.5f)), {1, 0, 0}, 1)) << "top-left";
    EXPECT_TRUE(near(at(corner(0.5f, 0.5f)), {0, 1, 0}, 1)) << "top-right";
    EXPECT_TRUE(near(at(corner(-0.5f, -0.5f)), {0, 0, 1}, 1)) << "bottom-left";
    glm::vec3 clear = corner(0.5f, -0.5f);
    pixels = behind;
    Rgb seenThrough = at(clear);
    pixels = withIcon;
    EXPECT_TRUE(near(at(clear), glm::vec3(seenThrough.r, seenThrough.g, seenThrough.b) / 255.f, 1))
        << "the transparent pixel shows what is behind";
}

}  // namespace

// Low quality draws the scene at half size and filters it up over the whole
// window; the overlay stays at the window's own resolution.
TEST_F(GlRenderTest, LowQualityFiltersTheHalfSizeSceneUpUnderASharpOverlay) {
    struct QualityBack {
        ~QualityBack() { engine::RenderQuality::setLevel(engine::RenderQualityLevel::Medium); }
    } back;
    engine::Camera* cam = buildScene();
    engine::RenderQuality::setLevel(engine::RenderQualityLevel::Medium);
    draw();
    const std::vector<uint8_t> full = pixels;
    engine::RenderQuality::setLevel(engine::RenderQualityLevel::Low);
    renderer.overlay().addRect({101, 60, 1, 20}, {1, 0, 0, 1});  // one pixel wide
    draw();

    // Every corner of the window shows the scene, as at full size.
    std::vector<uint8_t> low = pixels;
    for (glm::ivec2 p : {glm::ivec2(0, 0), glm::ivec2(width - 1, 0), glm::ivec2(0, height - 1),
                         glm::ivec2(width - 1, height - 1)}) {
        pixels = full;
        Rgb expected = at(p.x, p.y);
        pixels = low;
        EXPECT_TRUE(near(at(p.x, p.y), glm::vec3(expected.r, expected.g, expected.b) / 255.f, 6))
            << "at " << p.x << ", " << p.y;
    }
    const glm::vec3 unlit = cam->worldToScreenPoint(engine::find("UnlitBox")->transform().position() +
                                                    glm::vec3(0, 0, -0.75f));
    EXPECT_TRUE(near(at(unlit), unlitColor, 1));
    // Filtered, not doubled: across the unlit box's edges some pixel pairs
    // (2k, 2k + 1) that one half-size pixel covers differ.
    int y = static_cast<int>(unlit.y), mixed = 0;
    for (int x = 0; x + 1 < width; x += 2) {
        Rgb a = at(x, y), b = at(x + 1, y);
        if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 12) ++mixed;
    }
    EXPECT_GE(mixed, 2);
    // The overlay's line is one window pixel wide.
    EXPECT_TRUE(near(at(101, 70), {1, 0, 0}, 1));
    EXPECT_FALSE(near(at(100, 70), {1, 0, 0}, 60));
    EXPECT_FALSE(near(at(102, 70), {1, 0, 0}, 60));
}

// Each variant the renderer can ask for (point lights only with the sun's
// light) compiles and links, its two stages agreeing on their varyings: a
// frame builds a variant only when some material first needs it.
TEST_F(GlRenderTest, EveryMeshVariantCompilesAndLinks) {
    using namespace engine::glsl;
    for (unsigned variant = 0; variant < MeshVariantCount; ++variant) {
        if ((variant & MeshPointLights) && !(variant & MeshLit)) continue;
        const std::string vertex = meshSource(meshVertex, variant);
        const std::string fragment = meshSource(meshFragment, variant);
        engine::GlProgram program;
        std::string error;
        EXPECT_TRUE(program.build("mesh", vertex.c_str(), fragment.c_str(), error))
            << "variant " << variant << ": " << error;
    }
}
