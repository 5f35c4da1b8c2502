#pragma once
// Reads a scene file and the prefabs it places into a SceneDescription,
// checking every component type, field name and value kind. Uses no engine
// state, so it runs on a loader thread. The format is docs/scene-format.md.
#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/scene/SceneDescription.h"

namespace engine {

class SceneFileReader {
public:
    // Limits on what a scene may expand to through its prefabs, each far above
    // what the shipped scenes need, so that a hostile file is refused at once.
    static constexpr size_t kMaxObjects = 100000;
    static constexpr int kMaxTreeDepth = 128;
    static constexpr size_t kMaxPrefabNesting = 64;

    // `dataDir` is the folder prefab paths are relative to.
    explicit SceneFileReader(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {}

    // Reads `file` (a scene); the first error found ends the read.
    std::variant<SceneDescription, SceneError> readScene(const std::filesystem::path& file);
    // Reads a prefab file as a single object tree placed at `placedPath`.
    std::variant<ObjectDescription, SceneError> readPrefab(const std::string& prefabPath, const std::string& placedPath);

    // How far the last read expanded: objects made, the deepest object, the deepest
    // prefab nesting (what the limits above are measured against).
    struct Expansion {
        size_t objects = 0;
        int depth = 0;
        size_t prefabNesting = 0;
    };
    Expansion expansion() const { return {done_, maxDepth_, maxPrefabNesting_}; }

    // The prefab and list files the last read placed, relative to the data
    // folder, sorted (what a scene depends on).
    std::vector<std::string> filesRead() const;

    // 0..1 while reading; read from other threads.
    float progress() const { return progress_.load(); }

private:
    struct Failure {
        SceneError error;
    };
    std::optional<nlohmann::json> loadJson(const std::filesystem::path& file, const std::string& shownName);
    struct SharedFile {
        std::string shown;
        nlohmann::json json;
    };
    const SharedFile* loadShared(const std::string& relative);
    void readObject(const nlohmann::json& j, ObjectDescription& out, const std::string& parentPath,
                    const std::string& file, const std::shared_ptr<const PathContext>& paths,
                    std::vector<std::string>& prefabStack);
    void readEntries(const nlohmann::json& entries, std::vector<ObjectDescription>& out, const std::string& parentPath,
                     const std::string& file, const std::shared_ptr<const PathContext>& paths,
                     std::vector<std::string>& prefabStack);
    void placePrefab(const nlohmann::json& placement, ObjectDescription& out, const std::string& parentPath,
                     const std::string& file, const std::shared_ptr<const PathContext>& paths,
                     std::vector<std::string>& prefabStack);
    void applyPlacement(const nlohmann::json& j, ObjectDescription& out, const std::string& file,
                        const std::shared_ptr<const PathContext>& paths, std::vector<std::string>& prefabStack);
    void readComponents(const nlohmann::json& list, ObjectDescription& out, const std::string& file,
                        const std::shared_ptr<const PathContext>& paths, bool merge);
    void readComponentFields(const nlohmann::json& j, ComponentDescription& c, const std::string& objectPath,
                             const std::string& file, const std::shared_ptr<const PathContext>& paths);
    void readPose(const nlohmann::json& j, ObjectDescription& out, const std::string& file);
    void repath(ObjectDescription& object, const std::string& path);
    [[noreturn]] void fail(const std::string& file, const std::string& objectPath, const std::string& field,
                           const std::string& message);
    std::string shownName(const std::filesystem::path& file) const;
    void countObject(const std::string& file, const std::string& objectPath);

    std::filesystem::path dataDir_;
    std::atomic<float> progress_{0.f};
    size_t expected_ = 1;
    size_t done_ = 0;
    int depth_ = 0;  // objects above the one being read, prefabs included
    int maxDepth_ = 0;
    size_t maxPrefabNesting_ = 0;
    std::unordered_map<std::string, SharedFile> shared_;
};

}  // namespace engine
