#pragma once
// The scenes of the build in order, from data/scenes/build.json:
//   { "scenes": ["Consent", "Splash", "MainMenu", ...] }
// Scene NAME lives in data/scenes/NAME.json.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class BuildList {
public:
    // Reads the list; a missing or malformed file gives an empty list and an error line.
    static BuildList read(const std::filesystem::path& dataDir);

    const std::vector<std::string>& names() const { return names_; }
    // Build index of `name`, or -1.
    int indexOf(const std::string& name) const;
    // Name at `index`, or nullopt when out of range.
    std::optional<std::string> nameAt(int index) const;
    std::filesystem::path fileOf(const std::string& name) const;

private:
    std::filesystem::path scenesDir_;
    std::vector<std::string> names_;
};

}  // namespace engine
