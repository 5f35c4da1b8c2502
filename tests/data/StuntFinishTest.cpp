// Every stunt course's finish pad leaves room for the locked skid: no fail
// volume tagged "stuntfail" other than the main one below the course
// ("stuntfailshow", which the finish switches off) reaches the pad or the
// strip of `kReach` metres round it, where a bus skidding from course speed
// may slide. Each course has exactly one finish and one main fail volume.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "ShippedData.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "support/TestWorld.h"

namespace {

using engine::Object;

const float kReach = 8.f;

struct Box {
    glm::vec2 lo{1e9f}, hi{-1e9f};  // on the ground (x, z)
    bool overlaps(const Box& o, float margin) const {
        return lo.x - margin < o.hi.x && o.lo.x < hi.x + margin && lo.y - margin < o.hi.y && o.lo.y < hi.y + margin;
    }
};

Box groundBox(Object& o, glm::vec3 center, glm::vec3 size) {
    Box b;
    for (int i = 0; i < 8; ++i) {
        glm::vec3 corner = center + glm::vec3(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f) * size;
        glm::vec3 w = o.transform().transformPoint(corner);
        b.lo = glm::min(b.lo, glm::vec2(w.x, w.z));
        b.hi = glm::max(b.hi, glm::vec2(w.x, w.z));
    }
    return b;
}

void collect(Object& o, const std::string& tag, std::vector<Object*>& out) {
    if (o.tag() == tag) out.push_back(&o);
    for (size_t i = 0; i < o.childCount(); ++i) collect(*o.child(i), tag, out);
}

TEST(data, stunt_finish_pads_leave_room_for_the_skid) {
    testsupport::ShippedData shipped(testsupport::sourceData());
    int courses = 0;
    // Every level's content is in its scene, switched off but placed: one load shows them all.
    std::unique_ptr<testsupport::TestWorld> world;
    std::string loaded;
    for (const auto& level : shipped.levels()) {
        if (level.mode != 4) continue;
        SCOPED_TRACE(level.name());
        ++courses;
        if (loaded != level.scene) {
            world.reset();
            world = std::make_unique<testsupport::TestWorld>();
            testsupport::ShippedData::choose(level);
            ASSERT_TRUE(world->scenes().loadScene(level.scene));
            loaded = level.scene;
        }
        Object* content = world->engine().findPath(level.content);
        ASSERT_TRUE(content);
        std::vector<Object*> finishes, fails;
        collect(*content, "stuntfinalposition", finishes);
        collect(*content, "stuntfail", fails);
        ASSERT_EQ(finishes.size(), 1u) << "one finish line";
        EXPECT_EQ(std::count_if(fails.begin(), fails.end(), [](Object* f) { return f->name() == "stuntfailshow"; }), 1)
            << "one main fail volume";
        Object* pad = finishes[0]->parent() ? finishes[0]->parent()->childNamed("Pad") : nullptr;
        ASSERT_TRUE(pad) << "the finish line's pad";
        Box padBox = groundBox(*pad, glm::vec3(0), glm::vec3(1));  // the deck is a unit box scaled
        for (Object* fail : fails) {
            if (fail->name() == "stuntfailshow") continue;
            auto* box = fail->component<engine::BoxCollider>();
            ASSERT_TRUE(box) << fail->path();
            Box failBox = groundBox(*fail, box->center(), box->size());
            EXPECT_FALSE(padBox.overlaps(failBox, kReach)) << fail->path() << " is within " << kReach << " m of the pad";
        }
    }
    EXPECT_EQ(courses, 21);
}

}  // namespace
