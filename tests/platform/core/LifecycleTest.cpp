// Lifecycle order of behaviours: load, activation (also from inside another
// behaviour's hook), deactivation, destruction and the enabled switch.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "support/TestWorld.h"

using engine::Object;

namespace {

// Shared by every Recorder and outliving each world, so a test has to clear it before it starts
// recording.
std::vector<std::string> g_events;

// Records every hook as "label:hook"; can act on another object during its update.
class Recorder : public engine::Behaviour {
public:
    explicit Recorder(std::string name) : label(std::move(name)) {}
    std::string label;
    // Runs after the update has been recorded, so whatever it triggers in other objects appears
    // later in the list. Empty means do nothing.
    std::function<void(Recorder&)> duringUpdate;
    void onCreate() override { g_events.push_back(label + ":create"); }
    void onActivate() override { g_events.push_back(label + ":activate"); }
    void onStart() override { g_events.push_back(label + ":start"); }
    void onUpdate() override {
        g_events.push_back(label + ":update");
        if (duringUpdate) duringUpdate(*this);
    }
    // Off unless a case asks for it, because the number of physics steps depends on the frame time
    // and would otherwise show up in every list.
    void onPhysicsStep() override {
        if (recordPhysics) g_events.push_back(label + ":physics");
    }
    void onDeactivate() override { g_events.push_back(label + ":deactivate"); }
    bool recordPhysics = false;
    void onDestroy() override { g_events.push_back(label + ":destroy"); }
};

// On an active object, create and activate are already recorded when this returns; start waits for
// a frame.
Recorder* addRecorder(Object* o, const std::string& label) {
    return o->addComponent<Recorder>(label);
}

using Events = std::vector<std::string>;

struct LifecycleCase {
    const char* name;
    // Builds the scene, runs frames and returns nothing; g_events is compared.
    std::function<void(testsupport::TestWorld&)> run;
    // The complete list in order: an extra hook fails the case just as a missing one does.
    Events expected;
};

void PrintTo(const LifecycleCase& c, std::ostream* os) { *os << c.name; }

class LifecycleTest : public testing::TestWithParam<LifecycleCase> {};

TEST_P(LifecycleTest, HooksRunInOrder) {
    testsupport::TestWorld world;
    // Cleared after the world is built and before the scene is, so the list holds this case's
    // hooks alone.
    g_events.clear();
    GetParam().run(world);
    EXPECT_EQ(g_events, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LifecycleTest,
    testing::Values(
        LifecycleCase{"ActiveAtCreation",
                      [](testsupport::TestWorld& w) {
                          // Two frames give two updates but a single start.
                          addRecorder(Object::create("A"), "a");
                          w.frames(2);
                      },
                      {"a:create", "a:activate", "a:start", "a:update", "a:update"}},
        LifecycleCase{"InactiveThenActivated",
                      [](testsupport::TestWorld& w) {
                          Object* a = Object::create("A");
                          // Switched off before the recorder is added, so even create is held
                          // back. The first frame records nothing, and all four hooks come after
                          // setActive(true).
                          a->setActive(false);
                          addRecorder(a, "a");
                          w.frames(1);
                          a->setActive(true);
                          w.frames(1);
                      },
                      {"a:create", "a:activate", "a:start", "a:update"}},
        LifecycleCase{"ActivatedLaterInTreeRunsThisFrame",
                      [](testsupport::TestWorld& w) {
                          Object* a = Object::create("A");
                          Object* b = Object::create("B");
                          // B comes after A in the tree, so when A's update activates it the frame
                          // has not reached it yet: B gets its start and update in the same pass.
                          b->setActive(false);
                          addRecorder(b, "b");
                          addRecorder(a, "a")->duringUpdate = [b](Recorder&) { b->setActive(true); };
                          w.frames(1);
                      },
                      {"a:create", "a:activate", "a:start", "a:update", "b:create", "b:activate", "b:start",
                       "b:update"}},
        LifecycleCase{"ActivatedEarlierInTreeWaitsForNextFrame",
                      [](testsupport::TestWorld& w) {
                          // The same scene with B first. The frame has already passed B when A
                          // activates it, so create and activate run at once, but start and update
                          // wait for the next frame.
                          Object* b = Object::create("B");
                          Object* a = Object::create("A");
                          b->setActive(false);
                          addRecorder(b, "b");
                          addRecorder(a, "a")->duringUpdate = [b](Recorder& self) {
                              b->setActive(true);
                              // Cleared so that the activation happens in the first frame only.
                              self.duringUpdate = nullptr;
                          };
                          w.frames(1);
                          // Marks the frame boundary; without it the list could not show which
                          // frame a hook belongs to.
                          g_events.push_back("--");
                          w.frames(1);
                      },
                      {"a:create", "a:activate", "a:start", "a:update", "b:create", "b:activate", "--", "b:start",
                       "b:update", "a:update"}},
        LifecycleCase{"ChildAddedUnderAnEarlierObjectWaitsForNextFrame",
                      [](testsupport::TestWorld& w) {
                          Object* p = Object::create("P");
                          Object* q = Object::create("Q");
                          // K goes under P, so it is inserted before Q while Q is being updated,
                          // and Q's place in the order shifts by one. A loop that simply counted
                          // on would meet Q again.
                          addRecorder(q, "q")->duringUpdate = [p](Recorder& self) {
                              self.duringUpdate = nullptr;
                              addRecorder(Object::create("K", p), "k");
                          };
                          w.frames(1);
                          g_events.push_back("--");
                          w.frames(1);
                      },
                      // The loop finds its place again: q is not updated twice in the frame.
                      {"q:create", "q:activate", "q:start", "q:update", "k:create", "k:activate", "--", "k:start",
                       "k:update", "q:update"}},
        LifecycleCase{"DeactivatedAndReactivated",
                      [](testsupport::TestWorld& w) {
                          Object* a = Object::create("A");
                          addRecorder(a, "a");
                          w.frames(1);
                          // The frame spent inactive records nothing. Coming back runs activate
                          // and update again, but not create or start, which happen once in a
                          // component's life.
                          a->setActive(false);
                          w.frames(1);
                          a->setActive(true);
                          w.frames(1);
                      },
                      {"a:create", "a:activate", "a:start", "a:update", "a:deactivate", "a:activate", "a:update"}},
        LifecycleCase{"ParentDeactivationReachesChildren",
                      [](testsupport::TestWorld& w) {
                          Object* p = Object::create("P");
                          Object* c = Object::create("C", p);
                          addRecorder(c, "c");
                          // Only the parent is switched; the child's hooks follow because being
                          // active depends on its ancestors too. No start is expected, since the
                          // single frame runs while the child is inactive. The last activate comes
                          // straight from setActive, without a frame.
                          p->setActive(false);
                          w.frames(1);
                          p->setActive(true);
                      },
                      {"c:create", "c:activate", "c:deactivate", "c:activate"}},
        LifecycleCase{"DestroyedInUpdateGoesAtFrameEnd",
                      [](testsupport::TestWorld& w) {
                          Object* a = Object::create("A");
                          Object* b = Object::create("B");
                          // B is still ahead in the tree when A destroys it, yet it gets neither
                          // start nor update. Its deactivate and destroy come after A's update and
                          // before the second frame's.
                          addRecorder(a, "a")->duringUpdate = [b](Recorder& self) {
                              engine::destroy(b);
                              self.duringUpdate = nullptr;
                          };
                          addRecorder(b, "b");
                          w.frames(2, 0.01);
                      },
                      {"a:create", "a:activate", "b:create", "b:activate", "a:start", "a:update", "b:deactivate",
                       "b:destroy", "a:update"}},
        LifecycleCase{"StartRunsBeforeTheFirstPhysicsStep",
                      [](testsupport::TestWorld& w) {
                          addRecorder(Object::create("A"), "a")->recordPhysics = true;
                          // A frame of 0.05 holds two physics steps. Start must come before both
                          // of them, not just before the update.
                          w.frames(1, 0.05);
                      },
                      {"a:create", "a:activate", "a:start", "a:physics", "a:physics", "a:update"}},
        LifecycleCase{"NeverActiveObjectIsDestroyedWithoutHooks",
                      [](testsupport::TestWorld& w) {
                          Object* a = Object::create("A");
                          // Create never ran, so destroy must not run either: the two hooks come
                          // as a pair.
                          a->setActive(false);
                          addRecorder(a, "a");
                          engine::destroy(a);
                          w.frames(1);
                      },
                      {}},
        LifecycleCase{"DisabledComponentIsCreatedButNotActivated",
                      [](testsupport::TestWorld& w) {
                          Object* a = Object::create("A");
                          a->setActive(false);
                          Recorder* r = addRecorder(a, "a");
                          // Disabled while the object is still inactive, so activating the object
                          // must not lead to an update. Of the two frames only the second, after
                          // setEnabled(true), gives one.
                          r->setEnabled(false);
                          a->setActive(true);
                          w.frames(1);
                          r->setEnabled(true);
                          w.frames(1);
                      },
                      {"a:create", "a:activate", "a:start", "a:update"}}),
    [](const testing::TestParamInfo<LifecycleCase>& info) { return info.param.name; });

// Throws on every update, so the number of logged errors equals the number of frames in which it
// was called.
class Thrower : public engine::Behaviour {
public:
    void onUpdate() override { throw std::runtime_error("boom"); }
};

TEST(Lifecycle, ThrowingBehaviourIsLoggedWithItsPathAndTheFrameGoesOn) {
    testsupport::TestWorld world;
    g_events.clear();
    Object* parent = Object::create("Level");
    Object::create("Bad", parent)->addComponent<Thrower>();
    // Comes after the thrower in the tree, so its updates show that the rest of the frame still
    // runs.
    addRecorder(Object::create("After"), "after");
    world.frames(2);
    EXPECT_TRUE(world.engine().behaviourThrew());
    auto errors = world.errors();
    // Two frames, two errors: a behaviour that throws is neither removed nor disabled, and is
    // called again in the next frame.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "/Level/Bad Component.onUpdate threw: boom");
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "after:update"), 2);
}

}  // namespace

