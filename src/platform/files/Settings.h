#pragma once
// Build settings from data/settings.json as a flat map from key to text:
// nested objects give dotted keys ({"net": {"probeUrl": ...}} -> "net.probeUrl").
// The environment variable BUSLINE_SETTING_<KEY> (upper case, every character
// other than a letter or digit as '_': "net.probeUrl" -> BUSLINE_SETTING_NET_PROBEURL)
// overrides a key, and set() (a command-line flag) overrides both. Values are
// never logged; the keys are listed in docs/settings.md.
#include <map>
#include <string>
#include <string_view>

namespace engine {

class Settings {
  public:
    // Replaces the file values with those of a JSON object file. False, with one error
    // line and no values, when the file cannot be read or is not a JSON object.
    bool load(const std::string& path);
    // As load, from JSON text; source names it in the error line.
    bool loadText(std::string_view json, const std::string& source);

    // The value of key (set() first, then the environment, then the file); fallback when none.
    std::string get(const std::string& key, const std::string& fallback = "") const;
    // True when get(key) would find a value.
    bool has(const std::string& key) const;
    // Gives key a value that outranks the file and the environment.
    void set(const std::string& key, const std::string& value);

    // True when the last load found a file but refused it (malformed JSON, a number out
    // of range, too large, a folder); a missing file is not refused.
    bool fileRefused() const { return refused_; }

    // The environment variable that overrides key.
    static std::string environmentName(const std::string& key);
    // The game's settings: Paths::dataDir() + "/settings.json", read at the first call.
    static Settings& shared();

  private:
    std::map<std::string, std::string> fileValues_;
    std::map<std::string, std::string> overrides_;
    bool refused_ = false;
};

}  // namespace engine
