#pragma once
// The running world: the loaded scenes, the frame loop, time, routines,
// delayed calls and the systems. One engine exists at a time; behaviours
// reach it through Engine::current() or the free functions below
// (docs/engine-model.md has the lifecycle and frame order).
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/DelayedCalls.h"
#include "platform/core/Object.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"
#include "platform/core/System.h"
#include "platform/core/Time.h"

namespace engine {

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this process; aborts when there is none.
    static Engine& current();
    static Engine* currentOrNull();

    // Runs one frame of `realSeconds` of real time (docs/engine-model.md).
    void runFrame(double realSeconds);
    // Ends the run: onQuit hooks, scenes unloaded, systems' quit (the store commits).
    void quit();
    bool inFrame() const { return inFrame_; }
    bool hasQuit() const { return quit_; }
    // Asks for the end of the run; the frame loop quits after the current frame.
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // Most physics steps taken in one frame; the rest of a long frame is dropped.
    static constexpr int maxPhysicsStepsPerFrame = 12;

    // --- scenes -------------------------------------------------------------------------
    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    // Unloads the active scene (hooks run) and makes `scene` active.
    void switchScene(std::unique_ptr<Scene> scene);

    // --- search (active objects of the loaded scenes, in tree order) ------------
    Object* find(const std::string& name) const;
    Object* findByTag(const std::string& tag) const;
    std::vector<Object*> findAllByTag(const std::string& tag) const;
    template <class T>
    T* findFirst() const;
    template <class T>
    std::vector<T*> findAll() const;
    // First component, among active objects, whose registered type is `typeName` or derives from it.
    Component* findFirstByTypeName(const std::string& typeName) const;
    // The object at an absolute path ("/HUD/PausePanel"), active or not: in the
    // active scene, else in the persistent one; null when neither has it.
    Object* findPath(const std::string& path) const;
    // Calls f for every object of the loaded scenes, active or not, in tree order.
    void forEachObject(const std::function<void(Object&)>& f) const;
    // First active object, in tree order, for which `match` is true; inactive
    // subtrees are skipped. Every first-match search above uses it.
    Object* findActive(const std::function<bool(Object&)>& match) const;

    // --- structure ----------------------------------------------------------------------
    // Destroys the object with its children at the end of the frame.
    void destroy(Object* object);
    void destroy(Component* component);
    // A deep copy of `original` with its children, components and field values;
    // references inside the copied tree point into the copy.
    Object* instantiate(const Object& original, Object* parent = nullptr);
    // Adds a built, not yet live object tree to a scene and runs its hooks.
    void addLive(std::unique_ptr<Object> object, Object* parent);
    void structureChanged() { ++structureVersion_; }

    // --- hooks --------------------------------------------------------------------------
    void activateComponent(Component& c);
    void deactivateComponent(Component& c, bool objectDeactivated);
    // Runs f, logging a throw with the component's object path at error level.
    // A template: the frame loop calls it for every hook it runs.
    template <class F>
    void safeCall(const Component& c, const char* what, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            reportThrow(c, what, e.what());
        } catch (...) {
            reportThrow(c, what, "unknown exception");
        }
    }
    void reportThrow(const Component& c, const char* what, const std::string& message);
    // Whether any behaviour threw since start-up.
    bool behaviourThrew() const { return threw_; }

    // --- systems ------------------------------------------------------------------------
    template <class T>
    T& addSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        systems_.push_back(std::move(system));
        systemCache_.clear();
        return ref;
    }
    // The first system that is a T, or null; found once per type (behaviours ask every frame).
    template <class T>
    T* system() const {
        size_t slot = typeSlot<T>();
        if (slot >= systemCache_.size()) systemCache_.resize(slot + 1);
        CachedSystem& cached = systemCache_[slot];
        if (!cached.known) {
            cached.known = true;
            for (const auto& s : systems_)
                if (auto* t = dynamic_cast<T*>(s.get())) {
                    cached.system = t;
                    break;
                }
        }
        return static_cast<T*>(cached.system);
    }
    RoutineScheduler& routines() { return routines_; }
    DelayedCalls& delayedCalls() { return delayedCalls_; }

