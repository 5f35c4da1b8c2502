#pragma once
// An engine system (physics, renderer, input, audio, scene loading, the
// preference store) hooked into the frame loop. The frame order is in
// docs/engine-model.md; each hook runs for every system in the order they
// were added.
namespace engine {

class Scene;
class Object;
class Component;

class System {
public:
    virtual ~System() = default;
    // Start of a frame, after time has advanced: input, polling of loads and requests.
    virtual void frameStart() {}
    // After the behaviours' physics-step hooks: simulate one step and deliver events.
    virtual void physicsStep(float seconds) {}
    // After the after-update hooks and the frame's destroys.
    virtual void render() {}
    // After rendering: pending scene switches.
    virtual void afterRender() {}
    // Last in the frame: commits (the preference store).
    virtual void frameEnd() {}
    // A scene became active / is about to go away.
    virtual void sceneLoaded(Scene&) {}
    virtual void sceneUnloading(Scene&) {}
    // A component is being destroyed (after its onDestroy).
    virtual void componentDestroyed(Component&) {}
    // The run is ending (after the behaviours' onQuit).
    virtual void quit() {}
};

}  // namespace engine
