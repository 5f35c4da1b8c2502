// The engine's first-match searches: active objects only (an inactive parent
// hides its subtree), tree order, the active scene before the persistent one.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/ObjectSwitch.h"
#include "support/TestWorld.h"

using engine::Object;

namespace {

Object* target(const std::string& name, Object* parent) {
    Object* o = Object::create(name, parent);
    o->addComponent<engine::ObjectSwitch>();
    return o;
}

TEST(EngineSearch, FirstMatchSkipsInactiveSubtreesAndTriesThePersistentSceneLast) {
    testsupport::TestWorld world;
    engine::Engine& engine = world.engine();
    Object* kept = target("Target", nullptr);
    kept->keepAcrossScenes();
    Object* hidden = Object::create("Hidden");
    target("Target", Object::create("Deep", hidden));
    hidden->setActive(false);
    Object* shown = Object::create("Shown");
    Object* first = target("Target", Object::create("Deep", shown));
    target("Target", shown);  // after the first in tree order

    // Each search names what it looks for; all three must agree.
    auto searches = [&] {
        return std::vector<Object*>{
            engine.find("Target"),
            engine.findFirst<engine::ObjectSwitch>() ? &engine.findFirst<engine::ObjectSwitch>()->object() : nullptr,
            engine.findFirstByTypeName("ObjectSwitch") ? &engine.findFirstByTypeName("ObjectSwitch")->object()
                                                       : nullptr};
    };
    EXPECT_EQ(searches(), std::vector<Object*>(3, first));
    shown->setActive(false);
    EXPECT_EQ(searches(), std::vector<Object*>(3, kept));
    kept->setActive(false);
    EXPECT_EQ(searches(), std::vector<Object*>(3, nullptr));
    hidden->setActive(true);
    EXPECT_EQ(searches(), std::vector<Object*>(3, hidden->descendant("Deep/Target")));
}

}  // namespace
