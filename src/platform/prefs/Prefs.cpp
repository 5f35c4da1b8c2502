/*
 * Forwards static calls to the store of the engine running at that moment. store() looks up the
 * engine and its PrefsSystem anew each time and keeps no pointer, so nothing here outlives an
 * engine.
 */
#include "platform/prefs/Prefs.h"

#include <cstdlib>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefsSystem.h"

namespace engine {

PrefStore& Prefs::store() {
    Engine* engine = Engine::currentOrNull();
    auto* prefs = engine ? engine->system<PrefsSystem>() : nullptr;
    // Covers both a missing engine and an engine without a PrefsSystem; a caller's fallback does
    // not help here, the process ends.
    if (!prefs) {
        Log::error("no preference store is open");
        std::abort();
    }
    return prefs->store();
}

int Prefs::getInt(const std::string& key, int fallback) { return store().getInt(key, fallback); }
float Prefs::getFloat(const std::string& key, float fallback) { return store().getFloat(key, fallback); }
std::string Prefs::getString(const std::string& key, const std::string& fallback) {
    return store().getString(key, fallback);
}
void Prefs::setInt(const std::string& key, int value) { store().setInt(key, value); }
void Prefs::setFloat(const std::string& key, float value) { store().setFloat(key, value); }
void Prefs::setString(const std::string& key, const std::string& value) { store().setString(key, value); }

}  // namespace engine
