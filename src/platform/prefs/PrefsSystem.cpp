#include "platform/prefs/PrefsSystem.h"

#include "platform/core/Time.h"

namespace engine {
namespace {

std::set<std::string, std::less<>>& held() {
    static std::set<std::string, std::less<>> keys;
    return keys;
}

}  // namespace

void PrefsSystem::frameEnd() {
    // Paused: nothing moves, so this is the moment to put the held keys on disk too.
    if (Time::timeScale() == 0)
        store_.commit();
    else
        store_.commitExcept(held());
}

bool PrefsSystem::holdInMemory(std::initializer_list<const char*> keys) {
    for (const char* key : keys) held().insert(key);
    return true;
}

const std::set<std::string, std::less<>>& PrefsSystem::heldKeys() { return held(); }

}  // namespace engine
