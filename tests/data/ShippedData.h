#pragma once
// What the game ships, found in the data folder rather than listed: the
// scenes (the build list first, then any other scene file), every level each
// of them places, and the prefab and level files. The shipped-data tests
// cover files added later without being edited.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/scene/SceneDescription.h"

namespace testsupport {

// Level `index` of `mode` as a scene places it: its content and start pose.
struct ShippedLevel {
    std::string scene;
    int mode = 0;
    int index = 0;
    std::string content;  // "/levels_/Mode2/Level1"
    std::string start;    // "/position_/Mode2/Level1", empty when the scene has none
    std::string file;     // the file the content comes from
    std::string name() const;
};

class ShippedData {
public:
    explicit ShippedData(std::filesystem::path dataDir);

    struct SceneFile {
        std::string name;            // the build list's name, or empty
        std::filesystem::path file;  // data/scenes/NAME.json
    };
    const std::vector<SceneFile>& scenes() const { return scenes_; }
    const std::vector<ShippedLevel>& levels() const { return levels_; }
    // Prefab and list files the scenes place (relative to the data folder).
    const std::set<std::string>& placedFiles() const { return placed_; }
    // Every .json under data/FOLDER, relative to the data folder.
    std::vector<std::string> filesUnder(const std::string& folder) const;
    // Errors met while reading the scenes (a scene that does not read).
    const std::vector<std::string>& readErrors() const { return readErrors_; }

    // Chooses `level` as the player does, through the preferences its scene
    // reads when it loads (call in a running world, before loading the scene).
    static void choose(const ShippedLevel& level);

private:
    void findLevels(const SceneFile& scene, const engine::SceneDescription& description);

    std::filesystem::path dataDir_;
    std::vector<SceneFile> scenes_;
    std::vector<ShippedLevel> levels_;
    std::set<std::string> placed_;
    std::vector<std::string> readErrors_;
};

}  // namespace testsupport