private:
    // Every component of the loaded scenes for which `is` holds, in tree order;
    // kept per type until the tree changes. `slot` numbers the type (typeSlot<T>()).
    const std::vector<Component*>& componentsOfType(size_t slot, bool (*is)(Component&)) const;
    // A small number per C++ type asked for, so that its cache is found by index.
    static size_t nextTypeSlot();
    template <class T>
    static size_t typeSlot() {
        static const size_t slot = nextTypeSlot();
        return slot;
    }

    enum class Phase { PhysicsStep, Update, AfterUpdate };
    void dispatch(Phase phase);
    void rebuildOrder() const;
    void processDestroys();
    void destroyNow(Object& object, bool release = true);
    void destroyComponentNow(Component& c);
    void unloadScene(Scene& scene);
    void collectOrder(Object& object) const;
    void activateTrees(const std::vector<Object*>& roots);

    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::vector<std::unique_ptr<System>> systems_;
    struct CachedSystem {
        bool known = false;
        void* system = nullptr;  // the T found, as found
    };
    mutable std::vector<CachedSystem> systemCache_;  // by typeSlot, until a system is added
    RoutineScheduler routines_;
    DelayedCalls delayedCalls_;
    std::vector<Ref<Object>> pendingObjects_;
    std::vector<Ref<Component>> pendingComponents_;
    // Rebuilt when the tree changed, also by the (const) searches.
    mutable std::vector<Component*> order_;  // every component, in tree order
    mutable std::vector<Object*> objects_;   // every object, in tree order
    struct TypeCache {
        uint64_t version = 0;  // structureVersion_ it was worked out for
        std::vector<Component*> components;
        std::vector<int8_t> isT;  // by class index: 1 a T, 0 not, -1 not known yet
    };
    mutable std::vector<TypeCache> typeCache_;  // by typeSlot
    mutable std::unordered_map<std::string, std::vector<Object*>> nameCache_;  // objects by name, tree order
    mutable uint64_t nameCacheVersion_ = 0;
    // Per phase, in tree order, only those with the phase's hook (or onStart,
    // which runs before the first physics step or update).
    mutable std::vector<Component*> phaseOrder_[3];
    uint64_t structureVersion_ = 1;
    mutable uint64_t orderVersion_ = 0;
    double physicsAccumulator_ = 0;
    bool inFrame_ = false;
    bool quit_ = false;
    bool quitRequested_ = false;
    bool threw_ = false;
};

// --- free functions for behaviours --------------------------------------------------------
inline Object* find(const std::string& name) { return Engine::current().find(name); }
inline Object* findByTag(const std::string& tag) { return Engine::current().findByTag(tag); }
template <class T>
T* findFirst() {
    return Engine::current().findFirst<T>();
}
template <class T>
std::vector<T*> findAll() {
    return Engine::current().findAll<T>();
}
inline void destroy(Object* object) { Engine::current().destroy(object); }
inline Object* instantiate(const Object& original, Object* parent = nullptr) {
    return Engine::current().instantiate(original, parent);
}

template <class T>
T* Engine::findFirst() const {
    // Same cached candidates as findAll (tree order, active scene first); the
    // first whose object is active now is the one found.
    const std::vector<Component*>& candidates =
        componentsOfType(typeSlot<T>(), [](Component& c) { return dynamic_cast<T*>(&c) != nullptr; });
    for (Component* c : candidates)
        if (c->object().activeInHierarchy()) return static_cast<T*>(c);
    return nullptr;
}

template <class T>
std::vector<T*> Engine::findAll() const {
    // The components of type T are worked out once per change of the tree
    // (behaviours ask every frame); whether their objects are active, each call.
    const std::vector<Component*>& candidates =
        componentsOfType(typeSlot<T>(), [](Component& c) { return dynamic_cast<T*>(&c) != nullptr; });
    std::vector<T*> out;
    for (Component* c : candidates)
        if (c->object().activeInHierarchy()) out.push_back(static_cast<T*>(c));
    return out;
}

}  // namespace engine
