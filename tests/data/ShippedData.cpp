/*
 * Takes stock of the shipped data in the constructor: the scenes of the build list come first,
 * then scene files the list leaves out, and each is read to learn which files it places. Scenes
 * with a name are also searched for levels, because a level is later loaded by its scene's name.
 * The scene, level, placed-file and error getters return what the constructor stored, while
 * filesUnder walks the folder afresh on each call. Choosing a level writes preferences alone, so
 * it must come before the scene load that reads them.
 */
#include "ShippedData.h"

#include <algorithm>
#include <variant>

#include "level/LevelSlot.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/BuildList.h"
#include "platform/scene/SceneFileReader.h"
#include "state/PrefKeys.h"

namespace testsupport {

namespace {

const engine::ObjectDescription* rootNamed(const engine::SceneDescription& d, const std::string& name) {
    for (const auto& r : d.roots)
        if (r.name == name) return &r;
    return nullptr;
}

}  // namespace

std::string ShippedLevel::name() const {
    return scene + " mode " + std::to_string(mode) + " level " + std::to_string(index) + " (" + file + ")";
}

ShippedData::ShippedData(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {
    engine::BuildList build = engine::BuildList::read(dataDir_);
    for (const std::string& name : build.names()) scenes_.push_back({name, build.fileOf(name)});
    for (const std::string& relative : filesUnder("scenes")) {
        std::filesystem::path file = dataDir_ / relative;
        // The build list lies among the scene files but is not a scene itself.
        if (file.filename() == "build.json") continue;
        bool listed = std::any_of(scenes_.begin(), scenes_.end(), [&](const SceneFile& s) {
            // Compares the files themselves, not their spelling, so a listed scene is not added a
            // second time when its two paths are written differently.
            return std::filesystem::equivalent(s.file, file);
        });
        if (!listed) scenes_.push_back({"", file});
    }
    for (const SceneFile& scene : scenes_) {
        engine::SceneFileReader reader(dataDir_);
        auto read = reader.readScene(scene.file);
        if (auto* error = std::get_if<engine::SceneError>(&read)) {
            readErrors_.push_back(error->text());
            // A scene that fails to read stays in the scene list, but adds no placed files and no
            // levels.
            continue;
        }
        for (const std::string& f : reader.filesRead()) placed_.insert(f);
        if (!scene.name.empty()) findLevels(scene, std::get<engine::SceneDescription>(read));
    }
}

void ShippedData::findLevels(const SceneFile& scene, const engine::SceneDescription& description) {
    const engine::ObjectDescription* levels = rootNamed(description, "levels_");
    if (!levels) return;
    const engine::ObjectDescription* starts = rootNamed(description, "position_");
    // The modes whose levels the game looks for in these containers.
    for (int mode = 0; mode < 10; ++mode) {
        auto slot = LevelSlot::of(mode, 0);
        // The slot's child number is an index under "levels_"; a mode without a slot, or whose
        // container this scene lacks, has no levels here.
        if (!slot || slot->modeChild >= levels->children.size()) continue;
        const auto& contents = levels->children[slot->modeChild].children;
        for (size_t k = 0; k < contents.size(); ++k) {
            ShippedLevel level;
            level.scene = scene.name;
            level.mode = mode;
            level.index = static_cast<int>(k);
            level.content = contents[k].path;
            level.file = contents[k].file;
            if (starts && slot->modeChild < starts->children.size() &&
                k < starts->children[slot->modeChild].children.size())
                level.start = starts->children[slot->modeChild].children[k].path;
            levels_.push_back(level);
        }
    }
}

std::vector<std::string> ShippedData::filesUnder(const std::string& folder) const {
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dataDir_ / folder))
        if (entry.path().extension() == ".json")
            out.push_back(std::filesystem::relative(entry.path(), dataDir_).generic_string());
    // Directory iteration has no fixed order; sorting gives the tests the same sequence on every
    // machine.
    std::sort(out.begin(), out.end());
    return out;
}

void ShippedData::choose(const ShippedLevel& level) {
    engine::Prefs::setInt(PrefKeys::SelectedMode, level.mode);
    // The key is dereferenced at once, so the mode must be one that has a level key.
    engine::Prefs::setInt(*PrefKeys::levelKeyForMode(level.mode), level.index);
}

}  // namespace testsupport
