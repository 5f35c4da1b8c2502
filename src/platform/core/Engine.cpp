/*
 * Runs the game: it advances the clock, calls component hooks in tree order, answers searches, and
 * creates, copies and destroys objects in an active scene and a persistent one. The tree is the
 * source of truth; the flat call orders and the search caches are derived from it and rebuilt when
 * structureVersion_ differs from the version they were built for. Any change to the tree must
 * therefore be followed by structureChanged(). Destroys requested during a frame are queued and
 * carried out at fixed points, so a component is not freed under its own hook; outside a frame
 * they happen at once.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <typeinfo>

#include "platform/core/Log.h"
#include "platform/core/Registry.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
}

Engine::Engine()
    : active_(std::make_unique<Scene>("Untitled")), persistent_(std::make_unique<Scene>("KeptAcrossScenes")) {
    // Both scenes are live from the start, and the shared clock is reset so that time begins at
    // zero for each new engine.
    active_->setLive(true);
    persistent_->setLive(true);
    g_current = this;
    Time::state() = Time::State{};
}

Engine::~Engine() {
    // Objects go without hooks; quit() is the orderly end.
    active_.reset();
    // The scenes go before the systems and before g_current is cleared, so both still exist while
    // objects are being freed.
    persistent_.reset();
    systems_.clear();
    // A newer engine may have taken over g_current; its pointer must stay.
    if (g_current == this) g_current = nullptr;
}

Engine& Engine::current() {
    if (!g_current) {
        Log::error("no engine is running");
        std::abort();
    }
    return *g_current;
}

// For callers that can do without an engine: null where current() would abort.
Engine* Engine::currentOrNull() { return g_current; }

// --- frame ------------------------------------------------------------------------------

void Engine::runFrame(double realSeconds) {
    if (quit_) return;
    Time::State& t = Time::state();
    // Time does not run backwards: a negative duration counts as 0. With a timeScale of 0 frames
    // and onUpdate go on, but game time stands still and no physics time builds up.
    realSeconds = std::max(0.0, realSeconds);
    ++t.frameCount;
    t.realFrameTime = static_cast<float>(realSeconds);
    t.frameTime = static_cast<float>(realSeconds * t.timeScale);
    t.realTime += realSeconds;
    t.gameTime += realSeconds * t.timeScale;
    inFrame_ = true;

    for (auto& s : systems_) s->frameStart();

    physicsAccumulator_ += realSeconds * t.timeScale;
    int steps = 0;
    // Physics runs in fixed steps, as many as the accumulated time holds. If the step were 0.02 s,
    // a frame of 0.05 s would run two steps and leave 0.01 s, a blend of 0.5. The tolerance
    // accepts a sum that rounding left just short of a step.
    while (physicsAccumulator_ >= Time::physicsStep - 1e-7 && steps < maxPhysicsStepsPerFrame) {
        physicsAccumulator_ -= Time::physicsStep;
        ++steps;
        t.inPhysicsStep = true;
        dispatch(Phase::PhysicsStep);
        for (auto& s : systems_) s->physicsStep(Time::physicsStep);
        t.inPhysicsStep = false;
    }
    // After a long stall the backlog is cut to one step at most; otherwise slow physics would owe
    // more steps each frame and never catch up.
    if (steps == maxPhysicsStepsPerFrame) physicsAccumulator_ = std::min<double>(physicsAccumulator_, Time::physicsStep);
    // The tolerance above can leave a tiny negative remainder, hence the lower clamp.
    t.physicsBlend = static_cast<float>(std::clamp(physicsAccumulator_ / Time::physicsStep, 0.0, 1.0));

    dispatch(Phase::Update);
    // Routines and delayed calls run between the two update phases, so onAfterUpdate sees their
    // effects.
    routines_.resumeDue();
    delayedCalls_.runDue();
    dispatch(Phase::AfterUpdate);
    // Destroyed objects leave before rendering. The second pass below takes those destroyed while
    // rendering; a destroy requested in frameEnd stays queued, because inFrame_ is still set.
    processDestroys();
    for (auto& s : systems_) s->render();
    for (auto& s : systems_) s->afterRender();
    processDestroys();
    for (auto& s : systems_) s->frameEnd();
    inFrame_ = false;
}

void Engine::quit() {
    if (quit_) return;
    rebuildOrder();
    // A copy, because a search inside onQuit may rebuild order_ while this loop walks it.
    std::vector<Component*> order = order_;
    for (Component* c : order)
        if (c->isActiveAndEnabled()) safeCall(*c, "onQuit", [c] { c->onQuit(); });
    unloadScene(*active_);
    unloadScene(*persistent_);
    for (auto& s : systems_) s->quit();
    quit_ = true;
}

void Engine::collectOrder(Object& object) const {
    objects_.push_back(&object);
    for (const auto& c : object.allComponents()) {
        order_.push_back(c.get());
        uint8_t hooks = c->frameHooks();
        // A component that overrides onStart joins both the physics and the update list even
        // without those hooks, since dispatch calls onStart while walking them.
        if (hooks & (PhysicsStepHook | StartHook)) phaseOrder_[int(Phase::PhysicsStep)].push_back(c.get());
        if (hooks & (UpdateHook | StartHook)) phaseOrder_[int(Phase::Update)].push_back(c.get());
        if (hooks & AfterUpdateHook) phaseOrder_[int(Phase::AfterUpdate)].push_back(c.get());
    }
    for (size_t i = 0; i < object.childCount(); ++i) collectOrder(*object.child(i));
}

void Engine::rebuildOrder() const {
    if (orderVersion_ == structureVersion_) return;
    order_.clear();
    objects_.clear();
    for (auto& phase : phaseOrder_) phase.clear();
    // The active scene comes before the persistent one, parents before children and siblings in
    // their order; hooks and searches share this order.
    for (Scene* s : {active_.get(), persistent_.get()})
        for (size_t i = 0; i < s->rootCount(); ++i) collectOrder(*s->root(i));
    orderVersion_ = structureVersion_;
}

void Engine::dispatch(Phase phase) {
    rebuildOrder();
    // rebuildOrder refills this same vector, so the reference stays good while iterators would
    // not; hence the index.
    const std::vector<Component*>& order = phaseOrder_[int(phase)];
    // The order being walked: a search inside a hook may rebuild it too.
    uint64_t walked = orderVersion_;
    for (size_t i = 0; i < order.size(); ++i) {
        Component* c = order[i];
        if (c->isActiveAndEnabled()) {
            if (phase != Phase::AfterUpdate && !c->started()) {
                // Marked before the call, so an onStart that throws is not tried again.
                c->markStarted();
                safeCall(*c, "onStart", [c] { c->onStart(); });
            }
            // onStart may have disabled the component or its object, so this is asked again.
            if (c->isActiveAndEnabled()) {
                switch (phase) {
                    case Phase::PhysicsStep: safeCall(*c, "onPhysicsStep", [c] { c->onPhysicsStep(); }); break;
                    case Phase::Update: safeCall(*c, "onUpdate", [c] { c->onUpdate(); }); break;
                    case Phase::AfterUpdate: safeCall(*c, "onAfterUpdate", [c] { c->onAfterUpdate(); }); break;
                }
            }
        }
        if (walked != structureVersion_) {
            // The tree changed inside the hook: carry on after this component in
            // the new order, so that objects placed later in the tree still run
            // this frame and those placed earlier wait for the next one.
            rebuildOrder();
            walked = orderVersion_;
            // If B in A, B, C inserts X ahead of A, B moves from index 1 to 2 and the walk goes on
            // with C at 3; X waits. Without the search B would run twice.
            auto it = std::find(order.begin(), order.end(), c);
            i = it == order.end() ? i : static_cast<size_t>(it - order.begin());
        }
    }
}

// --- hooks ------------------------------------------------------------------------------

void Engine::activateComponent(Component& c) {
    Object& o = c.object();
    // Callers may pass any component: those of inactive or destroyed objects are left alone.
    if (!o.activeInHierarchy() || o.destroyed()) return;
    Ref<Component> alive(&c);
    // onCreate runs once, on the first activation of the object, even when the component itself is
    // disabled; only onActivate needs the enabled flag.
    if (!c.created()) {
        c.markCreated();
        safeCall(c, "onCreate", [&c] { c.onCreate(); });
        // Outside a frame a destroy takes effect at once: onCreate may have removed its own object.
        if (!alive) return;
    }
    if (!c.enabled() || c.activated() || !o.activeInHierarchy()) return;
    // Set before the hook, so that an onActivate that disables its own component gets the matching
    // onDeactivate.
    c.setActivated(true);
    safeCall(c, "onActivate", [&c] { c.onActivate(); });
}

void Engine::deactivateComponent(Component& c, bool objectDeactivated) {
    // Comes before the activated test because a disabled component can still own running routines.
    // Disabling a component leaves them running; losing the object stops them.
    if (objectDeactivated) routines_.stopOwned(&c);
    if (!c.activated()) return;
    c.setActivated(false);
    safeCall(c, "onDeactivate", [&c] { c.onDeactivate(); });
}

void Engine::reportThrow(const Component& c, const char* what, const std::string& message) {
    threw_ = true;
    Log::error(c.object().path() + " " + c.typeName() + "." + what + " threw: " + message);
}

// --- search -----------------------------------------------------------------------------

void Engine::forEachObject(const std::function<void(Object&)>& f) const {
    std::function<void(Object&)> walk = [&](Object& o) {
        f(o);
        for (size_t i = 0; i < o.childCount(); ++i) walk(*o.child(i));
    };
    for (Scene* s : {active_.get(), persistent_.get()})
        for (size_t i = 0; i < s->rootCount(); ++i) walk(*s->root(i));
}

size_t Engine::nextTypeSlot() {
    // Each call hands out a new number, so a caller must ask once per type and keep the answer.
    static std::atomic<size_t> next{0};
    return next++;
}

namespace {
// Numbers the classes of the components searches see, from 1, once per process.
uint32_t classIndexOf(const Component& c) {
    if (uint32_t known = c.classIndex()) return known;
    static std::unordered_map<const std::type_info*, uint32_t> indices;
    // The size is read before the insertion, so the first class gets 1 and 0 stays free for "none
    // given yet". For a known class the new number is ignored.
    auto emplaced = indices.try_emplace(&typeid(c), static_cast<uint32_t>(indices.size() + 1));
    uint32_t index = emplaced.first->second;
    // Past the 65,535th class the number is looked up each time.
    if (index <= UINT16_MAX) c.setClassIndex(static_cast<uint16_t>(index));
    return index;
}
}  // namespace

// The list includes disabled and inactive components. It is the cache's own vector: a later call
// for the same slot refills it once the tree has changed, so a caller that keeps it across such a
// change needs a copy.
const std::vector<Component*>& Engine::componentsOfType(size_t slot, bool (*is)(Component&)) const {
    if (slot >= typeCache_.size()) typeCache_.resize(slot + 1);
    TypeCache& cache = typeCache_[slot];
    if (cache.version != structureVersion_) {
        // The frame order holds every component in tree order; whether a
        // class is a T is worked out once and kept.
        rebuildOrder();
        cache.components.clear();
        cache.version = structureVersion_;
        for (Component* c : order_) {
            uint32_t k = classIndexOf(*c);
            if (k >= cache.isT.size()) cache.isT.resize(k + 1, -1);
            // -1 means not tested yet. These answers outlive tree changes, because a class does
            // not change what it derives from; only the component list is refilled.
            if (cache.isT[k] < 0) cache.isT[k] = is(*c) ? 1 : 0;
            if (cache.isT[k]) cache.components.push_back(c);
        }
    }
    return cache.components;
}

Object* Engine::find(const std::string& name) const {
    // The objects of that name are worked out once per change of the tree;
    // the first of them that is active now is the one found.
    if (nameCacheVersion_ != structureVersion_) {
        nameCache_.clear();
        nameCacheVersion_ = structureVersion_;
    }
    // A name without objects is cached as an empty list, so repeated failed searches do not walk
    // the tree again. Activity is not cached and is tested on each call.
    auto emplaced = nameCache_.try_emplace(name);
    auto& found = emplaced.first->second;
    if (emplaced.second) {
        // The frame order's list of objects is the tree order.
        rebuildOrder();
        for (Object* o : objects_)
            if (o->name() == name) found.push_back(o);
    }
    for (Object* o : found)
        if (o->activeInHierarchy()) return o;
    return nullptr;
}

Object* Engine::findActive(const std::function<bool(Object&)>& match) const {
    std::function<Object*(Object&)> walk = [&](Object& o) -> Object* {
        // An inactive object hides its whole subtree, so the walk need not go below it.
        if (!o.activeInHierarchy()) return nullptr;
        if (match(o)) return &o;
        for (size_t i = 0; i < o.childCount(); ++i)
            if (Object* found = walk(*o.child(i))) return found;
        return nullptr;
    };
    for (Scene* s : {active_.get(), persistent_.get()})
        for (size_t i = 0; i < s->rootCount(); ++i)
            if (Object* found = walk(*s->root(i))) return found;
    return nullptr;
}

Object* Engine::findPath(const std::string& path) const {
    if (path.size() < 2 || path.front() != '/') return nullptr;
    size_t slash = path.find('/', 1);
    // "/A/B/C" splits into the root name "A" and the rest "B/C"; "/A" has no second slash and
    // names the root itself.
    std::string rootName = path.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
    for (Scene* s : {active_.get(), persistent_.get()}) {
        Object* root = s->rootNamed(rootName);
        if (!root) continue;
        if (slash == std::string::npos) return root;
        Object* found = root->descendant(path.substr(slash + 1));
        // A path such as "/A/" leaves an empty rest, and the root must not count as its own
        // descendant. On a miss the loop still tries a root of that name in the persistent scene.
        if (found && found != root) return found;
    }
    return nullptr;
}


Component* Engine::findFirstByTypeName(const std::string& typeName) const {
    Component* found = nullptr;
    // The search ends at the first object for which the assignment gives a non-null component, so
    // that one is kept; after a full miss found is null.
    findActive([&](Object& o) { return (found = o.componentByTypeName(typeName)) != nullptr; });
    return found;
}

Object* Engine::findByTag(const std::string& tag) const {
    std::vector<Object*> all = findAllByTag(tag);
    return all.empty() ? nullptr : all.front();
}

std::vector<Object*> Engine::findAllByTag(const std::string& tag) const {
    std::vector<Object*> out;
    forEachObject([&](Object& o) {
        if (o.activeInHierarchy() && o.tag() == tag) out.push_back(&o);
    });
    return out;
}

// --- structure --------------------------------------------------------------------------

void Engine::addLive(std::unique_ptr<Object> object, Object* parent) {
    Object& root = *object;
    if (parent)
        parent->addChild(std::move(object));
    else
        active_->addRoot(std::move(object));
    // Must come before the hooks run, so that a search inside onCreate already finds the new
    // objects.
    structureChanged();
    activateTrees({&root});
}

void Engine::activateTrees(const std::vector<Object*>& roots) {
    // Work out the hierarchy flags of every tree first, then run the hooks in
    // tree order; a hook may destroy what comes later, hence the Refs.
    std::vector<Ref<Object>> affected;
    std::function<void(Object&, bool)> mark = [&](Object& o, bool parentActive) {
        // An object is active only if its own switch and all its ancestors' are on: below a
        // switched-off parent, a child with its switch on is still marked inactive.
        bool active = parentActive && o.activeSelf();
        o.setActiveInHierarchyRaw(active);
        if (active) affected.push_back(&o);
        for (size_t i = 0; i < o.childCount(); ++i) mark(*o.child(i), active);
    };
    for (Object* r : roots) mark(*r, r->parent() ? r->parent()->activeInHierarchy() : true);
    for (auto& ref : affected) {
        // The Ref is tested before each component, since the previous hook may have destroyed the
        // object. The index and the fresh size allow for components added meanwhile.
        for (size_t i = 0; ref && i < ref->allComponents().size(); ++i) {
            Object* o = ref.get();
            if (o->activeInHierarchy()) activateComponent(*o->allComponents()[i]);
        }
    }
}

void Engine::destroy(Object* object) {
    // The mark set below makes a second destroy of the same object do nothing.
    if (!object || object->destroyed()) return;
    object->markPendingDestroy();
    pendingObjects_.push_back(object);
    if (!inFrame_) processDestroys();
}

void Engine::destroy(Component* component) {
    if (!component) return;
    // Components carry no such mark. The queue holds Refs, so a repeated entry is empty once the
    // first has been handled.
    pendingComponents_.push_back(component);
    if (!inFrame_) processDestroys();
}

void Engine::processDestroys() {
    // Repeats because onDestroy may queue more. Each batch is moved out first, so a nested call
    // made outside a frame sees only the new requests.
    while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
        std::vector<Ref<Component>> components = std::move(pendingComponents_);
        pendingComponents_.clear();
        for (auto& c : components)
            if (c) destroyComponentNow(*c);
        std::vector<Ref<Object>> objects = std::move(pendingObjects_);
        pendingObjects_.clear();
        for (auto& o : objects)
            if (o) destroyNow(*o);
    }
}

void Engine::destroyComponentNow(Component& c) {
    deactivateComponent(c, true);
    if (c.created()) safeCall(c, "onDestroy", [&c] { c.onDestroy(); });
    // Stops routines that onDestroy itself started; the earlier ones ended with the deactivation
    // above.
    routines_.stopOwned(&c);
    delayedCalls_.cancel(&c);
    for (auto& s : systems_) s->componentDestroyed(c);
    structureChanged();
    c.object().removeComponent(&c);
}

void Engine::destroyNow(Object& object, bool release) {
    // Deactivate the subtree first (onDeactivate), then onDestroy for every
    // component that was created, then free it.
    if (object.activeInHierarchy()) {
        object.setActiveSelfRaw(true);
        std::vector<Object*> subtree;
        std::function<void(Object&)> collect = [&](Object& o) {
            if (o.activeInHierarchy()) subtree.push_back(&o);
            for (size_t i = 0; i < o.childCount(); ++i) collect(*o.child(i));
        };
        collect(object);
        // All flags are cleared before the first onDeactivate, so each hook sees the whole subtree
        // as inactive.
        for (Object* o : subtree) o->setActiveInHierarchyRaw(false);
        for (Object* o : subtree)
            for (size_t i = 0; i < o->allComponents().size(); ++i) deactivateComponent(*o->allComponents()[i], true);
    }
    std::function<void(Object&)> finish = [&](Object& o) {
        o.markPendingDestroy();
        for (size_t i = 0; i < o.allComponents().size(); ++i) {
            Component& c = *o.allComponents()[i];
            // Components that never became active were not created and get no onDestroy. One that
            // was switched off earlier gets only onDestroy here, having had its onDeactivate then.
            if (c.created()) safeCall(c, "onDestroy", [&c] { c.onDestroy(); });
            routines_.stopOwned(&c);
            delayedCalls_.cancel(&c);
            for (auto& s : systems_) s->componentDestroyed(c);
        }
        for (size_t i = 0; i < o.childCount(); ++i) finish(*o.child(i));
    };
    finish(object);
    structureChanged();
    // unloadScene passes false and frees all its roots together later, so its loop over them is
    // not disturbed.
    if (!release) return;
    if (Object* parent = object.parent())
        parent->releaseChild(&object);
    else if (Scene* scene = object.scene())
        scene->releaseRoot(&object);
}

void Engine::unloadScene(Scene& scene) {
    for (auto& s : systems_) s->sceneUnloading(scene);
    // Hooks for every root first, then the objects go in one step.
    for (size_t i = 0; i < scene.rootCount(); ++i) destroyNow(*scene.root(i), false);
    // Destroys queued by the hooks above are settled while the scene's objects still exist.
    processDestroys();
    scene.clearRoots();
    structureChanged();
}

void Engine::switchScene(std::unique_ptr<Scene> scene) {
    // Requests still queued are carried out first, while the old scene is whole.
    processDestroys();
    unloadScene(*active_);
    active_ = std::move(scene);
    active_->setLive(true);
    structureChanged();
    // Systems learn of the scene before its objects' onCreate and onActivate run. The roots are
    // then copied to a list, since those hooks may add or remove roots.
    for (auto& s : systems_) s->sceneLoaded(*active_);
    std::vector<Object*> roots;
    for (size_t i = 0; i < active_->rootCount(); ++i) roots.push_back(active_->root(i));
    activateTrees(roots);
}

Object* Engine::instantiate(const Object& original, Object* parent) {
    CloneMap map;
    std::vector<std::pair<const Component*, Component*>> copies;
    std::function<std::unique_ptr<Object>(const Object&)> copyTree = [&](const Object& src) {
        auto dst = std::make_unique<Object>(src.name());
        dst->setTag(src.tag());
        // The raw setters and the transform values are applied while the copy is outside any
        // scene, so no hook runs until addLive.
        dst->setActiveSelfRaw(src.activeSelf());
        dst->transform().setLocalPosition(src.transform().localPosition());
        dst->transform().setLocalRotation(src.transform().localRotation());
        dst->transform().setLocalScale(src.transform().localScale());
        map[static_cast<const void*>(&src)] = dst.get();
        for (const auto& c : src.allComponents()) {
            const TypeInfo* type = c->typeInfo();
            // Skipped components enter neither map nor copies, so the field pass below can rely on
            // a type being there.
            if (!type || !type->create) {
                Log::error(src.path() + ": a component without a registered type is not copied");
                continue;
            }
            Component* copy = dst->adoptComponent(type->create(), type);
            copy->setEnabledRaw(c->enabled());
            map[static_cast<const void*>(static_cast<const Component*>(c.get()))] = static_cast<Component*>(copy);
            copies.emplace_back(c.get(), copy);
        }
        for (size_t i = 0; i < src.childCount(); ++i) dst->addChild(copyTree(*src.child(i)));
        return dst;
    };
    std::unique_ptr<Object> copy = copyTree(original);
    // Field values second, once every copied object and component exists.
    for (auto& [src, dst] : copies)
        for (const FieldInfo& f : src->typeInfo()->fields) f.copy(*src, *dst, map);
    // Without a parent, the copy takes over the original's world placement in place of its local
    // one; with a parent, the local values apply beneath that parent. Done before addLive, so
    // onCreate sees the final pose.
    if (!parent) {
        copy->transform().setPose(original.transform().position(), original.transform().rotation());
        copy->transform().setLocalScale(original.transform().lossyScale());
    }
    Object* raw = copy.get();
    addLive(std::move(copy), parent);
    return raw;
}

}  // namespace engine
