// A transform keeps its world rotation and the inverse of its world matrix
// once worked out: every move of it or of an ancestor, and every change of
// parent, must show in the next read, exactly as in a tree never read before.
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Object.h"
#include "support/TestWorld.h"

using engine::Object;

namespace {

struct Tree {
    Object* root;
    Object* middle;
    Object* leaf;
    Object* other;
};

Tree makeTree(const std::string& prefix) {
    Tree t;
    t.root = Object::create(prefix + "Root");
    t.middle = Object::create(prefix + "Middle", t.root);
    t.leaf = Object::create(prefix + "Leaf", t.middle);
    t.other = Object::create(prefix + "Other");
    t.root->transform().setLocalPosition({1, 2, 3});
    t.root->transform().setLocalEulerAngles({10, 20, 30});
    t.middle->transform().setLocalPosition({0, 1, 4});
    t.middle->transform().setLocalEulerAngles({0, 45, 0});
    t.middle->transform().setLocalScale({2, 1, 0.5f});
    t.leaf->transform().setLocalPosition({3, 0, 0});
    t.leaf->transform().setLocalEulerAngles({5, 0, 15});
    t.other->transform().setPose({-4, 0, 2}, engine::Transform::eulerToQuat({0, 90, 0}));
    return t;
}

struct Change {
    const char* name;
    std::function<void(Tree&)> apply;
};

const Change changes[] = {
    {"root turned", [](Tree& t) { t.root->transform().rotate({0, 1, 0}, 30.f); }},
    {"root posed", [](Tree& t) { t.root->transform().setPose({5, 0, 1}, engine::Transform::eulerToQuat({0, 0, 60})); }},
    {"middle rotated in the world", [](Tree& t) { t.middle->transform().setRotation(engine::Transform::eulerToQuat({30, 0, 0})); }},
    {"middle scaled", [](Tree& t) { t.middle->transform().setLocalScale({1, 3, 1}); }},
    {"middle moved", [](Tree& t) { t.middle->transform().setLocalPosition({2, 2, 2}); }},
    {"middle under another parent", [](Tree& t) { t.middle->setParent(t.other, false); }},
    {"leaf turned", [](Tree& t) { t.leaf->transform().setLocalEulerAngles({0, 0, 90}); }},
};

TEST(Transform, AMoveOrANewParentShowsInTheCachedWorldRotationAndInverse) {
    testsupport::TestWorld world;
    const glm::vec3 point(0.5f, -2.f, 7.f);
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        Tree read = makeTree("Read");
        Tree fresh = makeTree("Fresh");
        // Everything of the first tree worked out once before the change.
        for (Object* o : {read.root, read.middle, read.leaf, read.other}) {
            o->transform().rotation();
            o->transform().inverseTransformPoint(point);
        }
        change.apply(read);
        change.apply(fresh);
        for (auto [a, b] : {std::pair{read.middle, fresh.middle}, std::pair{read.leaf, fresh.leaf}}) {
            glm::quat ra = a->transform().rotation(), rb = b->transform().rotation();
            EXPECT_EQ(ra, rb);
            glm::vec3 pa = a->transform().inverseTransformPoint(point), pb = b->transform().inverseTransformPoint(point);
            EXPECT_EQ(pa, pb);
        }
    }
}

}  // namespace
