// The level scenes build exactly the objects recorded in golden/: reworking
// how their files are written (prefabs, level files) must not change a path,
// tag, component or field. After a deliberate change to the content, write
// the new tree with BUSLINE_WRITE_GOLDEN=1 and review the difference.
// The town they stand in has no two boxes drawing the same face: faces in
// one plane, facing the same way, flicker against each other (z-fighting).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <sstream>

#include "platform/core/Registry.h"
#include "platform/core/Transform.h"
#include "platform/scene/SceneFileReader.h"
#include "support/SceneTreeDump.h"
#include "support/TestPaths.h"

namespace {

std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The first line where two texts differ, for a readable failure.
std::string firstDifference(const std::string& want, const std::string& got) {
    std::istringstream a(want), b(got);
    std::string la, lb;
    for (int line = 1;; ++line) {
        bool ha = static_cast<bool>(std::getline(a, la)),
             hb = static_cast<bool>(std::getline(b, lb));
        if (!ha && !hb) return "";
        if (!ha || !hb || la != lb)
            return "line " + std::to_string(line) + ":\n  want: " + (ha ? la : "<end>") +
                   "\n  got:  " + (hb ? lb : "<end>");
    }
}

class LevelSceneTree : public testing::TestWithParam<const char*> {};

TEST_P(LevelSceneTree, IsTheRecordedTree) {
    std::string tree = testsupport::dumpSceneTree(testsupport::sourceData(), GetParam());
    ASSERT_EQ(tree.rfind("error: ", 0), std::string::npos) << tree;
    auto golden = testsupport::testDir() / "data" / "golden" / (std::string(GetParam()) + ".tree");
    if (std::getenv("BUSLINE_WRITE_GOLDEN")) std::ofstream(golden, std::ios::binary) << tree;
    std::string want = readText(golden);
    ASSERT_FALSE(want.empty()) << golden;
    EXPECT_TRUE(want == tree) << firstDifference(want, tree);
}

// A drawn box in world space, its axes along the world's.
struct WorldBox {
    std::string path;
    glm::vec3 lo, hi;
};

bool drawsBox(const engine::ObjectDescription& o) {
    for (const auto& c : o.components) {
        if (c.type->name != "MeshRenderer") continue;
        for (const auto& f : c.fields) {
            if (f.field->name == "meshFile" && f.value != "") return false;
            if (f.field->name == "mesh" && f.value != "Box") return false;
        }
        return true;
    }
    return false;
}

// The boxes that objects placed from files under `folder` draw (turned by right angles only).
void collectBoxes(const engine::ObjectDescription& o, const glm::mat4& parent, const std::string& folder,
                  std::vector<WorldBox>& out) {
    glm::mat4 world = parent * glm::translate(glm::mat4(1), o.position) *
                      glm::mat4_cast(engine::Transform::eulerToQuat(o.rotation)) * glm::scale(glm::mat4(1), o.scale);
    if (o.file.find(folder) != std::string::npos && drawsBox(o)) {
        glm::vec3 centre(world[3]), half(0);
        bool aligned = true;
        for (int axis = 0; axis < 3; ++axis) {
            glm::vec3 edge(world[axis]);
            int along = 0;
            for (int k = 0; k < 3; ++k)
                if (std::abs(edge[k]) > 1e-4f) ++along;
            aligned = aligned && along == 1;
            half += glm::abs(edge) * 0.5f;
        }
        if (aligned) out.push_back({o.path, centre - half, centre + half});
    }
    for (const auto& child : o.children) collectBoxes(child, world, folder, out);
}

TEST_P(LevelSceneTree, TownBoxesShareNoFace) {
    auto data = testsupport::sourceData();
    engine::SceneFileReader reader(data);
    auto result = reader.readScene(data / "scenes" / (std::string(GetParam()) + ".json"));
    ASSERT_TRUE(std::holds_alternative<engine::SceneDescription>(result));
    std::vector<WorldBox> boxes;
    for (const auto& root : std::get<engine::SceneDescription>(result).roots)
        collectBoxes(root, glm::mat4(1), "prefabs/town/", boxes);
    ASSERT_GT(boxes.size(), 100u);
    // Overlaps narrower than this (the sides of the thin road slabs) never show.
    constexpr float kVisible = 0.25f, kSamePlane = 1e-3f;
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const WorldBox &a = boxes[i], &b = boxes[j];
            for (int axis = 0; axis < 3; ++axis) {
                int u = (axis + 1) % 3, v = (axis + 2) % 3;
                float du = std::min(a.hi[u], b.hi[u]) - std::max(a.lo[u], b.lo[u]);
                float dv = std::min(a.hi[v], b.hi[v]) - std::max(a.lo[v], b.lo[v]);
                if (du < kVisible || dv < kVisible) continue;
                // Bottoms resting on the ground are never seen.
                bool lowSeen = !(axis == 1 && a.lo.y <= kSamePlane && b.lo.y <= kSamePlane);
                bool low = lowSeen && std::abs(a.lo[axis] - b.lo[axis]) < kSamePlane;
                bool high = std::abs(a.hi[axis] - b.hi[axis]) < kSamePlane;
                if (low || high)
                    ADD_FAILURE() << a.path << " and " << b.path << " share a face facing " << (high ? "+" : "-")
                                  << "xyz"[axis] << " at " << (high ? a.hi[axis] : a.lo[axis]) << " (" << du << " x "
                                  << dv << " m)";
            }
        }
}

INSTANTIATE_TEST_SUITE_P(data, LevelSceneTree, testing::Values("MYgameplay", "CityStuntMode"));

}  // namespace
