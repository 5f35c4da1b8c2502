/*
 * Loads a JSON settings file into a flat key-to-text map and answers lookups from three layers.
 * load() reads the file through TextFile and passes the text to loadText(), which parses it with
 * JsonReader and flattens the result. Lookups then try the values given by set(), the environment
 * and the file values, in that order. Loading replaces the file values alone, so values given by
 * set() survive it.
 */
#include "platform/files/Settings.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/NumberFormat.h"
#include "platform/files/JsonReader.h"
#include "platform/files/Paths.h"
#include "platform/files/TextFile.h"

namespace engine {
namespace {

// Strings as they are, null as empty text, numbers, booleans and arrays as JSON text.
void flatten(const nlohmann::json& value, const std::string& key,
             std::map<std::string, std::string>& out) {
    // Objects add no entry themselves, only their members do: {"a": {"b": 1.5, "c": {}}} gives
    // just "a.b" = "1.5".
    if (value.is_object()) {
        for (const auto& [name, child] : value.items())
            flatten(child, key.empty() ? name : key + "." + name, out);
    } else if (value.is_string()) {
        out[key] = value.get<std::string>();
    } else if (value.is_null()) {
        out[key] = "";
    } else {
        out[key] = value.dump();
    }
}

}  // namespace

bool Settings::load(const std::string& path) {
    std::string text;
    std::error_code ec;
    refused_ = false;
    if (std::string problem = TextFile::read(path, text); !problem.empty()) {
        fileValues_.clear();
        Log::error("settings: " + path + " " + problem);
        // Separates a file that exists but could not be read from one that is missing; the
        // error_code overload gives false instead of throwing.
        refused_ = std::filesystem::exists(path, ec);
        return false;
    }
    refused_ = !loadText(text, path);
    return !refused_;
}

bool Settings::loadText(std::string_view json, const std::string& source) {
    // Cleared before parsing, so a failed load leaves no values from the earlier file behind.
    fileValues_.clear();
    nlohmann::json document;
    // The reason never quotes the text it read, which may be a secret.
    if (std::string problem = JsonReader::parse(json, document); !problem.empty()) {
        Log::error("settings: " + source + " is not valid JSON (" + problem + ")");
        return false;
    }
    if (!document.is_object()) {
        Log::error("settings: " + source + " does not hold a JSON object");
        return false;
    }
    flatten(document, "", fileValues_);
    return true;
}

std::string Settings::get(const std::string& key, const std::string& fallback) const {
    if (auto it = overrides_.find(key); it != overrides_.end()) return it->second;
    // A variable that is set but empty still counts as a value and hides the file's; has() follows
    // the same rule.
    if (const char* value = std::getenv(environmentName(key).c_str())) return value;
    if (auto it = fileValues_.find(key); it != fileValues_.end()) return it->second;
    return fallback;
}

bool Settings::has(const std::string& key) const {
    return overrides_.contains(key) || std::getenv(environmentName(key).c_str()) ||
           fileValues_.contains(key);
}

void Settings::set(const std::string& key, const std::string& value) {
    overrides_[key] = value;
}

std::string Settings::environmentName(const std::string& key) {
    std::string name = "BUSLINE_SETTING_";
    for (char c : key) {
        // The character functions need a value in unsigned char range; a negative char from
        // non-ASCII text would be undefined behaviour.
        unsigned char u = static_cast<unsigned char>(c);
        name += std::isalnum(u) ? static_cast<char>(std::toupper(u)) : '_';
    }
    return name;
}

Settings& Settings::shared() {
    // Runs once, at the first call, even if the load fails. The data folder must be set before
    // then, since a later Paths::setDataDir() does not reload the settings.
    static Settings settings = [] {
        Settings loaded;
        loaded.load(Paths::dataDir() + "/settings.json");
        return loaded;
    }();
    return settings;
}

}  // namespace engine
