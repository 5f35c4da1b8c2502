// Render components from scene files: shader keys, light kinds and camera
// marks read as written, and a wrong value stops the scene with the field named.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "support/TestWorld.h"

namespace {

// Loads small scenes written as JSON text and checks the components they make or the error lines
// they leave. Each scene test writes its text through SceneFile, hands the path to the TestWorld's
// scene loader, then finds objects by name and reads their components or the world's collected
// errors. The last test needs no file: it checks the material's shader key table in both
// directions and then a refused key.
struct SceneFile {
    testsupport::TempDir dir;
    // The stream is a temporary, so the text is flushed and closed before the path is returned to
    // the loader. The name is fixed: a second write through the same SceneFile replaces the first.
    std::filesystem::path write(const std::string& text) {
        auto path = dir.path / "scene.json";
        std::ofstream(path) << text;
        return path;
    }
};

TEST(RenderSceneFileTest, ComponentsReadTheirFields) {
    SceneFile file;
    testsupport::TestWorld world;
    ASSERT_TRUE(world.scenes().loadSceneFile(file.write(R"({ "name": "T", "objects": [
      { "name": "Sun", "components": [ { "type": "Light", "kind": "Directional", "intensity": 0.5 } ] },
      { "name": "Icon", "components": [ { "type": "MeshRenderer", "mesh": "Quad", "shader": "Sprites/Default",
          "texture": "builtin:arrow", "textureOffset": [0.25, 0] } ] },
      { "name": "Cam", "components": [ { "type": "Camera", "main": true, "fieldOfView": 45, "clear": "Depth" } ] }
    ] })")))
        << testing::PrintToString(world.errors());
    // Compares pointers: the light read from the file must itself be the one sun() returns.
    EXPECT_EQ(engine::Light::sun(), engine::find("Sun")->component<engine::Light>());
    EXPECT_FLOAT_EQ(engine::Light::sun()->intensity, 0.5f);
    auto* icon = engine::find("Icon")->component<engine::MeshRenderer>();
    EXPECT_EQ(icon->sharedMesh(), engine::MeshLibrary::builtin(engine::BuiltinMesh::Quad));
    const engine::Material& m = *icon->sharedMaterial();
    EXPECT_EQ(m.shader(), engine::Shader::Sprite);
    // The scene sets no blend field; blending comes with the sprite shader key alone.
    EXPECT_TRUE(m.blended());
    EXPECT_EQ(m.mainTextureOffset(), glm::vec2(0.25f, 0));
    ASSERT_TRUE(m.mainTexture());
    EXPECT_EQ(m.mainTexture()->width(), 64);
    engine::Camera* cam = engine::Camera::main();
    ASSERT_TRUE(cam);
    EXPECT_FLOAT_EQ(cam->fieldOfView, 45);
    EXPECT_EQ(cam->clear, engine::CameraClear::Depth);
    // A load that returns true can still have logged errors, as the missing-file test below shows,
    // so this is checked apart.
    EXPECT_TRUE(world.errors().empty());
}

TEST(RenderSceneFileTest, UnknownShaderKeyStopsTheScene) {
    SceneFile file;
    testsupport::TestWorld world;
    EXPECT_FALSE(world.scenes().loadSceneFile(file.write(R"({ "name": "T", "objects": [
      { "name": "Icon", "components": [ { "type": "MeshRenderer", "shader": "Sprites/Fancy" } ] } ] })")));
    // Stops here on a wrong count, since the next check indexes the first line.
    ASSERT_EQ(world.errors().size(), 1u);
    EXPECT_NE(world.errors()[0].find("/Icon: MeshRenderer.shader: unknown value \"Sprites/Fancy\""),
              std::string::npos)
        << world.errors()[0];
}

TEST(RenderSceneFileTest, MissingTextureOrMeshFileDrawsPlainWithOneErrorLine) {
    SceneFile file;
    testsupport::TestWorld world;
    ASSERT_TRUE(world.scenes().loadSceneFile(file.write(R"({ "name": "T", "objects": [
      { "name": "Sign", "components": [ { "type": "MeshRenderer", "texture": "textures/none.png",
          "meshFile": "meshes/none.obj" } ] } ] })")));
    auto* sign = engine::find("Sign")->component<engine::MeshRenderer>();
    // Unlike an unknown key, a missing file does not fail the load: the mesh falls back to the
    // box, the texture stays null, and each adds one error line.
    EXPECT_EQ(sign->sharedMesh(), engine::MeshLibrary::builtin(engine::BuiltinMesh::Box));
    EXPECT_FALSE(sign->sharedMaterial()->mainTexture());
    ASSERT_EQ(world.errors().size(), 2u);
    // rfind from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(world.errors()[0].rfind("/Sign: MeshRenderer: ", 0), 0u) << world.errors()[0];
}

TEST(RenderSceneFileTest, MaterialShaderKeysRoundTrip) {
    // Holds only while each shader has one key: with two, keyOf could give back just one of them.
    for (const auto& [key, shader] : engine::Material::shaderKeys()) {
        EXPECT_EQ(engine::Material::shaderForKey(key), shader);
        EXPECT_EQ(engine::Material::keyOf(shader), key);
    }
    engine::Material m;
    testsupport::TestWorld world;
    EXPECT_TRUE(m.setShader("Sprites/Default"));
    EXPECT_FALSE(m.setShader("Legacy/Diffuse"));
    // The refused key leaves the shader set before it.
    EXPECT_EQ(m.shader(), engine::Shader::Sprite);
    EXPECT_EQ(world.errors(),
              std::vector<std::string>{"material: unknown shader \"Legacy/Diffuse\""});
}

}  // namespace
