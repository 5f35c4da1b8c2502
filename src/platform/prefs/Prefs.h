#pragma once
// The game's door to the preference store: static reads with a default and
// writes, per kind, on the store of the running engine. Writes are seen at
// once; the PrefsSystem commits them at the end of the frame and at quit.
#include <string>

namespace engine {

class PrefStore;

class Prefs {
public:
    static int getInt(const std::string& key, int fallback = 0);
    static float getFloat(const std::string& key, float fallback = 0.f);
    static std::string getString(const std::string& key, const std::string& fallback = "");
    static void setInt(const std::string& key, int value);
    static void setFloat(const std::string& key, float value);
    static void setString(const std::string& key, const std::string& value);
    // The running engine's store; aborts when the engine has none.
    static PrefStore& store();
};

}  // namespace engine
