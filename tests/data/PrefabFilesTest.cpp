// Every prefab file reads on its own: known component types, fields and
// value kinds, and the prefabs it places exist. (Paths into the scene that
// places it are checked where it is placed, by the scenes' own tests.) A
// placement's added children never take the name of a child the prefab has:
// that is an override written as `children`, which adds a second object.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>

#include <nlohmann/json.hpp>

#include "platform/scene/SceneFileReader.h"
#include "support/TestPaths.h"

namespace {

TEST(data, prefabs_read_alone) {
    auto data = testsupport::sourceData();
    size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data / "prefabs")) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        if (in.peek() == '[') continue;  // a list of entries: read where a scene lists it
        ++files;
        std::string relative = std::filesystem::relative(entry.path(), data).generic_string();
        engine::SceneFileReader reader(data);
        auto result = reader.readPrefab(relative, "/" + entry.path().stem().string());
        if (auto* error = std::get_if<engine::SceneError>(&result)) ADD_FAILURE() << error->text();
    }
    EXPECT_GT(files, 0u);
}

nlohmann::json readJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

// The names of a prefab root's children, through the prefabs it is a variant of.
std::set<std::string> childNames(const std::filesystem::path& data, const nlohmann::json& object) {
    std::set<std::string> names;
    if (object.contains("prefab") && object["prefab"].is_string())
        names = childNames(data, readJson(data / object["prefab"].get<std::string>()));
    if (object.contains("children") && object["children"].is_array())
        for (const auto& child : object["children"])
            if (child.is_object() && child.contains("name") && child["name"].is_string())
                names.insert(child["name"].get<std::string>());
    return names;
}

TEST(data, placed_children_do_not_shadow_the_prefabs_own) {
    auto data = testsupport::sourceData();
    size_t placements = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data)) {
        if (entry.path().extension() != ".json") continue;
        nlohmann::json file = readJson(entry.path());
        std::string relative = std::filesystem::relative(entry.path(), data).generic_string();
        std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& j) {
            if (j.is_array()) {
                for (const auto& e : j) walk(e);
                return;
            }
            if (!j.is_object()) return;
            if (j.contains("prefab") && j["prefab"].is_string() && j.contains("children") &&
                j["children"].is_array() && std::filesystem::exists(data / j["prefab"].get<std::string>())) {
                ++placements;
                std::set<std::string> own = childNames(data, readJson(data / j["prefab"].get<std::string>()));
                for (const auto& child : j["children"])
                    if (child.is_object() && child.contains("name") && child["name"].is_string())
                        EXPECT_FALSE(own.count(child["name"].get<std::string>()))
                            << relative << ": a placement of " << j["prefab"] << " adds a second child "
                            << child["name"] << " (an override belongs under \"overrides\")";
            }
            for (const auto& [key, value] : j.items())
                if (value.is_object() || value.is_array()) walk(value);
        };
        walk(file);
    }
    EXPECT_GT(placements, 0u);
}

}  // namespace
