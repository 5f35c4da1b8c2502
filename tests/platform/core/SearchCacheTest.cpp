// Searches by name and by type remember what they found until the tree
// changes: a rename, a new object or component, a destroy or an activation
// must show in the next search.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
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

}  // namespace
