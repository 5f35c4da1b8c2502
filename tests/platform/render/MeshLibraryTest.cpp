// The built-in shapes and OBJ files: every triangle's winding agrees with its
// normal (a wrong one would be culled as a back face), bounds fit the
// documented sizes, and malformed files are refused with the line.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "platform/render/MeshLibrary.h"

using engine::BuiltinMesh;
using engine::MeshLibrary;

namespace {

class BuiltinShapeTest : public testing::TestWithParam<std::pair<std::string, BuiltinMesh>> {};

TEST_P(BuiltinShapeTest, FacesOutwardAndIsOneMetreAcross) {
    auto mesh = MeshLibrary::builtin(GetParam().second);
    ASSERT_TRUE(mesh);
    ASSERT_GT(mesh->triangleCount(), 0u);
    const auto& v = mesh->vertices();
    const auto& idx = mesh->indices();
    for (size_t i = 0; i < idx.size(); i += 3) {
        const auto &a = v[idx[i]], &b = v[idx[i + 1]], &c = v[idx[i + 2]];
        // Seen from outside a front face runs counter-clockwise on screen, which in
        // this engine's view means (c - a) x (b - a) points out along the normal.
        glm::vec3 n = glm::cross(c.position - a.position, b.position - a.position);
        if (glm::length(n) < 1e-7f) continue;
        EXPECT_GT(glm::dot(n, a.normal + b.normal + c.normal), 0)
            << GetParam().first << " triangle " << i / 3;
    }
    glm::vec3 size = mesh->boundsMax() - mesh->boundsMin();
    EXPECT_NEAR(std::max({size.x, size.y, size.z}), 1, 1e-5);
    EXPECT_NEAR(size.x, 1, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Shapes, BuiltinShapeTest, testing::ValuesIn(MeshLibrary::names()),
                         [](const auto& info) { return info.param.first; });

TEST(ObjMeshTest, FacesFanIntoTrianglesAndMissingNormalsAreMade) {
    std::string error;
    auto mesh = MeshLibrary::parseObj(R"(# a unit square and a triangle
v 0 0 0
v 1 0 0
v 1 1 0
v 0 1 0
vt 0 0
vt 1 1
vn 0 0 1
f 1/1/1 2/1/1 3/2/1 4/2/1
f -4 -3 -2
)",
                                      "square", error);
    ASSERT_TRUE(mesh) << error;
    EXPECT_EQ(mesh->triangleCount(), 3u);
    // The first face reuses its corners; the second makes its own without normals.
    EXPECT_EQ(mesh->vertices().size(), 7u);
    glm::vec3 made = mesh->vertices().back().normal;
    EXPECT_NEAR(std::abs(made.z), 1, 1e-5);
    // Files from right-handed tools are mirrored in x to keep their look here.
    EXPECT_FLOAT_EQ(mesh->boundsMin().x, -1);
}

TEST(ObjMeshTest, MalformedFilesNameTheLine) {
    std::string error;
    EXPECT_FALSE(MeshLibrary::parseObj("v 0 0 0\nv 1 0\n", "x", error));
    EXPECT_EQ(error, "line 2: expected three numbers");
    EXPECT_FALSE(MeshLibrary::parseObj("v 0 0 0\nv 1 0 0\nf 1 2 5\n", "x", error));
    EXPECT_EQ(error, "line 3: face corner \"5\" points past the list");
    EXPECT_FALSE(MeshLibrary::parseObj("v 0 0 0\n", "x", error));
    EXPECT_EQ(error, "no faces");
    EXPECT_FALSE(MeshLibrary::load("/no/such/mesh.obj", error));
}

}  // namespace
