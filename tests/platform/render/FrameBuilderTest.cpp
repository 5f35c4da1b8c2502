// What the renderer would draw, without GL: culling to the camera's view,
// instanced batches of renderers that share mesh and material settings,
// blended surfaces back to front, shadows, and flares switched on and off.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "platform/core/Engine.h"
#include "platform/render/Billboard.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/LensFlare.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderQuality.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/TextureLibrary.h"
#include "support/TestWorld.h"

using engine::MeshRenderer;
using engine::Object;

namespace {

class FrameBuilderTest : public testing::Test {
  protected:
    testsupport::TestWorld world;
    engine::RenderSystem& renderer = *world.engine().system<engine::RenderSystem>();

    FrameBuilderTest() {
        auto* cam = Object::create("Cam")->addComponent<engine::Camera>();
        cam->isMain = true;
        cam->farClip = 500;
    }
    MeshRenderer* box(glm::vec3 at, engine::Color color = {}) {
        auto* r = Object::create("Box")->addComponent<MeshRenderer>();
        r->transform().setPosition(at);
        r->color = color;
        return r;
    }
    const engine::CameraPass& pass() { return renderer.buildFrame().passes.at(0); }
};

TEST_F(FrameBuilderTest, SameMeshAndSettingsShareOneBatchWithPerObjectColours) {
    for (int i = 0; i < 50; ++i)
        box({float(i % 10) - 5, 0, 20.f + float(i / 10)}, {i / 50.f, 0, 0, 1});
    MeshRenderer* scrolled = box({0, 2, 20});
    scrolled->material().setMainTextureOffset({0.5f, 0});
    MeshRenderer* sphere = box({0, -2, 20});
    sphere->mesh = engine::BuiltinMesh::Sphere;

    const engine::CameraPass& p = pass();
    ASSERT_EQ(p.opaque.size(), 3u);
    size_t boxes = 0;
    for (const auto& b : p.opaque) boxes = std::max(boxes, b.instances.size());
    EXPECT_EQ(boxes, 50u);
    EXPECT_EQ(renderer.lastStats().batches, 3);
    EXPECT_EQ(renderer.lastStats().visibleObjects, 52);
    // Colours travel per instance, with the instance's own pose; nearer ones come first.
    for (const auto& b : p.opaque) {
        if (b.instances.size() != 50) continue;
        float lastDistance = 0;
        for (const engine::DrawInstance& d : b.instances) {
            glm::vec3 at(d.model[3]);
            int i = int(std::lround(at.x + 5)) + 10 * int(std::lround(at.z - 20));
            EXPECT_FLOAT_EQ(d.color.r, i / 50.f);
            EXPECT_GE(glm::length(at), lastDistance);
            lastDistance = glm::length(at);
        }
    }
}

// Round shapes that look small are drawn with fewer triangles; a thin post by
// its thickness, not its height. The screen is 1280 x 720, 60 degrees high.
TEST_F(FrameBuilderTest, SmallLookingRoundShapesAreDrawnCoarser) {
    struct Case {
        engine::BuiltinMesh shape;
        glm::vec3 at, scale;
        size_t triangles;
    };
    const Case cases[] = {
        {engine::BuiltinMesh::Sphere, {0, 0, 10}, {1, 1, 1}, 384},    // ~62 pixels across
        {engine::BuiltinMesh::Sphere, {0, 0, 30}, {1, 1, 1}, 160},    // ~21
        {engine::BuiltinMesh::Sphere, {0, 0, 100}, {1, 1, 1}, 48},    // ~6
        {engine::BuiltinMesh::Sphere, {0, 0, 100}, {1, 8, 1}, 384},   // stretched: tall as it is far
        {engine::BuiltinMesh::Cylinder, {0, 0, 8}, {2, 0.2f, 2}, 64}, // a wide disc
        // A post, by its nearest point: ~25 pixels thick, then ~5.
        {engine::BuiltinMesh::Cylinder, {0, 0, 8}, {0.2f, 6, 0.2f}, 40},
        {engine::BuiltinMesh::Cylinder, {0, 0, 30}, {0.2f, 6, 0.2f}, 24},
    };
    for (const Case& c : cases) {
        Object* o = Object::create("Round");
        auto* r = o->addComponent<MeshRenderer>();
        r->mesh = c.shape;
        o->transform().setPosition(c.at);
        o->transform().setLocalScale(c.scale);
        const engine::CameraPass& p = pass();
        ASSERT_EQ(p.opaque.size(), 1u);
        EXPECT_EQ(p.opaque[0].mesh->triangleCount(), c.triangles) << c.at.z << " " << c.scale.y;
        EXPECT_EQ(renderer.lastStats().triangles, static_cast<long long>(c.triangles));
        o->setActive(false);
    }
}

TEST_F(FrameBuilderTest, ObjectsOutsideTheViewAreNotDrawn) {
    box({0, 0, 10});
    box({0, 0, -10});   // behind the camera
    box({0, 0, 900});   // past the far plane
    box({200, 0, 10});  // far off to the side
    MeshRenderer* hidden = box({0, 0, 12});
    hidden->object().setActive(false);
    EXPECT_EQ(pass().opaque.size(), 1u);
    EXPECT_EQ(renderer.lastStats().visibleObjects, 1);
    // A large object whose centre is out of view still shows when it reaches in.
    MeshRenderer* wall = box({0, 0, -3});
    wall->transform().setLocalScale({20, 20, 8});
    EXPECT_EQ(renderer.buildFrame().stats.visibleObjects, 2);
}

// Objects wholly behind a big opaque box (a building) are not drawn; whatever
// shows beside, above or in front of it is. Each case is a wall and one object.
TEST_F(FrameBuilderTest, WhatBigBoxesHideWhollyIsNotDrawn) {
    struct Case {
        const char* what;
        glm::vec3 wallAt, wallScale, at;
        bool drawn;
        float size = 1;
    } cases[] = {
        {"straight behind", {0, 0, 30}, {40, 20, 2}, {0, 0, 50}, false},
        {"behind, small on the screen", {0, 0, 30}, {40, 20, 2}, {10, 5, 200}, false},
        {"above its top", {0, 0, 30}, {40, 20, 2}, {0, 25, 50}, true},
        {"beside it", {0, 0, 30}, {40, 20, 2}, {45, 0, 50}, true},
        {"in front of it", {0, 0, 30}, {40, 20, 2}, {0, 0, 20}, true},
        // The wall's right edge at pixel 1068 (of 1280), three quarters across a
        // 16-pixel cell; a small far box 0.6 to 3.4 pixels past it in the same cell.
        {"just past its edge", {0, 0, 30}, {39.81f, 20, 2}, {137.91f, 0, 200}, true, 0.3f},
        // A long wall seen along its length: on the screen the box covers it, but
        // it stands nearer than the wall's far end.
        {"in front of a wall's far part", {8, 0, 40}, {2, 20, 60}, {5, 0, 30}, true},
        {"behind a wall's far part", {8, 0, 40}, {2, 20, 60}, {14, 0, 80}, false},
        // The camera inside the box: it hides nothing.
        {"around the camera", {0, 0, 0}, {40, 20, 40}, {0, 0, 50}, true},
    };
    for (const Case& c : cases) {
        MeshRenderer* wall = box(c.wallAt);
        wall->transform().setLocalScale(c.wallScale);
        MeshRenderer* object = box(c.at);
        object->transform().setLocalScale(glm::vec3(c.size));
        bool drawn = false;
        for (const engine::DrawBatch& b : pass().opaque)
            for (const engine::DrawInstance& d : b.instances)
                drawn |= glm::length(glm::vec3(d.model[3]) - c.at) < 1e-3f;
        EXPECT_EQ(drawn, c.drawn) << c.what;
        EXPECT_EQ(renderer.lastStats().occludedObjects, c.drawn ? 0 : 1) << c.what;
        wall->object().setActive(false);
        object->object().setActive(false);
    }
}

// Fog: none on what lies wholly before its start, worked out per vertex for
// what is small for its distance, per pixel for the rest (a long road, the ground).
TEST_F(FrameBuilderTest, FogIsLeftOutNearAndPerVertexOnSmallFarObjects) {
    auto* settings = Object::create("Settings")->addComponent<engine::RenderSettings>();
    settings->fog = true;
    settings->fogStart = 50;
    settings->fogEnd = 250;
    struct Case {
        const char* what;
        glm::vec3 at, scale;
        engine::BatchFog fog;
    } cases[] = {
        {"near", {0, 0, 20}, {1, 1, 1}, engine::BatchFog::None},
        {"straddling the start", {0, 0, 49.5f}, {1, 1, 1}, engine::BatchFog::Vertex},
        {"small and far", {-30, 0, 150}, {2, 3, 2}, engine::BatchFog::Vertex},
        {"a building near the start", {30, 0, 60}, {20, 20, 20}, engine::BatchFog::Pixel},
        {"the ground", {0, -1, 0}, {600, 0.1f, 600}, engine::BatchFog::Pixel},
    };
    for (const Case& c : cases) box(c.at)->transform().setLocalScale(c.scale);
    const engine::CameraPass& p = pass();
    for (const Case& c : cases) {
        const engine::DrawBatch* found = nullptr;
        for (const engine::DrawBatch& b : p.opaque)
            for (const engine::DrawInstance& d : b.instances)
                if (glm::length(glm::vec3(d.model[3]) - c.at) < 1e-3f) found = &b;
        ASSERT_TRUE(found) << c.what;
        EXPECT_EQ(found->fog, c.fog) << c.what;
    }
}

// A textured batch whose instances are all white is drawn without the tint
// mask (the same picture); one tinted instance keeps it for the whole batch.
TEST_F(FrameBuilderTest, ABatchIsWhiteOnlyWhenEveryInstanceIs) {
    box({0, 0, 10}, {1, 0, 0, 1});
    box({2, 0, 10});
    MeshRenderer* sphere = box({0, 2, 10});
    sphere->mesh = engine::BuiltinMesh::Sphere;
    const engine::CameraPass& p = pass();
    ASSERT_EQ(p.opaque.size(), 2u);
    for (const engine::DrawBatch& b : p.opaque) EXPECT_EQ(b.white, b.instances.size() == 1);
}

TEST_F(FrameBuilderTest, LowerQualityLevelsDrawLessFarAndLowNoShadows) {
    auto* settings = Object::create("Settings")->addComponent<engine::RenderSettings>();
    settings->fogStart = 50;
    settings->fogEnd = 200;
    box({0, 0, 100});  // within every level's fog
    box({0, 0, 180});  // past low's fog (140 m)
    box({0, 0, 250});  // only within ultra's fog (300 m); without fog, within low's 300 m
    box({0, 0, 400});  // without fog, past low's draw distance
    auto* shadow = Object::create("Car")->addComponent<engine::BlobShadow>();
    shadow->transform().setPosition({0, 0.5f, 20});
    struct Case {
        engine::RenderQualityLevel level;
        bool fog;
        int boxes;
        size_t shadows;
    };
    using L = engine::RenderQualityLevel;
    for (Case c : {Case{L::Low, true, 1, 0}, Case{L::Medium, true, 2, 1}, Case{L::High, true, 2, 1},
                   Case{L::Ultra, true, 3, 1}, Case{L::Low, false, 3, 0}, Case{L::Medium, false, 4, 1}}) {
        settings->fog = c.fog;
        engine::RenderQuality::setLevel(c.level);
        const engine::CameraPass& p = pass();
        int level = engine::RenderQuality::index(c.level);
        EXPECT_EQ(p.opaque.empty() ? 0 : static_cast<int>(p.opaque[0].instances.size()), c.boxes) << level << c.fog;
        EXPECT_EQ(p.shadows.size(), c.shadows) << level;
    }
    EXPECT_EQ(engine::RenderQuality::fromIndex(9), L::Ultra);
    EXPECT_EQ(engine::RenderQuality::fromIndex(-1), L::Low);
    engine::RenderQuality::setLevel(L::Medium);
}

// Low quality leaves out what would cover under a pixel of its half-size picture.
TEST_F(FrameBuilderTest, LowQualityLeavesOutWhatLooksSmallerThanAPixel) {
    box({0, 0, 100})->transform().setLocalScale(glm::vec3(0.1f));  // ~0.5 pixels across at low
    box({0, 0, 100})->transform().setLocalScale(glm::vec3(0.4f));  // ~2
    using L = engine::RenderQualityLevel;
    for (auto [level, drawn] : {std::pair{L::Low, 1u}, std::pair{L::Medium, 2u}}) {
        engine::RenderQuality::setLevel(level);
        const engine::CameraPass& p = pass();
        ASSERT_EQ(p.opaque.size(), 1u);
        EXPECT_EQ(p.opaque[0].instances.size(), drawn) << engine::RenderQuality::index(level);
    }
    engine::RenderQuality::setLevel(L::Medium);
}

TEST_F(FrameBuilderTest, BlendedSurfacesComeBackToFrontAfterTheOpaqueOnes) {
    box({0, 0, 5});
    for (float z : {10.f, 30.f, 20.f}) {
        MeshRenderer* glass = box({0, 0, z});
        glass->shader = engine::Shader::Transparent;
        glass->color = {0.5f, 0.5f, 1, z / 100};
    }
    const engine::CameraPass& p = pass();
    ASSERT_EQ(p.opaque.size(), 1u);
    // Alike and neighbours once sorted: one draw with the farthest first.
    ASSERT_EQ(p.blended.size(), 1u);
    ASSERT_EQ(p.blended[0].instances.size(), 3u);
    EXPECT_FLOAT_EQ(p.blended[0].instances[0].color.a, 0.3f);
    EXPECT_FLOAT_EQ(p.blended[0].instances[1].color.a, 0.2f);
    EXPECT_FLOAT_EQ(p.blended[0].instances[2].color.a, 0.1f);
}

TEST_F(FrameBuilderTest, DisabledFlareDrawsNothingAndComesBackWhenEnabled) {
    auto* flare = Object::create("Flare")->addComponent<engine::LensFlare>();
    flare->transform().setPosition({0, 0, 15});
    flare->color = {1, 0, 0, 1};
    ASSERT_EQ(pass().glows.size(), 1u);
    EXPECT_EQ(pass().glows[0].sprites.size(), 1u);
    flare->setEnabled(false);
    EXPECT_TRUE(pass().glows.empty());
    flare->setEnabled(true);
    flare->brightness = 0;
    EXPECT_TRUE(pass().glows.empty());
    flare->brightness = 2;
    ASSERT_EQ(pass().glows.size(), 1u);
    EXPECT_FLOAT_EQ(pass().glows[0].sprites[0].size.x, 2);
}

TEST_F(FrameBuilderTest, BlobShadowLiesOnTheGroundAndFadesWithHeight) {
    auto* car = Object::create("Car")->addComponent<engine::BlobShadow>();
    car->transform().setPosition({1, 0.5f, 20});
    car->transform().setEulerAngles({0, 90, 0});
    car->size = {2, 4};
    car->fadeHeight = 2;
    car->opacity = 0.8f;
    ASSERT_EQ(pass().shadows.size(), 1u);
    const engine::DrawInstance& d = pass().shadows[0].instances.at(0);
    EXPECT_FLOAT_EQ(d.model[3].y, 0);
    EXPECT_NEAR(d.color.a, 0.6f, 1e-5);
    // Turned with the car: its 4 m length now runs along x.
    EXPECT_NEAR(glm::length(glm::vec3(d.model[2])), 4, 1e-4);
    EXPECT_NEAR(std::abs(d.model[2].x), 4, 1e-4);
    car->transform().setPosition({1, 3, 20});
    EXPECT_TRUE(pass().shadows.empty());
}

TEST_F(FrameBuilderTest, BillboardsBatchByTextureAndScaleWithTheirObject) {
    auto bush = [](glm::vec3 at, const char* texture) {
        auto* b = Object::create("Bush")->addComponent<engine::Billboard>();
        b->transform().setPosition(at);
        b->texture = texture;
        b->size = {1.5f, 1};
        return b;
    };
    bush({0, 0, 10}, "builtin:bush");
    bush({2, 0, 10}, "builtin:bush")->transform().setLocalScale({2, 3, 1});
    bush({-2, 0, 10}, "builtin:arrow")->upright = false;
    bush({0, 0, -10}, "builtin:bush");  // behind the camera
    const engine::CameraPass& p = pass();
    ASSERT_EQ(p.billboards.size(), 2u);
    const engine::SpriteBatch& bushes =
        p.billboards[0].sprites.size() == 2 ? p.billboards[0] : p.billboards[1];
    ASSERT_EQ(bushes.sprites.size(), 2u);
    EXPECT_EQ(bushes.sprites[1].size, glm::vec2(3, 3));
    EXPECT_EQ(bushes.sprites[0].upright, 1.f);
    std::string error;
    EXPECT_EQ(bushes.texture, engine::TextureLibrary::get("builtin:bush", error).get());
}

// The pass keeps the point lights in view nearest to the camera; each object
// names the few of them that reach it, nearest to the camera first, as many
// as the render quality allows.
TEST_F(FrameBuilderTest, EachObjectTakesTheNearestPointLightsThatReachIt) {
    for (int i = 0; i < 20; ++i) {
        auto* lamp = Object::create("Lamp")->addComponent<engine::Light>();
        lamp->range = 3;
        lamp->transform().setPosition({0, 0, 10.f * float(i + 1)});
    }
    auto* behind = Object::create("Behind")->addComponent<engine::Light>();
    behind->range = 3;
    behind->transform().setPosition({0, 0, -20});
    box({0, 0, 40});  // only the lamp at z 40 reaches it
    // Its bounding sphere (17 m) meets the reach of the lamps at z 30, 40, 50 and 60.
    box({0, 0, 45})->transform().setLocalScale({1, 1, 20});
    box({50, 0, 100});  // no lamp near
    struct Case {
        engine::RenderQualityLevel quality;
        glm::vec4 small, large;
    };
    for (const Case& c : {Case{engine::RenderQualityLevel::Ultra, {3, -1, -1, -1}, {2, 3, 4, 5}},
                          Case{engine::RenderQualityLevel::High, {3, -1, -1, -1}, {2, 3, 4, 5}},
                          Case{engine::RenderQualityLevel::Medium, {3, -1, -1, -1}, {2, 3, -1, -1}},
                          Case{engine::RenderQualityLevel::Low, glm::vec4(-1), glm::vec4(-1)}}) {
        engine::RenderQuality::setLevel(c.quality);
        const engine::CameraPass& p = pass();
        ASSERT_EQ(p.pointLights.size(), engine::CameraPass::maxPointLights);
        for (size_t i = 0; i < p.pointLights.size(); ++i) EXPECT_EQ(p.pointLights[i].position.z, 10.f * float(i + 1));
        std::vector<glm::vec4> lights;
        for (const engine::DrawBatch& b : p.opaque)
            for (const engine::DrawInstance& d : b.instances) lights.push_back(d.lights);
        ASSERT_EQ(lights.size(), 3u);
        // Instances come near to far.
        EXPECT_EQ(lights[0], c.small);
        EXPECT_EQ(lights[1], c.large);  // the nearest to the camera first
        EXPECT_EQ(lights[2], glm::vec4(-1));
    }
    engine::RenderQuality::setLevel(engine::RenderQualityLevel::Medium);
}

TEST_F(FrameBuilderTest, MaterialIsTheRenderersOwnSharedMaterialIsShared) {
    MeshRenderer* a = box({0, 0, 10});
    MeshRenderer* b = box({1, 0, 10});
    b->setSharedMaterial(a->sharedMaterial());
    a->sharedMaterial()->setColor({0, 1, 0, 1});
    EXPECT_EQ(b->sharedMaterial()->color(), (engine::Color{0, 1, 0, 1}));
    // Asking for its own material gives b a copy; a stays as it was.
    b->material().setColor({0, 0, 1, 1});
    EXPECT_EQ(a->sharedMaterial()->color(), (engine::Color{0, 1, 0, 1}));
    EXPECT_NE(a->sharedMaterial(), b->sharedMaterial());
}

}  // namespace
