#pragma once
// Holds the preference store of a run and commits the frame's changes at the
// end of every frame and at quit.
#include <filesystem>
#include <memory>

#include "platform/core/System.h"
#include "platform/prefs/PrefStore.h"

namespace engine {

class PrefsSystem : public System {
public:
    // Opens the store in `folder` (see PrefStore).
    explicit PrefsSystem(const std::filesystem::path& folder) : store_(folder) {}
    PrefStore& store() { return store_; }
    void frameEnd() override { store_.commit(); }
    void quit() override { store_.commit(); }

private:
    PrefStore store_;
};

}  // namespace engine
