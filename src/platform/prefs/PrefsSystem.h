#pragma once
// Holds the preference store of a run and commits the frame's changes at the
// end of every frame. Keys that only carry a frame's state from one behaviour
// to another (held keys, named by the game with holdInMemory) are not written
// every frame: they reach the disk when the game pauses (time scale 0, or the
// window loses focus), when a scene goes away and at quit, or with any
// commit() of the whole store. Every other change is committed at the end of
// its frame, so rewards and progress stay crash-safe.
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>

#include "platform/core/System.h"
#include "platform/prefs/PrefStore.h"

namespace engine {

class PrefsSystem : public System {
public:
    // Opens the store in `folder` (see PrefStore).
    explicit PrefsSystem(const std::filesystem::path& folder) : store_(folder) {}
    PrefStore& store() { return store_; }
    void frameEnd() override;
    void sceneUnloading(Scene&) override { store_.commit(); }
    void quit() override { store_.commit(); }

    // Names keys to keep in memory between commits (for every run of the process).
    static bool holdInMemory(std::initializer_list<const char*> keys);
    static const std::set<std::string, std::less<>>& heldKeys();

private:
    PrefStore store_;
};

}  // namespace engine