namespace {

// The frame loop visits only components whose type overrides a phase's hook:
// an override through a base class, a private one and a start-only one must
// still run, and a plain data component gets no frame calls at all.
std::vector<std::string> g_hooks;
class UpdatingBase : public engine::Behaviour {
  public:
    void onUpdate() override { g_hooks.push_back("base update"); }
};
// Declares no hook itself; the override has to be found through its base.
class DerivedFromUpdating : public UpdatingBase {};
// The override is private here, which does not stop a virtual call, but could hide it from a check
// that names the member through this class.
class PrivateAfterUpdate : public engine::Behaviour {
    void onAfterUpdate() override { g_hooks.push_back("private after-update"); }
};
// Has no hook that repeats each frame, so a loop that picks components only by those would never
// start it.
class StartOnly : public engine::Behaviour {
  public:
    void onStart() override { g_hooks.push_back("start"); }
};
class PhysicsOnly : public engine::Behaviour {
  public:
    void onPhysicsStep() override { g_hooks.push_back("physics"); }
};
class DataOnly : public engine::Behaviour {};

TEST(Lifecycle, FrameHooksRunThroughBasesPrivateOverridesAndStartOnlyTypes) {
    // Checked at compile time: the hooks are worked out from the type alone, without an object.
    // The second check asks for exactly the update hook, so an inherited override must not switch
    // on other phases.
    static_assert(engine::frameHooksOf<DataOnly>() == 0);
    static_assert(engine::frameHooksOf<DerivedFromUpdating>() == engine::UpdateHook);
    testsupport::TestWorld world;
    Object* o = Object::create("Hooks");
    o->addComponent<DerivedFromUpdating>();
    o->addComponent<PrivateAfterUpdate>();
    o->addComponent<StartOnly>();
    o->addComponent<PhysicsOnly>();
    o->addComponent<DataOnly>();
    g_hooks.clear();
    // A frame of 0.02 gives one physics step. The expected order is that of the phases, not of the
    // components: StartOnly was added third but comes first, and DataOnly leaves no trace.
    world.engine().runFrame(0.02);
    EXPECT_EQ(g_hooks, (std::vector<std::string>{"start", "physics", "base update", "private after-update"}));
}

}  // namespace
