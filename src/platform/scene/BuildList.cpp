/*
 * Loads the ordered scene names from disk and maps between build index, name and scene file. A
 * failed read still returns a usable list: it has no names, so lookups by index or name find
 * nothing, while file paths can still be formed.
 */
#include "platform/scene/BuildList.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/files/JsonReader.h"

namespace engine {

BuildList BuildList::read(const std::filesystem::path& dataDir) {
    BuildList list;
    list.scenesDir_ = dataDir / "scenes";
    std::filesystem::path file = list.scenesDir_ / "build.json";
    nlohmann::json j;
    if (std::string problem = JsonReader::readFile(file, j); !problem.empty()) {
        Log::error("scene build list " + file.string() + ": " + problem);
        return list;
    }
    try {
        for (const auto& name : j.at("scenes")) list.names_.push_back(name.get<std::string>());
    } catch (const std::exception& e) {
        Log::error("scene build list " + file.string() + ": " + e.what());
        // An entry that is not a string throws after earlier names were stored: ["A", 3] has
        // already added "A". Clearing keeps a half-read list from passing as the build order.
        list.names_.clear();
    }
    return list;
}

int BuildList::indexOf(const std::string& name) const {
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i] == name) return static_cast<int>(i);
    return -1;
}

std::optional<std::string> BuildList::nameAt(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= names_.size()) return std::nullopt;
    return names_[static_cast<size_t>(index)];
}

std::filesystem::path BuildList::fileOf(const std::string& name) const { return scenesDir_ / (name + ".json"); }

}  // namespace engine
