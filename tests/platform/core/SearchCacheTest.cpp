// Searches by name and by type remember what they found until the tree
// changes: a rename, a new object or component, a destroy or an activation
// must show in the next search. A search inside a hook does not make the
// frame lose its place in the tree. A system asked for by type is found
// once, and again once a system is added.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/core/System.h"
#include "support/TestWorld.h"

using engine::Object;

namespace {

class Marker : public engine::Behaviour {};

TEST(SearchCache, ByNameAndByTypeSeeEveryChangeOfTheTree) {
    testsupport::TestWorld world;
    Object* a = Object::create("Stop");
    a->addComponent<Marker>();
    EXPECT_EQ(engine::find("Stop"), a);
    EXPECT_EQ(engine::findAll<Marker>().size(), 1u);

    a->setName("Depot");
    EXPECT_EQ(engine::find("Stop"), nullptr);
    EXPECT_EQ(engine::find("Depot"), a);

    Object* b = Object::create("Stop");
    EXPECT_EQ(engine::find("Stop"), b);
    b->addComponent<Marker>();
    EXPECT_EQ(engine::findAll<Marker>(), (std::vector<Marker*>{a->component<Marker>(), b->component<Marker>()}));

    b->setActive(false);  // inactive objects are not found, and are again once active
    EXPECT_EQ(engine::find("Stop"), nullptr);
    EXPECT_EQ(engine::findAll<Marker>().size(), 1u);
    b->setActive(true);
    EXPECT_EQ(engine::find("Stop"), b);

    engine::destroy(b);
    world.frames(1);
    EXPECT_EQ(engine::find("Stop"), nullptr);
    EXPECT_EQ(engine::findAll<Marker>(), (std::vector<Marker*>{a->component<Marker>()}));
}

class Counter : public engine::Behaviour {
public:
    int updates = 0;
    void onUpdate() override { ++updates; }
};

// On its first update moves `moved` before itself in the tree, then searches.
class Mover : public Counter {
public:
    Object* moved = nullptr;
    Object* under = nullptr;
    void onUpdate() override {
        Counter::onUpdate();
        if (updates > 1) return;
        moved->setParent(under);
        EXPECT_EQ(engine::findAll<Counter>().size(), 3u);
    }
};

TEST(SearchCache, ASearchInAHookAfterTheTreeChangedKeepsTheFramesPlace) {
    testsupport::TestWorld world;
    Object* first = Object::create("First");
    auto* firstCounter = first->addComponent<Counter>();
    auto* mover = Object::create("Mover")->addComponent<Mover>();
    Object* last = Object::create("Last");
    auto* lastCounter = last->addComponent<Counter>();
    mover->moved = last;
    mover->under = first;
    world.frames(1);
    // Moved before the mover, the last one waits for the next frame; the mover runs once.
    EXPECT_EQ(firstCounter->updates, 1);
    EXPECT_EQ(mover->updates, 1);
    EXPECT_EQ(lastCounter->updates, 0);
    world.frames(1);
    EXPECT_EQ(mover->updates, 2);
    EXPECT_EQ(lastCounter->updates, 1);
}

class OtherMarker : public engine::Behaviour {};
class DerivedMarker : public Marker {};

TEST(SearchCache, ASearchByTypeFindsThatClassAndItsSubclassesOnlyAcrossChanges) {
    testsupport::TestWorld world;
    Object* a = Object::create("A");
    auto* other = a->addComponent<OtherMarker>();
    auto* marker = a->addComponent<Marker>();
    Object* b = Object::create("B");
    auto* derived = b->addComponent<DerivedMarker>();
    EXPECT_EQ(engine::findAll<Marker>(), (std::vector<Marker*>{marker, derived}));
    EXPECT_EQ(engine::findAll<OtherMarker>(), (std::vector<OtherMarker*>{other}));
    EXPECT_EQ(engine::findAll<DerivedMarker>(), (std::vector<DerivedMarker*>{derived}));
    // After a change of the tree, what was decided per class still holds.
    auto* later = Object::create("C")->addComponent<OtherMarker>();
    EXPECT_EQ(engine::findAll<Marker>(), (std::vector<Marker*>{marker, derived}));
    EXPECT_EQ(engine::findAll<OtherMarker>(), (std::vector<OtherMarker*>{other, later}));
}

class Probe : public engine::System {};
class DerivedProbe : public Probe {};

TEST(SearchCache, ASystemAskedForBeforeItWasAddedIsFoundOnceAdded) {
    testsupport::TestWorld world;
    engine::Engine& e = world.engine();
    EXPECT_EQ(e.system<Probe>(), nullptr);
    EXPECT_EQ(e.system<DerivedProbe>(), nullptr);
    auto& derived = e.addSystem(std::make_unique<DerivedProbe>());
    EXPECT_EQ(e.system<Probe>(), &derived);
    EXPECT_EQ(e.system<DerivedProbe>(), &derived);
    e.addSystem(std::make_unique<Probe>());  // the first one that is a Probe stays the one found
    EXPECT_EQ(e.system<Probe>(), &derived);
}

}  // namespace
